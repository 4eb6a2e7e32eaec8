// Threshold bitmaps of ghost detection: 0 below the 45 % luminance
// quantile, 1 above the 55 % quantile, 2 in between (uncertain).
// The local builder's counting loops are the hot path; GCC only vectorises
// them with its full cost model, which -O2 does not use.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O3")
#endif
#include "analysis/align/MP_DeGhost.h"
#include "analysis/align/MP_MedianBitmapDetail.h"

#include "MP_State.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kLevels = 16384;  // 14-bit luminance
constexpr int32_t kDiamond = 4;     // |dx| + |dy| <= 4: at most 41 pixels

struct SLumWeights {
    uint32_t r, g, b;
};

SLumWeights lumWeights()
{
    float r, g, b;
    MP_GetLumWeights(&r, &g, &b);
    return {uint32_t(int32_t(r * 16384.0f)), uint32_t(int32_t(g * 16384.0f)),
            uint32_t(int32_t(b * 16384.0f))};
}

inline uint32_t weighted(const SLumWeights& w, const uint16_t* p)
{
    return p[0] * w.r + p[1] * w.g + p[2] * w.b;
}

inline int32_t luminance14(const SLumWeights& w, const uint16_t* p)
{
    return std::min<int32_t>(int32_t(weighted(w, p) >> 16), kLevels - 1);
}

inline uint8_t value8(const SLumWeights& w, const uint16_t* p)
{
    return uint8_t(std::min<uint32_t>(weighted(w, p) >> 22, 255));
}

// The pixel's class from its value V and the counts of diamond values below
// (lt) and not above (le) it among c pixels. The 45 % threshold is the
// smallest value whose cumulative count exceeds c x 45 / 100, so V lies
// below it exactly when le <= c x 45 / 100; likewise V lies above the 55 %
// threshold exactly when lt > c x 55 / 100.
inline uint8_t localClass(uint32_t v, uint32_t lt, uint32_t le, uint32_t c)
{
    if (le <= c * 45 / 100 && v > 8)
        return 0;
    if (lt > c * 55 / 100 && v < 248)
        return 1;
    return 2;
}

// Counts one neighbour per pixel for n pixels of a row.
void countOffset(const uint8_t* __restrict neighbours, const uint8_t* __restrict centre,
                 uint8_t* __restrict lt, uint8_t* __restrict le, uint8_t* __restrict cnt, int32_t n)
{
    for (int32_t x = 0; x < n; ++x) {
        const uint8_t n = neighbours[x], v = centre[x];
        lt[x] = uint8_t(lt[x] + (n < v));
        le[x] = uint8_t(le[x] + (n <= v));
        cnt[x] = uint8_t(cnt[x] + 1);
    }
}

// Row-wise counting over a plane of 8-bit values; the per-row counters are
// contiguous, so the compiler vectorises the comparisons.
void classifyPlane(const uint8_t* values, uint8_t* bitmap, int32_t w, int32_t h, uint8_t* lt,
                   uint8_t* le, uint8_t* cnt)
{
    for (int32_t y = 0; y < h; ++y) {
        std::memset(lt, 0, size_t(w));
        std::memset(le, 0, size_t(w));
        std::memset(cnt, 0, size_t(w));
        const uint8_t* centre = values + int64_t(y) * w;
        for (int32_t dy = -kDiamond; dy <= kDiamond; ++dy) {
            if (y + dy < 0 || y + dy >= h)
                continue;
            const uint8_t* row = values + int64_t(y + dy) * w;
            const int32_t reach = kDiamond - std::abs(dy);
            for (int32_t dx = -reach; dx <= reach; ++dx) {
                // Columns x0..x1-1 have their neighbour x + dx inside the row.
                const int32_t x0 = std::max(0, -dx), x1 = std::min(w, w - dx);
                countOffset(row + x0 + dx, centre + x0, lt + x0, le + x0, cnt + x0, x1 - x0);
            }
        }
        uint8_t* out = bitmap + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x)
            out[x] = localClass(centre[x], lt[x], le[x], cnt[x]);
    }
}

void writeFractions(float* t45, float* t55, float a, float b)
{
    if (t45)
        *t45 = a;
    if (t55)
        *t55 = b;
}

// Threshold fraction: the bin i whose cumulative count is below the target
// while that through bin i + 1 is not, as i / 16383; `none` without such a bin.
float crossing(const uint32_t* hist, int64_t target, float none)
{
    int64_t cum = 0;
    for (int32_t i = 0; i < kLevels - 1; ++i) {
        cum += hist[i];
        if (cum < target && cum + hist[i + 1] >= target)
            return float(i) / 16383.0f;
    }
    return none;
}

}  // namespace

void MP_ClassifyLocalDirect(const uint16_t* image, uint8_t* bitmap, int32_t w, int32_t h)
{
    const SLumWeights lw = lumWeights();
    auto at = [&](int32_t x, int32_t y) { return value8(lw, image + (int64_t(y) * w + x) * 3); };
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t v = at(x, y);
            uint32_t lt = 0, le = 0, c = 0;
            for (int32_t dy = -kDiamond; dy <= kDiamond; ++dy) {
                if (y + dy < 0 || y + dy >= h)
                    continue;
                const int32_t reach = kDiamond - std::abs(dy);
                for (int32_t dx = -reach; dx <= reach; ++dx) {
                    if (x + dx < 0 || x + dx >= w)
                        continue;
                    const uint32_t n = at(x + dx, y + dy);
                    lt += n < v;
                    le += n <= v;
                    ++c;
                }
            }
            bitmap[int64_t(y) * w + x] = localClass(v, lt, le, c);
        }
}

void MP_CalcMedianBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                         float* t45, float* t55)
{
    writeFractions(t45, t55, 0.0f, 1.0f);
    if (!image || !bitmap || width < 1 || height < 1)
        return;
    const SLumWeights lw = lumWeights();
    const int32_t o = std::max(1, width / 400), u = std::max(1, height / 400);
    uint32_t hist[kLevels] = {};
    int64_t n = 0;
    for (int32_t y = 0; y < height; y += u)
        for (int32_t x = 0; x < width; x += o, ++n)
            ++hist[luminance14(lw, image + (int64_t(y) * width + x) * 3)];
    const float f45 = crossing(hist, n * 45 / 100, 0.0f);
    const float f55 = crossing(hist, n * 55 / 100, 1.0f);
    const int32_t q45 = int32_t(f45 * 16383.0f), q55 = int32_t(f55 * 16383.0f);
    uint8_t table[kLevels];
    for (int32_t l = 0; l < kLevels; ++l)
        table[l] = l > q55 ? 1 : (l < q45 ? 0 : 2);
    const int64_t count = int64_t(width) * height;
    for (int64_t i = 0; i < count; ++i)
        bitmap[i] = table[luminance14(lw, image + 3 * i)];
    writeFractions(t45, t55, f45, f55);
}

void MP_CalcMedianBitmap2(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                          float* t45, float* t55)
{
    writeFractions(t45, t55, 0.45f, 0.55f);
    if (!image || !bitmap || width < 1 || height < 1)
        return;
    const int64_t count = int64_t(width) * height;
    // The values once, plus three counter rows.
    auto* work = static_cast<uint8_t*>(std::malloc(size_t(count + 3 * int64_t(width))));
    if (!work) {  // same result, values computed on the fly
        MP_ClassifyLocalDirect(image, bitmap, width, height);
        return;
    }
    const SLumWeights lw = lumWeights();
    for (int64_t i = 0; i < count; ++i)
        work[i] = value8(lw, image + 3 * i);
    uint8_t* rows = work + count;
    classifyPlane(work, bitmap, width, height, rows, rows + width, rows + 2 * width);
    std::free(work);
}
