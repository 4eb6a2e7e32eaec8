// Histogram drawing and the line primitive.
#include "analysis/views/MP_Histogram.h"
#include "MP_State.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Dark background under the histogram; kGrid is the dotted grid colour.
constexpr uint32_t kBackground = 0xFF202020u;
constexpr uint32_t kGrid = 0xFF606060u;
enum { kR = 0, kG = 1, kB = 2, kL = 3 };

// Stride in pixels, held as 64-bit so y x stride cannot overflow 32 bits.
struct Target {
    uint32_t* p;
    int64_t stride;
    int32_t w, h;
    uint32_t& at(int32_t x, int32_t y) const { return p[int64_t(y) * stride + x]; }
};

void dottedRow(const Target& t, int32_t y)
{
    // Every other pixel, giving a dotted line.
    for (int32_t x = 0; x < t.w; x += 2)
        t.at(x, y) = kGrid;
}

void dottedColumn(const Target& t, int32_t x)
{
    for (int32_t y = 0; y < t.h; y += 2)
        t.at(x, y) = kGrid;
}

// Rows n - 1 - k x trunc(n / 5) and columns k x trunc(width / 5); other
// modes draw the outer frame only. A fifth below one pixel gives only the
// outer lines.
void drawGrid(const Target& t, int32_t mode)
{
    if (mode != 1) {
        dottedRow(t, t.h - 1);
        dottedRow(t, 0);
        dottedColumn(t, 0);
        dottedColumn(t, t.w - 1);
        return;
    }
    // A fifth below one pixel would be a zero step; the breaks stop after the first line instead
    // of looping forever.
    const int32_t dy = t.h / 5, dx = t.w / 5;
    for (int32_t y = t.h - 1; y >= 0; y -= dy) {
        dottedRow(t, y);
        if (dy < 1)
            break;
    }
    for (int32_t x = 0; x < t.w; x += dx) {
        dottedColumn(t, x);
        if (dx < 1)
            break;
    }
}

void clearAndGrid(const Target& t, int32_t mode)
{
    for (int32_t y = 0; y < t.h; ++y)
        std::fill(&t.at(0, y), &t.at(0, y) + t.w, kBackground);
    drawGrid(t, mode);
}

// Five width-long arrays carved from one calloc block: four channel bins plus scratch for
// smoothing.
struct Bins {
    uint32_t* a[4];  // R, G, B, luminance
    uint32_t* scratch;
};

void countBins(const Bins& bins, const uint16_t* image, int32_t iw, int32_t ih, int32_t width)
{
    float lr, lg, lb;
    MP_GetLumWeights(&lr, &lg, &lb);
    // Luminance weights in 1/256 fixed point for the integer path.
    const int64_t ir = int64_t(lr * 256.0f), ig = int64_t(lg * 256.0f), ib = int64_t(lb * 256.0f);
    // The image is sampled sparsely, about 150 points per axis but never closer than every 4
    // pixels: width 6000 steps by 40.
    const int32_t sx = std::max(4, iw / 150), sy = std::max(4, ih / 150);
    const bool wide = width >= 16384;
    const int64_t top = width - 1;
    for (int32_t y = 0; y < ih; y += sy) {
        const uint16_t* row = image + int64_t(y) * iw * 3;
        for (int32_t x = 0; x < iw; x += sx) {
            const uint16_t* p = row + int64_t(x) * 3;
            int64_t b[4];
            if (wide) {
                const float f[3] = {float(p[0]) / 65536.0f, float(p[1]) / 65536.0f,
                                    float(p[2]) / 65536.0f};
                for (int c = 0; c < 3; ++c)
                    b[c] = int64_t(f[c] * float(width));
                b[3] = int64_t(float(width) * (f[0] * lr + f[1] * lg + f[2] * lb));
            } else {
                for (int c = 0; c < 3; ++c)
                    b[c] = (int64_t(width) * p[c]) >> 16;
                // Weighted sum in 8.8 fixed point, brought back to 16 bits before binning.
                b[3] = (int64_t(width) * ((ib * p[2] + ig * p[1] + ir * p[0]) >> 8)) >> 16;
            }
            for (int c = 0; c < 4; ++c)
                ++bins.a[c][std::clamp<int64_t>(b[c], 0, top)];
        }
    }
}

// Box average of radius s (clamped indices, scaled by 64), then the running
// sum for the cumulative form.
void shapeBins(uint32_t* h, uint32_t* tmp, int32_t width, int32_t s, bool cumulative)
{
    // With s = 0 the counts stay unscaled; scaleOf reads the same arrays, so the drawn proportions
    // are unaffected.
    if (s >= 1) {
        for (int32_t i = 0; i < width; ++i) {
            int64_t sum = 0;
            for (int32_t j = -s; j <= s; ++j)
                sum += 64 * int64_t(h[std::clamp(i + j, 0, width - 1)]);
            // Each output is 64 x the mean of 2s + 1 neighbours, with edge indices repeated.
            tmp[i] = uint32_t(sum / (2 * s + 1));
        }
        std::copy(tmp, tmp + width, h);
    }
    if (cumulative)
        for (int32_t i = 1; i < width; ++i)
            h[i] += h[i - 1];
}

uint32_t scaleOf(const Bins& bins, const bool on[4], int32_t width, int32_t s)
{
    // The s + 1 bins at each end are left out of the maximum. When the width is too small for that
    // range, a single clamped bin is used.
    int32_t first = s + 1, last = width - s - 2;
    if (last < first)
        first = last = std::clamp(s + 1, 0, width - 1);
    // Starts at 1, so topOf never divides by zero.
    uint32_t c = 1;
    for (int k = 0; k < 4; ++k)
        if (on[k])
            for (int32_t i = first; i <= last; ++i)
                c = std::max(c, bins.a[k][i]);
    return c;
}

int32_t topOf(uint32_t count, uint32_t scale, int32_t n)
{
    // A count at or above the scale reaches row 0; the max keeps cumulative or edge bins from
    // going above the top.
    return std::max(0, n - int32_t(float(count) / float(scale) * float(n)));
}

void drawAreas(const Target& t, const Bins& bins, const bool on[4], uint32_t scale)
{
    const int32_t n = t.h;
    for (int32_t i = 0; i < t.w; ++i) {
        // Grey ramp from 0 at the left to just below 255 at the right; column w/2 gives 127.
        const uint32_t K = uint32_t(float(i) / float(t.w) * 255.0f);
        int32_t top[4];
        int32_t highest = n;
        for (int k = 0; k < 4; ++k) {
            top[k] = on[k] ? topOf(bins.a[k][i], scale, n) : n;
            highest = std::min(highest, top[k]);
        }
        const int32_t lumTop = on[kL] ? top[kL] : n;
        // Above the luminance area, each enabled channel whose bar covers the row adds K to that
        // channel of the existing pixel, capped at 255. When luminance is off, lumTop is n and the
        // colours reach the bottom.
        for (int32_t y = highest; y < lumTop; ++y) {
            uint32_t& px = t.at(i, y);
            uint32_t ch[3] = {(px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF};
            for (int k = 0; k < 3; ++k)
                if (on[k] && top[k] <= y)
                    ch[k] = std::min(255u, ch[k] + K);
            px = MP_ARGB(ch[0], ch[1], ch[2]);
        }
        // The luminance area is solid grey K, replacing background and grid.
        for (int32_t y = lumTop; y < n; ++y)
            t.at(i, y) = MP_ARGB(K, K, K);
    }
}

void drawCurves(const Target& t, const Bins& bins, const bool on[4], uint32_t scale)
{
    static const int32_t colour[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    const int32_t n = t.h;
    auto yOf = [&](uint32_t v) {
        // The -0.9 before truncation lifts a point by up to one row, so a count that fills the
        // height lands on row 0.
        return float(n - int32_t(float(n) * float(v) / float(scale) - 0.9f));
    };
    for (int k = 0; k < 4; ++k) {
        if (!on[k])
            continue;
        // Each curve joins adjacent bin columns with short segments.
        for (int32_t i = 0; i + 1 < t.w; ++i)
            MP_UI_DrawLine(t.p, int32_t(t.stride), t.w, t.h, float(i), yOf(bins.a[k][i]),
                           float(i + 1), yOf(bins.a[k][i + 1]), colour[k][0], colour[k][1],
                           colour[k][2]);
    }
}

}  // namespace

int32_t MP_UI_DrawLine(uint32_t* destination, int32_t stride, int32_t width, int32_t height,
                       float x0, float y0, float x1, float y1, int32_t r, int32_t g, int32_t b)
{
    if (!destination)
        return -2;
    const float dx = x1 - x0, dy = y1 - y0;
    float L = std::sqrt(dx * dx + dy * dy);
    // A zero-length or NaN line uses L = 1, so a single point is drawn at (x0, y0).
    if (!(L > 0.0f))
        L = 1.0f;
    // The number of points is the length in pixels, capped at the buffer height.
    const int32_t N = std::min(int32_t(std::min(L, 2147483520.0f)), height);
    const uint32_t c = MP_ARGB(uint32_t(r) & 0xFF, uint32_t(g) & 0xFF, uint32_t(b) & 0xFF);
    for (int32_t k = 0; k < N; ++k) {
        const float x = x0 + dx / L * (float(k) + 0.5f), y = y0 + dy / L * (float(k) + 0.5f);
        // Lower bound -1, because int32_t conversion truncates toward zero: -0.5 lands in column
        // 0.
        if (!(x > -1.0f && y > -1.0f && x < float(width) && y < float(height)))
            continue;
        destination[int64_t(int32_t(y)) * stride + int32_t(x)] = c;
    }
    return 0;
}

int32_t MP_UI_calcHistogram(const uint16_t* image, uint32_t* destination, int32_t stride,
                            int32_t imageWidth, int32_t imageHeight, int32_t width, int32_t height,
                            int32_t luminance, int32_t red, int32_t green, int32_t blue,
                            int32_t cumulative, int32_t gridMode)
{
    // Drawing needs a destination with a valid size and a stride at least the width.
    const bool canDraw = destination && width >= 1 && height >= 1 && stride >= width;
    const Target t{destination, stride, width, height};
    if (canDraw)
        clearAndGrid(t, gridMode);
    if (!image || !destination)
        return -2;
    if (!canDraw || imageWidth < 1 || imageHeight < 1)
        return 0;
    std::unique_ptr<uint32_t, decltype(&std::free)> block(
        static_cast<uint32_t*>(std::calloc(size_t(width) * 5, sizeof(uint32_t))), &std::free);
    if (!block)
        return -1;
    const Bins bins{{block.get(), block.get() + width, block.get() + 2 * size_t(width),
                     block.get() + 3 * size_t(width)},
                    block.get() + 4 * size_t(width)};
    const bool on[4] = {red != 0, green != 0, blue != 0, luminance != 0};
    countBins(bins, image, imageWidth, imageHeight, width);
    // Smoothing radius: 0 below 50 columns, otherwise width / 150 but at least 1, so width 300
    // gives 2.
    const int32_t s = width < 50 ? 0 : std::max(1, width / 150);
    for (int k = 0; k < 4; ++k)
        shapeBins(bins.a[k], bins.scratch, width, s, cumulative != 0);
    const uint32_t scale = scaleOf(bins, on, width, s);
    drawAreas(t, bins, on, scale);
    drawCurves(t, bins, on, scale);
    // The grid is redrawn last, on top of the areas and curves.
    drawGrid(t, gridMode);
    return 0;
}
