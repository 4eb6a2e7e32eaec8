// Position picker diagram and its RGB48 drawing primitives.
#include "analysis/views/MP_PositionDiagram.h"
#include "MP_Curves.h"
#include "MP_Init.h"
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;
// Grey used for guide lines and the triangle.
constexpr uint16_t kGrey = 52000;

// RGB48 canvas with three uint16 per pixel. at() does no bounds check, so writes go through
// setPixel or an inside() test.
struct SCanvas {
    uint16_t* px;
    int32_t w, h;
    uint16_t* at(int32_t x, int32_t y) const { return px + (int64_t(y) * w + x) * 3; }
    bool inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

struct SColour {
    int32_t r, g, b;
};

// Writes outside the canvas are dropped.
void setPixel(const SCanvas& c, int32_t x, int32_t y, SColour col)
{
    if (!c.inside(x, y))
        return;
    uint16_t* p = c.at(x, y);
    p[0] = uint16_t(col.r), p[1] = uint16_t(col.g), p[2] = uint16_t(col.b);
}

void fill(const SCanvas& c, SColour col)
{
    for (int32_t y = 0; y < c.h; ++y)
        for (int32_t x = 0; x < c.w; ++x)
            setPixel(c, x, y, col);
}

// Range of steps k (of n) whose position p0 + u (k + 0.5) can lie within
// (lo, hi); a margin of two steps keeps float rounding on the safe side.
void clipSteps(float p0, float u, float lo, float hi, double& kLo, double& kHi)
{
    // A zero direction on this axis gives either every step or none. kHi = -1 empties the range
    // because kLo starts at 0.
    if (u == 0.0f) {
        if (!(p0 > lo && p0 < hi))
            kHi = -1.0;
        return;
    }
    // Example: p0 = -100, u = 1, lo = -1 and hi = 200 give a = 98.5 and b = 299.5, widened to
    // 96.5..301.5. A negative u swaps the bounds.
    double a = (double(lo) - p0) / u - 0.5, b = (double(hi) - p0) / u - 0.5;
    if (a > b)
        std::swap(a, b);
    kLo = std::max(kLo, a - 2.0);
    kHi = std::min(kHi, b + 2.0);
}

// Steps of the line as in the histogram's line drawing (half-step points,
// trunc(length) of them); calls plot for every point whose truncated
// position lies within `margin` pixels of the canvas.
template <class Plot>
void stepLine(const SCanvas& c, float x0, float y0, float x1, float y1, int32_t margin, Plot plot)
{
    // A non-finite endpoint draws nothing.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    const float dx = x1 - x0, dy = y1 - y0;
    float L = std::sqrt(dx * dx + dy * dy);
    // A zero or NaN length is treated as 1, which gives a single point.
    if (!(L > 0.0f))
        L = 1.0f;
    // The bound is -1 - margin because int32_t truncates toward zero, so x in (-1, 0) plots column
    // 0.
    const float lo = -1.0f - float(margin);
    // There are floor(L) points at k + 0.5 for k from 0. A length of 3.7 gives points at 0.5, 1.5
    // and 2.5, so the end point itself is not reached.
    double kLo = 0.0, kHi = std::floor(double(L)) - 1.0;
    clipSteps(x0, dx / L, lo, float(c.w + margin), kLo, kHi);
    clipSteps(y0, dy / L, lo, float(c.h + margin), kLo, kHi);
    if (kHi < kLo)
        return;
    const int64_t first = int64_t(std::max(0.0, std::ceil(kLo))), last = int64_t(kHi);
    for (int64_t k = first; k <= last; ++k) {
        const float x = x0 + dx / L * (float(k) + 0.5f), y = y0 + dy / L * (float(k) + 0.5f);
        // The clipping only narrows the loop. This test still decides point by point.
        if (x > lo && y > lo && x < float(c.w + margin) && y < float(c.h + margin))
            plot(int32_t(x), int32_t(y));
    }
}

void drawLine(const SCanvas& c, float x0, float y0, float x1, float y1, SColour col)
{
    stepLine(c, x0, y0, x1, y1, 0, [&](int32_t x, int32_t y) { setPixel(c, x, y, col); });
}

void drawBlendedLine(const SCanvas& c, float x0, float y0, float x1, float y1, SColour col,
                     float alpha)
{
    stepLine(c, x0, y0, x1, y1, 0, [&](int32_t x, int32_t y) {
        if (!c.inside(x, y))
            return;
        uint16_t* p = c.at(x, y);
        const int32_t v[3] = {col.r, col.g, col.b};
        for (int k = 0; k < 3; ++k)
            p[k] = uint16_t(alpha * float(v[k]) + (1.0f - alpha) * float(p[k]));
    });
}

void drawThickLine(const SCanvas& c, float x0, float y0, float x1, float y1, SColour col)
{
    // A margin of 1 lets points just off the canvas still paint their 3x3 neighbours that lie
    // inside.
    stepLine(c, x0, y0, x1, y1, 1, [&](int32_t x, int32_t y) {
        for (int32_t j = -1; j <= 1; ++j)
            for (int32_t i = -1; i <= 1; ++i)
                setPixel(c, x + i, y + j, col);
    });
}

// Square of 2s + 1 pixels: outline 0x3FFF, inside 0xFFFF, mixed with the old
// pixels at a256 / 256.
void drawSquareMark(const SCanvas& c, int32_t cx, int32_t cy, int32_t s, int32_t a256 = 256)
{
    // The centre is clamped to 1..w-2, so a mark at the edge or far outside is still drawn just
    // inside the edge.
    cx = std::max(std::min(cx, c.w - 2), 1);
    cy = std::max(std::min(cy, c.h - 2), 1);
    for (int32_t dy = -s; dy <= s; ++dy)
        for (int32_t dx = -s; dx <= s; ++dx) {
            if (!c.inside(cx + dx, cy + dy))
                continue;
            const int32_t v = (dx == -s || dx == s || dy == -s || dy == s) ? 0x3FFF : 0xFFFF;
            uint16_t* p = c.at(cx + dx, cy + dy);
            for (int k = 0; k < 3; ++k)
                p[k] = uint16_t((a256 * v + (256 - a256) * int32_t(p[k])) >> 8);
        }
}

void gridPixel(const SCanvas& c, int32_t x, int32_t y, bool border)
{
    uint16_t* p = c.at(x, y);
    for (int k = 0; k < 3; ++k)
        p[k] = border ? 0xBFFF : uint16_t(0.5f * float(p[k]) + 24575.625f);
}

void drawGrid(const SCanvas& c, int32_t n)
{
    const float H1 = float(c.h - 1), W1 = float(c.w - 1);
    for (int32_t i = 0; i <= n; ++i) {
        // Rows count up from the bottom: i = 0 is row h-1 and i = n is row 0. Only every second
        // pixel is drawn, which gives dotted lines.
        const int32_t r = int32_t(H1 - H1 * float(i) / float(n));
        if (r >= 0 && r < c.h)
            for (int32_t x = 0; x < c.w; x += 2)
                gridPixel(c, x, r, r == 0 || r == c.h - 1);
        const int32_t col = int32_t(W1 * float(i) / float(n));
        if (col >= 0 && col < c.w)
            for (int32_t y = 0; y < c.h; y += 2)
                gridPixel(c, col, y, col == 0 || col == c.w - 1);
    }
}

void drawCross(const SCanvas& c, float x, float y)
{
    const SColour white{0xFFFF, 0xFFFF, 0xFFFF};
    drawLine(c, x, y - 8.0f, x, y + 8.0f, white);
    drawLine(c, x - 8.0f, y, x + 8.0f, y, white);
}

void resampleInto(const SCanvas& c, const uint16_t* img, int32_t iw, int32_t ih)
{
    if (img && iw >= 1 && ih >= 1)
        MP_UI_zoomPreviewPicture(float(c.w), float(c.h), float(c.w), float(iw), float(ih), 0.0f,
                                 0.0f, float(iw), float(ih), img, c.px);
}

int32_t markCoord(float fraction, int32_t size)
{
    // Clamping before the int conversion keeps huge or infinite products within int range.
    return int32_t(std::clamp(fraction * float(size), -1e6f, 1e6f));
}

void drawSinglePosition(const SCanvas& c, const float* s, int32_t kind)
{
    drawGrid(c, 4);
    const float x = float(c.w) * s[0], y = float(c.h) * s[1];
    if (kind == 1) {
        // Kind 1 draws 64 black spokes of radius 9, then 16 yellow spokes over them. Spoke ends
        // are truncated to whole pixels, and it returns before the cross and the mark.
        for (int32_t k = 0; k < 64; ++k) {
            const float a = float(k) * kPi / 32.0f;
            drawLine(c, x, y, x + float(int32_t(9.0f * std::sin(a))),
                     y + float(int32_t(9.0f * std::cos(a))), {0, 0, 0});
        }
        for (int32_t k = 0; k < 16; ++k) {
            const float a = float(k) * kPi / 8.0f;
            drawLine(c, x, y, x + float(int32_t(9.0f * std::sin(a))),
                     y + float(int32_t(9.0f * std::cos(a))), {0xFFFF, 0xFFFF, 0});
        }
        return;
    }
    if (kind == 2)
        resampleInto(c, MP_GetFractalImage(), MP_FRACTAL_SIZE, MP_FRACTAL_SIZE);
    if (kind == 3)
        drawThickLine(c, 0.0f, y, float(c.w), y, {kGrey, kGrey, kGrey});
    drawCross(c, x, y);
    drawSquareMark(c, markCoord(s[0], c.w), markCoord(s[1], c.h), 4);
}

void drawTwoPoints(const SCanvas& c, const float* s)
{
    drawGrid(c, 4);
    const float x0 = float(c.w) * s[0], y0 = float(c.h) * s[1];
    const float x1 = float(c.w) * s[2], y1 = float(c.h) * s[3];
    const float len = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    // Coincident points give a zero direction, so the line is a single point drawn as one 3x3
    // block.
    const float ux = len > 0.0f ? (x1 - x0) / len : 0.0f, uy = len > 0.0f ? (y1 - y0) / len : 0.0f;
    // The line runs 1000 pixels past both points so it crosses the whole canvas.
    drawThickLine(c, x0 - 1000.0f * ux, y0 - 1000.0f * uy, x1 + 1000.0f * ux, y1 + 1000.0f * uy,
                  {kGrey, kGrey, kGrey});
    drawSquareMark(c, markCoord(s[0], c.w), markCoord(s[1], c.h), 4);
    drawSquareMark(c, markCoord(s[2], c.w), markCoord(s[3], c.h), 4);
}

void drawTriangle(const SCanvas& c, const float* s)
{
    const SColour grey{kGrey, kGrey, kGrey};
    for (int32_t k = 0; k < 3; ++k) {
        // Wrapping to k = 0 closes the triangle.
        const int32_t n = (k + 1) % 3;
        drawLine(c, float(c.w) * s[2 * k], float(c.h) * s[2 * k + 1], float(c.w) * s[2 * n],
                 float(c.h) * s[2 * n + 1], grey);
    }
    for (int32_t k = 0; k < 3; ++k)
        drawSquareMark(c, markCoord(s[2 * k], c.w), markCoord(s[2 * k + 1], c.h), 4);
}

float splineAt(const float* s, float x, int32_t clamp)
{
    // Reads 12 values: six control points with x at even and y at odd indices.
    return MP_cubicSpline(x, s[0], s[2], s[4], s[6], s[8], s[10], s[1], s[3], s[5], s[7], s[9],
                          s[11], clamp);
}

SColour schemeTint(int32_t scheme)
{
    // Tints are on a 0..255 scale and are applied as a multiplier followed by >> 8.
    switch (scheme) {
    case 1:
    case 5: return {255, 96, 64};
    case 2:
    case 6: return {96, 255, 96};
    case 3:
    case 7: return {96, 96, 255};
    default: return {255, 255, 255};
    }
}

SColour schemeShade(SColour col, int32_t scheme)
{
    // scheme % 4 picks the channel that is kept, 1 red, 2 green and 3 blue, and halves the other
    // two. Scheme 0 and multiples of 4 stay unchanged.
    const int32_t k = scheme % 4;
    if (scheme >= 1 && k == 1)
        col.g >>= 1, col.b >>= 1;
    if (scheme >= 1 && k == 2)
        col.r >>= 1, col.b >>= 1;
    if (scheme >= 1 && k == 3)
        col.r >>= 1, col.g >>= 1;
    return col;
}

// The picture seen through the curve at half brightness.
void mapThroughCurve(const SCanvas& c, const float* table)
{
    float lr, lg, lb;
    MP_GetLumWeights(&lr, &lg, &lb);
    // Luminance weights in 14-bit fixed point.
    const int64_t wr = int64_t(lr * 16384.0f), wg = int64_t(lg * 16384.0f),
                  wb = int64_t(lb * 16384.0f);
    for (int32_t y = 0; y < c.h; ++y)
        for (int32_t x = 0; x < c.w; ++x) {
            uint16_t* p = c.at(x, y);
            const int32_t lum =
                int32_t(std::clamp<int64_t>((wr * p[0] + wg * p[1] + wb * p[2]) >> 14, 0, 65535));
            // 90% curve and 10% identity. lum >> 8 indexes the 256-entry table, and the 32767
            // scale gives half brightness, so lum 65535 with table[255] = 1 gives 32767.
            const float v = 0.9f * table[lum >> 8] + 0.1f * float(lum) / 65535.0f;
            p[0] = p[1] = p[2] = uint16_t(int32_t(32767.0f * v));
        }
}

void drawLegend(const SCanvas& c, int32_t scheme)
{
    const SColour tint = schemeTint(scheme);
    // The legend fills the bottom 12 rows.
    const int32_t first = std::max(0, c.h - 12);
    for (int32_t i = 0; i < c.w; ++i) {
        const float f = float(i) / float(c.w);
        // Linear ramp for schemes below 4, squared ramp for 4 and above.
        const int32_t v = scheme >= 4 ? int32_t(65535.0f * (f * f)) : int32_t(f * 65535.0f);
        // The separator grey darkens as the ramp brightens: v = 0 gives 38911 and v = 65535 gives
        // 6144.
        const int32_t sep = (77823 - v) >> 1;
        bool tick = false;
        for (int32_t k = 1; k <= 10 && scheme < 4; ++k)
            tick = tick || i == int32_t(int64_t(k) * c.w / 11);
        for (int32_t y = first; y < c.h; ++y) {
            if (y == first || tick)
                setPixel(c, i, y, {sep, sep, sep});
            else
                setPixel(c, i, y, {(v * tint.r) >> 8, (v * tint.g) >> 8, (v * tint.b) >> 8});
        }
    }
}

void drawCurveDiagram(const SCanvas& c, const float* s, int32_t scheme)
{
    drawGrid(c, 5);
    const SColour inside = schemeShade({52000, 52000, 52000}, scheme);
    const SColour below = schemeShade({16000, 16000, 52000}, scheme);
    const SColour above = schemeShade({52000, 22000, 16000}, scheme);
    for (int32_t i = 0; i < c.w; ++i) {
        const float v = splineAt(s, float(i) / float(c.w), 0);
        // Clamped before the int conversion. The row counts from the bottom, and a 3-pixel band is
        // drawn, clipped by setPixel.
        const float sh = std::clamp(v * float(c.h), -1e6f, 1e6f);
        const int32_t row = std::clamp(c.h - int32_t(sh), 0, c.h - 1);
        // Curve values below 0 and above 1 get their own colours.
        const SColour col = v < 0.0f ? below : (v > 1.0f ? above : inside);
        for (int32_t y = row - 1; y <= row + 1; ++y)
            setPixel(c, i, y, col);
    }
    for (int32_t k = 0; k < 6; ++k)
        drawSquareMark(c, markCoord(s[2 * k], c.w), c.h - markCoord(s[2 * k + 1], c.h), 4, 128);
}

void drawCurve(const SCanvas& c, const float* s, int32_t scheme, int32_t referenceLine)
{
    float table[256];
    for (int32_t i = 0; i < 256; ++i)
        table[i] = splineAt(s, float(i) / 255.0f, 1);
    // The picture is mapped first, then the legend and the reference line are drawn, then the
    // grid, curve and marks go on top.
    mapThroughCurve(c, table);
    drawLegend(c, scheme);
    if (referenceLine)
        drawBlendedLine(c, 0.0f, float(c.h), float(c.w), 0.0f, {0xFFFF, 0xFFFF, 0xFFFF}, 0.4f);
    drawCurveDiagram(c, s, scheme);
}

void drawColour(const SCanvas& c, const float* s)
{
    resampleInto(c, MP_GetColorWheelImage(), MP_COLORWHEEL_SIZE, MP_COLORWHEEL_SIZE);
    const SColour col{int32_t(65535.0f * std::clamp(s[2], 0.0f, 1.0f)),
                      int32_t(65535.0f * std::clamp(s[3], 0.0f, 1.0f)),
                      int32_t(65535.0f * std::clamp(s[4], 0.0f, 1.0f))};
    const int32_t cx[4] = {0, c.w - 1, 0, c.w - 1}, cy[4] = {0, 0, c.h - 1, c.h - 1};
    // Diamonds with |dx| + |dy| ≤ 30 sit on each corner. Their parts outside the canvas are
    // dropped by setPixel.
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t dy = -30; dy <= 30; ++dy)
            for (int32_t dx = -30 + std::abs(dy); dx <= 30 - std::abs(dy); ++dx)
                setPixel(c, cx[k] + dx, cy[k] + dy, col);
    drawCross(c, float(c.w) * s[0], float(c.h) * s[1]);
    drawSquareMark(c, markCoord(s[0], c.w), markCoord(s[1], c.h), 4);
}

}  // namespace

int32_t MP_UI_DrawPositionDiagram(int32_t pw, int32_t ph, const uint16_t* picture, int32_t W,
                                  int32_t H, uint32_t* destination, const float* s, int32_t bgR,
                                  int32_t bgG, int32_t bgB, int32_t background, int32_t showPicture,
                                  int32_t singlePosition, int32_t twoPoints, int32_t triangle,
                                  int32_t curve, int32_t colour, int32_t markerKind, int32_t scheme,
                                  int32_t referenceLine)
{
    // s has to hold the values each enabled layer reads: 2 for the single position, 4 for two
    // points, 6 for the triangle, 12 for the curve and 5 for the colour.
    if (!destination || !s)
        return -2;
    if (W < 1 || H < 1)
        return 0;
    // Six bytes per pixel for the RGB48 canvas.
    auto* px = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(W, H)) * 6));
    if (!px)
        return -2;
    const SCanvas c{px, W, H};
    fill(c, {0, 0, 0});
    // Black first, then the background with each channel masked to 16 bits.
    if (background)
        fill(c, {bgR & 0xFFFF, bgG & 0xFFFF, bgB & 0xFFFF});
    if (showPicture)
        resampleInto(c, picture, pw, ph);
    // Layers are drawn in this fixed order, and later ones overwrite earlier ones.
    if (singlePosition)
        drawSinglePosition(c, s, markerKind);
    if (twoPoints)
        drawTwoPoints(c, s);
    if (triangle)
        drawTriangle(c, s);
    if (curve)
        drawCurve(c, s, scheme, referenceLine);
    if (colour)
        drawColour(c, s);
    // The canvas is converted to the ARGB32 destination only at the end.
    MP_RGB48ToARGB32(W, H, px, destination);
    return 0;
}
