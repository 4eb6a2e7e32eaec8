/*
 * Renders a glow of light streaks over the image. The source is first reduced in contrast, and a
 * smoothed luminance gradient is built from that copy. Each pixel with a strong enough slope
 * launches a streak along it. The streak is straight, or curved by a random vector field and the
 * gradient. It deposits a decaying colour, fading from the pixel's own colour to the tint, into a
 * shared 64-bit glow buffer. The glow is scaled so its peak meets a target, added to a fraction of
 * the reduced copy, and merged over the source. Every stage reads the one context `g_kirlian`,
 * which reaches the workers through `t.context`, so the stages must run in the order
 * `MP_calcPixelKirlian` calls them.
 */
#include "MP_Kirlian.h"

#include "MP_Blend.h"
#include "MP_Geometry.h"
#include "MP_Maths.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "contrast/MP_LocalContrast.h"
#include "contrast/MP_Streak.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kLayerRow = 8;
constexpr int32_t kGeometryRow = SKirlianControls::kGeometryRow;

// Shared by all workers of one call; it is reset at the start and the end of `MP_calcPixelKirlian`
// so no freed buffer stays reachable through it.
SStreakJobContext g_kirlian;

const SStreakJobContext& Kirlian(const TaskFuncParams& t)
{
    return *static_cast<const SStreakJobContext*>(t.context);
}

// One streak in flight. Deposits on the same pixel in a row are summed
// locally and added to the shared glow once the streak moves on.
struct SStreak {
    // Current colour, 0..1 per channel, moved by `dc` after each deposit so it reaches the tint
    // after `m` steps.
    float c[3];
    float dc[3];
    float weight;
    // Pixel whose units are still held locally; SIZE_MAX means nothing is held, which `Flush`
    // skips.
    size_t pending;
    int64_t units[3];
};

inline void Flush(int64_t* glow, const SStreak& s)
{
    if (s.pending == SIZE_MAX)
        return;
    int64_t* g = glow + s.pending * 3;
    for (int32_t ch = 0; ch < 3; ++ch)
        MP_StreakAddGlowUnits(g + ch, s.units[ch]);
}

// Consecutive steps that land on the same pixel are summed in `units` and written to the shared
// glow once, when the streak reaches a new pixel or ends.
inline void Deposit(int64_t* glow, size_t pixel, SStreak& s, float decay)
{
    if (pixel != s.pending) {
        Flush(glow, s);
        s.pending = pixel;
        s.units[0] = s.units[1] = s.units[2] = 0;
    }
    for (int32_t ch = 0; ch < 3; ++ch) {
        s.units[ch] += MP_StreakGlowUnits(s.weight * s.c[ch]);
        s.c[ch] = s.c[ch] + s.dc[ch];
    }
    s.weight = s.weight * decay;
}

// Straight streak in fixed point, 15 fractional bits at scale 32767.
void StraightFixed(const SStreakJobContext& k, int32_t x, int32_t y, float dx, float dy, int32_t n,
                   SStreak& s)
{
    const int32_t w = k.width, h = k.height;
    // When the end point lies inside the image, every step lies on the segment between two inside
    // points, so the per-step bounds test is skipped.
    int64_t px = int64_t(x) * 32767, py = int64_t(y) * 32767;
    const int64_t sx = int64_t(dx * 32767.0f), sy = int64_t(dy * 32767.0f);
    const float ex = float(x) + float(n) * dx, ey = float(y) + float(n) * dy;
    const bool inside = ex >= 0.0f && ex <= float(w - 1) && ey >= 0.0f && ey <= float(h - 1);
    for (int32_t i = 0; i < n; ++i) {
        const int64_t ix = px >> 15, iy = py >> 15;
        if (!inside && (ix < 0 || ix >= w || iy < 0 || iy >= h))
            return;
        Deposit(k.glow, size_t(iy) * size_t(w) + size_t(ix), s, k.decay);
        px += sx;
        py += sy;
    }
}

// Straight streak with float positions (images with a side of 32767 or more).
void StraightFloat(const SStreakJobContext& k, int32_t x, int32_t y, float dx, float dy, int32_t n,
                   SStreak& s)
{
    float px = float(x), py = float(y);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ix = int32_t(px), iy = int32_t(py);
        if (ix < 0 || ix >= k.width || iy < 0 || iy >= k.height)
            return;
        Deposit(k.glow, size_t(iy) * size_t(k.width) + size_t(ix), s, k.decay);
        px = px + dx;
        py = py + dy;
    }
}

void Curved(const SStreakJobContext& k, int32_t x, int32_t y, float dx, float dy, int32_t n,
            SStreak& s)
{
    // Curved path: the velocity starts at (dx, dy) and each step adds the random field scaled by
    // unrest plus the centred slope scaled by cohesion.
    const float u = k.unrest, co = k.cohesion;
    float px = float(x), py = float(y), vx = dx, vy = dy;
    for (int32_t i = 0; i < n; ++i) {
        // Positions far outside fail the range test before the conversion.
        if (!(px > -1.0f && py > -1.0f && px < float(k.width) && py < float(k.height)))
            return;
        const int32_t ix = int32_t(px), iy = int32_t(py);
        if (ix >= k.width || iy >= k.height)
            return;
        const size_t pixel = size_t(iy) * size_t(k.width) + size_t(ix);
        // Decay 1 here, with the decay applied on the next line, gives the same weight sequence as
        // the straight paths.
        Deposit(k.glow, pixel, s, 1.0f);
        s.weight = s.weight * k.decay;
        const int16_t* r = k.field + pixel * 2;
        const uint16_t* g = k.gradient + pixel * 3;
        vx = vx + float(r[0]) * u / 65535.0f + float(int32_t(g[0]) - 32767) * co / 65535.0f;
        vy = vy + float(r[1]) * u / 65535.0f + float(int32_t(g[2]) - 32767) * co / 65535.0f;
        px = px + vx;
        py = py + vy;
    }
}

}  // namespace

void MP_calcPixelKirlian_Rows3(TaskFuncParams t)
{
    const SStreakJobContext& k = Kirlian(t);
    const int32_t w = k.width, h = k.height;
    const int32_t step = std::max(1, t.spare0);
    const int32_t nmax = MP_StreakStepLimit(k.start, k.decay);
    // Streak length scales with the fourth root of the area: at 256 x 256, q = 16 and e = 8.
    const float q = std::sqrt(std::sqrt(float(w) * float(h)));
    const float e = 0.5f * q;
    const bool straight = std::fabs(k.cohesion) < 0.001f && k.unrest < 0.001f;
    const bool fixed = w < 32767 && h < 32767;
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = t.index; x < w; x += step) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
            const uint16_t* g = k.gradient + i;
            const float c1 = float(g[1]) / 65535.0f;
            // Slope strength from channel 1, less a dead zone of 0.005. Example: |c1 - 0.5| x 2 =
            // 0.006 at e = 8 gives (0.001) x 8 x 5000 = 40 steps; a flat pixel (c1 = 0.5) is
            // negative and launches nothing.
            const float len = (std::fabs(c1 - 0.5f) * 2.0f - 0.005f) * e * 5000.0f;
            if (len < 1.0f)
                continue;
            // The step count is capped by `MP_StreakStepLimit` of start weight and decay.
            const float m = std::min(len, float(nmax));
            const int32_t n = int32_t(m);
            if (n <= 0)
                continue;
            // Slope channels 0 and 2, centred at 0.5, scaled by `base`; a negative base sends
            // streaks against the slope.
            const float dx = 2.0f * k.base * (float(g[0]) / 65535.0f - 0.5f);
            const float dy = 2.0f * k.base * (float(g[2]) / 65535.0f - 0.5f);
            SStreak s;
            for (int32_t ch = 0; ch < 3; ++ch) {
                s.c[ch] = float(k.source[i + ch]) / 65535.0f;
                // Linear step from the source colour to the tint over m steps.
                s.dc[ch] = (k.tint[ch] - s.c[ch]) / m;
            }
            s.weight = k.start;
            s.pending = SIZE_MAX;
            if (!straight)
                Curved(k, x, y, dx, dy, n, s);
            else if (fixed)
                StraightFixed(k, x, y, dx, dy, n, s);
            else
                StraightFloat(k, x, y, dx, dy, n, s);
            // Writes the units still held for the last pixel.
            Flush(k.glow, s);
        }
}

namespace {

inline MP_RGB MergeEffect(const SStreakJobContext& k, size_t i)
{
    const float f = k.glowFactor, o = k.original;
    const uint16_t* s = k.third + i;
    const int64_t* g = k.glow + i;
    // Normalised glow plus `original` times the reduced copy, capped at 1 from above only.
    return {std::min(1.0f, MP_StreakGlowValue(g[0]) * f + o * float(s[0]) / 65535.0f),
            std::min(1.0f, MP_StreakGlowValue(g[1]) * f + o * float(s[1]) / 65535.0f),
            std::min(1.0f, MP_StreakGlowValue(g[2]) * f + o * float(s[2]) / 65535.0f)};
}

}  // namespace

void MP_calcPixelKirlian_Rows1(TaskFuncParams t)
{
    const SStreakJobContext& k = Kirlian(t);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, k.width, k.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < k.width; ++x) {
            const size_t i = (size_t(y) * size_t(k.width) + size_t(x)) * 3;
            const float a = MP_BlendGeometry(bs, x, y);
            // Pixels the geometry leaves out keep the source unchanged.
            if (a <= 0.0f) {
                MP_CopyPixel(k.destination + i, k.source + i);
                continue;
            }
            MP_BlendStore(bs, MP_LoadRGB(k.source + i), MergeEffect(k, i), a, k.destination + i);
        }
}

void MP_calcPixelKirlian_Rows2(TaskFuncParams t)
{
    const SStreakJobContext& k = Kirlian(t);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < k.width; ++x) {
            const size_t i = (size_t(y) * size_t(k.width) + size_t(x)) * 3;
            MP_StoreRGBUnclamped(k.destination + i, MergeEffect(k, i));
        }
}

namespace {

void StreakStep(SStreakJobContext* k, int32_t tasks)
{
    const double t0 = MP_GetPerfCounter();
    const int32_t h = k->height;
    // The glow is summed into, so it must start at zero.
    std::memset(k->glow, 0, MP_PixelCount(k->width, h) * 3 * sizeof(int64_t));
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    // Example: h = 1000 with 8 tasks gives trunc(1000 / 64) = 15 bands, the first ending at row
    // 66; tasks share a band's rows and take interleaved columns i, i + tasks, ...
    const int32_t bands = std::max(1, int32_t(float(h) / float(8 * tasks)));
    TaskFuncParams tfp;
    tfp.params = k->params;
    tfp.context = k;
    tfp.spare0 = tasks;
    int32_t previous = 0;
    for (int32_t j = 0; j < bands; ++j) {
        const int32_t end = std::min(h, int32_t(float(j + 1) / float(bands) * float(h)));
        if (end > previous) {
            tfp.begin = previous;
            tfp.end = end;
            for (int32_t i = 0; i < tasks; ++i) {
                tfp.index = i;
                MP_RunTask(MP_calcPixelKirlian_Rows3, tfp);
            }
            previous = end;
        }
        // Each band finishes before progress is reported and the next band starts.
        MP_WaitForTasks();
        MP_ReportProgress(handle, offset + float(previous) / float(h) * span);
    }
    std::printf("%8.2f ms calc streaks\r\n", MP_GetElapsedMs(t0));
}

// The normalisation factor N / largest glow value (0 when nothing glows).
float GlowFactor(const SStreakJobContext& k, float target)
{
    const double t0 = MP_GetPerfCounter();
    const float g = MP_StreakGlowMaximum(k.glow, k.width, k.height);
    // Example: a target of 6.25 over a peak glow of 125 gives a factor of 0.05.
    const float f = g > 0.0f ? target / g : 0.0f;
    std::printf("%8.2f ms normalize glow - %f\r\n", MP_GetElapsedMs(t0), double(f));
    return f;
}

// A block without a preview scale (0 or below) renders at full size; the
// start weight divides by its square root.
float PreviewScale(const MP_Params* p)
{
    return p->previewscalingfactor > 0.0f ? p->previewscalingfactor : 1.0f;
}

void SetControls(SStreakJobContext& k, const MP_Params* p, const SKirlianControls& in)
{
    const float pf = PreviewScale(p);
    const float rootPf = std::sqrt(pf);
    // Decay and light sliders 0..1, a decay of at most 1 and a start weight of
    // at most kMaxStreakStart (a preview scale near 0): beyond them the
    // streaks' light outgrows the glow accumulators.
    k.decay = MP_Clamp01(std::sqrt(in.decay) * rootPf * 0.01f + 0.989f);
    // Example: lightStart 0.5 at scale 1 gives 0.5 x 0.012 + 0.001 = 0.007.
    k.start = std::min(in.lightStart / rootPf * 2.0f * 0.006f + 0.001f, MP_STREAK_MAX_START);
    k.original = in.original;
    // Maps the base slider 0..1 onto 1..-1.
    k.base = 2.0f * (1.0f - in.base) - 1.0f;
    // Cohesion follows the sign of base, so the curving keeps its sense when streaks reverse.
    k.cohesion = -MP_Sign(k.base) * (2.0f * in.cohesion - 1.0f) * 0.02f;
    k.unrest = 0.02f * in.unrest;
    const float tr = in.tint[0], tg = in.tint[1], tb = in.tint[2];
    // The 0.001 floor keeps a black tint from dividing by zero; the tint is otherwise scaled to
    // unit length.
    const float len = std::sqrt(MP_FMax(tr * tr + tg * tg + tb * tb, 0.001f));
    k.tint[0] = tr / len;
    k.tint[1] = tg / len;
    k.tint[2] = tb / len;
}

}  // namespace

SKirlianControls MP_ReadKirlianControls(const MP_Params* params)
{
    const auto& p = params->p;
    SKirlianControls c;
    static_cast<SStreakControls&>(c) = MP_ReadStreakControls(params);
    c.original = p[3][0];
    c.base = p[4][0];
    c.cohesion = p[5][0];
    c.unrest = p[6][0];
    return c;
}

int32_t MP_calcPixelKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    SStreakJobContext& k = g_kirlian;
    k = SStreakJobContext();
    k.width = w;
    k.height = h;
    k.params = params;
    const SKirlianControls in = MP_ReadKirlianControls(params);
    SetControls(k, params, in);
    const float pf = PreviewScale(params);
    const int32_t r = MP_StreakTableRadius(params);
    const int32_t s = MP_StreakSmoothRadius(params, in.smoothing);
    // Example: light 0.5 at scale 1 gives 0.25 x 12 x 2 + 0.25 = 6.25.
    const float target = in.light * in.light * 12.0f * (pf + 1.0f) + 0.25f;
    const int32_t tasks = std::max(1, MP_GetThreadCount());
    const size_t pixels = MP_PixelCount(w, h);

    auto* reduced = static_cast<uint16_t*>(std::malloc(pixels * 6));
    if (!reduced)
        return MP_OUTOFMEMORY;
    // Streak colours and the `original` term read this reduced copy; the merge still blends over
    // the unreduced `src`.
    MP_ReduceStreakContrast(w, h, src, reduced, srcBpp, dstBpp, params);

    double t0 = MP_GetPerfCounter();
    auto* plane = static_cast<float*>(MP_GetScratchBuffer(uint64_t(pixels) * 4));
    auto* gradient = static_cast<uint16_t*>(std::malloc(pixels * 6));
    auto* glow = static_cast<int64_t*>(std::malloc(pixels * 3 * sizeof(int64_t)));
    if (!plane || !gradient || !glow) {
        std::free(gradient);
        std::free(glow);
        std::free(reduced);
        return MP_OUTOFMEMORY;
    }
    MP_PrepareGeometry(w, h, kGeometryRow, params);
    k.source = reduced;
    k.plane = plane;
    k.gradient = gradient;
    k.glow = glow;
    k.radius = r;
    MP_StreakLuminanceStep(&k, tasks);
    MP_FillStreakTables(r);
    std::printf("%8.2f ms create tables\r\n", MP_GetElapsedMs(t0));

    t0 = MP_GetPerfCounter();
    MP_StreakGradientStep(&k);
    std::printf("%8.2f ms create gradient data\r\n", MP_GetElapsedMs(t0));
    t0 = MP_GetPerfCounter();
    MP_StreakSmoothStep(&k, s);
    std::printf("%8.2f ms smooth gradient data\r\n", MP_GetElapsedMs(t0));

    // Two 16-bit components per pixel, 4 bytes each; scratch buffers are not freed here.
    auto* field = static_cast<int16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 4));
    if (!field) {
        std::free(gradient);
        std::free(glow);
        std::free(reduced);
        return MP_OUTOFMEMORY;
    }
    t0 = MP_GetPerfCounter();
    MP_FillStreakRandomField(field, w, h);
    std::printf("%8.2f ms create random vector field\r\n", MP_GetElapsedMs(t0));
    k.field = field;

    StreakStep(&k, tasks);
    // Only the streak step reads the gradient, so it is freed before the merge.
    std::free(gradient);
    k.gradient = nullptr;
    k.glowFactor = GlowFactor(k, target);

    t0 = MP_GetPerfCounter();
    k.source = src;
    k.destination = dst;
    k.third = reduced;
    const MP_BlendSetup bs = MP_GetBlendSetup(params, kLayerRow, w, h);
    // The plain merge `Rows2` is used only without geometry, with layer method 0 and full opacity.
    const bool masked = params->geometry_needed != 0 || bs.method > 0 || bs.opacity < 1.0f;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &k;
    MP_RunStreakSlices(masked ? MP_calcPixelKirlian_Rows1 : MP_calcPixelKirlian_Rows2, tfp, h,
                       tasks);
    std::printf("%8.2f ms merge\r\n", MP_GetElapsedMs(t0));
    std::free(glow);
    std::free(reduced);
    k = SStreakJobContext();
    return MP_SUCCESS;
}
