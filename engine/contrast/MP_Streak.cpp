/*
 * Builds the shared front end of the streak kernels: a contrast-reduced copy of the source, a
 * float luminance plane, two offset-weight tables and a three-channel gradient image. Callers run
 * MP_StreakEntryStart, then MP_StreakBegin for the buffers, then MP_StreakFrontStart, which sets
 * ctx->source and ctx->radius, fills the luminance plane and the tables, and then runs the
 * gradient worker. The two file-level tables are the only shared state. The gradient worker reads
 * them through pointers centred at index MP_STREAK_TABLE_HALF, so they must be filled before the
 * gradient step.
 */
#include "MP_Streak.h"

#include "contrast/MP_LocalContrast.h"

#include "MP_Blend.h"
#include "MP_Geometry.h"
#include "MP_Maths.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Timer.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

float g_signedTable[2 * MP_STREAK_TABLE_HALF + 1];
float g_absoluteTable[2 * MP_STREAK_TABLE_HALF + 1];

const SStreakJobContext& Streak(const TaskFuncParams& t)
{
    return *static_cast<const SStreakJobContext*>(t.context);
}

inline uint16_t StoreGradient(float v)
{
    v = v + 0.5f;
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return uint16_t(int32_t(65535.0f * v));
}

}  // namespace

// For example, a multiplier of 2 with a preview scale of 0.5 gives 25, so r = 25. Values beyond
// 500 hold at 500 because the tables have no room past it.
int32_t MP_StreakTableRadius(const MP_Params* params)
{
    const float pf = params->previewscalingfactor;
    const int32_t r = MP_FloatToInt(params->unit_kernel_multiplier * (pf * 25.0f));
    return std::clamp(r, 1, MP_STREAK_TABLE_HALF);
}

int32_t MP_StreakSmoothRadius(const MP_Params* params, float smoothing)
{
    // A negative preview scale is raised to 0 so that sqrt cannot give NaN. For example, a preview
    // scale of 4 with smoothing 0.2 gives 2 × 0.2 × 25 = 10.
    const float root = std::sqrt(std::max(params->previewscalingfactor, 0.0f));
    // Held so that the blur's five-fold radius stays an int32.
    return MP_FloatToIntClamped(root * smoothing * 25.0f, 0, 1 << 24, 0);
}

SStreakControls MP_ReadStreakControls(const MP_Params* params)
{
    const auto& p = params->p;
    SStreakControls c;
    c.smoothing = p[0][0];
    c.decay = MP_Clamp01(p[1][0]);
    c.lightStart = MP_Clamp01(p[2][0]);
    c.light = p[2][0];
    for (int32_t ch = 0; ch < 3; ++ch)
        c.tint[ch] = MP_Clamp01(p[7][2 + ch]);
    return c;
}

// Fills the weights r / (|j| + 1), carrying the sign of j. For r = 3, j = 1 gives 1.5 and j = -3
// gives -0.75, so nearer offsets weigh more and the two sides get opposite signs.
void MP_FillStreakTables(int32_t r)
{
    r = std::clamp(r, 1, MP_STREAK_TABLE_HALF);
    for (int32_t j = -r; j <= r; ++j) {
        const float v = MP_Sign(float(j)) * float(r) / float(std::abs(j) + 1);
        g_signedTable[j + MP_STREAK_TABLE_HALF] = v;
        g_absoluteTable[j + MP_STREAK_TABLE_HALF] = MP_Fabs(v);
    }
}

const float* MP_GetStreakTableSigned() { return g_signedTable; }
const float* MP_GetStreakTableAbsolute() { return g_absoluteTable; }

void MP_CalcStreakGradient_Rows(TaskFuncParams t)
{
    const SStreakJobContext& c = Streak(t);
    const MP_Params* p = t.params;
    const int32_t w = c.width, h = c.height;
    const int32_t r = std::clamp(c.radius, 1, MP_STREAK_TABLE_HALF);
    const float* t1 = g_signedTable + MP_STREAK_TABLE_HALF;
    const float* t2 = g_absoluteTable + MP_STREAK_TABLE_HALF;
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Clips the window rows so that y + jy stays inside 0..h-1. For example, y = 2 with r = 5
        // starts the window at jy = -2.
        const int32_t y0 = std::max(-r, -y), y1 = std::min(r, h - 1 - y);
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
            const float Y0 = p->lumr * MP_SampleToFloat(c.source[i]) +
                             p->lumg * MP_SampleToFloat(c.source[i + 1]) +
                             p->lumb * MP_SampleToFloat(c.source[i + 2]);
            float sx = 0, nx = 0, sy = 0, ny = 0, total = 0, cnt = 0;
            for (int32_t jy = y0; jy <= y1; ++jy) {
                // Each window row takes its own half-width from lx, indexed by the row offset, so
                // the window shape follows the parameters rather than being a square.
                const int32_t q =
                    std::clamp<int32_t>(p->lx[MP_STREAK_TABLE_HALF + jy], 0, MP_STREAK_TABLE_HALF);
                const int32_t x0 = std::max(-q, -x), x1 = std::min(q, w - 1 - x);
                const float* row = c.plane + size_t(y + jy) * size_t(w) + size_t(x);
                float g = 0;
                for (int32_t jx = x0; jx <= x1; ++jx) {
                    const float d = Y0 - row[jx];
                    sx = sx + t1[jx] * d;
                    nx = nx + t2[jx];
                    g = g + d;
                }
                // A row clipped to nothing adds 0 samples, which keeps cnt a true count for the
                // mean.
                const int32_t n = x1 >= x0 ? x1 - x0 + 1 : 0;
                total = total + g;
                cnt = cnt + float(n);
                sy = sy + g * t1[jy];
                ny = ny + float(n) * t2[jy];
            }
            // The slopes are normalised by the summed absolute weights and scaled by 10. With no
            // weight the raw sum, which is then 0, is kept.
            const float ax = nx > 0 ? sx * 10.0f / nx : sx;
            const float ay = ny > 0 ? sy * 10.0f / ny : sy;
            const float m = cnt > 0 ? total / cnt : 0.0f;
            c.gradient[i] = StoreGradient(ax);
            // The mean difference is taken relative to the centre's luminance. The 0.001 keeps a
            // black pixel from dividing by zero.
            c.gradient[i + 1] = StoreGradient(m / (Y0 + 0.001f) * 0.5f);
            c.gradient[i + 2] = StoreGradient(ay);
        }
    }
}

void MP_RunStreakSlices(MP_TaskFunc worker, TaskFuncParams tfp, int32_t h, int32_t tasks)
{
    // begin advances only when a slice is queued, so a skipped empty slice leaves no gap. Each
    // task keeps index k even when an earlier slice was skipped.
    int32_t begin = 0;
    for (int32_t k = 0; k < tasks; ++k) {
        const int32_t end = MP_SliceEnd(k + 1, tasks, h);
        if (end > begin) {
            tfp.begin = begin;
            tfp.end = end;
            tfp.index = k;
            MP_RunTask(worker, tfp);
            begin = end;
        }
    }
    // The single wait makes all slices finish before the caller reads the plane.
    MP_WaitForTasks();
}

void MP_StreakLuminanceStep(SStreakJobContext* ctx, int32_t tasks)
{
    TaskFuncParams tfp;
    tfp.x1 = ctx->width;
    tfp.params = ctx->params;
    tfp.context = ctx;
    MP_RunStreakSlices(MP_CalcLuminancePlaneFloat_Rows, tfp, ctx->height, tasks);
}

void MP_StreakGradientStep(SStreakJobContext* ctx)
{
    TaskFuncParams tfp;
    tfp.params = ctx->params;
    tfp.context = ctx;
    MP_RunRowBands(MP_CalcStreakGradient_Rows, tfp, ctx->width, ctx->height, -1);
}

void MP_StreakSmoothStep(SStreakJobContext* ctx, int32_t s)
{
    // s <= 0 leaves the raw gradient untouched.
    if (s > 0)
        MP_BoxBlurChannels02(5 * s, 5, ctx->width, ctx->height, ctx->gradient, ctx->gradient, 6, 6);
}

void MP_FillStreakRandomField(int16_t* field, int32_t w, int32_t h)
{
    // The fixed seed makes the field the same on every call for the same size. Each value is even
    // draw × 2 - 32767, an odd number in -32767..32767.
    MP_SetRandomSeed(0x12345678);
    const size_t n = MP_PixelCount(w, h) * 2;
    for (size_t i = 0; i < n; ++i)
        field[i] = int16_t((MP_Random() & 0x7fff) * 2 - 32767);
}

int32_t MP_StreakStepLimit(float start, float decay)
{
    // The negated test also returns 0 for a NaN start.
    if (!(start >= 0.0001f))
        return 0;
    int32_t n = 0;
    float weight = start;
    // For example, start 1 with decay 0.5 falls to about 0.000122 after 13 steps and below 0.0001
    // at step 14, so the result is 14. A decay of 1 runs to the 5000 cap.
    while (weight >= 0.0001f && n < MP_STREAK_MAX_STEPS) {
        weight = weight * decay;
        ++n;
    }
    return n;
}

float MP_StreakGlowMaximum(const int64_t* glow, int32_t w, int32_t h)
{
    const size_t n = MP_PixelCount(w, h) * 3;
    // Starting at 0 means an all-negative or empty accumulator reports 0.
    int64_t m = 0;
    for (size_t i = 0; i < n; ++i)
        m = std::max(m, glow[i]);
    return MP_StreakGlowValue(m);
}

void MP_ReduceStreakContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                             int32_t dstBpp, const MP_Params* params)
{
    const double t0 = MP_GetPerfCounter();
    auto* copy = static_cast<MP_Params*>(std::malloc(sizeof(MP_Params)));
    // If the copy cannot be allocated, dst is not written, but the time is still printed.
    if (copy) {
        std::memcpy(copy, params, sizeof(MP_Params));
        copy->p[0][0] = 0.2f;
        copy->p[1][0] = 0.0f;
        // Row 2 becomes six points at 0, 0.2, …, 1.0, each with value 1.
        for (int32_t i = 0; i < 6; ++i) {
            copy->p[2][2 * i] = 0.2f * float(i);
            copy->p[2][2 * i + 1] = 1.0f;
        }
        copy->p[3][0] = 0.0f;
        copy->p[3][1] = 100.0f;
        // Row 4 is cleared in every parameter set, not only the first.
        for (int32_t i = 0; i < MP_MAX_PARAMETERSETS; ++i)
            copy->p[4][i] = 0.0f;
        MP_calcPixelLocalContrast(w, h, src, dst, srcBpp, dstBpp, copy);
        std::free(copy);
    }
    std::printf("%8.2f ms reduce LocalContrast\r\n", MP_GetElapsedMs(t0));
}

uint16_t* MP_StreakBegin(SStreakJobContext* ctx, int32_t w, int32_t h, uint16_t* src,
                         int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    const size_t pixels = MP_PixelCount(w, h);
    // The reduced copy has three 16-bit channels, 6 bytes per pixel. MP_StreakEntryStart has
    // already checked that this size is addressable.
    auto* reduced = static_cast<uint16_t*>(std::malloc(pixels * 6));
    if (!reduced)
        return nullptr;
    MP_ReduceStreakContrast(w, h, src, reduced, srcBpp, dstBpp, params);
    // The plane comes from the scratch buffer, 4 bytes per float pixel, while the gradient is
    // malloc'd. The caller must check both for null and owns reduced and gradient.
    ctx->plane = static_cast<float*>(MP_GetScratchBuffer(uint64_t(pixels) * 4));
    ctx->gradient = static_cast<uint16_t*>(std::malloc(pixels * 6));
    return reduced;
}

void MP_StreakPrintStep(const char* format, double t0) { std::printf(format, MP_GetElapsedMs(t0)); }

bool MP_StreakFrontStart(SStreakJobContext* ctx, uint16_t* reduced, MP_Params* params,
                         int32_t geometryRow)
{
    double t0 = MP_GetPerfCounter();
    if (MP_PrepareGeometry(ctx->width, ctx->height, geometryRow, params) != MP_SUCCESS)
        return false;
    ctx->source = reduced;
    // radius must be set before the tables are filled, and the tables must be filled before
    // MP_StreakGradientStep reads them.
    ctx->radius = MP_StreakTableRadius(params);
    MP_StreakLuminanceStep(ctx, std::max(1, MP_GetThreadCount()));
    MP_FillStreakTables(ctx->radius);
    MP_StreakPrintStep("%8.2f ms create tables\r\n", t0);
    t0 = MP_GetPerfCounter();
    MP_StreakGradientStep(ctx);
    MP_StreakPrintStep("%8.2f ms create gradient data\r\n", t0);
    return true;
}

MP_FrameStart MP_StreakEntryStart(int32_t w, int32_t h, const uint16_t* src, const uint16_t* dst,
                                  const MP_Params* params, size_t bytesPerPixel)
{
    if (!src || !dst || !params)
        return {false, MP_ZEROPOINTER};
    // An empty image reports success but no run, so the caller returns without work.
    if (w < 1 || h < 1)
        return {false, MP_SUCCESS};
    // Compares against SIZE_MAX / bytesPerPixel so that the check itself cannot overflow.
    if (MP_PixelCount(w, h) > SIZE_MAX / bytesPerPixel)
        return {false, MP_OUTOFMEMORY};
    return {true, MP_SUCCESS};
}
