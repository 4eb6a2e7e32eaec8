// Adaptive sharpening.
#include "sharpen/MP_AdaptiveSharpen.h"

#include "MP_Blend.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "common/MP_SampleHelpers.h"
#include "common/MP_SharedRows.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Sharpens each pixel with an unsharp mask whose blur is the mean of the source along two short
// crossing lines. MP_calcPixelGradientSharpen first builds the luminance plane P1 and a
// box-blurred copy P2, then runs AdaptiveRows over the image. Per pixel, the gradient of P2 sets
// the direction and length of the lines, and the sharpened colour is then damped by the local
// deviation of P1 and by its change in luminance. Finally it is pulled back toward the source
// colour's direction. The job travels to the row tasks through the global g_job, which is reset on
// each call. Rows write into a scratch buffer that is copied into dst at the end.
constexpr int32_t kLayerRow = 6;
constexpr int32_t kGeometryRow = SGradientSharpenControls::kGeometryRow;
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow};

struct SAdaptiveJob : SPostJobContext {
    // Set to 4 * sqrt(control), so a control of 0.25 gives 2.
    float strength = 0.0f;             // s, 0..4
    float artefacts = 0.0f;            // a_d
    float noise = 0.0f;                // n_d
    float colour = 0.0f;               // k_c
    const uint16_t* smooth = nullptr;  // P2; the plain luminance P1 is `luminance`
    uint16_t* output = nullptr;
};

// The row tasks read this global through t.context, so it must stay unchanged while the rows run.
SAdaptiveJob g_job;

inline float Lum(const MP_Params* p, MP_RGB c)
{
    return p->lumr * c.r + p->lumg * c.g + p->lumb * c.b;
}

// Gradient of the smoothed plane in pixels (step 3): window of half-width
// h cut to the image, integer sums.
void Gradient(const SAdaptiveJob& c, int32_t x, int32_t y, float* gx, float* gy)
{
    // Half-width is radius / 2, with a minimum of 1: radius 5 gives 2, and radius 1 gives 1.
    const int32_t hw = std::max(1, c.radius / 2);
    const int32_t W = c.width;
    // The window is clipped to the image, so at y = 0 there are no rows above the pixel.
    const int32_t y0 = std::max(-hw, -y), y1 = std::min(hw, c.height - 1 - y);
    const int32_t x0 = std::max(-hw, -x), x1 = std::min(hw, W - 1 - x);
    const int64_t b = c.smooth[size_t(y) * size_t(W) + size_t(x)];
    int64_t left = 0, right = 0, up = 0, down = 0;
    // Per row: l sums the cells left of the pixel, m is the pixel's column, and r sums the cells
    // to the right. up and down take the whole clipped row.
    for (int32_t dy = y0; dy <= y1; ++dy) {
        const uint16_t* row = c.smooth + size_t(y + dy) * size_t(W) + x;
        int32_t l = 0, m = 0, r = 0;
        for (int32_t dx = x0; dx < 0; ++dx)
            l += row[dx];
        m = row[0];
        for (int32_t dx = 1; dx <= x1; ++dx)
            r += row[dx];
        left += l;
        right += r;
        if (dy < 0)
            up += l + m + r;
        else if (dy > 0)
            down += l + m + r;
    }
    const int64_t cols = int64_t(x1 - x0 + 1), rows = int64_t(y1 - y0 + 1);
    // sx is the sum of (b - v) over the left cells minus the same over the right cells, so it is
    // positive when brightness rises to the right. Example: in a 3 x 3 window with b = 100, a left
    // column of 90 and a right column of 110, sx = 30 - (-30) = 60.
    const int64_t sx = (int64_t(-x0) * rows * b - left) - (int64_t(x1) * rows * b - right);
    const int64_t sy = (int64_t(-y0) * cols * b - up) - (int64_t(y1) * cols * b - down);
    // Continuing the example with 9 cells, radius 3 and strength 4: q ≈ 0.00407, so gx ≈ 0.24
    // pixel.
    const float q = (200.0f / 65535.0f) / float(rows * cols) * float(c.radius) * c.strength;
    *gx = q * float(sx);
    *gy = q * float(sy);
}

// Mean of the two lines through (x, y) (step 4), on the 0..1 scale.
MP_RGB LineMean(const SAdaptiveJob& c, int32_t x, int32_t y, float gx, float gy)
{
    // Each line is twice the gradient long and gets m + 1 samples, where m = max(1,
    // trunc(sqrt(length))). Example: g = (3, 4) gives length 10, m = 3, a step of (2, 2.67) and 8
    // samples in all. A zero gradient puts all four samples on (x, y), so the mean equals the
    // pixel and there is no sharpening.
    const float lx = 2.0f * gx, ly = 2.0f * gy;
    const float len = std::sqrt(lx * lx + ly * ly);
    const int32_t m = std::max(1, int32_t(std::sqrt(len)));
    int32_t sr = 0, sg = 0, sb = 0;
    const float fx = float(x), fy = float(y);
    float px = fx - gx, py = fy - gy;
    const float ax = lx / float(m), ay = ly / float(m);
    for (int32_t i = 0; i <= m; ++i) {
        MP_tex2D16intBilinearI2(px, py, c.width, c.height, c.source, &sr, &sg, &sb);
        px = px + ax;
        py = py + ay;
    }
    // The second line is the first turned a quarter turn, from (x - gy, y + gx) to (x + gy, y -
    // gx). The sampler adds into the same sums.
    px = fx - gy;
    py = fy + gx;
    for (int32_t i = 0; i <= m; ++i) {
        MP_tex2D16intBilinearI2(px, py, c.width, c.height, c.source, &sr, &sg, &sb);
        px = px + ay;
        py = py - ax;
    }
    const float n = float(2 * m + 2);
    return {float(sr) * MP_INV65535 / n, float(sg) * MP_INV65535 / n, float(sb) * MP_INV65535 / n};
}

// Mean absolute deviation of the 5 x 5 window of P1 around (x, y), 0..1.
float Deviation(const SAdaptiveJob& c, int32_t x, int32_t y)
{
    const size_t W = size_t(c.width);
    const int32_t centre = c.luminance[size_t(y) * W + size_t(x)];
    const int32_t x0 = std::max(x - 2, 0), x1 = std::min(x + 2, c.width - 1);
    const int32_t y0 = std::max(y - 2, 0), y1 = std::min(y + 2, c.height - 1);
    int32_t sum = 0;
    for (int32_t yy = y0; yy <= y1; ++yy) {
        const uint16_t* row = c.luminance + size_t(yy) * W;
        for (int32_t xx = x0; xx <= x1; ++xx)
            sum += std::abs(centre - int32_t(row[xx]));
    }
    // Divides by the clipped window size, which is 9 in a corner, and counts the centre, whose
    // deviation is zero.
    return float(sum) / float((x1 - x0 + 1) * (y1 - y0 + 1)) / 65535.0f;
}

inline MP_RGB Mix(float a, MP_RGB e, MP_RGB o)
{
    const float k = 1.0f - a;
    return {a * e.r + k * o.r, a * e.g + k * o.g, a * e.b + k * o.b};
}

// Steps 3 to 9 of a pixel: the sharpened, damped and clamped colour.
MP_RGB SharpenPixel(const SAdaptiveJob& c, const MP_Params* p, int32_t x, int32_t y, MP_RGB c0)
{
    float gx, gy;
    Gradient(c, x, y, &gx, &gy);
    const MP_RGB mean = LineMean(c, x, y, gx, gy);
    const float s = c.strength;
    // The unsharp mask: each channel moves away from the line mean by s times the difference.
    const MP_RGB c1 = {c0.r + s * (c0.r - mean.r), c0.g + s * (c0.g - mean.g),
                       c0.b + s * (c0.b - mean.b)};
    // With noise at 0, v is 1 and the full sharpening is kept. With noise at 1, v =
    // sqrt(deviation): a deviation of 0.01 keeps 10% in flat areas.
    const float v = 1.0f + (std::sqrt(Deviation(c, x, y)) - 1.0f) * c.noise;
    const MP_RGB c2 = Mix(v, c1, c0);
    const float l1 = float(c.luminance[size_t(y) * size_t(c.width) + size_t(x)]) * MP_INV65535;
    const float b = 1.0f - std::fabs(Lum(p, c2) - l1);
    // Artefact damping: a luminance change of 0.2 gives b = 0.8 and b³ = 0.512, so artefacts at 1
    // keep 51% of the change.
    const float a = b * b * b * c.artefacts + (1.0f - c.artefacts);
    const MP_RGB c3 = Mix(a, c2, c0);
    const float len = std::sqrt(c0.r * c0.r + c0.g * c0.g + c0.b * c0.b);
    // A black pixel has no direction; the equal unit vector stands in for it.
    const MP_RGB u = len > 0.0f ? MP_RGB{c0.r / len, c0.g / len, c0.b / len}
                                : MP_RGB{0.57735f, 0.57735f, 0.57735f};
    float lu = Lum(p, u);
    lu = lu > 0.0f ? lu : 0.001f;
    // Since Lum is linear, Lum(k*c3 + f*u) equals (1 - kc)Lum(c3) + kc Lum(c3) = Lum(c3). The
    // result keeps c3's luminance while its colour moves toward the source's direction by kc.
    // Clamping can alter this.
    const float kc = c.colour, f = kc * (Lum(p, c3) / lu), k = 1.0f - kc;
    return {MP_Clamp01(k * c3.r + f * u.r), MP_Clamp01(k * c3.g + f * u.g),
            MP_Clamp01(k * c3.b + f * u.b)};
}

template <bool Blend>
void AdaptiveRows(const TaskFuncParams& t)
{
    const SAdaptiveJob& c = *static_cast<const SAdaptiveJob*>(t.context);
    const MP_Params* p = t.params;
    const MP_BlendSetup bs =
        Blend ? MP_GetBlendSetup(p, kLayerRow, c.width, c.height) : MP_BlendSetup{};
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            // Three 16-bit samples per pixel in both source and output.
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB c0 = MP_LoadRGB(c.source + i);
            uint16_t* out = c.output + i;
            if constexpr (Blend) {
                const float g = MP_BlendGeometry(bs, x, y);
                // Pixels with a geometry weight of 0 or less copy the source and skip the
                // sharpening work.
                if (g <= 0.0f) {
                    MP_StoreRGB(out, c0);
                    continue;
                }
                MP_BlendStore(bs, c0, SharpenPixel(c, p, x, y, c0), g, out);
            } else {
                MP_StoreRGB(out, SharpenPixel(c, p, x, y, c0));
            }
        }
}

template <typename T>
T* NewArray(size_t n)
{
    // Returns null on failure instead of throwing, so callers check the pointer.
    return new (std::nothrow) T[n];
}

}  // namespace

void MP_calcPixelGradientSharpen_Rows1(TaskFuncParams t) { AdaptiveRows<true>(t); }
void MP_calcPixelGradientSharpen_Rows2(TaskFuncParams t) { AdaptiveRows<false>(t); }

SGradientSharpenControls MP_ReadGradientSharpenControls(const MP_Params* params)
{
    SGradientSharpenControls c;
    c.radius = MP_ControlIn(params->p[0][0], 0.0f, 1.0f);
    c.strength = MP_ControlIn(params->p[1][0], 0.0f, 1.0f);
    c.smoothing = MP_ControlIn(params->p[2][0], 0.0f, 1.0f);
    c.artefacts = MP_ControlIn(params->p[3][0], 0.0f, 1.0f);
    c.noise = MP_ControlIn(params->p[4][0], 0.0f, 1.0f);
    c.colour = MP_ControlIn(params->p[5][0], 0.0f, 1.0f);
    return c;
}

int32_t MP_calcPixelGradientSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    SAdaptiveJob& c = g_job;
    c = SAdaptiveJob{};
    // When the frame reports no run, its result is returned without allocating anything.
    const MP_FrameStart start = MP_BeginFrame(c, kFrameRows, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    // Controls held to their sliders' ranges: r 1..25, s 0..4, C 0..100.
    const SGradientSharpenControls controls = MP_ReadGradientSharpenControls(params);
    // Radius runs from 0 to 24, scaled by the preview factor held to 0..1, which makes c.radius 1
    // to 25.
    const float radius =
        24.0f * controls.radius * MP_ControlIn(params->previewscalingfactor, 0.0f, 1.0f);
    const int32_t smoothing = int32_t(100.0f * controls.smoothing);
    const size_t n = MP_PixelCount(w, h);
    // At least 6 bytes per pixel, since the rows always store three samples.
    const size_t outBytes = n * size_t(std::max(dstBpp, 6));
    std::unique_ptr<uint16_t[]> p1(NewArray<uint16_t>(n));
    std::unique_ptr<uint16_t[]> p2(NewArray<uint16_t>(n));
    auto* output = static_cast<uint16_t*>(MP_GetScratchBuffer(outBytes));
    // A failure after MP_BeginFrame returns without writing dst.
    if (!p1 || !p2 || !output)
        return MP_OUTOFMEMORY;

    c.radius = 1 + int32_t(radius);
    c.strength = 4.0f * std::sqrt(controls.strength);
    c.artefacts = controls.artefacts;
    c.noise = controls.noise;
    c.colour = controls.colour;
    c.luminance = p1.get();
    c.smooth = p2.get();
    c.output = output;
    // Runs before the copy into P2, which therefore starts from P1's values.
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, MP_FrameRecord(c), w, h);

    std::memcpy(p2.get(), p1.get(), n * sizeof(uint16_t));
    // The blur size is at least 3. Width 2000 with smoothing 50 gives 750.
    const int32_t blur = std::max(3, int32_t(0.75 * double(w) * double(smoothing) / 100.0));
    MP_BoxBlurU16(blur, 3, w, h, p2.get(), p2.get(), 2, 2);  // unblurred copy on failure

    MP_FrameRunRows(MP_calcPixelGradientSharpen_Rows2, MP_calcPixelGradientSharpen_Rows1, c);
    // Copies min(dstBpp, 6) bytes per pixel, or 6 when dstBpp is 0 or less.
    std::memcpy(dst, output, n * size_t(dstBpp > 0 ? std::min(dstBpp, 6) : 6));
    return MP_SUCCESS;
}
