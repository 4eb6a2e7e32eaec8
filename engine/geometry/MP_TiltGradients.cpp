// Colour and brightness gradients: an effect whose weight is 0 on a line
// drawn over the image and grows with the distance from it, on both sides.
// TiltColor tints toward a colour; TiltGamma applies a brightness curve.
//
// Rows: TiltColor 0 width, 1 intensity, 2 line, 3 colour, 4 layer,
// 5 geometry. TiltGamma 0 brightness, 1 softness, 2 line, 3 layer,
// 4 geometry.
#include "geometry/MP_TiltGradients.h"

#include "MP_Kernels.h"

#include "geometry/MP_GeometryFrame.h"
#include "geometry/MP_LineDistance.h"

#include <algorithm>
#include <cmath>

namespace {

SColourJobContext g_job;

// The line into slots f[8..11].
void SetLine(SColourJobContext& c, const float* line)
{
    for (int32_t k = 0; k < 4; ++k)
        c.f[8 + k] = line[k];
}

SLineDistance LineOf(const SColourJobContext& c)
{
    return SLineDistance(c.width, c.height, c.f[8], c.f[9], c.f[10], c.f[11]);
}

// TiltColor. Slots: f[0] width, f[1] intensity, f[2..4] tint.
struct STiltColor {
    SLineDistance line;
    float width, I, lr, lg, lb;
    MP_RGB tint;
    STiltColor(const SColourJobContext& c, const MP_Params& p)
        : line(LineOf(c)), width(c.f[0]), I(c.f[1]), lr(p.lumr), lg(p.lumg),
          lb(p.lumb), tint{c.f[2], c.f[3], c.f[4]}
    {
    }

    // The formulas on either scale: weights (wr, wg, wb), tint colour t,
    // upper clamp top.
    MP_RGB Effect(MP_RGB c, int32_t x, int32_t y, float wr, float wg, float wb, MP_RGB t,
                  float top) const
    {
        const float dd = line.At(x, y) * 4.0f * width;
        const float d = dd < 1.0f ? dd : 1.0f;
        const float lum = c.r * wr + c.g * wg + c.b * wb;
        const float k = 1.0f - d;
        const MP_RGB n{c.r * k + lum * d * t.r, c.g * k + lum * d * t.g, c.b * k + lum * d * t.b};
        const float lum2 = n.r * wr + n.g * wg + n.b * wb;
        const float f = lum / (lum2 + 0.001f) * I + (1.0f - I);
        return {std::fmin(top, n.r * f), std::fmin(top, n.g * f), std::fmin(top, n.b * f)};
    }
    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        return Effect(o, x, y, lr, lg, lb, tint, 1.0f);
    }
    void plain(const uint16_t* s, int32_t x, int32_t y, uint16_t* d) const
    {
        const MP_RGB t{tint.r * 65535.0f, tint.g * 65535.0f, tint.b * 65535.0f};
        const MP_RGB e = Effect({float(s[0]), float(s[1]), float(s[2])}, x, y, lr / 65535.0f,
                                lg / 65535.0f, lb / 65535.0f, t, 65535.0f);
        d[0] = MP_Store16(e.r);
        d[1] = MP_Store16(e.g);
        d[2] = MP_Store16(e.b);
    }
};

// TiltGamma. Slots: f[0] exponent g, f[1] softness P. Tables: the integer
// table (plain) or the power table (blending), entry 0 being 0 in both.
struct STiltGamma {
    SLineDistance line;
    float P;
    STiltGamma(const SColourJobContext& c, const MP_Params&) : line(LineOf(c)), P(c.f[1]) {}
    float Weight(int32_t x, int32_t y) const
    {
        const float d = line.At(x, y);
        const float v = std::pow(d * d, P);
        return v < 1.0f ? v : 1.0f;
    }
    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const float v = Weight(x, y), k = 1.0f - v;
        const float* table = MP_GetColourPowerTable();
        return {table[MP_ColourIndex(o.r)] * v + o.r * k, table[MP_ColourIndex(o.g)] * v + o.g * k,
                table[MP_ColourIndex(o.b)] * v + o.b * k};
    }
    void plain(const uint16_t* s, int32_t x, int32_t y, uint16_t* d) const
    {
        const int32_t w = int32_t(MP_Clamp01(Weight(x, y)) * 16384.0f);
        const int32_t* table = MP_GetColourIntTable();
        for (int32_t k = 0; k < 3; ++k)
            d[k] = uint16_t((table[s[k]] * w + int32_t(s[k]) * (16384 - w)) >> 14);
    }
};

// Slots: f[0] exponent g; f[14] 1 for the integer table.
void TiltGamma_Lut(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    const double g = c.f[0];
    for (int32_t i = t.begin < 0 ? 0 : t.begin; i < t.end && i < MP_LUT_SIZE; ++i) {
        const float v = float(std::pow(double(float(i) / 65535.0f), g));
        if (c.n[14])
            MP_GetColourIntTable()[i] = int32_t(v * 65535.0f);
        else
            MP_GetColourPowerTable()[i] = v;
    }
}

}  // namespace

void MP_calcPixelTiltGamma_Lut(TaskFuncParams t) { TiltGamma_Lut(t); }
void MP_calcPixelTiltColor_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<STiltColor, true>(t); }
void MP_calcPixelTiltColor_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<STiltColor, false>(t); }
void MP_calcPixelTiltGamma_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<STiltGamma, true>(t); }
void MP_calcPixelTiltGamma_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<STiltGamma, false>(t); }

STiltColorControls MP_ReadTiltColorControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    STiltColorControls c{p.p[0][0], p.p[1][0], {}, {p.p[3][2], p.p[3][3], p.p[3][4]}};
    std::copy(p.p[2], p.p[2] + 4, c.line);
    return c;
}

STiltGammaControls MP_ReadTiltGammaControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    STiltGammaControls c{MP_Clamp01(p.p[0][0]), p.p[1][0], {}};
    std::copy(p.p[2], p.p[2] + 4, c.line);
    return c;
}

int32_t MP_calcPixelTiltColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            STiltColorControls::kGeometryRow,
                                            STiltColorControls::kLayerRow, false, &result);
    if (!c)
        return result;
    const STiltColorControls k = MP_ReadTiltColorControls(params);
    c->f[0] = k.width;
    c->f[1] = k.intensity;
    for (int32_t i = 0; i < 3; ++i)
        c->f[2 + i] = k.colour[i];
    SetLine(*c, k.line);
    return MP_GeometryRun(MP_calcPixelTiltColor_Rows2, MP_calcPixelTiltColor_Rows1, *c);
}

int32_t MP_calcPixelTiltGamma(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            STiltGammaControls::kGeometryRow,
                                            STiltGammaControls::kLayerRow, false, &result);
    if (!c)
        return result;
    // The brightness is held to its slider range: outside it the exponent
    // would leave 0.1..6.859 and the curve 0..1.
    const STiltGammaControls k = MP_ReadTiltGammaControls(params);
    float g = (1.0f - k.brightness) * 1.8f + 0.1f;
    if (g > 1.0f)
        g = g * g * g;
    c->f[0] = g;
    c->f[1] = 0.5f + k.softness;
    c->n[14] = MP_ColourBlends(*c) ? 0 : 1;
    SetLine(*c, k.line);
    MP_ColourRunTable(MP_calcPixelTiltGamma_Lut, *c);
    return MP_GeometryRun(MP_calcPixelTiltGamma_Rows2, MP_calcPixelTiltGamma_Rows1, *c);
}
