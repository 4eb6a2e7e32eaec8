/*
 * Draws fire. From pixels of a contrast-reduced image, flame paths follow its smoothed gradient,
 * each leaving a decaying colour that shifts toward a normalised tint in 64-bit glow accumulators.
 * The glow is then normalised and merged over the source. MP_calcPixelFire sets up the global job
 * g_fire, builds the gradient and random field, transposes source and gradient so flames walk in
 * transposed order, and runs MP_calcPixelFire_Rows1 in bands. It then transposes the source back,
 * rewrites the glow as floats in the same buffer and merges it: once layered, or, with a positive
 * blur radius, plainly, then box-blurred and layered. The glow must be normalised before any
 * merge, because the light aliases it.
 */
#include "MP_FireSmoke.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "contrast/MP_FlowGather.h"
#include "contrast/MP_LocalContrast.h"
#include "contrast/MP_Streak.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Positions in the fixed path are pixel × 32767 in int64. The fixed path is used only when both
// sides are below kFixedLimit.
constexpr int32_t kLayerRow = 8;
constexpr int32_t kGeometryRow = SFireControls::kGeometryRow;
constexpr int32_t kFixedLimit = 32767;

// imageWidth and imageHeight keep the untransposed size while width and height are swapped for the
// flame pass. light points into the glow buffer after NormaliseGlow.
struct SFireJob : SStreakJobContext {
    int32_t imageWidth = 0;  // the untransposed image
    int32_t imageHeight = 0;
    bool fixed = false;
    float wind = 0.0f;
    float glowScale = 1.0f;  // merge factor e
    float* light = nullptr;  // normalised glow, transposed order
};

// The entry and every worker share this one job through the task context.
SFireJob g_fire;

const SFireJob& Fire(const TaskFuncParams& t) { return *static_cast<const SFireJob*>(t.context); }

struct SFlame {
    float c[3], dc[3], weight;
};

// Adds weight × colour to each channel, then decays the weight geometrically. Example: a start of
// 0.01 with a decay of 0.99 deposits 0.0099 on the second step.
inline void Deposit(int64_t* glow, SFlame& f, float decay)
{
    for (int32_t ch = 0; ch < 3; ++ch)
        MP_StreakAddGlow(glow + ch, f.weight * f.c[ch]);
    f.weight = f.weight * decay;
}

// dc is (tint − start colour)/steps, so the colour reaches the tint after the float step count.
inline void NextColour(SFlame& f)
{
    for (int32_t ch = 0; ch < 3; ++ch)
        f.c[ch] = f.c[ch] + f.dc[ch];
}

// Flame in fixed point (1/32767 pixel) over the prescaled slopes. Rows run
// along the image's x, columns along its y.
void FlameFixed(const SFireJob& c, int32_t X, int32_t Y, float vx, int32_t n, SFlame& f)
{
    const int32_t rows = c.imageWidth, cols = c.imageHeight;
    int64_t row = int64_t(X) * 32767, col = int64_t(Y) * 32767;
    // -26213 is trunc(-0.8 × 32767), the same upward start speed the float path uses.
    int64_t vr = int64_t(vx * 32767.0f), vc = -26213;
    for (int32_t i = 0; i < n; ++i) {
        // The shift truncates to a pixel. A negative position gives a negative index, which ends
        // the flame.
        const int64_t r = row >> 15, q = col >> 15;
        if (r < 0 || r >= rows || q < 0 || q >= cols)
            return;
        const size_t k = (size_t(r) * size_t(cols) + size_t(q)) * 3;
        Deposit(c.glow + k, f, c.decay);
        // Each step adds the gradient's offset from mid-scale 32767 to the velocity. The slopes
        // were prescaled by MP_RescaleStreakSlopes with the cohesion, so no factor is applied
        // here.
        vr += int32_t(c.gradient[k]) - 32767;
        vc += int32_t(c.gradient[k + 2]) - 32767;
        row += vr;
        col += vc;
        NextColour(f);
    }
}

// Flame in float, for images of 32767 pixels a side or more.
void FlameFloat(const SFireJob& c, int32_t X, int32_t Y, float vx, int32_t n, SFlame& f)
{
    const int32_t rows = c.imageWidth, cols = c.imageHeight;
    // In this path the cohesion scales the gradient offsets directly, as kk.
    const float kk = c.cohesion / 65535.0f;
    float row = float(X), col = float(Y), vy = -0.8f;
    for (int32_t i = 0; i < n; ++i) {
        // The -1 bound lets positions in -1..0 truncate to pixel 0.
        if (!(row > -1.0f && row < float(rows) && col > -1.0f && col < float(cols)))
            return;  // also ends a flame whose position overflowed
        const size_t k = (size_t(int32_t(row)) * size_t(cols) + size_t(int32_t(col))) * 3;
        Deposit(c.glow + k, f, c.decay);
        // Example: a gradient value of 65535 adds 32768·kk to the speed.
        vy += kk * float(int32_t(c.gradient[k + 2]) - 32767);
        vx += kk * float(int32_t(c.gradient[k]) - 32767);
        row += vx;
        col += vy;
        NextColour(f);
    }
}

// Steps until the weight falls below 0.0001, at most `limit`.
int32_t FlameStepLimit(float start, float decay, int32_t limit)
{
    // Example: start 0.0002 with decay 0.5 counts 0.0002 and 0.0001, then stops at 0.00005, giving
    // 2. A decay of 1 runs until the limit.
    if (start < 0.0001f)
        return 0;
    int32_t n = 0;
    for (float wgt = start; wgt >= 0.0001f && n < limit; wgt = wgt * decay)
        ++n;
    return n;
}

// Reads the light in transposed order (x·h + y) and the source in image order. Each glow channel
// is scaled by e and by ratio = (1 + glow sum)/(1 + source sum). Example: a source sum of 0.5 and
// a glow sum of 1 give a ratio of 2/1.5 ≈ 1.33.
template <bool layered>
void FireMerge(const TaskFuncParams& t)
{
    const SFireJob& c = Fire(t);
    const int32_t w = c.imageWidth, h = c.imageHeight;
    const MP_BlendSetup bs = MP_GetBlendSetupWith(t.params, w, h, c.method, c.opacity);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t k = (size_t(y) * size_t(w) + size_t(x)) * 3;
            const float* lg = c.light + (size_t(x) * size_t(h) + size_t(y)) * 3;
            const MP_RGB s = MP_LoadRGB(c.source + k);
            const float g[3] = {c.glowScale * lg[0], c.glowScale * lg[1], c.glowScale * lg[2]};
            const float ratio = (1.0f + (g[0] + g[1] + g[2])) / (1.0f + (s.r + s.g + s.b));
            const MP_RGB e = {s.r + g[0] * ratio, s.g + g[1] * ratio, s.b + g[2] * ratio};
            if (layered)
                MP_BlendStore(bs, s, e, 1.0f, c.destination + k);  // the layer combo only
            else
                MP_StoreRGB(c.destination + k, e);  // clamps to 0..1
        }
}

}  // namespace

void MP_calcPixelFire_Rows1(TaskFuncParams t)
{
    const SFireJob& c = Fire(t);
    const int32_t w = c.imageWidth, h = c.imageHeight;
    // spare0 is this task's column stride and t.index its first column, so each task covers every
    // stride-th column of its band of X.
    const int32_t stride = std::max(1, t.spare0);
    const int32_t nmax = FlameStepLimit(c.start, c.decay, w);
    // q is the fourth root of the image area. Example: 1000 × 1000 gives q ≈ 31.6.
    const float q = std::sqrt(std::sqrt(float(w) * float(h)));
    const bool geometry = t.params && t.params->geometry_needed != 0;
    for (int32_t X = t.begin; X < t.end; ++X)
        for (int32_t Y = t.index; Y < h; Y += stride) {
            const size_t k = (size_t(X) * size_t(h) + size_t(Y)) * 3;
            const float c1 = float(c.gradient[k + 1]) / 65535.0f;
            // The length grows with the distance of gradient channel 1 from mid-scale. Example: c1
            // = 1, q ≈ 31.6 and w = 1000 give about 31,464 steps before the cap at nmax, which is
            // at most w.
            const float len = (std::fabs(c1 - 0.5f) * 2.0f - 0.005f) * q * float(w);
            const float A =
                geometry ? MP_calcGeometryMethodOpacity(X, Y, w, h, kGeometryRow, t.params) : 1.0f;
            float steps = A * len;
            // Also skips NaN lengths and lengths zeroed by geometry.
            if (!(steps >= 1.0f))
                continue;
            steps = std::min(steps, float(nmax));
            const int32_t n = int32_t(steps);
            SFlame f;
            f.weight = c.start;
            for (int32_t ch = 0; ch < 3; ++ch) {
                f.c[ch] = float(c.source[k + ch]) / 65535.0f;
                f.dc[ch] = (c.tint[ch] - f.c[ch]) / steps;
            }
            // The horizontal start speed is the gradient's offset from 0.5 plus the wind.
            const float vx = (float(c.gradient[k]) / 65535.0f - 0.5f) + c.wind;
            if (c.fixed)
                FlameFixed(c, X, Y, vx, n, f);
            else
                FlameFloat(c, X, Y, vx, n, f);
        }
}

void MP_calcPixelFire_Rows2(TaskFuncParams t) { FireMerge<true>(t); }
void MP_calcPixelFire_Rows3(TaskFuncParams t) { FireMerge<false>(t); }

namespace {

// Example with pf = 1: decay 1 gives 0.999 and light start 1 gives 0.013. Wind 0, 0.5 and 1 give
// -1.5, 0 and 1.5. The tint is scaled to unit length, and the 0.001 floor under the root keeps a
// black tint at zero.
void SetUpFire(SFireJob& c, int32_t w, int32_t h, MP_Params* p, const SFireControls& k)
{
    const float pf = p->previewscalingfactor, spf = std::sqrt(pf);
    c = SFireJob{};
    c.width = c.imageWidth = w;
    c.height = c.imageHeight = h;
    c.params = p;
    // Decay, light and wind sliders 0..1, a decay of at most 1 and a start
    // weight of at most MP_STREAK_MAX_START: beyond them the paths' light
    // outgrows the glow accumulators.
    c.decay = MP_Clamp01(std::sqrt(k.decay) * spf * 0.01f + 0.989f);
    c.start = k.lightStart / spf * 2.0f * 0.006f + 0.001f;
    if (!std::isfinite(c.start))
        c.start = 0.0f;  // no preview scale (pf = 0): no paths instead of infinite light
    c.start = std::min(c.start, MP_STREAK_MAX_START);
    c.cohesion = (k.cohesion + 0.1f) * 0.1f;
    c.wind = (2.0f * k.wind - 1.0f) * 1.5f;
    const float tr = k.tint[0], tg = k.tint[1], tb = k.tint[2];
    const float n = std::sqrt(std::max(tr * tr + tg * tg + tb * tb, 0.001f));
    c.tint[0] = tr / n;
    c.tint[1] = tg / n;
    c.tint[2] = tb / n;
    c.method = k.method;
    c.opacity = k.opacity;
    // Fixed point is chosen only when both sides are below kFixedLimit.
    c.fixed = w < kFixedLimit && h < kFixedLimit;
}

// light is only cleared, not freed, since it lives inside the glow buffer.
void FreeFire(SFireJob& c, uint16_t* reduced)
{
    std::free(reduced);
    std::free(c.gradient);
    std::free(c.glow);
    c.gradient = nullptr;
    c.glow = nullptr;
    c.light = nullptr;
}

// Normalises the glow to the target and turns it into floats in place (a
// float takes the first half of its 64-bit accumulator's place, read before
// written). Returns the factor.
float NormaliseGlow(SFireJob& c, float target)
{
    const double t0 = MP_GetPerfCounter();
    const size_t n = MP_PixelCount(c.imageWidth, c.imageHeight) * 3;
    const float g = MP_StreakGlowMaximum(c.glow, c.imageWidth, c.imageHeight);
    // A glow maximum of zero gives f = 0 and an all-zero light.
    const float f = g > 0.0f ? target / g : 0.0f;
    float* light = reinterpret_cast<float*>(c.glow);
    for (size_t i = 0; i < n; ++i) {
        const float v = MP_StreakGlowValue(c.glow[i]) * f;
        light[i] = v;
    }
    c.light = light;
    // Logs the time taken and the factor.
    std::printf("%8.2f ms normalize glow - %f\r\n", MP_GetElapsedMs(t0), double(f));
    return f;
}

void RunFireMerge(MP_TaskFunc worker, SFireJob& c, uint16_t* base, uint16_t* dst, float e)
{
    c.source = base;
    c.destination = dst;
    c.glowScale = e;
    TaskFuncParams tfp;
    tfp.params = c.params;
    tfp.context = &c;
    // Slices cover the image height with at least one thread.
    MP_RunStreakSlices(worker, tfp, c.imageHeight, std::max(1, MP_GetThreadCount()));
}

// Luminance, tables, gradient and smoothing on the contrast-reduced image,
// then the random field; false when geometry or the field's scratch request
// fails.
bool FireFrontEnd(SFireJob& c, uint16_t* reduced, MP_Params* p, float smoothing)
{
    const int32_t w = c.imageWidth, h = c.imageHeight;
    const size_t pixels = MP_PixelCount(w, h);
    if (!MP_StreakFrontStart(&c, reduced, p, kGeometryRow))
        return false;
    // Two int16 values per pixel.
    c.field = static_cast<int16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 4));
    if (!c.field)
        return false;
    c.plane = nullptr;  // the field took its place
    double t0 = MP_GetPerfCounter();
    // The gradient is smoothed before the random field is filled.
    MP_StreakSmoothStep(&c, MP_StreakSmoothRadius(p, smoothing));
    MP_StreakPrintStep("%8.2f ms smooth gradient data\r\n", t0);
    t0 = MP_GetPerfCounter();
    MP_FillStreakRandomField(c.field, w, h);
    MP_StreakPrintStep("%8.2f ms create random vector field\r\n", t0);
    return true;
}

}  // namespace

// The wind slider 0..1, as the shared streak controls.
SFireControls MP_ReadFireControls(const MP_Params* params)
{
    const auto& p = params->p;
    SFireControls c;
    // Rows 0..2 come from the shared streak reader. Rows 3..5 hold glow, wind and cohesion, and
    // row 8 holds the layer method and opacity.
    static_cast<SStreakControls&>(c) = MP_ReadStreakControls(params);
    c.glow = p[3][0];
    c.wind = MP_Clamp01(p[4][0]);
    c.cohesion = p[5][0];
    c.method = MP_LayerMethodOf(p[kLayerRow][0]);
    c.opacity = p[kLayerRow][1] * 0.01f;
    return c;
}

int32_t MP_calcPixelFire(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                         int32_t dstBpp, MP_Params* p)
{
    const MP_FrameStart start = MP_StreakEntryStart(w, h, src, dst, p, 24);
    if (!start.run)
        return start.result;
    const size_t pixels = MP_PixelCount(w, h);
    SFireJob& c = g_fire;
    const SFireControls k = MP_ReadFireControls(p);
    SetUpFire(c, w, h, p, k);
    const float pf = p->previewscalingfactor;
    const float a = k.glow;
    // Example: light 0.5 with pf = 1 gives 0.25·10·2 + 0.25 = 5.25.
    const float target = k.light * k.light * 10.0f * (pf + 1.0f) + 0.25f;

    uint16_t* reduced = MP_StreakBegin(&c, w, h, src, srcBpp, dstBpp, p);
    if (!reduced)
        return MP_OUTOFMEMORY;
    c.glow = static_cast<int64_t*>(std::malloc(pixels * 3 * sizeof(int64_t)));
    // Every failure here frees the reduced image, gradient and glow before returning.
    if (!c.plane || !c.gradient || !c.glow || !FireFrontEnd(c, reduced, p, k.smoothing)) {
        FreeFire(c, reduced);
        return MP_OUTOFMEMORY;
    }
    std::free(reduced);
    reduced = nullptr;

    // One temporary image for both transpositions and the way back, taken
    // before the source is touched: a failure leaves the source as it was.
    auto* tmp = static_cast<uint16_t*>(std::malloc(pixels * 6));
    if (!tmp) {
        FreeFire(c, nullptr);
        return MP_OUTOFMEMORY;
    }
    double t0 = MP_GetPerfCounter();
    // Slopes are prescaled only for the fixed path, before transposition.
    if (c.fixed)
        MP_RescaleStreakSlopes(c.gradient, pixels, c.cohesion);
    MP_TransposeRGB48(src, tmp, w, h, true);
    MP_TransposeRGB48(c.gradient, tmp, w, h, true);
    MP_StreakPrintStep("%8.2f ms Rotate Buffer\r\n", t0);

    t0 = MP_GetPerfCounter();
    // The accumulators start at zero. The job's width and height are swapped to the transposed
    // size for the band run.
    std::memset(c.glow, 0, pixels * 3 * sizeof(int64_t));
    c.source = src;
    c.width = h;
    c.height = w;
    MP_RunStreakBands(MP_calcPixelFire_Rows1, w, 8, &c, p);
    MP_StreakPrintStep("%8.2f ms calc streaks\r\n", t0);
    t0 = MP_GetPerfCounter();
    MP_TransposeRGB48(src, tmp, w, h, false);
    std::free(tmp);
    c.width = w;
    c.height = h;
    MP_StreakPrintStep("%8.2f ms rotate Back\r\n", t0);

    NormaliseGlow(c, target);
    // Example: w = h = 1000 with pf = 1 gives a blur radius of 400.
    const int32_t ar = MP_FloatToInt(float(w + h) * 0.2f * std::sqrt(pf));
    t0 = MP_GetPerfCounter();
    // With a blur radius, the first merge stores plainly at e = 1 − 0.5a. The light is then
    // blurred, and the second merge layers it over dst at e = 2a. Without a radius, a single
    // layered merge is done.
    RunFireMerge(ar > 0 ? MP_calcPixelFire_Rows3 : MP_calcPixelFire_Rows2, c, src, dst,
                 1.0f - 0.5f * a);
    MP_StreakPrintStep("%8.2f ms merge base\r\n", t0);
    if (ar > 0) {
        t0 = MP_GetPerfCounter();
        MP_BoxBlurRGBF(ar, 5, h, w, c.light, c.light, 12, 12);
        MP_StreakPrintStep("%8.2f ms soften\r\n", t0);
        t0 = MP_GetPerfCounter();
        RunFireMerge(MP_calcPixelFire_Rows2, c, dst, dst, 2.0f * a);
        MP_StreakPrintStep("%8.2f ms merge\r\n", t0);
    }
    FreeFire(c, nullptr);
    return MP_SUCCESS;
}
