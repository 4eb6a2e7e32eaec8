// The noise grid: square cells of the source image that are flat and
// mid-toned, each with a category 1 (flattest) .. 7, stored as fractions of
// the image so that the same areas can be measured on any later result.
#include "analysis/noise/MP_NoiseEstimate.h"
#include "analysis/noise/MP_NoiseMasks.h"

#include <algorithm>
#include <cstdio>

namespace {

SNoiseGrid g_grid;

// Mean level bound and range bound of categories 1..7.
constexpr int32_t kRangeBelow[7] = {6400, 13568, 21504, 29952, 39168, 49152, 59392};

struct CellStats {
    int32_t mean;   // multiple of 256 in 0..65280
    int32_t range;  // largest minus smallest trunc(S / 3)
};

CellStats measureCell(const uint16_t* image, int32_t width, int32_t cx, int32_t cy, int32_t r)
{
    int64_t sum = 0;
    int32_t lo = 65535, hi = 0;
    for (int32_t y = cy - r; y <= cy + r; ++y) {
        const uint16_t* p = image + (int64_t(y) * width + (cx - r)) * 3;
        for (int32_t x = -r; x <= r; ++x, p += 3) {
            const int32_t s = int32_t(p[0]) + int32_t(p[1]) + int32_t(p[2]);
            sum += s >> 8;
            const int32_t v = s / 3;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    const int64_t n = int64_t(2 * r + 1) * (2 * r + 1);
    return {int32_t(sum / 3 / n * 256), hi - lo};
}

// Smallest category 1..7 whose bounds the cell meets, 0 for none.
int32_t cellCategory(const CellStats& c)
{
    for (int32_t k = 1; k <= 7; ++k) {
        if (c.mean >= 1024 * k && c.mean < 65536 - 1024 * k && c.range > 0 &&
            c.range < kRangeBelow[k - 1])
            return k;
    }
    return 0;
}

void appendRect(int32_t category, float l, float r, float t, float b)
{
    SNoiseRect& rc = g_grid.rect[g_grid.count++];
    rc.category = category;
    rc.left = l;
    rc.right = r;
    rc.top = t;
    rc.bottom = b;
    rc.level = 0.0f;
}

int32_t countInSpread(int32_t spread)
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_grid.count; ++i)
        if (g_grid.rect[i].category >= g_grid.minCategory &&
            g_grid.rect[i].category <= g_grid.minCategory + spread)
            ++n;
    return n;
}

// Widens the accepted categories until more than 15 cells are in, all of
// them are, or the spread passes 7.
void chooseSpread()
{
    int32_t spread = 0;
    for (;;) {
        const int32_t n = countInSpread(spread);
        std::printf("NoiseGridkspread: %d - Count: %d\r\n", spread, n);
        if (n > 15)
            break;
        ++spread;
        if (spread > 7 || n == g_grid.count)
            break;
    }
    g_grid.spread = spread;
}

void searchCells(int32_t w, int32_t h, const uint16_t* image, int32_t c)
{
    const int32_t e = c / 2, r = std::max(0, e - 1);
    const int32_t mx = (w % c) / 2, my = (h % c) / 2;
    for (int32_t y = my + e; y < my + h - e; y += c) {
        for (int32_t x = mx + e; x < mx + w - e; x += c) {
            if (x - r < 0 || y - r < 0 || x + r >= w || y + r >= h)
                continue;  // the window always fits; kept as a guard
            const int32_t k = cellCategory(measureCell(image, w, x, y, r));
            if (k == 0 || g_grid.count >= MP_NOISEGRID_MAXRECTS)
                continue;
            appendRect(k, float(x - e) / float(w), float(x + e) / float(w), float(y - e) / float(h),
                       float(y + e) / float(h));
        }
    }
}

}  // namespace

const SNoiseGrid* MP_GetNoiseGrid() { return &g_grid; }

void MP_SetNoiseGrid(const SNoiseGrid& grid) { g_grid = grid; }

void MP_ClearNoiseGrid()
{
    g_grid.count = 0;
    g_grid.minCategory = 0;
    g_grid.spread = 0;
}

void MP_FindBestRectangles(int32_t w, int32_t h, const uint16_t* image)
{
    const double start = MP_GetPerfCounter();
    MP_ClearNoiseGrid();
    const int32_t c = std::max(20, std::max(w, h) / 50);
    if (image && w > 0 && h > 0)
        searchCells(w, h, image, c);
    if (g_grid.count == 0) {
        const float fw = float(std::max(w, 1)), fh = float(std::max(h, 1));
        appendRect(1, float(w / 2 - c) / fw, float(w / 2 + c) / fw, float(h / 2 - c) / fh,
                   float(h / 2 + c) / fh);
    }
    g_grid.minCategory = 7;
    for (int32_t i = 0; i < g_grid.count; ++i)
        g_grid.minCategory = std::min(g_grid.minCategory, g_grid.rect[i].category);
    chooseSpread();
    std::printf("%11.4f ms Best Rectangles of %dx%d - Found: %d - Min.Category: %d\r\n",
                MP_GetElapsedMs(start), c, c, g_grid.count, g_grid.minCategory);
}
