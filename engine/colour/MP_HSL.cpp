// Hue, saturation and value kernels: a global shift under a tone mask (HSL)
// and a shift limited to colours near a picked colour (AdjustHSL).
//
// HSL: row 0 "Farbton", 1 "Sättigung", 2 "Belichtung", 3 "Maskierung"
// (curve), 4 layer, 5 geometry.
// AdjustHSL: row 0 "Farbton", 1 "Sättigung", 2 "Belichtung", 3 "Toleranz",
// 4 picked colour (elements 2..4), 5 layer, 6 geometry.
#include "MP_HSL.h"

#include "MP_Kernels.h"

#include "MP_Geometry.h"
#include "colour/MP_ColourFrame.h"
#include "colour/MP_HSV.h"
#include "denoise/MP_DeNoiseGapfill.h"

#include <algorithm>
#include <cmath>

namespace {

// Layer rows are local here, while geometry rows come from the control structs. Each pair goes to
// MP_ColourBeginFrame. Row 4 is the layer of HSL but the picked colour of AdjustHSL, whose layer
// is row 5.
constexpr int32_t kHslLayerRow = 4;
constexpr int32_t kHslGeometryRow = SHSLControls::kGeometryRow;
constexpr int32_t kAdjustLayerRow = 5;
constexpr int32_t kAdjustGeometryRow = SAdjustHSLControls::kGeometryRow;
constexpr int32_t kPickedRow = 4;

// Both kernels share this context. Each entry writes its f slots after MP_ColourBeginFrame and
// before MP_ColourRunRows, and the effect constructors read the slots from it.
SColourJobContext g_job;

// NaN fails x > lo and gives lo, so Clamp(NaN, 0, 1) is 0.
inline float Clamp(float x, float lo, float hi) { return x > lo ? (x < hi ? x : hi) : lo; }

// Slots: f[0] s0 - 0.5, f[1] saturation shift, f[2] value shift.
struct SHslEffect {
    const float* curve;
    float dh, ds, dv, lr, lg, lb;
    // dh turns the centred hue slot into degrees: a hue slider of 0.75 gives f[0] = 0.25 and dh =
    // 90.
    SHslEffect(const SColourJobContext& c, const MP_Params& p)
        : curve(MP_GetColourCurveTable()), dh(c.f[0] * 360.0f), ds(c.f[1]), dv(c.f[2]), lr(p.lumr),
          lg(p.lumg), lb(p.lumb)
    {
    }
    // Shifts the pixel in HSV, then hands the original, the shifted colour and the mask curve's
    // entry at the pixel's luminance to MP_ApplyCurve; the second argument is not read.
    MP_RGB operator()(MP_RGB o, const uint16_t*) const
    {
        const float l = o.g * lg + o.r * lr + o.b * lb;
        const MP_HSV c = MP_RGBToHSV(o);
        // Saturation keeps at least 0.001 and value stays in 0..1. Sliders within 0..1 keep dh
        // within ±180, so one wrap brings every hue into 0..360; only a shift of 360 degrees or
        // more can stay outside, and MP_HSVToRGB then returns o.
        const MP_HSV n = {MP_WrapHue(c.h + dh), Clamp(c.s + ds, 0.001f, 1.0f),
                          Clamp(c.v + dv, 0.0f, 1.0f)};
        const MP_RGB e = MP_HSVToRGB(n, o);
        return MP_ApplyCurve(o, e, curve[MP_ColourMaskedIndex(l)]);
    }
};

// Slots: f[0] s0 - 0.5, f[1] saturation factor D, f[2] value shift E,
// f[3] tolerance A, f[4..6] picked colour.
struct SAdjustHslEffect {
    MP_HSV picked;
    float dh, sat, val, tol;
    SAdjustHslEffect(const SColourJobContext& c, const MP_Params&)
        : picked(MP_RGBToHSV({c.f[4], c.f[5], c.f[6]})), dh(c.f[0] * 360.0f), sat(c.f[1]),
          val(c.f[2]), tol(c.f[3])
    {
    }
    MP_RGB operator()(MP_RGB o, const uint16_t*) const
    {
        const MP_HSV c = MP_RGBToHSV(o);
        float delta = std::fabs(picked.h - c.h);
        delta = std::min(delta, 360.0f - delta);
        // The hue distance is circular, at most 180. With tolerance 0, tol is 0.55, so a hue 36
        // degrees away weighs (0.9 - 0.55) / 0.45 = 0.78 and one 162 or more degrees away weighs
        // 0; at tol 0.95 the reach ends at 18 degrees.
        float w = std::max(0.0f, (1.0f - delta / 360.0f) - tol) / (1.0f - tol);
        // Gaps in saturation and value scale the weight down linearly: a saturation gap of 0.5
        // halves it.
        w = w * (1.0f - std::fabs(picked.s - c.s)) * (1.0f - std::fabs(picked.v - c.v));
        // Saturation moves in proportion to its own value, so sat = -1 at full weight drives any
        // saturation to the 0.001 floor; value moves by at most a quarter.
        const MP_HSV n = {MP_WrapHue(c.h + w * dh), Clamp(c.s + 2.0f * w * sat * c.s, 0.001f, 1.0f),
                          Clamp(c.v + w * val * 0.25f, 0.0f, 1.0f)};
        return MP_HSVToRGB(n, o);
    }
};

}  // namespace

void MP_calcPixelHSL_Rows1(TaskFuncParams t) { MP_ColourPixelRows<SHslEffect, true>(t); }
void MP_calcPixelHSL_Rows2(TaskFuncParams t) { MP_ColourPixelRows<SHslEffect, false>(t); }
void MP_calcPixelAdjustHSL_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SAdjustHslEffect, true>(t);
}
void MP_calcPixelAdjustHSL_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<SAdjustHslEffect, false>(t);
}

SHSLControls MP_ReadHSLControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

SAdjustHSLControls MP_ReadAdjustHSLControls(const MP_Params* params)
{
    SAdjustHSLControls c;
    c.shift = MP_ReadHSLControls(params);
    // A NaN tolerance becomes 0, which gives the widest reach.
    c.tolerance = Clamp(params->p[3][0], 0.0f, 1.0f);
    for (int32_t ch = 0; ch < 3; ++ch)
        c.picked[ch] = params->p[kPickedRow][2 + ch];
    return c;
}

int32_t MP_calcPixelHSL(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                        int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kHslLayerRow, kHslGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    // sbpp and dbpp are not read. The slots are written only once the frame runs, and
    // MP_calcPixelDeNoiseGapfill_Lut runs over the context before the row tasks, a step AdjustHSL
    // leaves out.
    const SHSLControls k = MP_ReadHSLControls(params);
    c.f[0] = k.hue - 0.5f;
    // Saturation and exposure sliders map 0..1 to -1..1: 0.5 is no change, and 0.75 gives a shift
    // of +0.5.
    c.f[1] = k.saturation * 2.0f - 1.0f;
    c.f[2] = k.exposure * 2.0f - 1.0f;
    MP_FrameRunTable(MP_calcPixelDeNoiseGapfill_Lut, c);
    MP_ColourRunRows(MP_calcPixelHSL_Rows2, MP_calcPixelHSL_Rows1, c);
    return MP_SUCCESS;
}

int32_t MP_calcPixelAdjustHSL(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kAdjustLayerRow, kAdjustGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const SAdjustHSLControls k = MP_ReadAdjustHSLControls(params);
    c.f[0] = k.shift.hue - 0.5f;
    c.f[1] = k.shift.saturation * 2.0f - 1.0f;
    c.f[2] = k.shift.exposure * 2.0f - 1.0f;
    // Tolerance 0..1 maps to tol 0.55..0.95, steeply near 0: tolerance 0.5 gives 0.5^0.1 = 0.933
    // and tol 0.923. Since tol stays below 1, the effect's division by 1 - tol stays finite.
    c.f[3] = std::pow(k.tolerance, 0.1f) * 0.4f + 0.55f;
    c.f[4] = k.picked[0];
    c.f[5] = k.picked[1];
    c.f[6] = k.picked[2];
    MP_ColourRunRows(MP_calcPixelAdjustHSL_Rows2, MP_calcPixelAdjustHSL_Rows1, c);
    return MP_SUCCESS;
}
