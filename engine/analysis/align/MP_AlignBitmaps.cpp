// Threshold and stacking bitmaps and the box smoothing of bitmaps.
#include "analysis/align/MP_AlignBitmaps.h"

#include "MP_State.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t kLevels = 16384;  // 14-bit engine luminance
constexpr int32_t kMaxGridSide = 400;

// Integer luminance weights: each engine weight x 16384, truncated, held to
// 0..16384 so that a weight set that was never normalised cannot overflow.
struct LumWeights {
    uint32_t r, g, b;
};

LumWeights lumWeights()
{
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_GetLumWeights(&r, &g, &b);
    auto fixed = [](float w) { return uint32_t(std::clamp(int32_t(w * 16384.0f), 0, 16384)); };
    return {fixed(r), fixed(g), fixed(b)};
}

inline uint32_t luminance(const uint16_t* p, const LumWeights& w)
{
    const uint32_t l = (p[0] * w.r + p[1] * w.g + p[2] * w.b) >> 16;
    return std::min<uint32_t>(l, kLevels - 1);
}

// Histogram of the luminance at rows 0, sy, 2sy, ... and columns 0, sx, ...;
// returns the number of samples.
int64_t buildHistogram(const uint16_t* image, int32_t w, int32_t h, int32_t sx, int32_t sy,
                       uint32_t* hist)
{
    const LumWeights lw = lumWeights();
    int64_t n = 0;
    for (int32_t y = 0; y < h; y += sy) {
        const uint16_t* row = image + int64_t(y) * w * 3;
        for (int32_t x = 0; x < w; x += sx) {
            ++hist[luminance(row + int64_t(x) * 3, lw)];
            ++n;
        }
    }
    return n;
}

// The first bins whose cumulative count exceeds n x percent / 100, for three
// ascending percentiles (bins 0..16382; an index never reached is 16383).
void percentileIndices(const uint32_t* hist, int64_t n, const int32_t percent[3], int32_t index[3])
{
    int64_t limit[3];
    for (int k = 0; k < 3; ++k) {
        limit[k] = n * percent[k] / 100;
        index[k] = kLevels - 1;
    }
    int64_t cumulative = 0;
    int k = 0;
    for (int32_t i = 0; i < kLevels - 1 && k < 3; ++i) {
        cumulative += hist[i];
        while (k < 3 && cumulative > limit[k])
            index[k++] = i;
    }
}

// Percentile fractions, written where the pointer is not null, and the
// table boundaries (the fractions x 16383, truncated).
void fractionsAndBounds(const int32_t index[3], float* out[3], int32_t bound[3])
{
    for (int k = 0; k < 3; ++k) {
        const float f = float(index[k]) / 16383.0f;
        if (out[k])
            *out[k] = f;
        bound[k] = int32_t(f * 16383.0f);
    }
}

void classify(const uint16_t* image, uint8_t* bitmap, int32_t w, int32_t h, const uint8_t* table)
{
    const LumWeights lw = lumWeights();
    const int64_t n = int64_t(w) * h;
    for (int64_t i = 0; i < n; ++i)
        bitmap[i] = table[luminance(image + i * 3, lw)];
}

// Histogram, percentiles and the level table of one bitmap; `levels` maps
// the four luminance ranges (below the first boundary, ..., from the third
// upward) to bytes.
void buildBitmap(const uint16_t* image, uint8_t* bitmap, int32_t w, int32_t h, int32_t sx,
                 int32_t sy, const int32_t percent[3], const uint8_t levels[4], float* out[3])
{
    if (!image || !bitmap || w < 1 || h < 1)
        return;
    uint32_t hist[kLevels] = {};
    const int64_t n = buildHistogram(image, w, h, sx, sy, hist);
    int32_t index[3], bound[3];
    percentileIndices(hist, n, percent, index);
    fractionsAndBounds(index, out, bound);
    uint8_t table[kLevels];
    for (int32_t l = 0; l < kLevels; ++l)
        table[l] = levels[(l >= bound[0]) + (l >= bound[1]) + (l >= bound[2])];
    classify(image, bitmap, w, h, table);
}

inline int32_t clampIndex(int64_t i, int32_t n)
{
    return int32_t(std::clamp<int64_t>(i, 0, n - 1));
}

// Box filter over the window i - r + 1 .. i + r of every row (bitmap into
// scratch), then of every column (scratch back into the bitmap), edges
// clamped, each sum scaled by floor(2^20 / 2r) >> 20. r >= 1. Rows are
// copied into an edge-padded line so that the running sums need no clamps.
bool smoothBox(int32_t r, int32_t w, int32_t h, uint8_t* bitmap, uint8_t* scratch)
{
    std::unique_ptr<uint32_t[]> sums(new (std::nothrow) uint32_t[size_t(w)]);
    std::unique_ptr<uint8_t[]> line(new (std::nothrow) uint8_t[size_t(w) + 2 * size_t(r) + 2]);
    if (!sums || !line)
        return false;
    const uint32_t mul = uint32_t((int64_t(1) << 20) / (2 * int64_t(r)));
    if (mul == 0) {  // radius beyond 2^19: every truncated average is 0
        std::memset(bitmap, 0, size_t(int64_t(w) * h));
        return true;
    }
    uint8_t* pad = line.get();  // pad[k + r] = row[clamp(k)], k = -r .. w + r + 1
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* in = bitmap + int64_t(y) * w;
        uint8_t* out = scratch + int64_t(y) * w;
        std::memset(pad, in[0], size_t(r));
        std::memcpy(pad + r, in, size_t(w));
        std::memset(pad + r + w, in[w - 1], size_t(r) + 2);
        uint32_t s = 0;
        for (int32_t k = 1; k <= 2 * r; ++k)  // window of output 0: pad[1 .. 2r]
            s += pad[k];
        for (int32_t i = 0; i < w; ++i) {
            out[i] = uint8_t((s * mul) >> 20);
            s += pad[i + 2 * r + 1];
            s -= pad[i + 1];
        }
    }
    uint32_t* col = sums.get();
    std::fill(col, col + w, 0u);
    auto row = [&](int64_t y) { return scratch + int64_t(clampIndex(y, h)) * w; };
    for (int64_t k = 1 - int64_t(r); k <= r; ++k) {
        const uint8_t* in = row(k);
        for (int32_t x = 0; x < w; ++x)
            col[x] += in[x];
    }
    for (int32_t y = 0; y < h; ++y) {
        uint8_t* out = bitmap + int64_t(y) * w;
        for (int32_t x = 0; x < w; ++x)
            out[x] = uint8_t((col[x] * mul) >> 20);
        const uint8_t* add = row(int64_t(y) + r + 1);
        const uint8_t* sub = row(int64_t(y) - r + 1);
        for (int32_t x = 0; x < w; ++x)
            col[x] = col[x] + add[x] - sub[x];
    }
    return true;
}

}  // namespace

void MP_CalcThresholdBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                            float* low, float* median, float* high)
{
    static constexpr int32_t kPercent[3] = {17, 50, 83};
    static constexpr uint8_t kLevelsOut[4] = {0, 1, 2, 3};
    float* out[3] = {low, median, high};
    const int32_t sx = std::max(1, width / kMaxGridSide);
    const int32_t sy = std::max(1, height / kMaxGridSide);
    buildBitmap(image, bitmap, width, height, sx, sy, kPercent, kLevelsOut, out);
}

void MP_CalcAlignBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                        float* low, float* median, float* high)
{
    MP_CalcThresholdBitmap(image, bitmap, width, height, low, median, high);
}

void MP_CalcStackingBitmap(const uint16_t* image, uint8_t* bitmap, int32_t width, int32_t height,
                           float* p17, float* p50, float* p95)
{
    static constexpr int32_t kPercent[3] = {17, 50, 95};
    static constexpr uint8_t kLevelsOut[4] = {0, 0, 0, 1};
    float* out[3] = {p17, p50, p95};
    buildBitmap(image, bitmap, width, height, 1, 1, kPercent, kLevelsOut, out);
}

bool MP_SmoothBitmapBox(int32_t radius, int32_t width, int32_t height, uint8_t* bitmap,
                        uint8_t* scratch)
{
    if (!bitmap || !scratch)
        return false;
    if (width < 1 || height < 1)
        return true;
    if (radius >= width)
        radius = width - 1;
    if (radius <= 0)  // also a one-pixel-wide bitmap: no window to average
        return true;
    return smoothBox(radius, width, height, bitmap, scratch);
}

bool MP_SmoothBitmap2(int32_t width, int32_t height, uint8_t* bitmap, uint8_t* scratch)
{
    if (!bitmap || !scratch)
        return false;
    if (width < 1 || height < 1)
        return true;
    // The window -1 .. +2 is the box window of radius 2, whose scale
    // 2^20 / 4 makes the average a shift by 2.
    return smoothBox(2, width, height, bitmap, scratch);
}

bool MP_SmoothBitmap(int32_t radius, int32_t width, int32_t height, uint8_t* bitmap,
                     uint8_t* scratch)
{
    if (radius == 2 && width > 4 && height > 4)
        return MP_SmoothBitmap2(width, height, bitmap, scratch);
    return MP_SmoothBitmapBox(radius, width, height, bitmap, scratch);
}
