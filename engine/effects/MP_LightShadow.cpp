// Light and shadow kernels: highlights and shadows treated apart, weighted
// by each pixel's luminance.
//
// LightShadow ("Licht/Schatten anpassen"): row 0 white clip, 1 black clip,
// 2 highlight exponent, 3 shadow exponent, layer row 4, geometry row 5.
// Clips the highlights and shadows and bends them with two power curves.
//
// ColorLightShadow ("Licht/Schatten färben"): row 0 highlight colour,
// 1 shadow colour, layer row 2, geometry row 3. Per-channel log-power curves
// renormalised to the pixel's channel sum.
#include "MP_LightShadow.h"

#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"
#include "effects/MP_EffectsFrame.h"
#include "image/MP_CachedTables.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kLSLayerRow = 4;
constexpr int32_t kLSGeometryRow = SLightShadowControls::kGeometryRow;
constexpr int32_t kCLSLayerRow = 2;
constexpr int32_t kCLSGeometryRow = SColorLightShadowControls::kGeometryRow;

// Slots of the job context. LightShadow: f[0] white clip W, f[1] black clip
// K, f[2] highlight exponent h, f[3] shadow exponent s, f[4] table scale
// (1 or 65535); `table` the chroma map or null. ColorLightShadow: f[0]
// highlight power pL, f[1] shadow power pS.
SColourJobContext g_job;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// ---------------------------------------------------------------------------
// LightShadow
// ---------------------------------------------------------------------------

// Highlight table (power table) and shadow table (curve table), scaled by
// f[4]: 1 for the blended worker, 65535 for the plain one.
void LightShadowTables(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float h2 = c.f[2] * c.f[2], s = c.f[3], k = c.f[4];
    float* high = MP_GetColourPowerTable();
    float* shadow = MP_GetColourCurveTable();
    for (int32_t i = t.begin; i < t.end; ++i) {
        const float x = float(i) * MP_INV65535;
        high[i] = MP_Clamp01(std::pow(x, h2)) * k;
        shadow[i] = MP_Clamp01(std::pow(0.001f + 0.999f * x, s)) * k;
    }
}

void MP_calcPixelLightShadow_Lut1(TaskFuncParams t) { LightShadowTables(t); }
void MP_calcPixelLightShadow_Lut2(TaskFuncParams t) { LightShadowTables(t); }

// The effect of one pixel on the scale `full` (1 or 65535): clips, then the
// highlight and the shadow curves. L is the pixel's luminance on 0..1.
struct SLightShadow {
    const float* high;
    const float* shadow;
    float W, K, full, indexScale;
    SLightShadow(const SColourJobContext& c, float scale)
        : high(MP_GetColourPowerTable()), shadow(MP_GetColourCurveTable()), W(c.f[0]), K(c.f[1]),
          full(scale), indexScale(scale == 1.0f ? 65535.0f : 1.0f)
    {
    }
    MP_RGB operator()(MP_RGB v, float L) const
    {
        if (L > W) {
            const float k = W / L;
            v = {v.r * k, v.g * k, v.b * k};
        }
        if (L < K)
            v = {0.0f, 0.0f, 0.0f};
        const float P = L * L, Q = 1.0f - P;
        const float U = (1.0f - L) * 0.5f, V = 1.0f - U;
        return {Channel(v.r, P, Q, U, V), Channel(v.g, P, Q, U, V), Channel(v.b, P, Q, U, V)};
    }
    float Channel(float c, float P, float Q, float U, float V) const
    {
        const float X = P * high[MP_Low16(c * indexScale)] + Q * c;
        return U * shadow[MP_Low16(X * indexScale)] + V * X;
    }
};

// Luminance on 0..1 from channels on the scale `full`: the plain weights,
// or the pixel's chroma-map weights.
inline float LightShadowLuminance(const MP_Params& p, const uint16_t* chroma, MP_RGB v, float full)
{
    const float L = MP_ToneLuminance(p, chroma, v);
    return full == 1.0f ? L : L / 65535.0f;
}

void MP_calcPixelLightShadow_Rows2(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const SLightShadow effect(c, 65535.0f);
    const auto* chroma = static_cast<const uint16_t*>(c.table);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        const uint16_t* w = chroma ? chroma + size_t(y) * stride : nullptr;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB v = {float(s[0]), float(s[1]), float(s[2])};
            const float L =
                LightShadowLuminance(*t.params, w ? w + 3 * size_t(x) : nullptr, v, 65535.0f);
            const MP_RGB e = effect(v, L);
            d[0] = MP_StoreRaw(e.r);
            d[1] = MP_StoreRaw(e.g);
            d[2] = MP_StoreRaw(e.b);
        }
    }
}

void MP_calcPixelLightShadow_Rows1(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const SLightShadow effect(c, 1.0f);
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    const auto* chroma = static_cast<const uint16_t*>(c.table);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        const uint16_t* w = chroma ? chroma + size_t(y) * stride : nullptr;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            const float L =
                LightShadowLuminance(*t.params, w ? w + 3 * size_t(x) : nullptr, o, 1.0f);
            MP_BlendStore(bs, o, effect(o, L), g, d);
        }
    }
}

// ---------------------------------------------------------------------------
// ColorLightShadow
// ---------------------------------------------------------------------------

void MP_calcPixelColorLightShadow_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float pL = c.f[0], pS = c.f[1];
    const float kL = 1.0f / std::pow(std::log(2.0f), pL);
    const float kS = 1.0f / std::pow(std::log(2.0f), pS);
    float* high = MP_GetColourPowerTable();
    float* shadow = MP_GetColourCurveTable();
    for (int32_t i = t.begin; i < t.end; ++i) {
        const float l = std::log(1.0f + float(i) * MP_INV65535);
        high[i] = std::pow(l, pL) * kL;
        shadow[i] = std::pow(l, pS) * kS;
    }
}

// The effect on 0..1, unclamped; v holds the raw samples.
struct SColorLightShadow {
    const float* high;
    const float* shadow;
    int32_t wr, wg, wb;
    SColorLightShadow(const SColourJobContext&, const MP_Params& p)
        : high(MP_GetColourPowerTable()), shadow(MP_GetColourCurveTable()),
          wr(int32_t(p.lumr * 16384.0f)), wg(int32_t(p.lumg * 16384.0f)),
          wb(int32_t(p.lumb * 16384.0f))
    {
    }
    MP_RGB operator()(MP_RGB o, const uint16_t* v) const
    {
        const int32_t l16 =
            int32_t((int64_t(wr) * v[0] + int64_t(wg) * v[1] + int64_t(wb) * v[2]) >> 14);
        const float l = float(l16) / 65535.0f;
        const bool shadows = l16 < 32767;
        const float w = shadows ? 2.0f * (0.5f - l) : 2.0f * (l - 0.5f);
        const float* table = shadows ? shadow : high;
        const float tr = table[v[0]], tg = table[v[1]], tb = table[v[2]];
        const float S = tr + tg + tb;
        const float f = S > 0.0f ? (o.r + o.g + o.b) / S : 1.0f;
        const float k = w * f, k1 = 1.0f - w;
        return {tr * k + o.r * k1, tg * k + o.g * k1, tb * k + o.b * k1};
    }
};

void MP_calcPixelColorLightShadow_Rows1(TaskFuncParams t)
{
    MP_ColourPixelRows<SColorLightShadow, true>(t);
}
void MP_calcPixelColorLightShadow_Rows2(TaskFuncParams t)
{
    MP_ColourPixelRows<SColorLightShadow, false>(t);
}

// pL or pS from a slider position: a = p 0.99 + 0.01; 2.5 a below 0.5,
// else 10 (a - 0.375).
float ColourPower(float u)
{
    const float a = u * 0.99f + 0.01f;
    return a < 0.5f ? 2.5f * a : 10.0f * (a - 0.375f);
}

}  // namespace

SLightShadowControls MP_ReadLightShadowControls(const MP_Params* params)
{
    return {params->p[0][0] * 0.5f + 0.5f, params->p[1][0] * 0.5f,
            (1.0f - params->p[2][0]) * 1.9f + 0.05f, (1.0f - params->p[3][0]) * 1.9f + 0.05f};
}

SColorLightShadowControls MP_ReadColorLightShadowControls(const MP_Params* params)
{
    return {ColourPower(params->p[0][0]), ColourPower(params->p[1][0])};
}

int32_t MP_calcPixelLightShadow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    const SLightShadowControls k = MP_ReadLightShadowControls(params);
    bool useChroma = false;
    uint16_t* chroma = MP_TakeChromaMap(src, w, h, sbpp, dbpp, &useChroma);
    if (!chroma)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kLSGeometryRow, params) != MP_SUCCESS) {
        std::free(chroma);
        return MP_OUTOFMEMORY;
    }
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kLSLayerRow);
    const bool blended = MP_ColourBlends(c);
    c.f[2] = k.highlightExponent;
    c.f[3] = k.shadowExponent;
    c.f[4] = blended ? 1.0f : 65535.0f;
    MP_ColourRunTable(blended ? MP_calcPixelLightShadow_Lut1 : MP_calcPixelLightShadow_Lut2, c);
    c.f[0] = k.whiteClip;
    c.f[1] = k.blackClip;
    c.table = useChroma ? chroma : nullptr;
    MP_ColourRunRows(MP_calcPixelLightShadow_Rows2, MP_calcPixelLightShadow_Rows1, c);
    std::free(chroma);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorLightShadow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kCLSGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kCLSLayerRow);
    const SColorLightShadowControls k = MP_ReadColorLightShadowControls(params);
    c.f[0] = k.highlightPower;
    c.f[1] = k.shadowPower;
    MP_ColourRunTable(MP_calcPixelColorLightShadow_Lut, c);
    MP_ColourRunRows(MP_calcPixelColorLightShadow_Rows2, MP_calcPixelColorLightShadow_Rows1, c);
    return MP_SUCCESS;
}
