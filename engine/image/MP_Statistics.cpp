// Whole-image measurements and the colour-temperature factors.
#include "MP_Statistics.h"

#include "MP_Core.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kValueScale = 65537.0 / 4294967296.0;  // 1/65535 to one part in 2^32

// A float size truncated toward zero; 0 for values that are not a usable size.
int32_t toSize(float v) { return (v >= 1.0f && v < 1.0e9f) ? int32_t(v) : 0; }

struct SLumWeights {
    float r, g, b;
};

SLumWeights lumWeights()
{
    SLumWeights w{};
    MP_GetLumWeights(&w.r, &w.g, &w.b);
    return w;
}

void put(float* out, float v)
{
    if (out)
        *out = v;
}

// NaN fails both comparisons and returns 0.
float clamp01(float v) { return v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f); }

// Integer channel sums of one row.
struct SRowSums {
    int64_t r = 0, g = 0, b = 0;
};

// step counts pixels of three uint16 channels each: step 4 reads pixels 0, 4 and 8 of a 10-pixel
// row. The 64-bit sums cannot overflow for any int32_t width.
SRowSums rowSums(const uint16_t* p, int32_t width, int32_t step)
{
    SRowSums s;
    for (int32_t x = 0; x < width; x += step, p += 3 * step) {
        s.r += p[0];
        s.g += p[1];
        s.b += p[2];
    }
    return s;
}

// Luminance sum of one row without the value scale: integer channel sums
// times the float weights, or per pixel in float for rows wider than
// 29,999 pixels.
double rowLuminance(const uint16_t* p, int32_t width, const SLumWeights& w)
{
    // Both branches return the weighted row sum on the 0..65535 channel scale; callers apply
    // kValueScale.
    if (width <= 29999) {
        const SRowSums s = rowSums(p, width, 1);
        return double(w.r) * double(s.r) + double(w.g) * double(s.g) + double(w.b) * double(s.b);
    }
    double sum = 0.0;
    for (int32_t x = 0; x < width; ++x, p += 3)
        sum += w.g * float(p[1]) + w.r * float(p[0]) + w.b * float(p[2]);
    return sum;
}

// Job context of the multi-threaded mean.
struct SStatisticsContext : SJobContext {
    const uint16_t* image = nullptr;
    SLumWeights weights{};
    double* partial = nullptr;
};

// One per calling thread: the window, its preview threads and the batch
// call these image services at the same time, outside any chain run.
thread_local SStatisticsContext g_context;
thread_local TaskFuncParams g_task;

float temperatureChannel(float v)
{
    v = v > 255.0f ? 255.0f : (v > 0.0f ? v : 0.0f);  // also turns NaN into 0
    const float f = v / 255.0f;
    return f * f;
}

}  // namespace

// Row worker: sums rows t.begin up to t.end - 1 in a local double, then writes it once into its
// own slot.
void MP_GetMeanLuminanceMT_Rows(TaskFuncParams t)
{
    const auto* c = static_cast<const SStatisticsContext*>(t.context);
    double sum = 0.0;
    for (int32_t y = t.begin; y < t.end; ++y)
        sum += rowLuminance(c->image + int64_t(y) * c->width * 3, c->width, c->weights);
    c->partial[t.index] = sum;
}

void MP_GetBorderColor(int32_t width, int32_t height, const uint32_t* image, uint8_t* red,
                       uint8_t* green, uint8_t* blue)
{
    int64_t sr = 0, sg = 0, sb = 0, count = 0;
    auto sample = [&](int32_t x, int32_t y) {
        // Red is taken from bits 16–23, green from 8–15 and blue from 0–7; alpha is ignored.
        const uint32_t px = image[int64_t(y) * width + x];
        sr += (px >> 16) & 0xff;
        sg += (px >> 8) & 0xff;
        sb += px & 0xff;
        ++count;
    };
    if (image && width > 0 && height > 0) {
        // Band depth is 1/25 of the size and at most 10. A 100-row image gets 4-row top and bottom
        // bands; one under 25 rows gets none. Each band row or column is sampled at every 4th
        // pixel, and corner pixels count in both kinds of band.
        const int32_t bh = std::clamp(height / 25, 0, 10), bw = std::clamp(width / 25, 0, 10);
        for (int32_t k = 0; k < bh; ++k)
            for (int32_t x = 0; x < width; x += 4) {
                sample(x, k);
                sample(x, height - 1 - k);
            }
        for (int32_t k = 0; k < bw; ++k)
            for (int32_t y = 0; y < height; y += 4) {
                sample(k, y);
                sample(width - 1 - k, y);
            }
    }
    // With no sample the divisor is 1 and the sums stay 0, so every output is 0.
    const int64_t n = std::max<int64_t>(count, 1);
    if (red)
        *red = uint8_t(sr / n);
    if (green)
        *green = uint8_t(sg / n);
    if (blue)
        *blue = uint8_t(sb / n);
}

// The divisor counts whole groups of four in each direction (so a width of 6
// divides two samples per row by one group); images smaller than four pixels
// in a direction have no whole group and divide by the samples taken.
float MP_UI_GetAverageLuminance(float width, float height, const uint16_t* image)
{
    const int32_t w = toSize(width), h = toSize(height);
    if (!image || w < 1 || h < 1)
        return 0.0f;
    const SLumWeights lw = lumWeights();
    // Weights become 8-bit fixed point (0.5 → 128), so each sampled luminance is (weighted sum) >>
    // 8, still on the 0..65535 scale.
    const int32_t wr = int32_t(lw.r * 256.0f), wg = int32_t(lw.g * 256.0f),
                  wb = int32_t(lw.b * 256.0f);
    float total = 0.0f;
    for (int32_t y = 0; y < h; y += 4) {
        const uint16_t* p = image + int64_t(y) * w * 3;
        int64_t sum = 0;
        for (int32_t x = 0; x < w; x += 4, p += 12)
            sum += (wr * p[0] + wg * p[1] + wb * p[2]) >> 8;
        total += float(sum) * (1.0f / 65536.0f);
    }
    // For 8×8 there are 2 × 2 = 4 groups, matching the 4 samples; for 3×3 there is no whole group,
    // so the 1 × 1 samples taken are used.
    int64_t groups = int64_t(h >> 2) * (w >> 2);
    if (groups == 0)
        groups = int64_t((h + 3) / 4) * ((w + 3) / 4);
    return clamp01(float(double(total) / double(groups)));
}

float MP_GetMeanLuminance(float width, float height, const uint16_t* image)
{
    const int32_t w = toSize(width), h = toSize(height);
    if (!image || w < 1 || h < 1)
        return 0.0f;
    const SLumWeights lw = lumWeights();
    double total = 0.0;
    for (int32_t y = 0; y < h; ++y)
        total += rowLuminance(image + int64_t(y) * w * 3, w, lw);
    // Divides by every pixel, so after kValueScale this is the mean on 0..1.
    return clamp01(float(total * kValueScale / (double(w) * double(h))));
}

float MP_GetMeanLuminanceMT(float width, float height, const uint16_t* image)
{
    const int32_t w = toSize(width), h = toSize(height);
    if (!image || w < 1 || h < 1)
        return 0.0f;
    const int32_t n = std::max(1, MP_GetThreadCount());
    // calloc zeroes each slot, so a slot that no task writes adds nothing to the total.
    auto* partial = static_cast<double*>(std::calloc(size_t(n), sizeof(double)));
    if (!partial)
        return 0.0f;
    // Context and task are thread-local, so callers on other threads each fill and pass their own.
    g_context.width = w;
    g_context.height = h;
    g_context.image = image;
    g_context.weights = lumWeights();
    g_context.partial = partial;
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    MP_RunRowPass(MP_GetMeanLuminanceMT_Rows, g_task, w, h);
    double total = 0.0;
    for (int32_t i = 0; i < n; ++i)
        total += partial[i];
    // The partial sums are added and freed only after MP_RunRowPass returns.
    std::free(partial);
    return clamp01(float(total * kValueScale / (double(h) * double(w))));
}

void MP_GetLuminanceRange(float width, float height, const uint16_t* image, float* minimum,
                          float* maximum)
{
    // Without an image these start values are written unchanged: minimum about 2.00003, maximum 0.
    int32_t lo = 2147483647, hi = 0;
    const int32_t w = toSize(width), h = toSize(height);
    if (image && w > 0 && h > 0) {
        const SLumWeights lw = lumWeights();
        // Weights become 14-bit fixed point (0.5 → 8192); l is the weighted sum with no shift.
        const int32_t kr = int32_t(lw.r * 16384.0f), kg = int32_t(lw.g * 16384.0f),
                      kb = int32_t(lw.b * 16384.0f);
        const uint16_t* p = image;
        for (int64_t i = 0, n = int64_t(w) * h; i < n; ++i, p += 3) {
            const int32_t l = kr * p[0] + kg * p[1] + kb * p[2];
            lo = std::min(lo, l);
            hi = std::max(hi, l);
        }
    }
    // 1073725440 is 65535 × 16384, the full channel value times the weight scale.
    put(minimum, float(double(lo) / 1073725440.0));
    put(maximum, float(double(hi) / 1073725440.0));
}

void MP_ColorTemperatureToRGB(float temperature, float* red, float* green, float* blue)
{
    const float t = temperature;
    // a is t^-1.5 and b is ln t. Red and green each pick one of two formulas by a threshold on t;
    // blue always uses the log form. Each result is then clamped to 0..255 and squared on 0..1.
    const float a = float(std::pow(double(t), -1.5));
    const float b = float(std::log(double(t)));
    const float r = t >= 800.0f ? a * 56100000.0f + 148.0f : b * 36.09f - 2204.0f;
    const float g = t > 6500.0f ? a * 35200000.0f + 184.0f : b * 100.04f - 623.6f;
    const float bl = b * 194.18f - 1448.6f;
    put(red, temperatureChannel(r));
    put(green, temperatureChannel(g));
    put(blue, temperatureChannel(bl));
}

void MP_GetAverageColor(float width, float height, const uint16_t* image, float* first,
                        float* second, float* third)
{
    const int32_t w = toSize(width), h = toSize(height);
    if (!image || w < 1 || h < 1) {
        put(first, 0.0f);
        put(second, 0.0f);
        put(third, 0.0f);
        return;
    }
    double tr = 0.0, tg = 0.0, tb = 0.0;
    int64_t samples = 0;
    for (int32_t y = 0; y < h; y += 4) {
        const SRowSums s = rowSums(image + int64_t(y) * w * 3, w, 4);
        tr += double(s.r);
        tg += double(s.g);
        tb += double(s.b);
        // Each sampled row adds (w + 3) / 4 samples, for example 3 for w = 10 (pixels 0, 4, 8);
        // the scaled sums divided by this count give the means on 0..1.
        samples += (w + 3) / 4;
    }
    put(first, float(tr * kValueScale) / float(samples));
    put(second, float(tg * kValueScale) / float(samples));
    put(third, float(tb * kValueScale) / float(samples));
}

void MP_GetWhiteValue(float temperature, float width, float height, const uint16_t* image,
                      float* red, float* green, float* blue)
{
    if (temperature >= 0.0f) {
        MP_ColorTemperatureToRGB(temperature, red, green, blue);
        return;
    }
    float r = 0.0f, g = 0.0f, b = 0.0f;
    MP_GetAverageColor(width, height, image, &r, &g, &b);
    // Squared, as the temperature branch also squares its channels in temperatureChannel.
    put(red, r * r);
    put(green, g * g);
    put(blue, b * b);
}

void MP_FitToMegapixels(float width, float height, float megapixels, float* newWidth,
                        float* newHeight, float* factor)
{
    const float limit = megapixels * 1000000.0f;
    float w = width, h = height, f = 1.0f;
    // Non-positive sizes, or an infinite area or limit, keep the size unchanged with factor 1.
    const bool usable =
        width > 0.0f && height > 0.0f && std::isfinite(width * height) && std::isfinite(limit);
    if (usable && width * height > limit) {
        // Lowers the scale from 1 in steps of 0.0001 until the area fits; the 0.0002 floor stops
        // the loop after about 10,000 steps. Example: 4000 × 3000 at 6 megapixels stops at the
        // first g whose area is at most 6,000,000, near 0.7071.
        for (float g = 1.0f; w * h > limit && g >= 0.0002f; g -= 0.0001f) {
            w = width * g;
            h = height * g;
        }
        // f is the width ratio reached, which is the last g; the size is truncated afterwards, so
        // the written size can be a pixel below width × f.
        f = w / width;
    }
    put(newWidth, std::trunc(w));
    put(newHeight, std::trunc(h));
    put(factor, f);
    // The preview factor is clamped to 0..1; without reduction it is 1.
    MP_SetPreviewScalingFactor(clamp01(f));
}
