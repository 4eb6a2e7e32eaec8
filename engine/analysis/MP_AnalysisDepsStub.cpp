// TEMPORARY stand-ins for the imported services of MP_AnalysisDeps.h, so that
// this branch links and its tests run on their own. Delete this file when the
// real engine state, resampler, blur, sampler and colour-wheel code is merged.
#include "MP_AnalysisDeps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
float g_stubGamma = 2.2f;
}

// Gamma is held in 0.01..9.99, so setting 20 stores 9.99 and setting 0 stores 0.01.
void MP_SetGamma(float g) { g_stubGamma = std::clamp(g, 0.01f, 9.99f); }
float MP_GetGamma() { return g_stubGamma; }
int32_t MP_GetAnimMode() { return 0; }
int32_t MP_GetBackgroundColor() { return 0x2E2E2E; }

double MP_GetPerfCounter()
{
    // The value is in raw steady_clock ticks as a double, so only differences between two readings
    // mean anything, and MP_GetElapsedMs turns them into time.
    return double(std::chrono::steady_clock::now().time_since_epoch().count());
}

double MP_GetElapsedMs(double start)
{
    using period = std::chrono::steady_clock::period;
    // Ticks times num/den give seconds, and times 1000 give milliseconds: with a nanosecond
    // period, 2,500,000 ticks give 2.5 ms.
    return (MP_GetPerfCounter() - start) * double(period::num) / double(period::den) * 1000.0;
}

// Each target pixel gets the per-channel mean of the source box it covers in the region x0..x1,
// y0..y1. Pixels hold three uint16, and target rows are rowLength pixels apart.
void MP_UI_zoomPreviewPictureMT(float tw, float th, float rowLength, float sw, float sh, float x0,
                                float y0, float x1, float y1, uint16_t* source, uint16_t* target)
{
    const int W = int(tw), H = int(th), R = int(rowLength), SW = int(sw), SH = int(sh);
    if (!source || !target || W <= 0 || H <= 0)
        return;
    const float sx = (x1 - x0) / tw, sy = (y1 - y0) / th;
    for (int j = 0; j < H; ++j) {
        const int ya = std::clamp(int(y0 + j * sy), 0, SH - 1);
        // Each box end is held at least one past its start, so every target pixel averages at
        // least one source pixel and the divisor is never zero; when enlarging, each box is a
        // single source pixel.
        const int yb = std::clamp(int(y0 + (j + 1) * sy), ya + 1, SH);
        for (int i = 0; i < W; ++i) {
            const int xa = std::clamp(int(x0 + i * sx), 0, SW - 1);
            const int xb = std::clamp(int(x0 + (i + 1) * sx), xa + 1, SW);
            for (int c = 0; c < 3; ++c) {
                int64_t sum = 0;
                for (int y = ya; y < yb; ++y)
                    for (int x = xa; x < xb; ++x)
                        sum += source[(int64_t(y) * SW + x) * 3 + c];
                target[(int64_t(j) * R + i) * 3 + c] = uint16_t(sum / ((yb - ya) * (xb - xa)));
            }
        }
    }
}

// Each pass blurs every row and then every column in place in destination, which is one int16
// channel of width x height.
int32_t MP_BoxBlurS16(int32_t radius, int32_t passes, int32_t width, int32_t height, int16_t* source,
                      int16_t* destination, int32_t bppSource, int32_t bppDestination)
{
    if (passes < 1)
        return 0;
    // The radius is split over the passes and capped at width - 1: radius 10 with 3 passes gives r
    // = 3, a window 7 wide.
    int r = std::min(radius / passes, width - 1);
    if (r <= 0)
        return 0;
    if (destination != source)
        std::memcpy(destination, source, size_t(width) * size_t(height) * 2);
    std::vector<int32_t> line(size_t(std::max(width, height)));
    // scale is 2^16 / (2r + 1), truncated. For r = 3 it is 9362, so a flat row of 700 sums to 4900
    // and comes back as (4900 x 9362) >> 16 = 699.
    const int32_t scale = 65536 / (2 * r + 1);
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < height; ++y) {
            int16_t* row = destination + size_t(y) * width;
            // The row is copied out first because it is overwritten in place while later columns
            // still need its old values.
            for (int x = 0; x < width; ++x)
                line[x] = row[x];
            for (int x = 0; x < width; ++x) {
                int64_t s = 0;
                for (int k = -r; k <= r; ++k)
                    s += line[std::clamp(x + k, 0, width - 1)];
                row[x] = int16_t((s * scale) >> 16);
            }
        }
        // The vertical radius is capped by the height on its own, so a one-row image skips the
        // column blur but keeps the row blur in every pass.
        const int rv = std::min(radius / passes, height - 1);
        if (rv <= 0)
            continue;
        const int32_t vscale = 65536 / (2 * rv + 1);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                line[y] = destination[size_t(y) * width + x];
            for (int y = 0; y < height; ++y) {
                int64_t s = 0;
                for (int k = -rv; k <= rv; ++k)
                    s += line[std::clamp(y + k, 0, height - 1)];
                destination[size_t(y) * width + x] = int16_t((s * vscale) >> 16);
            }
        }
    }
    return 0;
}

void MP_SampleNearestWrapF(float x, float y, int32_t width, int32_t height, const uint16_t* image,
                           float* r, float* g, float* b)
{
    // Coordinates truncate toward zero and are then wrapped by whole widths and heights: x = -1.5
    // becomes -1 and then column width - 1.
    int i = int(x), j = int(y);
    while (i < 0) i += width;
    while (i >= width) i -= width;
    while (j < 0) j += height;
    while (j >= height) j -= height;
    const uint16_t* p = image + (size_t(j) * width + i) * 3;
    // k is just under 1/65535 (65535 x 65537 = 2^32 - 1), so 65535 maps to very nearly 1.0 and 0
    // maps to 0.
    const float k = 65537.0f / 4294967296.0f;
    *r = p[0] * k;
    *g = p[1] * k;
    *b = p[2] * k;
}

void MP_ColorTemperatureToRGB(float t, float* r, float* g, float* b)
{
    // Each channel comes from a log fit or a t^-1.5 fit, chosen by the thresholds below; it is
    // clamped to 0..255, scaled to 0..1 and squared, and null outputs are skipped.
    const float a = std::pow(t, -1.5f), l = std::log(t);
    float R = t >= 800.0f ? a * 56100000.0f + 148.0f : l * 36.09f - 2204.0f;
    float G = t > 6500.0f ? a * 35200000.0f + 184.0f : l * 100.04f - 623.6f;
    float B = l * 194.18f - 1448.6f;
    R = std::clamp(R, 0.0f, 255.0f) / 255.0f;
    G = std::clamp(G, 0.0f, 255.0f) / 255.0f;
    B = std::clamp(B, 0.0f, 255.0f) / 255.0f;
    if (r) *r = R * R;
    if (g) *g = G * G;
    if (b) *b = B * B;
}

void MP_GetColorWheelColor(float x, float y, float* r, float* g, float* b)
{
    // This is HSV with saturation equal to the radius and value 1 - radius. Adding 90 degrees puts
    // hue 0 on the side towards y = 0, since dy = -1 gives atan2 = -90.
    const float dx = 2.0f * (x - 0.5f), dy = 2.0f * (y - 0.5f);
    const float rad = std::sqrt(dx * dx + dy * dy), v = 1.0f - rad;
    if (v < 0.0f) { *r = *g = *b = 0.0f; return; }
    if (rad == 0.0f) { *r = *g = *b = 1.0f; return; }
    float hue = std::atan2(dy, dx) * 57.29578f + 90.0f;
    if (hue < 0.0f) hue += 360.0f;
    if (hue >= 360.0f) hue -= 360.0f;
    // The % 6 keeps a rounded 360 inside the table. A point right of centre gives atan2 = 0, hue
    // 90, sector 1 and f = 0.5.
    const int sector = int(std::floor(hue / 60.0f)) % 6;
    const float f = hue / 60.0f - std::floor(hue / 60.0f);
    const float p = v * (1 - rad), q = v * (1 - rad * f), t = v * (1 - rad * (1 - f));
    const float tab[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    *r = tab[sector][0];
    *g = tab[sector][1];
    *b = tab[sector][2];
}
