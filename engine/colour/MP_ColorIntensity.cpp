// Colour intensity kernels: colour intensity and vibrance (a logarithmic
// power curve per channel that keeps each pixel's channel sum), blending the
// original image back in, and mixing in a chosen colour. Each is weighted by
// a tone mask over the luminance (colour mix: by its strength).
//
// Controls of all four: row 0 slider, row 1 mask curve (colour mix: the
// colour), layer row 2, geometry row 3.
#include "MP_ColorIntensity.h"

#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "colour/MP_ColourFrame.h"
#include "denoise/MP_DeNoiseMedian.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SColorIntensityControls::kGeometryRow;
static_assert(SColorMixControls::kGeometryRow == kGeometryRow);
// The tone mask is filled by the median's table worker from its curve row.
static_assert(SColorIntensityControls::kCurveRow == SMedianControls::kCurveRow);

SColourJobContext g_job;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// A slider position held to its range 0..1 (a NaN gives 0).
inline float Position(float u) { return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f; }

// ---------------------------------------------------------------------------
// Colour intensity and vibrance: per pixel on the lifted values
// c = 0.001 + 0.999 v / 65535, which are also the original of the blend.
// ---------------------------------------------------------------------------

inline float Lift(uint16_t v) { return 0.001f + 0.999f * float(v) * MP_INV65535; }

// The power curve renormalised to the pixel's channel sum, then the mask.
struct SIntensity {
    const float* power;
    const float* curve;
    float lr, lg, lb;
    SIntensity(const SColourJobContext&, const MP_Params& p)
        : power(MP_GetColourPowerTable()), curve(MP_GetColourCurveTable()), lr(p.lumr), lg(p.lumg),
          lb(p.lumb)
    {
    }
    MP_RGB operator()(MP_RGB c) const
    {
        const float L = lr * c.r + lg * c.g + lb * c.b;
        const float tr = power[MP_ColourIndex(c.r)];
        const float tg = power[MP_ColourIndex(c.g)];
        const float tb = power[MP_ColourIndex(c.b)];
        const float S = tr + tg + tb;
        const float f = S > 0.0f ? (c.r + c.g + c.b) / S : 1.0f;
        const MP_RGB e = {std::min(1.0f, f * tr), std::min(1.0f, f * tg), std::min(1.0f, f * tb)};
        return MP_ApplyCurve(c, e, MP_CurveWeight(curve, L));
    }
};

// Intensity weighted by W, which spares saturated colours and hues near
// orange (u >= 0.5) or saturated colours and stronger settings (u < 0.5).
struct SVibrance {
    SIntensity intensity;
    float u;
    SVibrance(const SColourJobContext& c, const MP_Params& p) : intensity(c, p), u(c.f[0]) {}
    MP_RGB operator()(MP_RGB c) const
    {
        const MP_RGB e = intensity(c);
        float mx = c.r, mn = c.r;
        mx = c.g > mx ? c.g : mx;
        mx = c.b > mx ? c.b : mx;
        mn = c.g < mn ? c.g : mn;
        mn = c.b < mn ? c.b : mn;
        float d = mx - mn;
        if (d <= 0.0f)
            d = 0.001f;
        const float sigma = d / mx;
        float h;
        if (mx == c.r)
            h = (c.g - c.b) / d;
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2.0f;
        else
            h = (c.r - c.g) / d + 4.0f;
        h = h * 60.0f;
        if (h < 0.0f)
            h += 360.0f;
        const float a = h >= 30.0f ? std::fabs(210.0f - h) / 180.0f : (h + 150.0f) / 180.0f;
        const float W = u >= 0.5f ? 1.0f - (sigma + std::sqrt(a)) * 0.5f
                                  : 1.0f - (0.6f * (sigma * sigma) + 0.4f * u);
        return MP_ApplyCurve(c, e, W);
    }
};

// Rows of a lifted-value effect: plain store, or the blend with the lifted
// pixel as the original.
template <class Effect, bool Blend>
void LiftedRows(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const Effect effect(c, *t.params);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = {Lift(s[0]), Lift(s[1]), Lift(s[2])};
            if constexpr (Blend) {
                const float g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, o);
                    continue;
                }
                MP_BlendStore(bs, o, effect(o), g, d);
            } else {
                MP_StoreRGB(d, effect(o));
            }
        }
    }
}

void Intensity_RowsPlain(TaskFuncParams t) { LiftedRows<SIntensity, false>(t); }
void Intensity_RowsBlend(TaskFuncParams t) { LiftedRows<SIntensity, true>(t); }
void Vibrance_RowsPlain(TaskFuncParams t) { LiftedRows<SVibrance, false>(t); }
void Vibrance_RowsBlend(TaskFuncParams t) { LiftedRows<SVibrance, true>(t); }

// ---------------------------------------------------------------------------
// Original blend: source = original O, destination = current Q (read and
// written by the same task, pixel by pixel). Mix factor k in f[0].
// ---------------------------------------------------------------------------

// The plain worker in raw units 0..65535.
void OriginalBlend_RowsPlain(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* curve = MP_GetColourCurveTable();
    const float k = c.f[0], k1 = 1.0f - k;
    const float lr = t.params->lumr, lg = t.params->lumg, lb = t.params->lumb;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const float q[3] = {float(d[0]), float(d[1]), float(d[2])};
            const float L = lr * q[0] + lg * q[1] + lb * q[2];
            const int32_t i = L > 0.0f ? (L < 65535.0f ? int32_t(L) : 65535) : 0;
            const float w = curve[i], w1 = 1.0f - w;
            for (int32_t ch = 0; ch < 3; ++ch) {
                float r = w * (k * float(s[ch]) + k1 * q[ch]) + w1 * q[ch];
                r = r > 0.0f ? (r < 65535.0f ? r : 65535.0f) : 0.0f;
                d[ch] = uint16_t(int32_t(r));
            }
        }
    }
}

// The blending worker in working floats, the current pixel as the original.
void OriginalBlend_RowsBlend(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    const float* curve = MP_GetColourCurveTable();
    const float k = c.f[0], k1 = 1.0f - k;
    const float lr = t.params->lumr, lg = t.params->lumg, lb = t.params->lumb;
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB q = MP_LoadRGB(d);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(d, q);
                continue;
            }
            const MP_RGB o = MP_LoadRGB(s);
            const float w = MP_CurveWeight(curve, lr * q.r + lg * q.g + lb * q.b), w1 = 1.0f - w;
            const MP_RGB e = {w * (k * o.r + k1 * q.r) + w1 * q.r,
                              w * (k * o.g + k1 * q.g) + w1 * q.g,
                              w * (k * o.b + k1 * q.b) + w1 * q.b};
            MP_BlendStore(bs, q, e, g, d);
        }
    }
}

// ---------------------------------------------------------------------------
// Colour mix: strength in f[0], colour in f[1..3].
// ---------------------------------------------------------------------------

struct SColorMix {
    float s, s1, r, g, b, y0, lr, lg, lb;
    SColorMix(const SColourJobContext& c, const MP_Params& p)
        : s(c.f[0]), s1(1.0f - c.f[0]), r(c.f[1]), g(c.f[2]), b(c.f[3]), lr(p.lumr), lg(p.lumg),
          lb(p.lumb)
    {
        // At least 0.001 also for luminance weights outside 0..1.
        y0 = s / std::max(lr * r + lg * g + lb * b + 0.001f, 0.001f);
    }
    MP_RGB operator()(MP_RGB c) const
    {
        const float y = (lr * c.r + lg * c.g + lb * c.b) * y0;
        return {r * y + s1 * c.r, g * y + s1 * c.g, b * y + s1 * c.b};
    }
};

void ColorMix_RowsPlain(TaskFuncParams t) { MP_ColourPixelRows<SColorMix, false>(t); }
void ColorMix_RowsBlend(TaskFuncParams t) { MP_ColourPixelRows<SColorMix, true>(t); }

// ---------------------------------------------------------------------------
// Entry side
// ---------------------------------------------------------------------------

// Geometry and the job context; false when the geometry tables cannot grow.
bool Begin(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params)
{
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return false;
    MP_ColourBeginJob(g_job, w, h, src, dst, params, kLayerRow);
    return true;
}

// Power table from the slider position, then the curve table from row 1.
void BuildIntensityTables(SColourJobContext& c, float u)
{
    MP_LogPowerFromValue(u, &c.logPower, &c.logScale);
    MP_FrameRunTable(MP_CalcLogPowerTable_Lut, c);
    MP_FrameRunTable(MP_calcPixelDeNoiseMedian_Lut, c);
}

bool BadArguments(const uint16_t* src, const uint16_t* dst, const MP_Params* params)
{
    return !src || !dst || !params;
}

}  // namespace

SColorIntensityControls MP_ReadColorIntensityControls(const MP_Params* params)
{
    return {Position(params->p[0][0])};
}

SColorMixControls MP_ReadColorMixControls(const MP_Params* params)
{
    const float* colour = params->p[1];
    float r = Position(colour[2]), g = Position(colour[3]), b = Position(colour[4]);
    if (r * r + g * g + b * b <= 0.0f)
        r = g = b = 0.57735f;
    return {Position(params->p[0][0]), {r, g, b}};
}

int32_t MP_calcPixelColorIntensity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    if (!Begin(w, h, src, dst, params))
        return MP_OUTOFMEMORY;
    BuildIntensityTables(g_job, MP_ReadColorIntensityControls(params).position);
    MP_ColourRunRows(Intensity_RowsPlain, Intensity_RowsBlend, g_job);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorVibrance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    if (!Begin(w, h, src, dst, params))
        return MP_OUTOFMEMORY;
    const float u = MP_ReadColorIntensityControls(params).position;
    BuildIntensityTables(g_job, u);
    g_job.f[0] = u;
    MP_ColourRunRows(Vibrance_RowsPlain, Vibrance_RowsBlend, g_job);
    return MP_SUCCESS;
}

int32_t MP_calcPixelOriginalBlend(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    if (!Begin(w, h, src, dst, params))
        return MP_OUTOFMEMORY;
    g_job.f[0] = 2.0f * MP_ReadColorIntensityControls(params).position - 1.0f;
    MP_FrameRunTable(MP_calcPixelDeNoiseMedian_Lut, g_job);
    MP_ColourRunRows(OriginalBlend_RowsPlain, OriginalBlend_RowsBlend, g_job);
    return MP_SUCCESS;
}

int32_t MP_calcPixelColorMix(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                             MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    if (!Begin(w, h, src, dst, params))
        return MP_OUTOFMEMORY;
    const SColorMixControls k = MP_ReadColorMixControls(params);
    g_job.f[0] = k.strength;
    g_job.f[1] = k.colour[0];
    g_job.f[2] = k.colour[1];
    g_job.f[3] = k.colour[2];
    MP_ColourRunRows(ColorMix_RowsPlain, ColorMix_RowsBlend, g_job);
    return MP_SUCCESS;
}
