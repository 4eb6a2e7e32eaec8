// Sin City kernels: a black-and-white picture shaped by a gradation curve in
// which one picked hue keeps its colour, or, inverted, turns grey alone.
#include "textures/MP_SinCity.h"

#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "colour/MP_ColourFrame.h"

#include <cmath>

namespace {

// Row indices of the controls under short names.
constexpr int32_t kCurveRow = SSinCityControls::kToneCurveRow;
constexpr int32_t kLayerRow = SSinCityControls::kLayerRow;
constexpr int32_t kGeometryRow = SSinCityControls::kGeometryRow;

// The context shared by the table and row tasks of one run.
SColourJobContext g_job;

}  // namespace

// Curve table C (the gradation curve of row 0) and power table
// P[i] = (ln(i / 65535 + 1))^3 / (ln 2)^3, for entries [begin, end).
void MP_calcPixelSinCity_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const float* p = t.params->p[kCurveRow];
    // The even entries of row 0 are passed first, then the odd ones.
    MP_FillSplineLut(t.begin, t.end, MP_GetColourCurveTable(), p[0], p[2], p[4], p[6], p[8], p[10],
                     p[1], p[3], p[5], p[7], p[9], p[11]);
    float* power = MP_GetColourPowerTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        power[i] = float(std::pow(std::log(float(i) / 65535.0f + 1.0f), 3.0)) * c.logScale;
}

namespace {

// The grey of the curve and the deepened colour of a pixel, and the hue
// distance d between the pixel and the picked hue.
template <bool Inverse>
struct SSinCityEffect {
    const float* curve;
    const float* power;
    float lr, lg, lb;
    MP_Float3 hue;
    // Adding 0.001 keeps a black pick from being a zero vector.
    SSinCityEffect(const SColourJobContext& c, const MP_Params& p)
        : curve(MP_GetColourCurveTable()), power(MP_GetColourPowerTable()), lr(p.lumr), lg(p.lumg),
          lb(p.lumb), hue(MP_Normalize3(c.f[0] + 0.001f, c.f[1] + 0.001f, c.f[2] + 0.001f))
    {
    }
    MP_RGB operator()(MP_RGB o) const
    {
        // The grey is the curve applied to the pixel's luminance.
        const float grey = curve[MP_ColourMaskedIndex(lr * o.r + lg * o.g + lb * o.b)];
        const float nr = o.r + 0.001f, ng = o.g + 0.001f, nb = o.b + 0.001f;
        const float inv = 1.0f / std::sqrt(nr * nr + ng * ng + nb * nb);
        // Mean gap of the unit colour vectors: 0 for the same hue, (1 + 1 + 0)/3 = 0.67 for pure
        // red against pure green.
        const float d = (std::fabs(hue.x - nr * inv) + std::fabs(hue.y - ng * inv) +
                         std::fabs(hue.z - nb * inv)) *
                        0.333333f;
        const float tr = power[MP_ColourMaskedIndex(o.r)], tg = power[MP_ColourMaskedIndex(o.g)],
                    tb = power[MP_ColourMaskedIndex(o.b)];
        const float s = tr + tg + tb;
        // f rescales the deepened colour so its channel sum matches the pixel's; black, with s =
        // 0, keeps f = 1.
        const float f = s > 0.0f ? (o.r + o.g + o.b) / s : 1.0f;
        const MP_RGB kept{MP_FMin(tr * f, 1.0f), MP_FMin(tg * f, 1.0f), MP_FMin(tb * f, 1.0f)};
        float w;
        if constexpr (Inverse) {
            // Hues within d = 1/6 of the pick turn fully grey; w falls as (1 - e)^4.
            const float e = MP_FMax(d * 1.2f - 0.2f, 0.0f);
            w = (1.0f - e) * (1.0f - e);
            w = w * w;
            const float q = 1.0f - w;
            return {w * grey + q * kept.r, w * grey + q * kept.g, w * grey + q * kept.b};
        } else {
            // w = (1 - d)^8: d = 0 keeps the full colour, d = 0.1 keeps 0.43 of it.
            w = (1.0f - d) * (1.0f - d);
            w = w * w;
            w = w * w;
            const float q = 1.0f - w;
            return {q * grey + w * kept.r, q * grey + w * kept.g, q * grey + w * kept.b};
        }
    }
};

}  // namespace

SSinCityControls MP_ReadSinCityControls(const MP_Params* params)
{
    const float* hue = params->p[1] + 2;
    return {{hue[0], hue[1], hue[2]}};
}

namespace {

template <bool Inverse>
int32_t runSinCity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                   MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    // Only 16-bit RGB buffers are accepted on both sides.
    if (sbpp != 6 || dbpp != 6)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kLayerRow);
    const SSinCityControls k = MP_ReadSinCityControls(params);
    c.f[0] = k.hue[0];
    c.f[1] = k.hue[1];
    c.f[2] = k.hue[2];
    c.logPower = 3.0f;
    // Makes the top entry of the power table exactly 1.
    c.logScale = 1.0f / float(std::pow(std::log(2.0), 3.0));
    // The tables are filled before the rows that read them.
    MP_ColourRunTable(MP_calcPixelSinCity_Lut, c);
    MP_ColourRunRows(MP_ColourPixelRows<SSinCityEffect<Inverse>, false>,
                     MP_ColourPixelRows<SSinCityEffect<Inverse>, true>, c, 8);
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_calcPixelSinCity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    return runSinCity<false>(w, h, src, dst, sbpp, dbpp, params);
}

int32_t MP_calcPixelInvSinCity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    return runSinCity<true>(w, h, src, dst, sbpp, dbpp, params);
}
