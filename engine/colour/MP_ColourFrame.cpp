// Frame of the colour and tonal kernels: work tables, table workers, the
// final blend and the entry-side pass helpers.
#include "colour/MP_ColourFrame.h"

#include "MP_Curves.h"
#include "MP_Runner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

float g_blueTable[MP_LUT_SIZE];
int32_t g_intTable[MP_LUT_SIZE];

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// The entries of a table task, held inside the table.
inline int32_t Begin(const TaskFuncParams& t) { return std::max(0, t.begin); }
inline int32_t End(const TaskFuncParams& t) { return std::min(MP_LUT_SIZE, t.end); }

TaskFuncParams Record(SColourJobContext& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

}  // namespace

float* MP_GetColourPowerTable() { return MP_GetGammaTable(); }
float* MP_GetColourCurveTable() { return MP_GetGradationTable(); }
float* MP_GetColourBlueTable() { return g_blueTable; }
int32_t* MP_GetColourIntTable() { return g_intTable; }

void MP_CalcLogPowerTable_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float p = c.logPower, s = c.logScale;
    float* table = MP_GetColourPowerTable();
    for (int32_t i = Begin(t); i < End(t); ++i)
        table[i] = s * std::pow(std::log(1.0f + float(i) * MP_INV65535), p);
}

void MP_LogPowerFromValue(float u, float* p, float* s)
{
    const float v = u < 0.5f ? u * 0.25f : u;
    const float power = v >= 0.5f ? (v - 0.375f) * 10.0f : v * 10.0f;
    if (p)
        *p = power;
    if (s)
        *s = 1.0f / std::pow(std::log(2.0f), power);
}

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

void MP_BlendLayerGeometry_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const MP_BlendSetup bs = MP_ColourBlendSetup(c, t.params);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * stride;
        const uint16_t* o16 = c.source + row;
        const uint16_t* e16 = c.third + row;
        uint16_t* d = c.destination + row;
        for (int32_t x = 0; x < c.width; ++x, o16 += 3, e16 += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(o16);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f)
                MP_StoreRGB(d, o);
            else
                MP_BlendStore(bs, o, MP_LoadRGB(e16), g, d);
        }
    }
}

void MP_BlendLayerGeometryG2_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG2b_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG4_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG5_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG8_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG9_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }
void MP_BlendLayerGeometryG10_Rows(TaskFuncParams t) { MP_BlendLayerGeometry_Rows(t); }

SColourJobContext& MP_ColourBeginJob(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                     uint16_t* dst, MP_Params* params, int32_t layerRow)
{
    c = SColourJobContext{};
    c.width = w;
    c.height = h;
    c.source = src;
    c.destination = dst;
    c.params = params;
    c.layerRow = layerRow;
    const MP_BlendSetup bs = MP_GetBlendSetup(params, layerRow, w, h);
    c.method = bs.method;
    c.opacity = bs.opacity;
    return c;
}

bool MP_ColourBlends(const SColourJobContext& c)
{
    return MP_ColourBlendSetup(c, c.params).blends;
}

void MP_ColourRunTable(MP_TaskFunc worker, SColourJobContext& c)
{
    MP_RunTablePass(worker, Record(c));
}

void MP_ColourRunRows(MP_TaskFunc plain, MP_TaskFunc blend, SColourJobContext& c,
                      int32_t progressEvery)
{
    MP_RunRowBands(MP_ColourBlends(c) ? blend : plain, Record(c), c.width, c.height,
                   progressEvery);
}

void MP_ColourFinalBlend(SColourJobContext& c, int32_t progressEvery)
{
    if (MP_ColourBlends(c)) {
        MP_RunRowBands(MP_BlendLayerGeometry_Rows, Record(c), c.width, c.height, progressEvery);
        return;
    }
    if (c.third != c.destination)
        std::memmove(c.destination, c.third, MP_PixelCount(c.width, c.height) * 3 * sizeof(uint16_t));
}
