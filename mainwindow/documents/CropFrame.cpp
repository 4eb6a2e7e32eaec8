/*
 * Converts a crop frame given as fractions of the image into half-open pixel bounds. With a
 * positive ratio, keepRatio trims the frame about its centre to that width/height ratio. pushBack
 * then slides each axis back inside the image, and a final clamp keeps every bound in range. The
 * ratio is printed before and after the adjustment.
 */
#include "CropFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Only called on a non-empty frame, so the height is never zero.
float frameRatio(const SCropPixels& c) { return float(c.x1 - c.x0) / float(c.y1 - c.y0); }

// Cuts the longer side (or the side that breaks the ratio) around the centre.
void keepRatio(SCropPixels& c, float ratio)
{
    const float dx = float(c.x1 - c.x0);
    const float dy = float(c.y1 - c.y0);
    const float cx = float(c.x0 + c.x1) / 2.0f;
    const float cy = float(c.y0 + c.y1) / 2.0f;
    // A ratio of nearly 1 gives a square whose side is the shorter of the two sides, e.g. 300x200
    // becomes 200x200.
    if (std::fabs(ratio - 1.0f) < 0.001f) {
        if (dy < dx) {
            c.x0 = int(cx - dy / 2.0f);
            c.x1 = int(cx + dy / 2.0f);
        } else if (dy > dx) {
            c.y0 = int(cy - dx / 2.0f);
            c.y1 = int(cy + dx / 2.0f);
        }
    } else if (dx / dy > ratio) {
        c.x0 = int(cx - ratio * dy / 2.0f);
        c.x1 = int(cx + ratio * dy / 2.0f);
    } else if (dx / dy < ratio) {
        c.y0 = int(cy - dx / (2.0f * ratio));
        c.y1 = int(cy + dx / (2.0f * ratio));
    }
}

// Moves [a, b) back into [0, size) without changing its length where possible.
void pushBack(int& a, int& b, int size)
{
    // E.g. [-10, 90) with size 100 shifts to [0, 100). A range longer than size leaves a negative
    // a, which the caller's clamp fixes.
    if (a < 0) {
        b -= a;
        a = 0;
    }
    if (b > size) {
        a -= b - size;
        b = size;
    }
}

}  // namespace

SCropPixels cropFramePixels(int width, int height, float left, float top, float right, float bottom,
                            float ratio)
{
    SCropPixels c;
    // Clamping does not order the bounds: right ≤ left still yields x1 ≤ x0, which empty() catches
    // below.
    c.x0 = std::clamp(int(float(width) * left), 0, width - 1);
    c.x1 = std::clamp(int(float(width) * right), 1, width);
    c.y0 = std::clamp(int(float(height) * top), 0, height - 1);
    c.y1 = std::clamp(int(float(height) * bottom), 1, height);
    if (ratio > 0.0f && !c.empty()) {
        std::printf("Initial Ratio: %f\n", double(frameRatio(c)));
        keepRatio(c, ratio);
        pushBack(c.x0, c.x1, width);
        pushBack(c.y0, c.y1, height);
        // The bounds can only change after pushBack when an axis is longer than the image, so a
        // second empty check follows.
        c.x0 = std::clamp(c.x0, 0, width);
        c.x1 = std::clamp(c.x1, 0, width);
        c.y0 = std::clamp(c.y0, 0, height);
        c.y1 = std::clamp(c.y1, 0, height);
        if (!c.empty()) {
            std::printf("Final Ratio: %f\n", double(frameRatio(c)));
        }
    }
    return c;
}
