// Rotation search: angles in both directions about a grid of candidate
// centres, coarse steps first (finer near 0) and then the fine steps around
// the best coarse step of each sweep.
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignFrame.h"
#include "analysis/align/MP_AlignGeometry.h"

#include "MP_Samplers.h"
#include "analysis/align/MP_AlignQuality.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace mp_align;

namespace {

// The search works in degrees; MP_RotateBitmapMatch takes radians.
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Coarse stride of N angle steps.
int32_t angleStride(int32_t n)
{
    // For the presets' 8 to 14 steps the stride is always 2; for example, 10 steps give coarse
    // steps 2, 4, ..., 10.
    if (n < 4)
        return 1;
    if (n < 16)
        return 2;
    if (n < 49)
        return 3;
    if (n < 121)
        return 4;
    return 5;
}

// best starts at the unrotated match and only a strictly higher match replaces it, so bestAngle
// stays 0 unless some rotation beats no rotation.
struct RotateSearch {
    const uint8_t* reference;
    const uint8_t* bitmap;
    int32_t w, h;
    int32_t steps;   // angle steps per direction
    float maxAngle;  // degrees
    float base;      // match of the unrotated bitmap
    float best;
    float bestAngle = 0.0f;  // degrees
    float bestCx = 0.0f, bestCy = 0.0f;

    float angleOf(int32_t sign, int32_t m) const
    {
        // Quadratic spacing puts finer angles near 0: with 10 steps and 5 degrees, step 2 gives
        // 0.04 × 5 = 0.2 degrees and step 10 gives 5 degrees.
        const float f = float(m) / float(steps);
        return float(sign) * f * f * maxAngle;
    }
    float evaluate(float angle, float cx, float cy)
    {
        // best is passed as the matcher's minimum, so a losing candidate is cut short and its
        // partial result stays below best.
        const float m =
            MP_RotateBitmapMatch(reference, bitmap, w, h, angle * kDegToRad, cx, cy, best);
        if (m > best) {
            best = m;
            bestAngle = angle;
            bestCx = cx;
            bestCy = cy;
        }
        return m;
    }
    void sweep(int32_t sign, float cx, float cy);
    void run(int32_t centerSteps);
};

// Coarse steps A, 2A, ... N (ended by three declines in a row below 0.95 of
// the base match), then the steps between the sweep's best coarse step and
// its neighbours.
void RotateSearch::sweep(int32_t sign, float cx, float cy)
{
    const int32_t a = angleStride(steps);
    // sweepBest starts at base, so bestStep stays 0 when no coarse step beats the unrotated match.
    float sweepBest = base, previous = base;
    int32_t bestStep = 0, declines = 0;
    for (int32_t m = a; m <= steps; m += a) {
        const float v = evaluate(angleOf(sign, m), cx, cy);
        if (v > sweepBest) {
            sweepBest = v;
            bestStep = m;
        }
        // declines counts consecutive drops and resets on any non-drop; the sweep ends only when
        // three drops meet a match below 95% of base.
        declines = v < previous ? declines + 1 : 0;
        previous = v;
        if (declines >= 3 && v < 0.95f * base)
            break;
    }
    // The fine pass covers bestStep ± (stride − 1), skipping coarse multiples already tried. With
    // stride 2 and bestStep 6 it tries 5 and 7; with bestStep 0 it tries only step 1.
    const int32_t last = std::min(steps, bestStep + a - 1);
    for (int32_t m = std::max(1, bestStep - a + 1); m <= last; ++m)
        if (m % a != 0)
            evaluate(angleOf(sign, m), cx, cy);
}

void RotateSearch::run(int32_t centerSteps)
{
    // A negative centre count is clamped to 0. The grid holds (2v+1)² centres, each offset
    // alternating(k)/(v+1) of a half side from the middle, and every centre is swept in both
    // directions.
    const int32_t v = std::max(0, centerSteps);
    for (int32_t ky = 0; ky <= 2 * v; ++ky) {
        const float cy = float(alternating(ky)) / float(v + 1) * float(h) * 0.5f + float(h) * 0.5f;
        for (int32_t kx = 0; kx <= 2 * v; ++kx) {
            const float cx =
                float(alternating(kx)) / float(v + 1) * float(w) * 0.5f + float(w) * 0.5f;
            sweep(-1, cx, cy);
            sweep(1, cx, cy);
        }
    }
}

// The exposure rotated about (cx, cy) into dst (a copy of the exposure
// where the source lies outside).
void rotateImage(const uint16_t* src, uint16_t* dst, int32_t w, int32_t h, float angle, float cx,
                 float cy, int32_t interpolation)
{
    // The whole exposure is copied first (6 bytes per RGB48 pixel), so pixels whose source falls
    // outside keep their original value.
    std::memcpy(dst, src, size_t(int64_t(w) * h * 6));
    const RotatedFrame frame = rotateFrame(w, h, angle * kDegToRad, cx, cy);
    for (int32_t y = 0; y < h; ++y) {
        const RotatedRow row = rotatedRow(frame, y, h);
        const double stepX = row.dx / w, stepY = row.dy / w;
        uint16_t* out = dst + int64_t(y) * w * 3;
        for (int32_t x = 0; x < w; ++x) {
            const double px = row.lx + stepX * x, py = row.ly + stepY * x;
            if (!truncInside(px, w) || !truncInside(py, h))
                continue;
            uint16_t* o = out + int64_t(x) * 3;
            // Interpolation 1 and above samples bilinearly; below that the truncated position
            // picks the nearest pixel.
            if (interpolation >= 1) {
                MP_tex2D16intBilinearZoom(float(px), float(py), w, h, src, o, o + 1, o + 2);
            } else {
                const uint16_t* s = src + (int64_t(py) * w + int64_t(px)) * 3;
                o[0] = s[0];
                o[1] = s[1];
                o[2] = s[2];
            }
        }
    }
}

// The part of the frame that still holds image content after the rotation.
void rotatedRect(int32_t w, int32_t h, float angle, float cx, float cy, int32_t* out[4])
{
    const RotatedFrame f = rotateFrame(w, h, angle * kDegToRad, cx, cy);
    const double left = std::max(f.x[0], f.x[2]), right = std::min(f.x[1], f.x[3]);
    const double top = std::max(f.y[0], f.y[1]), bottom = std::min(f.y[2], f.y[3]);
    // Edges below 1 snap to 0 and edges beyond the image clamp to width or height.
    const int32_t rect[4] = {left >= 1.0 ? int32_t(left) : 0, top >= 1.0 ? int32_t(top) : 0,
                             right < w ? int32_t(right) : w, bottom < h ? int32_t(bottom) : h};
    // Null outputs are skipped, so callers may request only some edges.
    for (int i = 0; i < 4; ++i)
        if (out[i])
            *out[i] = rect[i];
}

}  // namespace

EAlignResult AlignRotate(int32_t pass, uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                         int32_t width, int32_t height, int32_t interpolation, float unused0,
                         float unused1, float unused2, float* matchBefore, float* matchAfter,
                         int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1,
                         const uint8_t* referenceBitmap)
{
    FrameArgs a;
    a.work = work;
    a.reference = reference;
    a.exposure = exposure;
    a.width = width;
    a.height = height;
    a.matchBefore = matchBefore;
    a.matchAfter = matchAfter;
    a.referenceBitmap = referenceBitmap;
    a.logFormat = "AlignRotate %f -> %f | Time:%9.2f ms \r\n";
    float angle = 0.0f, cx = 0.0f, cy = 0.0f;
    auto search = [&](const WorkArea& area) {
        const SAlignQuality& q = MP_GetAlignQuality();
        const float centreX = float(width) * 0.5f, centreY = float(height) * 0.5f;
        // The unrotated match about the image centre is both the baseline for the sweeps' decline
        // test and the initial best.
        const float base = MP_RotateBitmapMatch(referenceBitmap, area.bitmap, width, height, 0.0f,
                                                centreX, centreY, 0.0f);
        // Angle steps are at least 1 because angleOf divides by steps.
        RotateSearch s{
            referenceBitmap,   area.bitmap, width, height, std::max(1, q.rotate_anglesteps),
            q.rotate_maxangle, base,        base};
        s.bestCx = centreX;
        s.bestCy = centreY;
        s.run(q.rotate_centersteps);
        angle = s.bestAngle;
        cx = s.bestCx;
        cy = s.bestCy;
        // A near-zero angle counts as no rotation: the result image is not written and false is
        // returned.
        if (std::fabs(angle) <= 0.0001f)
            return false;
        rotateImage(exposure, area.result, width, height, angle, cx, cy, interpolation);
        return true;
    };
    auto accepted = [&] {
        int32_t* out[4] = {x0, y0, x1, y1};
        // The rectangle comes from the final angle and centre chosen by the search.
        rotatedRect(width, height, angle, cx, cy, out);
    };
    return runFrame(a, search, accepted);
}
