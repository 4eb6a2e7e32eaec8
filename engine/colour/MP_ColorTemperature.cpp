// Colour of the light: warming or cooling by per-channel powers
// (ColorTemperature) and the light of a time of day in fixed point
// (Daytime).
//
// ColorTemperature: row 0 "Temperatur", 1 "Maskierung" (curve), 2 layer,
// 3 geometry. Daytime: row 0 "Uhrzeit", 1 "Maskierung", 2 layer, 3 geometry.
#include "MP_ColorTemperature.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "colour/MP_ColourFrame.h"
#include "image/MP_Statistics.h"

#include <algorithm>
#include <cmath>

namespace {

// The Daytime kernel reuses ColorTemperature's curve and geometry rows, and the static_assert
// keeps the two control structs from drifting apart.
constexpr int32_t kCurveRow = SColorTemperatureControls::kCurveRow;
constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SColorTemperatureControls::kGeometryRow;
static_assert(SDaytimeControls::kCurveRow == kCurveRow &&
              SDaytimeControls::kGeometryRow == kGeometryRow);

// The slider position where all three exponents come out 1; kWarmScale is 1 - kNeutral, so m /
// kWarmScale reaches 1 at u = 1.
constexpr double kNeutralSide = 0.353851852;
constexpr float kNeutral = 0.35385185f;
constexpr float kWarmScale = 0.64614815f;

// Hourly tables of Daytime, hour 0..24.
constexpr float kDayTemperature[25] = {
    0.25f, 0.25f, 0.26f, 0.28f, 0.32f, 0.38f, 0.43f, 0.42f, 0.41f, 0.38f, 0.36f, 0.3538f, 0.3538f,
    0.36f, 0.38f, 0.41f, 0.43f, 0.45f, 0.35f, 0.31f, 0.28f, 0.26f, 0.25f, 0.25f, 0.25f};
// Both hourly tables are read at hour i and i + 1 and interpolated, so the 25th entry is needed
// for hours between 23 and 24.
constexpr float kDayLevel[25] = {0.0f,  0.08f, 0.15f, 0.3f,  0.55f, 0.7f,  0.8f,  0.86f, 0.92f,
                                 0.95f, 0.98f, 1.01f, 1.0f,  0.98f, 0.95f, 0.91f, 0.86f, 0.8f,
                                 0.7f,  0.55f, 0.3f,  0.15f, 0.08f, 0.0f,  0.0f};

// One context serves both kernels; each entry point fills its slots before running any table or
// row pass.
SColourJobContext g_job;

// Filled by TemperatureMask_Lut and by Daytime_Lut respectively, before their row passes read
// them.
float g_maskTable[MP_LUT_SIZE];     // ColorTemperature's mask curve
int32_t g_levelTable[MP_LUT_SIZE];  // Daytime's level table P

// x held to 0..4; NaN gives 0.
inline float ExponentIn(float x) { return x > 0.0f ? (x < 4.0f ? x : 4.0f) : 0.0f; }

// Passes the even entries of the curve row as the first six spline arguments and the odd entries
// as the second six.
void RowSpline(const float* r, int32_t begin, int32_t end, float* table)
{
    MP_FillSplineLut(begin, end, table, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5], r[7],
                     r[9], r[11]);
}

// ---------------------------------------------------------------------------
// ColorTemperature
// ---------------------------------------------------------------------------
struct STemperatureEffect {
    const float* mask;
    const float* red;
    const float* green;
    const float* blue;
    float lr, lg, lb;
    STemperatureEffect(const SColourJobContext&, const MP_Params& p)
        : mask(g_maskTable), red(MP_GetColourPowerTable()), green(MP_GetColourCurveTable()),
          blue(MP_GetColourBlueTable()), lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    // The mask weight w at the pixel's luminance blends each channel's table value, indexed by the
    // raw 16-bit value, with the lifted original, so w = 0 leaves the pixel unchanged.
    MP_RGB operator()(MP_RGB o, const uint16_t* v) const
    {
        const float l = lr * o.r + lg * o.g + lb * o.b;
        const float w = mask[MP_ColourMaskedIndex(l)];
        const float k = 1.0f - w;
        return {w * red[v[0]] + k * o.r, w * green[v[1]] + k * o.g, w * blue[v[2]] + k * o.b};
    }
};

// The three balanced exponents of a slider position.
void TemperatureExponents(float u, float* e)
{
    float r, g, b;
    // A NaN u fails this test, takes the warm branch and yields NaN exponents, which ExponentIn
    // turns into 0.
    if (double(u) < kNeutralSide) {
        const float m = kNeutral - u;
        r = 1.0f + 0.4f * m / kNeutral;
        g = 1.0f + 0.05f * m / kNeutral;
        b = 1.0f - 0.3f * m / kNeutral;
    } else {
        const float m = u - kNeutral;
        r = 1.0f - 0.7f * m / kWarmScale;
        g = 1.0f - 0.12f * m / kWarmScale;
        b = 1.0f + 0.6f * m / kWarmScale;
    }
    // Each exponent is shifted by half the difference of the other two offsets. At u = 0: r, g, b
    // = 1.4, 1.05, 0.7 become 1.525, 1.0, 0.525. At u = 1: 0.3, 0.88, 1.6 become 0.54, 0.83, 1.31.
    const float dr = std::fabs(1.0f - r), dg = std::fabs(1.0f - g), db = std::fabs(1.0f - b);
    e[0] = ExponentIn(r - (dg - db) * 0.5f);
    e[1] = ExponentIn(g - (dr - db) * 0.5f);
    e[2] = ExponentIn(b - (dr - dg) * 0.5f);
}

void TemperatureMask_Lut(TaskFuncParams t)
{
    // The task range is held to the table so a range past MP_LUT_SIZE writes nothing out of
    // bounds.
    RowSpline(t.params->p[kCurveRow], std::max(0, t.begin), std::min(MP_LUT_SIZE, t.end),
              g_maskTable);
}

// ---------------------------------------------------------------------------
// Daytime. Slots: f[0] level exponent g, f[1] contrast exponent q,
// f[2..4] light colour; the mask is the integer table, Q the power table.
// ---------------------------------------------------------------------------
void Daytime_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const double g = c.f[0], q = c.f[1];
    const float* r = t.params->p[kCurveRow];
    int32_t* mask = MP_GetColourIntTable();
    float* contrast = MP_GetColourPowerTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i) {
        const float x = float(i) * MP_INV65535;
        const float m = MP_cubicSpline(x, r[0], r[2], r[4], r[6], r[8], r[10], r[1], r[3], r[5],
                                       r[7], r[9], r[11], 1);
        // The mask is stored in Q15 (0..32767) after holding the spline to 0..1; the level and
        // contrast tables map x to x^g and x^q scaled back to 0..65535.
        mask[i] = int32_t((m > 0.0f ? (m < 1.0f ? m : 1.0f) : 0.0f) * 32767.0f);
        g_levelTable[i] = MP_FloatToInt(float(std::pow(double(x), g)) * 65535.0f);
        contrast[i] = float(std::pow(double(x), q)) * 65535.0f;
    }
}

struct SDaytimeWeights {
    int32_t wr, wg, wb, kr, kg, kb;
};

SDaytimeWeights DaytimeWeights(const SColourJobContext& c, const MP_Params& p)
{
    // Light colour and luminance weights in Q14 (16384 = 1.0). Each gain is the light's average
    // minus its channel plus 1: light (1.0, 0.8, 0.6) gives gains 13107, 16384, 19661, that is
    // 0.8, 1.0, 1.2.
    const int32_t r14 = int32_t(c.f[2] * 16384.0f), g14 = int32_t(c.f[3] * 16384.0f),
                  b14 = int32_t(c.f[4] * 16384.0f);
    const int32_t a14 = int32_t(((c.f[2] + c.f[3] + c.f[4]) / 3.0f) * 16384.0f);
    return {int32_t(p.lumr * 16384.0f), int32_t(p.lumg * 16384.0f), int32_t(p.lumb * 16384.0f),
            a14 - r14 + 16384,          a14 - g14 + 16384,          a14 - b14 + 16384};
}

// out of one channel: x contrast-adjusted value, m mask weight, k gain.
inline int32_t DaytimeChannel(const int32_t* level, int32_t x, int32_t m, int32_t k)
{
    // The gained value indexes the level table after clamping to 0..65535, then the mask m blends
    // level[s] with x in Q15.
    const int32_t s = std::clamp(int32_t((int64_t(k) * x) >> 14), 0, 65535);
    return int32_t((int64_t(level[s]) * m + int64_t(32767 - m) * x) >> 15);
}

template <bool Blend>
void DaytimeRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const SDaytimeWeights k = DaytimeWeights(c, *t.params);
    const int32_t* mask = MP_GetColourIntTable();
    const float* q = MP_GetColourPowerTable();
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            float g = 1.0f;
            if constexpr (Blend) {
                g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, MP_LoadRGB(s));
                    continue;
                }
            }
            // Contrast-adjusted channels from the float power table, truncated; their Q14
            // luminance is clamped to 0..65535 so it indexes the mask table.
            const int32_t xr = int32_t(q[s[0]]), xg = int32_t(q[s[1]]), xb = int32_t(q[s[2]]);
            const int32_t l = int32_t(std::clamp<int64_t>(
                (int64_t(k.wr) * xr + int64_t(k.wg) * xg + int64_t(k.wb) * xb) >> 14, 0, 65535));
            const int32_t m = mask[l];
            const int32_t o[3] = {DaytimeChannel(g_levelTable, xr, m, k.kr),
                                  DaytimeChannel(g_levelTable, xg, m, k.kg),
                                  DaytimeChannel(g_levelTable, xb, m, k.kb)};
            if constexpr (Blend) {
                const MP_RGB e = {float(o[0]) * MP_INV65535, float(o[1]) * MP_INV65535,
                                  float(o[2]) * MP_INV65535};
                MP_BlendStore(bs, MP_LoadRGB(s), e, g, d);
            } else {
                d[0] = uint16_t(o[0]);
                d[1] = uint16_t(o[1]);
                d[2] = uint16_t(o[2]);
            }
        }
    }
}

}  // namespace

// Rows1 is the blending variant and Rows2 the plain one; the entry points pass them to
// MP_ColourRunRows as plain first, blend second.
void MP_calcPixelColorTemperature_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<STemperatureEffect, true>(t);
}
void MP_calcPixelColorTemperature_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<STemperatureEffect, false>(t);
}
void MP_calcPixelDaytime_Rows1(TaskFuncParams t) { DaytimeRows<true>(t); }
void MP_calcPixelDaytime_Rows2(TaskFuncParams t) { DaytimeRows<false>(t); }

SColorTemperatureControls MP_ReadColorTemperatureControls(const MP_Params* params)
{
    return {params->p[0][0]};
}

// The hour is held to the slider's 0..24 so the hourly tables are never
// read past their ends.
SDaytimeControls MP_ReadDaytimeControls(const MP_Params* params)
{
    // The 0.9999 keeps the hour below 24 (at most 23.9976), so i + 1 stays within the 25-entry
    // tables.
    return {MP_Clamp01(params->p[0][0]) * 24.0f * 0.9999f};
}

int32_t MP_calcPixelColorTemperature(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kLayerRow, kGeometryRow}, w, h, src, dst, params);
    // When the frame start decides not to run, its result is returned as it stands and nothing is
    // written.
    if (!start.run)
        return start.result;
    float e[3];
    TemperatureExponents(MP_ReadColorTemperatureControls(params).temperature, e);
    // The exponents go into the context before the two table passes, and the mask table is built
    // before the rows read it.
    std::copy(e, e + 3, c.channelExp);
    MP_FrameRunTable(TemperatureMask_Lut, c);
    MP_FrameRunTable(MP_CalcChannelTables_Lut, c);
    MP_ColourRunRows(MP_calcPixelColorTemperature_Rows2, MP_calcPixelColorTemperature_Rows1, c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelDaytime(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kLayerRow, kGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const float hour = MP_ReadDaytimeControls(params).hour;
    // Worked example, hour 6.5: i = 6 and f = 0.5. The level is 0.83, so g = 0.585 x 1.99 + 0.005
    // = 1.169, squared to about 1.367 because it is at least 1. The temperature 0.425 gives 7587.5
    // as the argument to MP_ColorTemperatureToRGB.
    const int32_t i = MP_FloatToIntClamped(hour, 0, 23, 0);
    const float f = hour - float(i);
    const float level = (1.0f - f) * kDayLevel[i] + f * kDayLevel[i + 1];
    float g = (1.0f - 0.5f * level) * 1.99f + 0.005f;
    if (g >= 1.0f)
        g = g * g;
    const float t = (1.0f - f) * kDayTemperature[i] + f * kDayTemperature[i + 1];
    float light[3];
    MP_ColorTemperatureToRGB(t * 15500.0f + 1000.0f, &light[0], &light[1], &light[2]);
    const float a = MP_UI_GetAverageLuminance(float(w), float(h), src);
    c.f[0] = g;
    // The contrast exponent follows the source's average luminance: a = 0.5 gives 1 and a = 0.8
    // gives 1.51.
    c.f[1] = (a - 0.5f) * 1.7f + 1.0f;
    std::copy(light, light + 3, c.f + 2);
    // f[0] and f[1] must be set before Daytime_Lut reads them, and f[2..4] before the rows derive
    // their gains.
    MP_FrameRunTable(Daytime_Lut, c);
    MP_ColourRunRows(MP_calcPixelDaytime_Rows2, MP_calcPixelDaytime_Rows1, c);
    return MP_SUCCESS;
}
