// Streak pipeline: the front end shared by the kernels that paint streaks
// along the luminance slopes (Kirlian glow, fire, smoke, soft Kirlian,
// liquify). A kernel entry fills an SStreakJobContext, runs the steps below
// in order (luminance, tables, gradient, smoothing), then its own streak
// worker and merge.
//
// Glow light is accumulated in 64-bit fixed point with atomic additions
// (MP_StreakAddGlow): integer sums do not depend on the order of the
// deposits, so the result is the same for every thread count and no
// deposit is lost when tasks hit the same value at once.
#pragma once

#include "MP_Core.h"
#include "MP_Frame.h"
#include "effects/MP_Relief.h"

#include <atomic>
#include <cstdint>

#define MP_STREAK_TABLE_HALF 500  // offset weight tables hold j = -500..500
#define MP_STREAK_MAX_STEPS 5000  // a streak never takes more steps

// Job context of the streak kernels. Common head fields used: width,
// height, radius (table radius r), params, source (three 16-bit channels).
struct SStreakJobContext : SFloatPlaneJobContext {  // plane: float luminance, w x h, 0..1
    uint16_t* gradient = nullptr;  // w x h x 3: [0] x slope, [1] contrast, [2] y slope
    int16_t* field = nullptr;      // random vector field, w x h x 2
    int64_t* glow = nullptr;       // accumulated streak light, w x h x 3 fixed point
    float glowFactor = 0.0f;       // normalisation factor of the merge
    // Streak controls (meaning per kernel).
    float start = 0.0f;  // start weight G0
    float decay = 1.0f;  // weight factor L of one step
    float cohesion = 0.0f;
    float base = 0.0f;
    float unrest = 0.0f;
    float tint[3] = {1.0f, 1.0f, 1.0f};
    float original = 1.0f;
};

// Fixed-point scale of the glow accumulator (2^32 per unit of light).
constexpr double MP_STREAK_GLOW_SCALE = 4294967296.0;
constexpr double MP_STREAK_GLOW_INV_SCALE = 1.0 / 4294967296.0;

// Largest start weight of a streak or flame path (a preview scale of about
// 1e-12); with a decay of at most 1 the glow sums stay far inside 64 bits.
constexpr float MP_STREAK_MAX_START = 10000.0f;

// One deposit in accumulator units. Workers may sum the units of several
// deposits into one value first (integer sums are exact) and add them once.
inline int64_t MP_StreakGlowUnits(float v) { return int64_t(double(v) * MP_STREAK_GLOW_SCALE); }

inline void MP_StreakAddGlowUnits(int64_t* acc, int64_t units)
{
    std::atomic_ref<int64_t>(*acc).fetch_add(units, std::memory_order_relaxed);
}

inline void MP_StreakAddGlow(int64_t* acc, float v)
{
    MP_StreakAddGlowUnits(acc, MP_StreakGlowUnits(v));
}

inline float MP_StreakGlowValue(int64_t acc)
{
    return float(double(acc) * MP_STREAK_GLOW_INV_SCALE);
}

// Table radius r = trunc(u x pf x 25), at least 1, at most 500.
int32_t MP_StreakTableRadius(const MP_Params* params);
// Smoothing radius s = trunc(sqrt(pf) x smoothing x 25), at least 0.
int32_t MP_StreakSmoothRadius(const MP_Params* params, float smoothing);

// The controls Fire and Kirlian share: rows 0 to 2 and the tint of row 7.
// Decay, light and tint beyond 0..1 would let the light outgrow the glow
// accumulators.
struct SStreakControls {
    float smoothing;   // p[0][0], as given (MP_StreakSmoothRadius holds the radius)
    float decay;       // p[1][0], held to 0..1 (NaN: 0)
    float lightStart;  // p[2][0], held to 0..1 (NaN: 0), for the start weight
    float light;       // p[2][0], as given, for the glow's target
    float tint[3];     // p[7][2], p[7][3], p[7][4], each held to 0..1 (NaN: 0): a colour
};
SStreakControls MP_ReadStreakControls(const MP_Params* params);

// Offset weight tables t1 (signed, r / (|j| + 1)) and t2 (absolute), index
// j + 500. MP_FillStreakTables fills j = -r..r (r clamped to 1..500).
void MP_FillStreakTables(int32_t r);
const float* MP_GetStreakTableSigned();
const float* MP_GetStreakTableAbsolute();

// The float luminance plane comes from MP_CalcLuminancePlaneFloat_Rows of
// the relief family.
// Rows [begin, end) of the gradient data (ctx->gradient) from ctx->source,
// ctx->plane, the window half-widths lx of t.params and the tables.
void MP_CalcStreakGradient_Rows(TaskFuncParams t);

// One band of `tasks` row slices of worker over rows 0..h-1 (slice k ends at
// min(h, trunc((k + 1) h / tasks))); empty slices are not queued; one wait.
void MP_RunStreakSlices(MP_TaskFunc worker, TaskFuncParams tfp, int32_t h, int32_t tasks);

// Front-end steps. The context needs width, height, params, source, plane
// (luminance step) and radius, gradient (gradient step).
void MP_StreakLuminanceStep(SStreakJobContext* ctx, int32_t tasks);
void MP_StreakGradientStep(SStreakJobContext* ctx);
// Five box-blur passes of radius s over the two slope channels, in place.
void MP_StreakSmoothStep(SStreakJobContext* ctx, int32_t s);

// The random vector field: seed 0x12345678, per pixel x then y component
// (draw & 0x7fff) x 2 - 32767, rows top to bottom.
void MP_FillStreakRandomField(int16_t* field, int32_t w, int32_t h);

// Number of steps until weight x L (from G0) falls below 0.0001, at most
// 5000; 0 when G0 < 0.0001.
int32_t MP_StreakStepLimit(float start, float decay);

// Largest accumulated glow value (0 when none is positive) as light.
float MP_StreakGlowMaximum(const int64_t* glow, int32_t w, int32_t h);

// The checks the Fire and Smoke entries make first: MP_ZEROPOINTER for a
// missing image or block, MP_SUCCESS (nothing to do) for an image without
// pixels, MP_OUTOFMEMORY when its work buffers of bytesPerPixel bytes a
// pixel cannot be addressed; run otherwise.
MP_FrameStart MP_StreakEntryStart(int32_t w, int32_t h, const uint16_t* src, const uint16_t* dst,
                                  const MP_Params* params, size_t bytesPerPixel);

// The start of the Fire and Smoke entries: the contrast-reduced copy of the
// source (malloc'd, returned; null when memory fails, nothing else taken),
// then the context's luminance plane (scratch) and gradient image
// (malloc'd), either null when memory fails.
uint16_t* MP_StreakBegin(SStreakJobContext* ctx, int32_t w, int32_t h, uint16_t* src,
                         int32_t srcBpp, int32_t dstBpp, MP_Params* params);

// The common front of the Fire and Smoke front ends on the reduced image:
// geometry of geometryRow prepared, then the luminance plane, the tables and
// the gradient, each step's time printed. False when the geometry tables
// cannot be had. The context needs width, height, params, plane and
// gradient.
bool MP_StreakFrontStart(SStreakJobContext* ctx, uint16_t* reduced, MP_Params* params,
                         int32_t geometryRow);

// Prints one timing line: format with the milliseconds since t0.
void MP_StreakPrintStep(const char* format, double t0);

// The contrast-reduced image of the streak kernels: the local contrast kernel at
// its lowest strength with a flat mask, plain blend and no geometry, run on
// a copy of the block.
void MP_ReduceStreakContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                             int32_t dstBpp, const MP_Params* params);
