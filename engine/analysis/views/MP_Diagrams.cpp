// Small diagrams of the option, RAW development and style windows: quality
// and optimise curves, colour and luminance wheels, the colour-temperature
// bar and the style palette.
#include "analysis/MP_AnalysisDeps.h"
#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_Histogram.h"

#include <algorithm>
#include <cmath>

namespace {

// Background of the curve diagrams; kWhite draws their shapes and axes.
constexpr uint32_t kDark = 0xFF2E2E2Eu;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Hue corners of the style palette (out of 256), channels R, G, B.
constexpr float kPalette[3][7] = {{100, 100, 54, 54, 54, 100, 100},
                                  {54, 100, 100, 100, 54, 54, 54},
                                  {54, 54, 54, 100, 100, 100, 54}};

// The stride must be at least the width, or rows would overlap.
bool validTarget(const uint32_t* d, int32_t w, int32_t h, int32_t stride)
{
    return d && w >= 1 && h >= 1 && stride >= w;
}

uint32_t* rowOf(uint32_t* d, int32_t stride, int32_t y) { return d + int64_t(y) * stride; }

void fill(uint32_t* d, int32_t w, int32_t h, int32_t stride, uint32_t c)
{
    for (int32_t y = 0; y < h; ++y)
        std::fill(rowOf(d, stride, y), rowOf(d, stride, y) + w, c);
}

// Truncates 255 x c and clamps, so 0.5 gives 127 and anything at or above about 1.004 gives 255.
uint32_t byte255(float c) { return uint32_t(std::clamp(int32_t(255.0f * c), 0, 255)); }

uint32_t argbOf(const float c[3]) { return MP_ARGB(byte255(c[0]), byte255(c[1]), byte255(c[2])); }

void paletteColour(int32_t j, int32_t i, int32_t w, int32_t h, bool bright, float out[3])
{
    // f runs 0..6 across the width, and its whole part picks one of six hue segments between
    // adjacent palette corners. The min keeps k + 1 within the seven corners when j reaches w.
    const float f = 6.0f * float(j) / float(w);
    const int32_t k = std::min(int32_t(f), 5);
    const float r = f - float(k), y = float(i) / float(h);
    for (int c = 0; c < 3; ++c) {
        float v =
            0.4f * y + (1.0f - y) * (r * kPalette[c][k + 1] + (1.0f - r) * kPalette[c][k]) / 256.0f;
        // The bright variant can exceed 1; byte255 clamps it when packed.
        out[c] = bright ? v * 1.9f : v;
    }
}

void paletteMarker(uint32_t* d, int32_t w, int32_t h, int32_t stride, int32_t cx, int32_t cy)
{
    // A 7 x 7 square clipped to the buffer: Chebyshev distance up to 2 is light grey (229), and
    // the outer ring is dark (25).
    for (int32_t y = cy - 3; y <= cy + 3; ++y) {
        for (int32_t x = cx - 3; x <= cx + 3; ++x) {
            if (x < 0 || y < 0 || x >= w || y >= h)
                continue;
            const int32_t dist = std::max(std::abs(x - cx), std::abs(y - cy));
            const uint32_t g = byte255(dist <= 2 ? 0.9f : 0.1f);
            rowOf(d, stride, y)[x] = MP_ARGB(g, g, g);
        }
    }
}

void temperatureColumn(uint32_t* d, int32_t h, int32_t stride, int32_t x, const float c[3])
{
    const uint32_t px = argbOf(c);
    for (int32_t y = 0; y < h; ++y)
        rowOf(d, stride, y)[x] = px;
}

}  // namespace

int32_t MP_UI_DrawQualityCurve(uint32_t* d, int32_t w, int32_t h, int32_t stride, float x)
{
    if (!validTarget(d, w, h, stride))
        return -2;
    fill(d, w, h, stride, kDark);
    const int32_t c = h / 2, mid = w / 2;
    // c is the middle row, and q runs from 0 there to 1 at the top and bottom rows. Rows are
    // skipped entirely when c is 0 or the exponent is not positive, since pow would be undefined.
    for (int32_t i = 0; i < h && c > 0 && x > 0.0f; ++i) {
        const float q = std::fabs(float(i - c) / float(c));
        const float base = std::max(0.0f, 1.0f - std::pow(q, 2.0f / x));
        // The half-width is w/2 x (1 - q^(2/x))^(x/2). For x = 2 it falls linearly from w/2 at the
        // middle to 0 at the top, so the shape is a diamond.
        const int32_t half = int32_t(std::pow(base, x / 2.0f) * float(w) / 2.0f);
        uint32_t* row = rowOf(d, stride, i);
        for (int32_t col = std::max(0, mid - half); col < std::min(w, mid + half); ++col)
            row[col] = kWhite;
    }
    // The axes go on top of the shape: a vertical line at the middle column and a horizontal one
    // at row c covering w - 1 pixels.
    for (int32_t i = 0; i < h; ++i)
        rowOf(d, stride, i)[mid] = kWhite;
    std::fill(rowOf(d, stride, c), rowOf(d, stride, c) + (w - 1), kWhite);
    return 0;
}

int32_t MP_UI_DrawOptimizeCurve(uint32_t* d, int32_t w, int32_t h, int32_t stride, float p)
{
    if (!validTarget(d, w, h, stride))
        return -2;
    fill(d, w, h, stride, kDark);
    for (int32_t i = 0; i < w; ++i) {
        const float t = float(i) / float(w);
        // Each column is filled from h x (1 - t^p) down to the bottom with grey t x 255. With p =
        // 1, h = 100 and t = 0.5, the fill starts at row 50 in grey 127.
        const int32_t top = std::max(0, int32_t(float(h) * (1.0f - std::pow(t, p))));
        const uint32_t g = uint32_t(t * 255.0f);
        for (int32_t y = top; y < h; ++y)
            rowOf(d, stride, y)[i] = MP_ARGB(g, g, g);
    }
    return 0;
}

int32_t MP_UI_DrawColorWheel(uint32_t* d, int32_t w, int32_t h, int32_t stride)
{
    if (!validTarget(d, w, h, stride))
        return -2;
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            float c[3];
            MP_GetColorWheelColor(float(j) / float(w), float(i) / float(h), &c[0], &c[1], &c[2]);
            rowOf(d, stride, i)[j] = argbOf(c);
        }
    return 0;
}

int32_t MP_UI_DrawLuminanceWheel(uint32_t* d, int32_t w, int32_t h, int32_t stride, float wr,
                                 float wg, float wb)
{
    if (!validTarget(d, w, h, stride))
        return -2;
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            float r, g, b;
            MP_GetColorWheelColor(float(j) / float(w), float(i) / float(h), &r, &g, &b);
            // Weighted sum of the wheel colour, with the weights applied unnormalised and clamped
            // by byte255.
            const uint32_t v = byte255(r * wr + g * wg + b * wb);
            rowOf(d, stride, i)[j] = MP_ARGB(v, v, v);
        }
    return 0;
}

float MP_UI_DrawTemperatureBar(uint32_t* d, int32_t w, int32_t h, int32_t stride, float a, float b,
                               float m)
{
    if (!validTarget(d, w, h, stride))
        return -2.0f;
    // Marker column, clamped into the bar even when m lies outside 0..1.
    const int32_t f = std::clamp(int32_t(float(w) * m), 0, w - 1);
    for (int32_t j = 0; j < w; ++j) {
        float c[3];
        // Kelvin runs linearly from a at column 0 toward b at column w.
        MP_ColorTemperatureToRGB(a + float(j) / float(w) * (b - a), &c[0], &c[1], &c[2]);
        for (float& v : c) {
            // The marker column is inverted, the two columns left of it are pulled toward 0.7 and
            // the two to the right toward 0.3, so the marker stands out on any colour.
            if (j == f)
                v = 1.0f - v;
            else if (j == f - 2 || j == f - 1)
                v = (v + 0.7f) / 2.0f;
            else if (j == f + 1 || j == f + 2)
                v = (v + 0.3f) / 2.0f;
        }
        temperatureColumn(d, h, stride, j, c);
    }
    // Uses m itself, not the clamped column. For a = 2000, b = 10000 and m = 0.25 the result is
    // 4000.
    return a + m * (b - a);
}

int32_t MP_UI_DrawStylePalette(uint32_t* d, int32_t w, int32_t h, int32_t stride, float mx,
                               float my, int32_t bright)
{
    if (!validTarget(d, w, h, stride))
        return 0x5F5F5F;
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            float c[3];
            paletteColour(j, i, w, h, bright != 0, c);
            rowOf(d, stride, i)[j] = argbOf(c);
        }
    const int32_t cx = int32_t(float(w) * mx), cy = int32_t(float(h) * my);
    // Negative or NaN marker fractions, or positions past the edge, return the grey default with
    // no marker drawn.
    if (!(mx >= 0.0f && my >= 0.0f) || cx >= w || cy >= h)
        return 0x5F5F5F;
    // The colour is read before the marker is painted, so the caller gets the palette colour, not
    // the marker's grey.
    const int32_t colour = int32_t(rowOf(d, stride, cy)[cx] & 0xFFFFFFu);
    paletteMarker(d, w, h, stride, cx, cy);
    return colour;
}

void MP_UI_GetStylePaletteValue(int32_t w, int32_t h, int32_t colour, int32_t bright, float* x,
                                float* y)
{
    if (!x || !y)
        return;
    // The wanted colour is scaled by 1/256 to match paletteColour, which divides its corners by
    // 256.
    const float want[3] = {float((colour >> 16) & 0xFF) / 256.0f,
                           float((colour >> 8) & 0xFF) / 256.0f, float(colour & 0xFF) / 256.0f};
    // The default centre is kept when w or h is below 1. A starting best of 100 exceeds any
    // possible L1 distance, so the first pixel always replaces it.
    float bx = 0.5f, by = 0.5f, best = 100.0f;
    for (int32_t i = 0; i < h; ++i)
        for (int32_t j = 0; j < w; ++j) {
            float c[3];
            paletteColour(j, i, w, h, bright != 0, c);
            const float dist =
                std::fabs(c[0] - want[0]) + std::fabs(c[1] - want[1]) + std::fabs(c[2] - want[2]);
            // Strict less-than keeps the first pixel in row-major order among equal matches.
            if (dist < best) {
                best = dist;
                bx = float(j) / float(w);
                by = float(i) / float(h);
            }
        }
    *x = bx;
    *y = by;
}
