// Frame of the colour and tonal kernels: work tables, table workers, the
// final blend and the entry-side pass helpers.
#include "colour/MP_ColourFrame.h"

#include "MP_Curves.h"
#include "MP_Runner.h"

#include <algorithm>
#include <cmath>

namespace {

// Blue-channel table of MP_CalcChannelTables_Lut. There is one for the whole process and no
// per-kernel copy, so a kernel that fills it overwrites whatever the previous kernel left there.
float g_blueTable[MP_LUT_SIZE];
// Integer work table handed out by MP_GetColourIntTable. No code in this file fills it.
int32_t g_intTable[MP_LUT_SIZE];

// Precondition: the task's context points at an SColourJobContext, as MP_ColourBeginJob and
// MP_ColourBeginFrame prepare it.
inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// The entries of a table task, held inside the table.
inline int32_t Begin(const TaskFuncParams& t) { return std::max(0, t.begin); }
// Together with Begin, holds a task's range to 0..MP_LUT_SIZE, so a task that reaches past the
// table writes nothing outside it. An empty or inverted range runs no iterations.
inline int32_t End(const TaskFuncParams& t) { return std::min(MP_LUT_SIZE, t.end); }

}  // namespace

// The power and curve tables are the engine's gamma and gradation tables. Any colour table pass
// therefore overwrites those tables for the rest of the kernel.
float* MP_GetColourPowerTable() { return MP_GetGammaTable(); }
float* MP_GetColourCurveTable() { return MP_GetGradationTable(); }
float* MP_GetColourBlueTable() { return g_blueTable; }
int32_t* MP_GetColourIntTable() { return g_intTable; }

// Entry i is s times ln(1 + i·MP_INV65535) raised to p. When s comes from MP_LogPowerFromValue it
// equals 1/(ln 2)^p, so the top entry (i = 65535, ln 2) comes out as 1. Entry 0 is ln 1 = 0 raised
// to p.
void MP_CalcLogPowerTable_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float p = c.logPower, s = c.logScale;
    float* table = MP_GetColourPowerTable();
    for (int32_t i = Begin(t); i < End(t); ++i)
        table[i] = s * std::pow(std::log(1.0f + float(i) * MP_INV65535), p);
}

// Traced: u = 0.2 gives v = 0.05 and p = 0.5. u = 0.5 stays 0.5 and gives p = (0.125)·10 = 1.25. u
// = 0.8 gives p = 4.25. Values below 0.5 always take the v·10 branch because v < 0.125, so p is
// continuous at u = 0.5. A null p or s is simply not written.
void MP_LogPowerFromValue(float u, float* p, float* s)
{
    const float v = u < 0.5f ? u * 0.25f : u;
    const float power = v >= 0.5f ? (v - 0.375f) * 10.0f : v * 10.0f;
    if (p)
        *p = power;
    if (s)
        *s = 1.0f / std::pow(std::log(2.0f), power);
}

// Entry 0 is set to 0 so the division by x never sees zero. Traced with q = 0.25 at x = 0.6: fmod
// gives 0.1, so the gain is (0.5/0.6)·0.99 + 0.005 ≈ 0.83. Multiplying a value by its entry snaps
// it down to a multiple of q. The arithmetic is done in double.
void MP_calcPixelPosterize_Lut(TaskFuncParams t)
{
    const double q = Ctx(t).posterizeStep;
    float* table = MP_GetColourPowerTable();
    for (int32_t i = Begin(t); i < End(t); ++i) {
        const double x = double(i) / 65535.0;
        table[i] = i == 0 ? 0.0f : float(((x - std::fmod(x, q)) / x) * 0.99 + 0.005);
    }
}

// All three tables are filled from the same x in a single loop. An exponent of 1 leaves that
// channel's table as the identity ramp. The red and green tables overwrite the gamma and gradation
// tables.
void MP_CalcChannelTables_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const double er = c.channelExp[0], eg = c.channelExp[1], eb = c.channelExp[2];
    float* red = MP_GetColourPowerTable();
    float* green = MP_GetColourCurveTable();
    for (int32_t i = Begin(t); i < End(t); ++i) {
        const double x = double(float(i) * MP_INV65535);
        red[i] = float(std::pow(x, er));
        green[i] = float(std::pow(x, eg));
        g_blueTable[i] = float(std::pow(x, eb));
    }
}

// Every G-suffixed variant forwards here and then to MP_FrameFinalBlend_Rows. The suffix only lets
// a kernel name its geometry row; all variants behave the same.
void MP_BlendLayerGeometry_Rows(TaskFuncParams t) { MP_FrameFinalBlend_Rows(t); }
void MP_BlendLayerGeometryG2_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG2b_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG3_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG4_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG5_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG6_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG7_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG7b_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG8_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG8b_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG8c_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG9_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG10_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }

// The reset comes first so that slots, tables and pointers set by an earlier kernel cannot leak
// into this job. The layer row is kept in the context for later passes. The same reference is
// returned so callers can chain setup.
SColourJobContext& MP_ColourBeginJob(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                     uint16_t* dst, MP_Params* params, int32_t layerRow)
{
    c = SColourJobContext{};
    c.layerRow = layerRow;
    MP_FrameFill(c, w, h, src, dst, params, layerRow);
    return c;
}

MP_FrameStart MP_ColourBeginFrame(SColourJobContext& c, const MP_FrameRows& rows, int32_t w,
                                  int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params)
{
    c = SColourJobContext{};
    c.layerRow = rows.layer;
    return MP_BeginFrame(c, rows, w, h, src, dst, params);
}

void MP_ColourRunRows(MP_TaskFunc plain, MP_TaskFunc blend, SColourJobContext& c,
                      int32_t progressEvery)
{
    MP_FrameRunRows(plain, blend, c, progressEvery);
}
