// Relief surface kernels on the relief core.
//
// SoftRelief ("Weiches Relief"): row 0 radius, 1 sharpness, 2 smoothing,
// 3 tint amount, 4 light position, 5 tint colour, layer row 6, geometry
// row 7; relief against a smoothed luminance, tinted towards a colour.
// Plastics ("Folie"): row 0 detail radius, 1 transparency, 2 light
// position, layer row 3, geometry row 4; every channel raised to at least
// the light value.
// AddReflector ("Foto-Reflektor"): row 0 light position, 1 reflector
// colour, layer row 2, geometry row 3; adds reflector light in proportion
// to each pixel's luminance.
#include "MP_Frame.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "effects/MP_EffectsFrame.h"
#include "effects/MP_Relief.h"
#include "image/MP_BoxBlur.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// This file's own context, separate from MP_ReliefLight's. MP_BeginRelief resets it at each entry.
SReliefJobContext g_job;

// SoftRelief's 16-bit luminance plane, in the context's luminance slot.
inline int16_t* Plane16(const SReliefJobContext& c)
{
    // The slot holds an int16 plane that the caller allocates. MP_BeginRelief clears the slot, so
    // it is set only after that call.
    return reinterpret_cast<int16_t*>(c.luminance);
}

inline const SReliefJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SReliefJobContext*>(t.context);
}

inline float Lum(const MP_Params& p, MP_RGB q)
{
    return p.lumr * q.r + p.lumg * q.g + p.lumb * q.b;
}

inline MP_RGB Clamp01(MP_RGB q) { return {MP_Clamp01(q.r), MP_Clamp01(q.g), MP_Clamp01(q.b)}; }

// Rows of a surface kernel: `effect(o, x, y, plane value)` gives the
// clamped effect; plain store or the blend rule.
template <bool Blend, class Effect>
void SurfaceRows(const TaskFuncParams& t, const Effect& effect)
{
    const SReliefJobContext& c = Ctx(t);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        const float* plane = c.plane + size_t(y) * c.width;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = Blend ? MP_BlendGeometry(c.blend, x, y) : 1.0f;
            // A geometry weight of 0 or below copies the source pixel unchanged.
            if (Blend && g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            // The effect gets the plane value at (x, y); SoftRelief's effect ignores it.
            const MP_RGB e = effect(o, x, y, plane[x]);
            if constexpr (Blend)
                MP_BlendStore(c.blend, o, e, g, d);
            else
                MP_StoreRGB(d, e);
        }
    }
}

// ---------------------------------------------------------------------------
// SoftRelief
// ---------------------------------------------------------------------------
void MP_calcPixelSoftRelief_Rows3(TaskFuncParams t)
{
    const SReliefJobContext& c = Ctx(t);
    // The 14-bit weights with a 15-bit shift halve the result so it fits int16. White with weights
    // adding to 16384 gives 65535 x 16384 >> 15 = 32767.
    const int32_t wr = int32_t(t.params->lumr * 16384.0f);
    const int32_t wg = int32_t(t.params->lumg * 16384.0f);
    const int32_t wb = int32_t(t.params->lumb * 16384.0f);
    int16_t* out = Plane16(c);
    const size_t n0 = size_t(t.begin) * c.width, n1 = size_t(t.end) * c.width;
    for (size_t i = n0; i < n1; ++i) {
        const uint16_t* s = c.source + 3 * i;
        out[i] = int16_t((int64_t(wb) * s[2] + int64_t(wr) * s[0] + int64_t(wg) * s[1]) >> 15);
    }
}

void MP_calcPixelSoftRelief_Rows4(TaskFuncParams t)
{
    const SReliefJobContext& c = Ctx(t);
    const int16_t* in = Plane16(c);
    const size_t n0 = size_t(t.begin) * c.width, n1 = size_t(t.end) * c.width;
    // This scales back to about 0..1: 32767 / 32768 ≈ 0.99997.
    for (size_t i = n0; i < n1; ++i)
        c.plane[i] = float(in[i]) * (1.0f / 32768.0f);
}

inline MP_RGB Normalized(MP_RGB q)
{
    const MP_Float3 n = MP_Normalize3(q.r, q.g, q.b);
    return {n.x, n.y, n.z};
}

// The lit colour l tinted in two rounds towards the tint colour.
MP_RGB Tint(const SReliefJobContext& c, const MP_Params& p, MP_RGB l)
{
    // Each round mixes (1 - t) of l with the direction of colour plus the current value. That
    // direction is scaled so its luminance is t times the current value's, and 0.001 keeps a black
    // direction from dividing by zero. With t = 0 the result is l, clamped.
    const float t = c.tint, t1 = 1.0f - t;
    const MP_RGB tc = {c.colour[0], c.colour[1], c.colour[2]};
    const MP_RGB u1 = Normalized({tc.r + l.r, tc.g + l.g, tc.b + l.b});
    const float k1 = t * Lum(p, l) / (Lum(p, u1) + 0.001f);
    const MP_RGB f = {l.r * t1 + u1.r * k1, l.g * t1 + u1.g * k1, l.b * t1 + u1.b * k1};
    // The second round takes its direction and luminance from the first round's result f, but
    // mixes again with l rather than f.
    const MP_RGB u2 = Normalized({tc.r + f.r, tc.g + f.g, tc.b + f.b});
    const float k2 = t * Lum(p, f) / (Lum(p, u2) + 0.001f);
    return Clamp01({l.r * t1 + u2.r * k2, l.g * t1 + u2.g * k2, l.b * t1 + u2.b * k2});
}

template <bool Blend>
void SoftReliefRows(TaskFuncParams t)
{
    const SReliefJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    SurfaceRows<Blend>(t, [&](MP_RGB o, int32_t x, int32_t y, float) {
        // L0 is the pixel's own luminance, while the plane holds the smoothed one. The slopes
        // therefore measure how the pixel stands against its blurred surroundings.
        const float v = MP_ReliefLightAt(c, p, x, y, Lum(p, o));
        return Tint(c, p, {o.r * v, o.g * v, o.b * v});
    });
}

void MP_calcPixelSoftRelief_Rows1(TaskFuncParams t) { SoftReliefRows<true>(t); }
void MP_calcPixelSoftRelief_Rows2(TaskFuncParams t) { SoftReliefRows<false>(t); }

// ---------------------------------------------------------------------------
// Plastics
// ---------------------------------------------------------------------------
template <bool Blend>
void PlasticsRows(TaskFuncParams t)
{
    const SReliefJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    SurfaceRows<Blend>(t, [&](MP_RGB o, int32_t x, int32_t y, float L0) {
        const float v = MP_ReliefLightAt(c, p, x, y, L0);
        // Each channel is raised to the light value and never lowered; a v above 1 is cut back by
        // Clamp01.
        return Clamp01({std::fmax(o.r, v), std::fmax(o.g, v), std::fmax(o.b, v)});
    });
}

void MP_calcPixelPlastics_Rows1(TaskFuncParams t) { PlasticsRows<true>(t); }
void MP_calcPixelPlastics_Rows2(TaskFuncParams t) { PlasticsRows<false>(t); }

// ---------------------------------------------------------------------------
// AddReflector
// ---------------------------------------------------------------------------
template <bool Blend>
void ReflectorRows(TaskFuncParams t)
{
    const SReliefJobContext& c = Ctx(t);
    const MP_Params& p = *t.params;
    // This scales the reflector colour so its largest channel is about 1. (0.5, 0.25, 0) gives k ≈
    // 1.996 and n ≈ (0.998, 0.499, 0); black gives k = 1000 and n = 0.
    const float top = std::fmax(std::fmax(c.colour[0], c.colour[1]), c.colour[2]);
    const float k = 1.0f / (top + 0.001f);
    const MP_RGB n = {c.colour[0] * k, c.colour[1] * k, c.colour[2] * k};
    const float gain = 1.0f + c.exponent / 2.0f;
    SurfaceRows<Blend>(t, [&](MP_RGB o, int32_t x, int32_t y, float L0) {
        float gx, gy;
        MP_ReliefSlopes(c, p, x, y, L0, &gx, &gy);
        const float K = MP_ReliefCosine(c, gx, gy);
        // std::pow is used directly rather than the power table, which AddReflector never fills.
        // With e = 4.001 the gain is about 3.0005, so K = 0.5 gives v ≈ 0.19.
        const float v = gain * float(std::pow(K, c.exponent));
        // The added light grows with the pixel's luminance L0 and the light's length, so dark
        // pixels get almost none.
        const float f = v * L0 * 0.95f * c.lightLength;
        return Clamp01({o.r + n.r * f, o.g + n.g * f, o.b + n.b * f});
    });
}

void MP_calcPixelAddReflector_Rows1(TaskFuncParams t) { ReflectorRows<true>(t); }
void MP_calcPixelAddReflector_Rows2(TaskFuncParams t) { ReflectorRows<false>(t); }

// The smoothing of SoftRelief: two wrapped box passes of radius
// trunc(max(w, h) s / 2) over the 16-bit plane; a failure leaves it as is.
void SmoothPlane(int32_t w, int32_t h, int16_t* plane, float s)
{
    // With w = 4000 and smoothing 1, s = 0.051 and b is about 102, passed as about 204 in row 0
    // and 2 in row 1 of an otherwise zeroed parameter block.
    const int32_t b = MP_FloatToInt(float(w > h ? w : h) * s * 0.5f);
    MP_Params blur;
    std::memset(&blur, 0, sizeof(blur));
    blur.p[0][0] = float(2 * int64_t(b));
    blur.p[1][0] = 2.0f;
    auto* u = reinterpret_cast<uint16_t*>(plane);
    // The blur runs in place, reading and writing the same plane as 16-bit words.
    MP_BoxBlurPlaneS16Wrap(w, h, u, u, 2, 2, &blur);
}

}  // namespace

SSoftReliefControls MP_ReadSoftReliefControls(const MP_Params* params)
{
    return {params->p[0][0],
            params->p[1][0],
            params->p[2][0],
            params->p[3][0],
            {params->p[4][0], params->p[4][1]},
            {params->p[5][2], params->p[5][3], params->p[5][4]}};
}

SAddReflectorControls MP_ReadAddReflectorControls(const MP_Params* params)
{
    return {{params->p[0][0], params->p[0][1]},
            {params->p[1][2], params->p[1][3], params->p[1][4]}};
}

int32_t MP_calcPixelSoftRelief(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SReliefJobContext& c = g_job;
    const SSoftReliefControls k = MP_ReadSoftReliefControls(params);
    const int32_t r = MP_ReliefRadius(k.radius, *params);
    // Two bytes per pixel. It is allocated before MP_BeginRelief, so each later failure path frees
    // it.
    auto* plane16 = static_cast<int16_t*>(std::malloc(MP_PixelCount(w, h) * 2));
    if (!plane16)
        return MP_OUTOFMEMORY;
    std::unique_ptr<int32_t[]> wrap;
    int32_t result =
        MP_BeginRelief(c, w, h, src, dst, params, 6, SSoftReliefControls::kGeometryRow);
    // Set before the wrap table reads it; on failure the run returns just below.
    c.radius = r;
    if (result == MP_SUCCESS && !MP_PrepareReliefWrap(c, *params, wrap))
        result = MP_OUTOFMEMORY;
    if (result != MP_SUCCESS) {
        std::free(plane16);
        return result;
    }
    // The passes run in this order: int16 luminance, in-place smoothing, the float plane from
    // that, then weights and table on this thread, and finally the bands, which read all of them.
    c.luminance = reinterpret_cast<uint16_t*>(plane16);
    MP_RunRowPass(MP_calcPixelSoftRelief_Rows3, MP_FrameRecord(c), w, h);
    SmoothPlane(w, h, plane16, k.smoothing * 0.05f + 0.001f);
    MP_RunRowPass(MP_calcPixelSoftRelief_Rows4, MP_FrameRecord(c), w, h);
    MP_FillReliefWeights(r, EReliefWeights::InverseDistance);
    // Sharpness 1 gives e = 1.501 and a table gain of about 1.75.
    c.exponent = k.sharpness * 1.5f + 0.001f;
    MP_RunTablePass(MP_CalcReliefPowerTable_Lut, MP_FrameRecord(c));
    c.slope = 40.0f;
    c.tint = k.tint;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.colour[ch] = k.colour[ch];
    // The light scale is 0.95, so position 1 gives x = 0.475 with z at 0.1.
    MP_SetReliefLight(c, (k.light[0] - 0.5f) * 0.95f, (k.light[1] - 0.5f) * 0.95f, 0.1f);
    MP_RunReliefBands(c, MP_calcPixelSoftRelief_Rows2, MP_calcPixelSoftRelief_Rows1);
    std::free(plane16);
    return MP_SUCCESS;
}

int32_t MP_calcPixelPlastics(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SReliefJobContext& c = g_job;
    const SReliefLightControls k = MP_ReadReliefLightControls(params);
    const int32_t r = MP_ReliefRadius(k.radius, *params);
    const int32_t result =
        MP_BeginRelief(c, w, h, src, dst, params, 3, SReliefLightControls::kGeometryRow);
    if (result != MP_SUCCESS)
        return result;
    c.radius = r;
    std::unique_ptr<int32_t[]> wrap;
    if (!MP_PrepareReliefWrap(c, *params, wrap))
        return MP_OUTOFMEMORY;
    MP_RunReliefPlane(c);
    MP_FillReliefWeights(r, EReliefWeights::InverseDistance);
    c.exponent = k.sharpness * 2.0f + 0.001f;
    MP_RunTablePass(MP_CalcReliefPowerTable_Lut, MP_FrameRecord(c));
    // Ten times LightTuner's slope with inverse-distance weights and a light scale of 1, so
    // position 1 gives x = 0.5.
    c.slope = 10.0f;
    MP_SetReliefLight(c, k.light[0] - 0.5f, k.light[1] - 0.5f, 0.1f);
    MP_RunReliefBands(c, MP_calcPixelPlastics_Rows2, MP_calcPixelPlastics_Rows1);
    return MP_SUCCESS;
}

int32_t MP_calcPixelAddReflector(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    if (!MP_SixBytesPerPixel(sbpp, dbpp))
        return MP_OUTOFMEMORY;
    SReliefJobContext& c = g_job;
    // A fixed radius; preview scaling and the unit multiplier still scale it, as they do for the
    // sliders.
    const int32_t r = MP_ReliefRadius(0.5f, *params);  // 25 px at full scale
    const SAddReflectorControls k = MP_ReadAddReflectorControls(params);
    const int32_t result =
        MP_BeginRelief(c, w, h, src, dst, params, 2, SAddReflectorControls::kGeometryRow);
    if (result != MP_SUCCESS)
        return result;
    c.radius = r;
    std::unique_ptr<int32_t[]> wrap;
    if (!MP_PrepareReliefWrap(c, *params, wrap))
        return MP_OUTOFMEMORY;
    MP_RunReliefPlane(c);
    MP_FillReliefWeights(r, EReliefWeights::Gaussian);
    // e and its gain are fixed. No table pass runs, since ReflectorRows computes the power itself.
    c.exponent = 4.001f;
    c.slope = 1.0f;
    // A low normal z makes K respond strongly to slopes. A flat pixel under light (0, 0, 0.15)
    // still gives K = 1, but small slopes tilt it quickly.
    c.normalZ = 0.125f;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.colour[ch] = k.colour[ch];
    // With the light centred its length is 0.15, which also scales f in ReflectorRows.
    MP_SetReliefLight(c, (k.light[0] - 0.5f) * 0.5f, (k.light[1] - 0.5f) * 0.5f, 0.15f);
    MP_RunReliefBands(c, MP_calcPixelAddReflector_Rows2, MP_calcPixelAddReflector_Rows1);
    return MP_SUCCESS;
}
