/*
 * Draws smoke by tracing paths through a transposed copy of the image, so that each image column
 * becomes a row of the frame. The front end turns the gradient into a per-pixel vector field
 * (alldata): a cohesion pull from two gradient channels, plus a swirl built from sine and cosine
 * terms along the two image diagonals. Rows1 workers start a path on every second transposed row
 * and add density into 64-bit glow accumulators. That density is then converted to floats in place
 * and box-blurred, and Rows2 mixes the smoke colour over the source by it. All state sits in
 * g_smoke, which the workers read through t.context; width and height stay swapped from the
 * transposition until the source is turned back.
 */
#include "MP_Smoke.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "contrast/MP_FireSmoke.h"
#include "contrast/MP_FlowGather.h"
#include "contrast/MP_Streak.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Parameter row read by MP_ReadSmokeControls for the layer method (column 0) and the opacity
// percentage (column 1).
constexpr int32_t kLayerRow = 8;
constexpr int32_t kGeometryRow = SSmokeControls::kGeometryRow;

struct SSmokeJob : SStreakJobContext {
    // Keeps the untransposed size while width and height are swapped for the streak pass, so path
    // bounds and indices stay fixed.
    int32_t imageWidth = 0;  // the untransposed image
    int32_t imageHeight = 0;
    float wind = 0.0f;
    float swirl = 0.0f;            // q
    float colour[3] = {};          // smoke colour
    // Four floats per pixel at (x * h + y) * 4, so the image column x selects a row of the
    // transposed frame.
    float* alldata = nullptr;      // ax, ay, sx, sy per pixel, transposed order
    // Zeroed by calloc with one entry per pixel; DensityToFloat later reuses this block as float
    // storage.
    int64_t* density = nullptr;    // accumulated density, transposed order
    float* softDensity = nullptr;  // the same as floats, blurred
};

SSmokeJob g_smoke;

const SSmokeJob& Smoke(const TaskFuncParams& t)
{
    return *static_cast<const SSmokeJob*>(t.context);
}

struct SSwirl {
    float f[6];  // frequencies
};

SSwirl SwirlFrequencies(float q, int32_t w, int32_t h, int32_t variations)
{
    const float b = 3.1415927f * q / float(w + h);
    MP_SetRandomSeed(0x12345678);
    for (int32_t i = 0; i < variations; ++i) {
        const int32_t a = MP_Random() & 0x7fff;
        const int32_t c = MP_Random() & 0x7fff;
        MP_SetRandomSeed((a << 16) + c);
    }
    const float cs[6] = {5.71f, 3.64f, 9.43f, 9.93f, 5.37f, 21.43f};
    SSwirl s;
    for (int32_t i = 0; i < 6; ++i)
        s.f[i] = (float(MP_Random() % 32767) / 32767.0f + 1.5f) * cs[i] * b;
    return s;
}

// Computed in double and narrowed to float.
inline float SinF(float v) { return float(std::sin(double(v))); }
inline float CosF(float v) { return float(std::cos(double(v))); }

// -sin(j f1), cos(j f2), sin(j f3), cos(j f4), sin(j f5), cos(j f6).
inline void SwirlTerms(const SSwirl& s, int32_t j, float* out)
{
    const float fj = float(j);
    out[0] = -SinF(fj * s.f[0]);
    out[1] = CosF(fj * s.f[1]);
    out[2] = SinF(fj * s.f[2]);
    out[3] = CosF(fj * s.f[3]);
    out[4] = SinF(fj * s.f[4]);
    out[5] = CosF(fj * s.f[5]);
}

// The alldata vector field, written in transposed order.
void FillAlldata(SSmokeJob& c, int32_t variations)
{
    const int32_t w = c.imageWidth, h = c.imageHeight;
    const SSwirl s = SwirlFrequencies(c.swirl, w, h, variations);
    const int32_t n = w + h;
    // One row of six terms per diagonal index: u = x + y lies in 0..w+h-2 and v = x - y + h in
    // 1..w+h-1, so both fit below n. If the allocation fails, the terms are computed per pixel
    // instead and give the same values.
    auto* table = static_cast<float*>(std::malloc(size_t(n) * 6 * sizeof(float)));
    if (table)
        for (int32_t j = 0; j < n; ++j)
            SwirlTerms(s, j, table + size_t(j) * 6);
    const float k = c.cohesion, q = c.swirl;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // Read in untransposed order: this runs before MP_calcPixelSmoke transposes the
            // gradient.
            const uint16_t* g = c.gradient + (size_t(y) * size_t(w) + size_t(x)) * 3;
            float tu[6], tv[6];
            const int32_t u = x + y, v = x - y + h;
            if (table) {
                std::memcpy(tu, table + size_t(u) * 6, sizeof(tu));
                std::memcpy(tv, table + size_t(v) * 6, sizeof(tv));
            } else {
                SwirlTerms(s, u, tu);
                SwirlTerms(s, v, tv);
            }
            float* a = c.alldata + (size_t(x) * size_t(h) + size_t(y)) * 4;
            // Gradient channels 0 and 2 are centred on 0, giving a pull of at most ±cohesion / 2
            // on each axis.
            a[0] = k * (float(g[0]) / 65535.0f - 0.5f);
            a[1] = k * (float(g[2]) / 65535.0f - 0.5f);
            a[2] = (tu[0] + tv[1] + tv[2]) * 0.333f * q * 1.4f;
            // The -0.2 offset biases the second swirl component the same way as the initial vy of
            // SmokePath.
            a[3] = ((tv[3] + tu[4] + tu[5]) * 0.333f - 0.2f) * q * 1.4f;
        }
    std::free(table);
}

// Steps until the weight falls below 0.0001, at most `limit`.
int32_t PathStepLimit(float start, float decay, int32_t limit)
{
    // Counts the weights start x decay^i that stay at or above 0.0001. With start 0.01 and decay
    // 0.99 that is 459 steps, unless limit is smaller; a decay of 1 runs until limit.
    if (start < 0.0001f)
        return 0;
    int32_t n = 0;
    for (float wgt = start; wgt >= 0.0001f && n < limit; wgt = wgt * decay)
        ++n;
    return n;
}

// One smoke path from (X, Y) of the transposed frame.
void SmokePath(const SSmokeJob& c, int32_t X, int32_t Y, float vx, float t, int32_t n)
{
    // The transposed frame: rows follow image x and columns follow image y.
    const int32_t rows = c.imageWidth, cols = c.imageHeight;
    float row = float(X) + 0.5f, col = float(Y) + 0.5f, vy = -0.8f, C = c.start, age = 0.0f;
    const float dp = 1.0f / t;
    for (int32_t i = 0; i < n; ++i) {
        // The path ends as soon as it leaves the frame; the negated test also ends it on a NaN
        // position.
        if (!(col >= 0.0f && col < float(cols) && row >= 0.0f && row < float(rows)))
            return;
        const size_t k = size_t(int32_t(row)) * size_t(cols) + size_t(int32_t(col));
        // age starts at 0, so the first cell gets nothing; the deposit grows with age while C
        // falls by decay on each step.
        MP_StreakAddGlow(c.density + k, C * age);
        const float* a = c.alldata + k * 4;
        // The swirl is weighted by age^4 and acts mostly late in the path. With t = 100, age at
        // step 50 is 0.5, which gives a swirl weight of 0.0625. The upward pull (1 - K) x 0.008
        // fades as age rises.
        const float K = age * age;
        vx = (vx + a[0] + K * K * a[2]) * 0.998f;
        vy = (vy + a[1] + K * K * a[3]) * 0.998f - (1.0f - K) * 0.008f;
        C = C * c.decay;
        col += vy;
        row += vx;
        age = age + dp;
    }
}

}  // namespace

void MP_calcPixelSmoke_Rows1(TaskFuncParams t)
{
    const SSmokeJob& c = Smoke(t);
    const int32_t w = c.imageWidth, h = c.imageHeight;
    // Columns are split between tasks of a band as index, index + stride, and so on; a stride of
    // at least 1 keeps the loop finite.
    const int32_t stride = std::max(1, t.spare0);
    // Capped at w, the number of transposed rows.
    const int32_t nmax = PathStepLimit(c.start, c.decay, w);
    // The fourth root of the pixel count: for 1000 x 1000 it is 31.6. A pixel whose gradient
    // channel 1 is 0.6 then gets (0.2 - 0.001) x 31.6 x 1000 ≈ 6290 steps before the cap.
    const float q = std::sqrt(std::sqrt(float(w) * float(h)));
    const bool geometry = t.params && t.params->geometry_needed != 0;
    // Every second row of the frame counted from row 0, whatever the band's
    // first row, so the paths started do not depend on the band split.
    for (int32_t X = t.begin + (t.begin & 1); X < t.end; X += 2)
        for (int32_t Y = t.index; Y < h; Y += stride) {
            // Read at the transposed index, because the gradient has been transposed by now.
            const uint16_t* g = c.gradient + (size_t(X) * size_t(h) + size_t(Y)) * 3;
            const float c1 = float(g[1]) / 65535.0f;
            const float len = (std::fabs(c1 - 0.5f) * 2.0f - 0.001f) * q * float(w);
            const float A =
                geometry ? MP_calcGeometryMethodOpacity(X, Y, w, h, kGeometryRow, t.params) : 1.0f;
            float steps = A * len;
            // Skips paths shorter than one step, including a NaN length.
            if (!(steps >= 1.0f))
                continue;
            steps = std::min(steps, float(nmax));
            const float vx = (float(g[0]) / 65535.0f - 0.5f) + c.wind;
            SmokePath(c, X, Y, vx, steps, int32_t(steps));
        }
}

void MP_calcPixelSmoke_Rows2(TaskFuncParams t)
{
    const SSmokeJob& c = Smoke(t);
    const int32_t w = c.imageWidth, h = c.imageHeight;
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 3;
            // The density is stored in transposed order, while the source and destination are not.
            const float d = c.softDensity[size_t(x) * size_t(h) + size_t(y)];
            // f is the share of the source. At d = 0.12, f = 1 - sqrt(0.36) = 0.4, so the pixel is
            // 40% source and 60% smoke colour. From d = 1/3 on, only the smoke colour remains; a
            // negative d gives f = 1.
            float f = 1.0f - std::sqrt(std::max(3.0f * d, 0.0f));
            f = f < 0.0f ? 0.0f : f;
            const float g = 1.0f - f;
            const MP_RGB s = MP_LoadRGB(c.source + k);
            const MP_RGB e = {f * s.r + g * c.colour[0], f * s.g + g * c.colour[1],
                              f * s.b + g * c.colour[2]};
            MP_BlendStore(bs, s, e, 1.0f, c.destination + k);  // the layer combo only
        }
}

namespace {

void SetUpSmoke(SSmokeJob& c, int32_t w, int32_t h, MP_Params* p, const SSmokeControls& k)
{
    const float spf = std::sqrt(p->previewscalingfactor);
    // Resets every pointer and value left over from an earlier call.
    c = SSmokeJob{};
    c.width = c.imageWidth = w;
    c.height = c.imageHeight = h;
    c.params = p;
    // A decay of at most 1, a density slider of 0..1 and a start weight of at
    // most MP_STREAK_MAX_START: beyond them the paths' light outgrows the glow
    // accumulators.
    c.decay = MP_Clamp01(std::sqrt(0.5f) * spf * 0.01f + 0.989f);
    const float d = 1.2f * k.density;
    // At density 1 and spf 1: 1.44 x 0.012 + 0.001 = 0.01828, before the cap.
    c.start = d * d / spf * 2.0f * 0.006f + 0.001f;
    if (!std::isfinite(c.start))
        c.start = 0.0f;  // no preview scale (pf = 0): no paths instead of infinite light
    c.start = std::min(c.start, MP_STREAK_MAX_START);
    c.cohesion = (k.cohesion + 0.1f) * 0.2f;
    // Maps the 0..1 slider to -1.5..1.5.
    c.wind = (2.0f * k.wind - 1.0f) * 1.5f;
    // The +0.1 keeps the swirl frequencies above zero when the slider is 0.
    c.swirl = k.swirl + 0.1f;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.colour[ch] = k.colour[ch];
    c.method = k.method;
    c.opacity = k.opacity;
}

// softDensity points into density's block, so it is only cleared here, not freed.
void FreeSmoke(SSmokeJob& c, uint16_t* reduced)
{
    std::free(reduced);
    std::free(c.gradient);
    std::free(c.density);
    c.gradient = nullptr;
    c.density = nullptr;
    c.softDensity = nullptr;
}

// Luminance, tables and gradient on the contrast-reduced image, the alldata
// scratch request, smoothing and the alldata field; false when geometry or
// the scratch request fails.
bool SmokeFrontEnd(SSmokeJob& c, uint16_t* reduced, MP_Params* p, int32_t variations,
                   int32_t smoothRadius)
{
    const int32_t w = c.imageWidth, h = c.imageHeight;
    if (!MP_StreakFrontStart(&c, reduced, p, kGeometryRow))
        return false;
    // Cleared so that no later step uses the plane in place of alldata.
    c.plane = nullptr;  // the alldata field takes its place
    // 16 bytes per pixel: the four floats of alldata.
    c.alldata = static_cast<float*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 16));
    if (!c.alldata)
        return false;
    double t0 = MP_GetPerfCounter();
    MP_StreakSmoothStep(&c, smoothRadius);
    MP_StreakPrintStep("%8.2f ms smooth gradient data\r\n", t0);
    t0 = MP_GetPerfCounter();
    // FillAlldata reads c.gradient, so it runs after the smoothing step.
    FillAlldata(c, variations);
    MP_StreakPrintStep("%8.2f ms create alldata vector field\r\n", t0);
    return true;
}

// The density as floats in place (a float takes the first half of its
// 64-bit accumulator's place, read before written).
float* DensityToFloat(int64_t* acc, size_t n)
{
    // Each float at byte 4i lies inside accumulator i / 2, whose index is at most i and which has
    // therefore already been read.
    float* out = reinterpret_cast<float*>(acc);
    for (size_t i = 0; i < n; ++i) {
        const float v = MP_StreakGlowValue(acc[i]);
        out[i] = v;
    }
    return out;
}

}  // namespace

SSmokeControls MP_ReadSmokeControls(const MP_Params* params)
{
    const auto& p = params->p;
    SSmokeControls c;
    c.smoothing = p[0][0];
    c.density = MP_Clamp01(p[2][0]);
    c.wind = p[3][0];
    c.cohesion = p[4][0];
    c.swirl = p[5][0];
    c.variation = MP_Clamp01(p[6][0]);
    for (int32_t ch = 0; ch < 3; ++ch)
        c.colour[ch] = MP_Clamp01(p[7][2 + ch]);
    c.method = MP_LayerMethodOf(p[kLayerRow][0]);
    // Percentage to a fraction: 75 becomes 0.75.
    c.opacity = p[kLayerRow][1] * 0.01f;
    return c;
}

int32_t MP_calcPixelSmoke(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                          int32_t dstBpp, MP_Params* p)
{
    const MP_FrameStart start = MP_StreakEntryStart(w, h, src, dst, p, 16);
    if (!start.run)
        return start.result;
    const size_t pixels = MP_PixelCount(w, h);
    SSmokeJob& c = g_smoke;
    const SSmokeControls k = MP_ReadSmokeControls(p);
    SetUpSmoke(c, w, h, p, k);
    // Maps the 0..1 slider to 9..109 reseeds; 0.5 gives 59.
    const int32_t variations = int32_t(k.variation * 100.0f + 9.0f);
    const int32_t s = MP_StreakSmoothRadius(p, k.smoothing);

    uint16_t* reduced = MP_StreakBegin(&c, w, h, src, srcBpp, dstBpp, p);
    if (!reduced)
        return MP_OUTOFMEMORY;
    c.density = static_cast<int64_t*>(std::calloc(pixels, sizeof(int64_t)));
    // plane and gradient come from MP_StreakBegin; on any failure everything taken so far is freed
    // before returning.
    if (!c.plane || !c.gradient || !c.density || !SmokeFrontEnd(c, reduced, p, variations, s)) {
        FreeSmoke(c, reduced);
        return MP_OUTOFMEMORY;
    }
    // The reduced image is used only by the front end.
    std::free(reduced);

    // One temporary image for both transpositions and the way back, taken
    // before the source is touched: a failure leaves the source as it was.
    auto* tmp = static_cast<uint16_t*>(std::malloc(pixels * 6));
    if (!tmp) {
        FreeSmoke(c, nullptr);
        return MP_OUTOFMEMORY;
    }
    double t0 = MP_GetPerfCounter();
    // The source itself is transposed here and transposed back after the streak pass. The gradient
    // is left transposed, and Rows1 reads it that way.
    MP_TransposeRGB48(src, tmp, w, h, true);
    MP_TransposeRGB48(c.gradient, tmp, w, h, true);
    MP_StreakPrintStep("%8.2f ms Rotate Buffer\r\n", t0);

    t0 = MP_GetPerfCounter();
    // Swapped for the streak pass and restored once the source is turned back.
    c.width = h;
    c.height = w;
    MP_RunStreakBands(MP_calcPixelSmoke_Rows1, w, 8, &c, p, 2);
    MP_StreakPrintStep("%8.2f ms calc streaks\r\n", t0);
    t0 = MP_GetPerfCounter();
    MP_TransposeRGB48(src, tmp, w, h, false);
    std::free(tmp);
    c.width = w;
    c.height = h;
    MP_StreakPrintStep("%8.2f ms rotate Back\r\n", t0);

    t0 = MP_GetPerfCounter();
    c.softDensity = DensityToFloat(c.density, pixels);
    // The density block holds w transposed rows of h values, so h is passed as the width and w as
    // the height.
    MP_BoxBlurFloat(2 * s + 6, 3, h, w, c.softDensity, c.softDensity, 4, 4);
    MP_StreakPrintStep("%8.2f ms soften\r\n", t0);
    t0 = MP_GetPerfCounter();
    // Rows2 runs over the h image rows.
    c.source = src;
    c.destination = dst;
    TaskFuncParams tfp;
    tfp.params = p;
    tfp.context = &c;
    MP_RunStreakSlices(MP_calcPixelSmoke_Rows2, tfp, h, std::max(1, MP_GetThreadCount()));
    MP_StreakPrintStep("%8.2f ms merge\r\n", t0);
    FreeSmoke(c, nullptr);
    return MP_SUCCESS;
}
