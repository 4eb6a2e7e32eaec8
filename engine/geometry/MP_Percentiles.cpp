// Tone kernels through a luminance curve. percentbwpoint measures the
// luminance histogram, finds the levels at three percentiles and maps them
// to 0, 0.5 and 1 with quadratic pieces; BleachBypass raises contrast with
// an S curve, desaturates toward the luminance and mixes with the source by
// a mask curve over the luminance.
//
// Rows: percentbwpoint 0 shadows, 1 midtones, 2 highlights, 3 layer,
// 4 geometry. BleachBypass 0 strength, 1 desaturation, 2 mask curve,
// 3 layer, 4 geometry.
#include "geometry/MP_Percentiles.h"

#include "MP_Kernels.h"

#include "MP_Runner.h"
#include "geometry/MP_GeometryFrame.h"

#include <algorithm>
#include <cmath>

namespace {

SColourJobContext g_job;
uint64_t g_histogram[MP_LUT_SIZE];

// ---------------------------------------------------------------------------
// percentbwpoint. Slots: f[0..2] the levels s, m, h.
// ---------------------------------------------------------------------------
struct SPercentiles {
    float s, m, h, lr, lg, lb;
    SPercentiles(const SColourJobContext& c, const MP_Params& p)
        : s(c.f[0]), m(c.f[1]), h(c.f[2]), lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    MP_RGB operator()(MP_RGB c, int32_t, int32_t) const
    {
        const float lum = c.r * lr + c.g * lg + c.b * lb;
        float z;
        if (lum >= h) {
            z = 1.0f - 0.5f * (lum - h) * (lum - h);
        } else if (lum >= m) {
            const float x = (lum - m) / (h - m + 0.001f);
            z = 0.5f + 0.5f * (1.0f - (1.0f - x) * (1.0f - x));
        } else if (lum >= s) {
            const float q = (lum - s) / (m - s + 0.001f);
            z = 0.5f * q * q;
        } else {
            return {0.0f, 0.0f, 0.0f};
        }
        const float k = z / (lum + 0.001f);
        return {MP_Clamp01(c.r * k), MP_Clamp01(c.g * k), MP_Clamp01(c.b * k)};
    }
};

// A luminance weight in 14-bit fixed point, trunc(v x 16383), held so that
// no sum of three weighted samples leaves 64 bits (NaN gives 0).
int64_t FixedWeight(float v)
{
    const float k = v * 16383.0f;
    return int64_t(k > -1.0e9f ? (k < 1.0e9f ? k : 1.0e9f) : -1.0e9f);
}

// The luminance histogram of the image, cumulative; levels held to 0..65535.
void CumulativeHistogram(const uint16_t* src, int32_t w, int32_t h, const MP_Params& p)
{
    std::fill(g_histogram, g_histogram + MP_LUT_SIZE, uint64_t(0));
    const int64_t wr = FixedWeight(p.lumr), wg = FixedWeight(p.lumg), wb = FixedWeight(p.lumb);
    const size_t n = MP_PixelCount(w, h);
    for (size_t i = 0; i < n; ++i, src += 3) {
        const int64_t level = (src[0] * wr + src[1] * wg + src[2] * wb) >> 14;
        ++g_histogram[std::clamp<int64_t>(level, 0, 65535)];
    }
    for (int32_t i = 1; i < MP_LUT_SIZE; ++i)
        g_histogram[i] += g_histogram[i - 1];
}

// The first level whose cumulative count reaches trunc(n x fraction), / 65536.
float Percentile(uint64_t n, float fraction)
{
    const uint64_t threshold = uint64_t(double(n) * double(fraction));
    const uint64_t* at = std::lower_bound(g_histogram, g_histogram + MP_LUT_SIZE, threshold);
    return float(at - g_histogram) / 65536.0f;
}

// ---------------------------------------------------------------------------
// BleachBypass. Slots: f[0] P1, f[1] P2, f[2] desaturation E. Tables: gain
// (power table) and mask (curve table).
// ---------------------------------------------------------------------------
template <bool Plain>
struct SBleach {
    float E, lr, lg, lb;
    SBleach(const SColourJobContext& c, const MP_Params& p)
        : E(c.f[2]), lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    // One pixel on either scale (top = 65535 or 1); i the table index.
    MP_RGB Effect(MP_RGB C, int32_t i, float top) const
    {
        const float g = MP_GetColourPowerTable()[i];
        const MP_RGB C1{std::fmin(top, g * C.r), std::fmin(top, g * C.g), std::fmin(top, g * C.b)};
        const float lum1 = C1.r * lr + C1.g * lg + C1.b * lb;
        const float a = 1.0f - E;
        const MP_RGB C2{a * C1.r + E * lum1, a * C1.g + E * lum1, a * C1.b + E * lum1};
        const float k = MP_GetColourCurveTable()[i], q = 1.0f - k;
        return {k * C2.r + q * C.r, k * C2.g + q * C.g, k * C2.b + q * C.b};
    }
    MP_RGB operator()(MP_RGB o, int32_t, int32_t) const
    {
        return Effect(o, MP_ColourMaskedIndex(o.r * lr + o.g * lg + o.b * lb), 1.0f);
    }
    // The plain index trunc(lum) is held to 0..65535: the luminance weights
    // are settings and may sum above 1.
    void plain(const uint16_t* s, int32_t, int32_t, uint16_t* d) const
    {
        const MP_RGB C{float(s[0]), float(s[1]), float(s[2])};
        const MP_RGB e = Effect(C, MP_Store16(C.r * lr + C.g * lg + C.b * lb), 65535.0f);
        d[0] = MP_Store16(e.r);
        d[1] = MP_Store16(e.g);
        d[2] = MP_Store16(e.b);
    }
};

void Bleach_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const int32_t b = std::max(0, t.begin), e = std::min(MP_LUT_SIZE, t.end);
    float* gain = MP_GetColourPowerTable();
    const float P1 = c.f[0], P2 = c.f[1];
    MP_FillSplineLut(b, e, gain, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 0.0f, P1, P2, 1.0f - P2,
                     1.0f - P1, 1.0f);
    for (int32_t i = b; i < e; ++i)
        gain[i] = gain[i] / (i == 0 ? 1.0f / 65535.0f : float(i) / 65535.0f);
    const float* m = t.params->p[SBleachBypassControls::kCurveRow];
    MP_FillSplineLut(b, e, MP_GetColourCurveTable(), m[0], m[2], m[4], m[6], m[8], m[10], m[1],
                     m[3], m[5], m[7], m[9], m[11]);
}

}  // namespace

void MP_calcPixelpercentbwpoint_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SPercentiles, true>(t);
}
void MP_calcPixelpercentbwpoint_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SPercentiles, false>(t);
}
void MP_calcPixelBleachBypass_Lut(TaskFuncParams t) { Bleach_Lut(t); }
void MP_calcPixelBleachBypass_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SBleach<false>, true>(t);
}
void MP_calcPixelBleachBypass_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SBleach<true>, false>(t);
}

SPercentBWPointControls MP_ReadPercentBWPointControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Clamp01(p.p[0][0]), MP_Clamp01(p.p[1][0]), MP_Clamp01(p.p[2][0])};
}

SBleachBypassControls MP_ReadBleachBypassControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

int32_t MP_calcPixelpercentbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SPercentBWPointControls::kGeometryRow,
                                            SPercentBWPointControls::kLayerRow, false, &result);
    if (!c)
        return result;
    // The sliders are held to 0..1, so the fractions stay within 0..1.
    const SPercentBWPointControls k = MP_ReadPercentBWPointControls(params);
    const float s0 = k.shadows, s1 = k.midtones, s2 = k.highlights;
    CumulativeHistogram(src, w, h, *params);
    const uint64_t n = MP_PixelCount(w, h);
    c->f[0] = Percentile(n, s0 * s0 * s0 * s0 * 0.33f);
    c->f[1] = Percentile(n, (1.0f - s1) * 0.33f + 0.335f);
    c->f[2] = Percentile(n, std::pow(s2, 0.25f) * 0.33f + 0.67f);
    TaskFuncParams t;
    t.params = params;
    t.context = c;
    MP_RunRowPass(
        MP_ColourBlends(*c) ? MP_calcPixelpercentbwpoint_Rows1 : MP_calcPixelpercentbwpoint_Rows2,
        t, w, h);
    return MP_SUCCESS;
}

int32_t MP_calcPixelBleachBypass(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SBleachBypassControls::kGeometryRow,
                                            SBleachBypassControls::kLayerRow, false, &result);
    if (!c)
        return result;
    const SBleachBypassControls k = MP_ReadBleachBypassControls(params);
    const float a = 1.0f + k.strength;
    c->f[0] = std::pow(0.2f, a);
    c->f[1] = std::pow(0.4f, a);
    c->f[2] = k.desaturation;
    MP_ColourRunTable(MP_calcPixelBleachBypass_Lut, *c);
    return MP_GeometryRun(MP_calcPixelBleachBypass_Rows2, MP_calcPixelBleachBypass_Rows1, *c);
}
