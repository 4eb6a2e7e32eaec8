// Layer blending and the common final blend of a kernel worker.
//
// Every kernel ends each pixel the same way: the effect colour e it computed
// is weighted by its gradation curve, put through the operator's layer combo
// (blend method and opacity) and mixed back into the original o by the
// geometry opacity g. A kernel entry picks the blending worker only when
// MP_KernelBlends says so (after MP_PrepareGeometry); the blending worker
// reads the setup once per call and then, per pixel:
//
//     void MyKernel_RowsBlend(TaskFuncParams t)
//     {
//         const auto* c = static_cast<const SMyJobContext*>(t.context);
//         const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, c->width, c->height);
//         const float* curve = MP_GetGradationTable();          // kernels with a curve
//         for (int32_t y = t.begin; y < t.end; ++y)
//             for (int32_t x = t.x0; x < t.x1; ++x) {
//                 const size_t i = (size_t(y) * size_t(c->width) + size_t(x)) * 3;
//                 const float g = MP_BlendGeometry(bs, x, y);  // 1 without geometry
//                 if (g == 0.0f) {                              // outside every set
//                     MP_CopyPixel(c->destination + i, c->source + i);
//                     continue;
//                 }
//                 const MP_RGB o = MP_LoadRGB(c->source + i);
//                 MP_RGB e = ...;                               // the kernel's effect
//                 e = MP_ApplyCurve(o, e, MP_CurveWeight(curve, lum));  // kernels with a curve
//                 MP_BlendStore(bs, o, e, g, c->destination + i);
//             }
//     }
//
// The plain worker computes e, applies the curve and stores with MP_StoreRGB
// (or MP_StoreRGBUnclamped where the kernel's effect stays within 0..1).
#pragma once

#include "MP_Core.h"
#include "MP_Geometry.h"

#include <cmath>
#include <cstdint>

#define MP_EPSILON 0.001f
#define MP_LAYER_METHOD_COUNT 32

struct MP_RGB {
    float r, g, b;
};

// ---------------------------------------------------------------------------
// Blend methods
// ---------------------------------------------------------------------------

// One channel of the methods that work channel by channel (1..27, 31).
inline float MP_LayerChannel(float o, float e, int32_t method)
{
    constexpr float eps = MP_EPSILON;
    switch (method) {
    case 1: return o > e ? o : e;
    case 2: return o < e ? o : e;
    case 3: return o * e;
    case 4: return (o + e) / 2.0f;
    case 5: return std::sqrt((o + e) * o * e * 0.5f);
    case 6: return o + 2.0f * (e - o);
    case 7: return std::fabs(e - o);
    case 8: return 1.0f - std::fabs(1.0f - e - o);
    case 9: return 1.0f - (1.0f - e) * (1.0f - o);
    case 10: return o + e - 2.0f * o * e;
    case 11: return o < e ? o * o / (e + eps) : e * e / (o + eps);
    case 12: {
        const float p = e > 0.0f ? e : 0.0f;
        return o <= 0.5f ? p + (p - p * p) * (2.0f * o - 1.0f)
                         : p + (2.0f * o - 1.0f) * (std::sqrt(p) - p);
    }
    case 13: return o <= 0.5f ? 2.0f * o * e : 1.0f - 2.0f * (1.0f - o) * (1.0f - e);
    case 14: return e / (1.0f - o + eps);
    case 15: return 1.0f - (1.0f - e) / (o + eps);
    case 16: return o + e;
    case 17: return o + e - 1.0f;
    case 18: return e + 2.0f * o - 1.0f;
    case 19:
    case 21: {
        const float v =
            o <= 0.5f ? 1.0f - (1.0f - e) / (2.0f * o + eps) : e / (2.0f * (1.0f - o) + eps);
        if (method == 19)
            return v;
        return v < 0.5f ? 0.0f : 1.0f;
    }
    case 20: {
        const float lo = 2.0f * o - 1.0f;
        const float hi = 2.0f * o;
        return e < lo ? lo : (e > hi ? hi : e);
    }
    case 22: return e * e / (1.0f - o + eps);
    case 23: {
        const float d = 1.0f - e;
        return o * o / ((d > 0.0f ? d : 0.0f) + eps);
    }
    case 24: return (o < e ? o : e) - (o > e ? o : e) + 1.0f;
    case 25: return e / (o + eps);
    case 26: return std::sqrt(o * o * o + e * e * e);
    case 27: return std::sqrt(0.5f * (o * o + e * e));
    case 31: return o + e * (1.0f - e);
    default: return e;
    }
}

// The blend of one colour, method 1..31; any other method returns e.
inline MP_RGB MP_calcLayerMethod(MP_RGB o, MP_RGB e, int32_t method)
{
    switch (method) {
    case 28:
    case 29: {
        const float q = (e.r + e.g + e.b) * 0.333f;
        const float k = method == 28 ? -0.5f : 0.5f;
        return {e.r + k * (q - o.r), e.g + k * (q - o.g), e.b + k * (q - o.b)};
    }
    case 30:
        if ((e.r + e.g + e.b) * 0.33333f < 0.5f)
            return {2.0f * o.r * e.r, 2.0f * o.g * e.g, 2.0f * o.b * e.b};
        return {1.0f - 2.0f * (1.0f - o.r) * (1.0f - e.r),
                1.0f - 2.0f * (1.0f - o.g) * (1.0f - e.g),
                1.0f - 2.0f * (1.0f - o.b) * (1.0f - e.b)};
    default:
        return {MP_LayerChannel(o.r, e.r, method), MP_LayerChannel(o.g, e.g, method),
                MP_LayerChannel(o.b, e.b, method)};
    }
}

// Clamp to 0..1; a NaN (a square root of a negative value) becomes 0.
inline float MP_Clamp01(float v)
{
    v = v > 0.0f ? v : 0.0f;
    return v < 1.0f ? v : 1.0f;
}

// Blend method (above 0), then the opacity mix (below 1), then the clamp.
inline MP_RGB MP_calcLayerMethodOpacity(MP_RGB o, MP_RGB e, int32_t method, float opacity)
{
    if (method > 0)
        e = MP_calcLayerMethod(o, e, method);
    if (opacity < 1.0f) {
        const float k = 1.0f - opacity;
        e = {opacity * e.r + k * o.r, opacity * e.g + k * o.g, opacity * e.b + k * o.b};
    }
    return {MP_Clamp01(e.r), MP_Clamp01(e.g), MP_Clamp01(e.b)};
}

// ---------------------------------------------------------------------------
// Final blend of a kernel worker
// ---------------------------------------------------------------------------

// The blend values of one kernel call, read once per worker call.
struct MP_BlendSetup {
    int32_t method = 0;     // layer method, integer part of p[L][0]
    float opacity = 1.0f;   // p[L][1] x 0.01
    bool geometry = false;  // geometry sets in use and prepared for this block and size
    bool blends = false;    // method > 0, opacity < 1 or geometry: the blending worker is needed
    MP_GeometryView geo;
};

// Reads layer row L of the block (method and opacity) and the geometry state.
// Geometry counts only when geometry_needed is set and MP_PrepareGeometry ran
// on this block for a w x h image; otherwise g is 1 for every pixel.
MP_BlendSetup MP_GetBlendSetup(const MP_Params* params, int32_t layerRow, int32_t w, int32_t h);

// The same with a method and opacity the kernel has already read (method
// taken as it is; a method outside 1..31 blends like 0).
inline MP_BlendSetup MP_GetBlendSetupWith(const MP_Params* params, int32_t w, int32_t h,
                                          int32_t method, float opacity)
{
    MP_BlendSetup s = MP_GetBlendSetup(params, -1, w, h);
    s.method = method;
    s.opacity = opacity;
    s.blends = s.method > 0 || s.opacity < 1.0f || s.geometry;
    return s;
}

// Whether a kernel picks its blending worker variant (call after
// MP_PrepareGeometry).
bool MP_KernelBlends(const MP_Params* params, int32_t layerRow, int32_t w, int32_t h);

// Geometry opacity g of pixel (x, y): 1 without geometry.
inline float MP_BlendGeometry(const MP_BlendSetup& s, int32_t x, int32_t y)
{
    if (!s.geometry)
        return 1.0f;
    return MP_GeometryOpacityAt(s.geo, x, y);
}

inline MP_RGB MP_LoadRGB(const uint16_t* px)
{
    return {MP_SampleToFloat(px[0]), MP_SampleToFloat(px[1]), MP_SampleToFloat(px[2])};
}

inline void MP_CopyPixel(uint16_t* dst, const uint16_t* src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

inline void MP_StoreRGB(uint16_t* dst, MP_RGB c)
{
    dst[0] = MP_StoreSample(c.r);
    dst[1] = MP_StoreSample(c.g);
    dst[2] = MP_StoreSample(c.b);
}

inline void MP_StoreRGBUnclamped(uint16_t* dst, MP_RGB c)
{
    dst[0] = MP_StoreSampleUnclamped(c.r);
    dst[1] = MP_StoreSampleUnclamped(c.g);
    dst[2] = MP_StoreSampleUnclamped(c.b);
}

// Curve weight of a luminance 0..1: gradation table entry int(lum x 65535),
// the index held inside the table.
inline float MP_CurveWeight(const float* table, float lum)
{
    const float k = lum * 65535.0f;
    const int32_t i = k > 0.0f ? (k < 65535.0f ? int32_t(k) : 65535) : 0;
    return table[i];
}

// Gradation curve step: e = v e + (1 - v) o.
inline MP_RGB MP_ApplyCurve(MP_RGB o, MP_RGB e, float v)
{
    const float k = 1.0f - v;
    return {v * e.r + k * o.r, v * e.g + k * o.g, v * e.b + k * o.b};
}

// Layer method and opacity, geometry mix by g (when below 1), clamped store.
inline void MP_BlendStore(const MP_BlendSetup& s, MP_RGB o, MP_RGB e, float g, uint16_t* dst)
{
    e = MP_calcLayerMethodOpacity(o, e, s.method, s.opacity);
    if (g < 1.0f) {
        const float k = 1.0f - g;
        e = {g * e.r + k * o.r, g * e.g + k * o.g, g * e.b + k * o.b};
    }
    MP_StoreRGB(dst, e);
}
