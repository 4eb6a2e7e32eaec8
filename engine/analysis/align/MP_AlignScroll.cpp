// Translation search: the offset at which the exposure's bitmap agrees best
// with the reference bitmap, tried from the identity outward with patience
// rules that end hopeless directions.
#include "analysis/align/MP_AlignFrame.h"

#include "analysis/align/MP_AlignQuality.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace mp_align;

namespace {

struct ScrollSearch {
    const uint8_t* reference;
    const uint8_t* bitmap;
    int32_t w, h, sx, sy;
    int32_t rx, ry;         // largest offsets tried per axis
    int32_t innerPatience;  // candidates without gain before a horizontal phase ends
    int32_t outerPatience;  // vertical offsets without gain before a vertical phase ends
    float doneMatch;
    float best = 0.0f;
    int32_t bestDx = 0, bestDy = 0;

    bool done() const { return best >= doneMatch; }
    void tryOffset(int32_t dx, int32_t dy);
    void scanRow(int32_t dy);
    void run();
};

// Compares the overlap on a grid anchored at its first row and column and
// abandons the candidate once it cannot beat the best any more.
void ScrollSearch::tryOffset(int32_t dx, int32_t dy)
{
    const int32_t xa = std::max(0, -dx), xb = w - std::max(dx, 0);
    const int32_t ya = std::max(0, -dy), yb = h - std::max(dy, 0);
    if (xa >= xb || ya >= yb)
        return;
    const int64_t cols = (int64_t(xb) - xa + sx - 1) / sx;
    const int64_t n = cols * ((int64_t(yb) - ya + sy - 1) / sy);
    const double bestCount = double(best) * double(n);
    const int64_t need = int64_t(bestCount);
    int64_t equal = 0, remaining = n;
    for (int32_t y = ya; y < yb; y += sy) {
        const uint8_t* ref = reference + int64_t(y) * w;
        const uint8_t* exp = bitmap + (int64_t(y) + dy) * w + dx;
        for (int32_t x = xa; x < xb; x += sx)
            equal += ref[x] == exp[x];
        remaining -= cols;
        if (equal + remaining < need)
            return;
    }
    if (double(equal) > bestCount) {
        best = float(double(equal) / double(n));
        bestDx = dx;
        bestDy = dy;
    }
}

// The horizontal offsets of one vertical offset: 0, then -1, -2, ..., then
// +1, +2, ...; a run of candidates without a new best ends a phase.
void ScrollSearch::scanRow(int32_t dy)
{
    for (int32_t sign : {0, -1, 1}) {
        float last = -1.0f;
        int32_t idle = 0;
        for (int32_t i = sign == 0 ? 0 : 1; i <= (sign == 0 ? 0 : rx); ++i) {
            if (done())
                return;
            tryOffset(sign * i, dy);
            if (best != last) {
                last = best;
                idle = 0;
            } else if (++idle >= innerPatience) {
                break;
            }
        }
    }
}

void ScrollSearch::run()
{
    for (int32_t sign : {0, -1, 1}) {
        float last = -1.0f;
        int32_t idle = 0;
        for (int32_t i = sign == 0 ? 0 : 1; i <= (sign == 0 ? 0 : ry); ++i) {
            if (done())
                return;
            scanRow(sign * i);
            if (best != last) {
                last = best;
                idle = 0;
            } else if (++idle >= outerPatience) {
                break;
            }
        }
    }
}

// Search radius of the preset and radius factor. Offsets beyond a side have
// no overlap, so each axis stops one short of its side.
int32_t searchRadius(int32_t w, int32_t h, float factor)
{
    const float r = float(int64_t(w) + h) * 0.5f * MP_GetAlignQuality().scroll_radius * factor;
    return r >= 1.0f ? int32_t(std::min(r, float(std::max(w, h)))) : 0;
}

// out(x, y) = exposure(clamp(x + dx), clamp(y + dy)).
void shiftImage(const uint16_t* src, uint16_t* dst, int32_t w, int32_t h, int32_t dx, int32_t dy)
{
    for (int32_t y = 0; y < h; ++y) {
        const int32_t sy = std::clamp(y + dy, 0, h - 1);
        const uint16_t* in = src + int64_t(sy) * w * 3;
        uint16_t* out = dst + int64_t(y) * w * 3;
        for (int32_t x = 0; x < w; ++x) {
            const int64_t sx = std::clamp(x + dx, 0, w - 1) * int64_t(3);
            out[x * int64_t(3)] = in[sx];
            out[x * int64_t(3) + 1] = in[sx + 1];
            out[x * int64_t(3) + 2] = in[sx + 2];
        }
    }
}

}  // namespace

EAlignResult AlignScroll(uint8_t* work, const uint16_t* reference, uint16_t* exposure,
                         int32_t width, int32_t height, float unused, float radiusFactor,
                         float* matchBefore, float* matchAfter, int32_t* x0, int32_t* y0,
                         int32_t* x1, int32_t* y1, const uint8_t* referenceBitmap)
{
    int32_t rect[4] = {0, 0, width, height};
    int32_t* out[4] = {x0, y0, x1, y1};
    for (int i = 0; i < 4; ++i)
        if (out[i])
            *out[i] = rect[i];
    FrameArgs a;
    a.work = work;
    a.reference = reference;
    a.exposure = exposure;
    a.width = width;
    a.height = height;
    a.matchBefore = matchBefore;
    a.matchAfter = matchAfter;
    a.referenceBitmap = referenceBitmap;
    a.flatIsNoStructure = true;
    a.logFormat = "AlignScroll %f -> %f | Time:%9.2f ms \r\n";
    int32_t dx = 0, dy = 0;
    auto search = [&](const WorkArea& area) {
        const SAlignQuality& q = MP_GetAlignQuality();
        const int32_t r = searchRadius(width, height, radiusFactor);
        const int32_t rate = std::max(1, q.scroll_abtastrate);
        ScrollSearch s{referenceBitmap,
                       area.bitmap,
                       width,
                       height,
                       std::max(1, width / rate),
                       std::max(1, height / rate),
                       std::min(r, width - 1),
                       std::min(r, height - 1),
                       q.scroll_innerpatience / 2,
                       q.scroll_patience / 2,
                       q.done_match};
        s.run();
        dx = s.bestDx;
        dy = s.bestDy;
        if (dx == 0 && dy == 0)
            return false;
        shiftImage(exposure, area.result, width, height, dx, dy);
        return true;
    };
    auto accepted = [&] {
        const int32_t shift[4] = {dx, dy, dx, dy};
        for (int i = 0; i < 4; ++i)
            if (out[i])
                *out[i] -= shift[i];
    };
    return runFrame(a, search, accepted);
}
