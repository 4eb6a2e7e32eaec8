// Frame of the colour and tonal kernels: their job context, the work tables
// they share, the log-power and channel table workers and the final-blend
// row workers, on the engine's entry frame (MP_Frame.h) and row templates
// (MP_BlendRows.h).
//
// A per-pixel colour kernel file reads:
//
//     struct SMyEffect {                      // one per kernel
//         float k;                            // values read once per task
//         explicit SMyEffect(const SColourJobContext& c, const MP_Params& p) : k(c.f[0]) {}
//         MP_RGB operator()(MP_RGB o) const { return ...; }   // the effect of one pixel
//         // or MP_RGB operator()(MP_RGB o, const uint16_t* v) const, v the raw samples
//     };
//     void MP_calcPixelMy_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SMyEffect, true>(t); }
//     void MP_calcPixelMy_Rows2(TaskFuncParams t) { MP_ColourPixelRows<SMyEffect, false>(t); }
//
//     int32_t MP_calcPixelMy(w, h, src, dst, sbpp, dbpp, params)
//     {
//         ... read the controls ...
//         if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS) return MP_OUTOFMEMORY;
//         SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kLayerRow);
//         c.f[0] = ...;
//         MP_FrameRunTable(MP_CalcLogPowerTable_Lut, c);        // table passes
//         MP_ColourRunRows(MP_calcPixelMy_Rows2, MP_calcPixelMy_Rows1, c);
//         return MP_SUCCESS;
//     }
//
// The plain worker (Blend = false) stores the effect clamped to 0..1; the
// blending worker applies the layer method, the opacity and the geometry
// mask of the context (MP_Blend.h). Per-pixel effects read the source pixel
// before the task writes it, so source and destination may be one buffer.
#pragma once

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Core.h"
#include "MP_Frame.h"
#include "common/MP_SharedRows.h"

#include <cstdint>

#define MP_COLOUR_SLOTS 16
#define MP_COLOUR_PROGRESS_EVERY 8

// Job context of the colour kernels. The common head (width, height,
// opacity, method, params, source, destination, third = the effect image of
// the final blend) and the gamma exponent of MP_CalcPowerTable_Lut come from
// the bases; the slots hold each kernel's working values.
struct SColourJobContext : SPostJobContext {
    int32_t layerRow = -1;                     // layer row of the running kernel (-1: none)
    float f[MP_COLOUR_SLOTS] = {};             // float working values
    int32_t n[MP_COLOUR_SLOTS] = {};           // integer working values
    float logPower = 1.0f;                     // p of MP_CalcLogPowerTable_Lut
    float logScale = 1.0f;                     // s of MP_CalcLogPowerTable_Lut
    float channelExp[3] = {1.0f, 1.0f, 1.0f};  // red, green, blue of MP_CalcChannelTables_Lut
    const void* table = nullptr;               // a kernel's private table
    double posterizeStep = 0.5;                // q of MP_calcPixelPosterize_Lut
};

// ---------------------------------------------------------------------------
// Work tables of 65,536 entries, valid only while the kernel that fills them
// runs. The power table is the engine's gamma table (MP_CalcPowerTable_Lut);
// the curve table is the engine's gradation table (the spline table workers).
// ---------------------------------------------------------------------------
float* MP_GetColourPowerTable();
float* MP_GetColourCurveTable();
float* MP_GetColourBlueTable();
int32_t* MP_GetColourIntTable();

// Index of a working float into a 65,536-entry table: trunc(f x 65535)
// held to 0..65535 (NaN gives 0), so no control value reads past a table.
inline int32_t MP_ColourIndex(float f)
{
    float k = f * 65535.0f;
    k = k > 0.0f ? k : 0.0f;  // selects without branches; NaN gives 0
    k = k < 65535.0f ? k : 65535.0f;
    return int32_t(k);
}

// trunc(f x 65535) AND 65535 (the wrapping lookup of the mask curves),
// defined for every float.
inline int32_t MP_ColourMaskedIndex(float f)
{
    float k = f * 65535.0f;
    k = k > -1.0e9f ? k : -1.0e9f;  // NaN gives -1e9
    k = k < 1.0e9f ? k : 1.0e9f;
    return int32_t(k) & 0xFFFF;
}

// ---------------------------------------------------------------------------
// Table workers
// ---------------------------------------------------------------------------

// Power table entries [begin, end): s x (ln(1 + i c))^p, p and s from
// logPower and logScale.
void MP_CalcLogPowerTable_Lut(TaskFuncParams t);

// p and s of the log-power table from a curve value u in 0..1: u' = u / 4
// below 0.5; p = 10 u' (u' < 0.5) or (u' - 0.375) x 10; s = 1 / (ln 2)^p.
void MP_LogPowerFromValue(float u, float* p, float* s);

// Posterize gain table [begin, end) into the power table, for the step
// posterizeStep q of a colour job context: entry 0 = 0; with x = i / 65535
// in double, ((x - fmod(x, q)) / x) x 0.99 + 0.005.
void MP_calcPixelPosterize_Lut(TaskFuncParams t);

// Channel tables [begin, end): (i c)^e for the exponents channelExp, red
// into the power table, green into the curve table, blue into the blue table.
void MP_CalcChannelTables_Lut(TaskFuncParams t);

// ---------------------------------------------------------------------------
// Final blend: original = source, effect = third, output = destination,
// rows [begin, end); layer method and opacity of the context, geometry mask
// of the last MP_PrepareGeometry. The members differ only in the geometry
// row they name; the mask does not depend on it.
// ---------------------------------------------------------------------------
void MP_BlendLayerGeometry_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG2_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG2b_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG3_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG4_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG5_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG6_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG7_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG7b_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG8_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG8b_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG8c_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG9_Rows(TaskFuncParams t);
void MP_BlendLayerGeometryG10_Rows(TaskFuncParams t);

// ---------------------------------------------------------------------------
// Entry side
// ---------------------------------------------------------------------------

// Resets the kernel file's context and fills the head for the row passes:
// width, height, source, destination, params, the layer row and its method
// (trunc of element 0, outside 0..31 counts as 0) and opacity (element 1 x
// 0.01). Call after MP_PrepareGeometry.
SColourJobContext& MP_ColourBeginJob(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                     uint16_t* dst, MP_Params* params, int32_t layerRow);

// The entry frame's start for a colour kernel: resets the context, then
// MP_BeginFrame with the kernel's layer and geometry rows (the layer row
// kept in the context).
MP_FrameStart MP_ColourBeginFrame(SColourJobContext& c, const MP_FrameRows& rows, int32_t w,
                                  int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params);

// The frame's passes under the colour family's names.
inline bool MP_ColourBlends(const SColourJobContext& c) { return MP_FrameBlends(c); }
inline void MP_ColourRunTable(MP_TaskFunc worker, SColourJobContext& c)
{
    MP_FrameRunTable(worker, c);
}
inline void MP_ColourFinalBlend(SColourJobContext& c, int32_t progressEvery = -1)
{
    MP_FrameFinalBlend(c, progressEvery);
}

// MP_FrameRunRows with the colour kernels' progress cadence: after every
// `progressEvery`-th band (negative: none).
void MP_ColourRunRows(MP_TaskFunc plain, MP_TaskFunc blend, SColourJobContext& c,
                      int32_t progressEvery = MP_COLOUR_PROGRESS_EVERY);

// ---------------------------------------------------------------------------
// Per-pixel row template: MP_PixelRows over the colour context.
// ---------------------------------------------------------------------------
template <class Effect, bool Blend>
void MP_ColourPixelRows(TaskFuncParams t)
{
    MP_PixelRows<Effect, Blend, SColourJobContext>(t);
}
