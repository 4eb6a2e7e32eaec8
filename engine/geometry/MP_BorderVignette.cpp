// Brightness and colour by the place in the frame: a frame of one colour
// with rounded inner corners (Border), a cosine-power fall-off around a
// centre, optionally tinted (Vignette), and a position-dependent power curve
// for a central zone and the edges (CenterLight).
//
// Rows: Border 0 rounding, 1 width, 2 colour, 3 layer, 4 geometry.
// Vignette 0 strength, 1 sharpness, 2 aspect, 3 centre, 4 tint, 5 layer,
// 6 geometry. CenterLight 0 centre amount, 1 edge amount, 2 aspect,
// 3 centre, 4 layer, 5 geometry.
#include "geometry/MP_BorderVignette.h"

#include "MP_Kernels.h"

#include "geometry/MP_GeometryFrame.h"

#include <cfloat>
#include <cmath>

namespace {

SColourJobContext g_job;

// ---------------------------------------------------------------------------
// Border. Slots: f[0] exponent e, f[1] width b, f[2..4] frame colour.
// Table: power table entry i = (i / 65535)^e.
// ---------------------------------------------------------------------------
struct SBorder {
    float e, Lx, Ly, W, H;
    MP_RGB C;
    SBorder(const SColourJobContext& c, const MP_Params&)
        : e(c.f[0]), W(float(c.width)), H(float(c.height)), C{c.f[2], c.f[3], c.f[4]}
    {
        const float m = W < H ? W : H;
        Ly = c.f[1] * W / m;
        Lx = c.f[1] * H / m;
    }

    // The row distance ty and its power, once per row.
    float ty = 0.0f, Ry = 0.0f;
    void Row(int32_t y)
    {
        ty = 0.5f - std::fabs((H - 1.0f - float(y)) / H - 0.5f) - Ly;
        Ry = std::pow(ty, e);
    }

    // The weight Y of the source (1 inside, 0 in the frame).
    float Weight(int32_t x, int32_t) const
    {
        const float tx = 0.5f - std::fabs((W - 1.0f - float(x)) / W - 0.5f) - Lx;
        if (!(ty >= 0.0f && ty <= 1.0f && tx >= 0.0f && tx <= 1.0f))
            return 0.0f;
        if (e <= 0.1f)
            return 1.0f;
        float V = MP_GetColourPowerTable()[MP_ColourIndex(tx)] + Ry;
        V = MP_Clamp01(V);
        V = V * V;
        V = V * V;
        return V * V;
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const float Y = Weight(x, y), k = 1.0f - Y;
        return {Y * o.r + k * C.r, Y * o.g + k * C.g, Y * o.b + k * C.b};
    }

    void plain(const uint16_t* s, int32_t x, int32_t y, uint16_t* d) const
    {
        const float Y = Weight(x, y), k = 1.0f - Y;
        d[0] = MP_Store16(Y * float(s[0]) + k * (C.r * 65535.0f));
        d[1] = MP_Store16(Y * float(s[1]) + k * (C.g * 65535.0f));
        d[2] = MP_Store16(Y * float(s[2]) + k * (C.b * 65535.0f));
    }
};

// The distance of a pixel from the centre (px, py) with aspect mix G:
// fractions of each side at G = 1, of the shorter side at G = 0.
struct SCentreDistance {
    float W, H, px, py, kx, ky;
    SCentreDistance(const SColourJobContext& c, float cx, float cy, float G)
        : W(float(c.width)), H(float(c.height)), px(cx), py(cy)
    {
        const float m = W < H ? W : H;
        kx = G + (1.0f - G) * W / m;
        ky = G + (1.0f - G) * H / m;
    }
    void At(int32_t x, int32_t y, float* dx, float* dy) const
    {
        *dx = (float(x) / W - px) * kx;
        *dy = (float(y) / H - py) * ky;
    }
};

// ---------------------------------------------------------------------------
// Vignette. Slots: f[0] strength O, f[2] aspect G, f[3], f[4] centre,
// f[5..7] tint. Table: power table entry i = (i / 65535)^(3 (5 p1 + 1)^2).
// ---------------------------------------------------------------------------
struct SVignette {
    SCentreDistance dist;
    float O, f, s, lr, lg, lb;
    MP_RGB tint;
    bool tinted;

    SVignette(const SColourJobContext& c, const MP_Params& p)
        : dist(c, c.f[3], c.f[4], c.f[2]), O(c.f[0]), lr(p.lumr), lg(p.lumg),
          lb(p.lumb), tint{c.f[5], c.f[6], c.f[7]}
    {
        f = 2.0f - std::fabs(O);
        s = std::sqrt(std::fabs(2.0f * O));
        tinted = !(tint.r == tint.g && tint.g == tint.b);
    }

    // Gain g and tint weight V of the pixel. The fall-off C is held to the
    // smallest normal float before 1 / C, so a C that underflows to 0 gives
    // a large finite gain, never an infinity.
    void Falloff(int32_t x, int32_t y, float* g, float* V) const
    {
        float dx, dy;
        dist.At(x, y, &dx, &dy);
        const float d = std::sqrt(dx * dx + dy * dy + f * f);
        const float U = d > 0.0f ? f / d : 0.0f;
        const float C = MP_GetColourPowerTable()[MP_LowBits16(U * 65535.0f)];
        *V = MP_Clamp01(2.0f * (C - 0.25f));
        *g = O > 0.0f ? 1.0f / (C > FLT_MIN ? C : FLT_MIN) : C;
    }

    // The effect of one pixel on either scale (Y the luminance on it).
    MP_RGB Effect(MP_RGB v, float g, float V) const
    {
        MP_RGB t = v;
        if (tinted) {
            const float Y = lr * v.r + lg * v.g + lb * v.b;
            const float k = 1.0f - V;
            t = {k * tint.r * Y + V * v.r, k * tint.g * Y + V * v.g, k * tint.b * Y + V * v.b};
        }
        const float a = g * s, b = 1.0f - s;
        return {a * t.r + b * v.r, a * t.g + b * v.g, a * t.b + b * v.b};
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        float g, V;
        Falloff(x, y, &g, &V);
        return Effect(o, g, V);
    }

    // The 0..65535 scale; channels below 1 count as 1.
    void plain(const uint16_t* src, int32_t x, int32_t y, uint16_t* d) const
    {
        float g, V;
        Falloff(x, y, &g, &V);
        const auto lift = [](uint16_t v) { return v < 1 ? 1.0f : float(v); };
        const MP_RGB e = Effect({lift(src[0]), lift(src[1]), lift(src[2])}, g, V);
        d[0] = MP_Store16(e.r);
        d[1] = MP_Store16(e.g);
        d[2] = MP_Store16(e.b);
    }
};

// ---------------------------------------------------------------------------
// CenterLight. Slots: f[0] centre amount c, f[1] edge amount k, f[2]
// aspect G, f[3], f[4] centre.
// ---------------------------------------------------------------------------
struct SCenterLight {
    SCentreDistance dist;
    float c, k;
    SCenterLight(const SColourJobContext& j, const MP_Params&)
        : dist(j, j.f[3], j.f[4], j.f[2]), c(j.f[0]), k(j.f[1])
    {
    }
    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        float dx, dy;
        dist.At(x, y, &dx, &dy);
        const float K = 1.0f - (2.0f * std::sqrt(dx * dx + dy * dy) - 0.5f);
        float X;
        if (K > 0.5f) {
            X = 1.0f - c * MP_Clamp01(K - 0.5f);
        } else {
            const float b = 1.0f + k * MP_Clamp01(1.0f - (K + 0.5f));
            X = b * b * b;
        }
        return {std::pow(o.r, X), std::pow(o.g, X), std::pow(o.b, X)};
    }
};

// Table workers: power table entry i = (i / 65535)^f[15].
void PowerTable_Lut(TaskFuncParams t)
{
    const float x = static_cast<const SColourJobContext*>(t.context)->f[15];
    float* table = MP_GetColourPowerTable();
    for (int32_t i = t.begin < 0 ? 0 : t.begin; i < t.end && i < MP_LUT_SIZE; ++i)
        table[i] = std::pow(float(i) / 65535.0f, x);
}

}  // namespace

void MP_calcPixelBorder_Lut(TaskFuncParams t) { PowerTable_Lut(t); }
void MP_calcPixelVignette_Lut(TaskFuncParams t) { PowerTable_Lut(t); }
void MP_calcPixelBorder_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<SBorder, true>(t); }
void MP_calcPixelBorder_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<SBorder, false>(t); }
void MP_calcPixelVignette_Rows1(TaskFuncParams t) { MP_GeometryPixelRows<SVignette, true>(t); }
void MP_calcPixelVignette_Rows2(TaskFuncParams t) { MP_GeometryPixelRows<SVignette, false>(t); }
void MP_calcPixelCenterLight_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SCenterLight, true>(t);
}
void MP_calcPixelCenterLight_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SCenterLight, false>(t);
}

SBorderControls MP_ReadBorderControls(const MP_Params* params)
{
    const float* colour = params->p[2] + 2;
    return {params->p[0][0], params->p[1][0], {colour[0], colour[1], colour[2]}};
}

SVignetteControls MP_ReadVignetteControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    const float* tint = p.p[4] + 2;
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0], p.p[3][1], {tint[0], tint[1], tint[2]}};
}

SCenterLightControls MP_ReadCenterLightControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0], p.p[3][1]};
}

int32_t MP_calcPixelBorder(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SBorderControls::kGeometryRow,
                         SBorderControls::kLayerRow, false, &result);
    if (!c)
        return result;
    const SBorderControls k = MP_ReadBorderControls(params);
    c->f[0] = 0.25f * k.rounding + 0.1f;
    c->f[1] = 0.32f * k.width + 0.001f;
    for (int32_t i = 0; i < 3; ++i)
        c->f[2 + i] = k.colour[i];
    c->f[15] = c->f[0];
    MP_ColourRunTable(MP_calcPixelBorder_Lut, *c);
    return MP_GeometryRun(MP_calcPixelBorder_Rows2, MP_calcPixelBorder_Rows1, *c);
}

int32_t MP_calcPixelVignette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SVignetteControls::kGeometryRow,
                         SVignetteControls::kLayerRow, false, &result);
    if (!c)
        return result;
    const SVignetteControls k = MP_ReadVignetteControls(params);
    c->f[0] = 3.9f * (k.strength - 0.5f);
    const float sharp = 5.0f * k.sharpness + 1.0f;
    c->f[15] = 3.0f * sharp * sharp;
    c->f[2] = k.aspect;
    c->f[3] = k.centreX;
    c->f[4] = k.centreY;
    for (int32_t i = 0; i < 3; ++i)
        c->f[5 + i] = k.tint[i];
    MP_ColourRunTable(MP_calcPixelVignette_Lut, *c);
    return MP_GeometryRun(MP_calcPixelVignette_Rows2, MP_calcPixelVignette_Rows1, *c, 4);
}

int32_t MP_calcPixelCenterLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SCenterLightControls::kGeometryRow,
                                            SCenterLightControls::kLayerRow, false, &result);
    if (!c)
        return result;
    const SCenterLightControls k = MP_ReadCenterLightControls(params);
    c->f[0] = 2.0f * k.centreAmount - 1.0f;
    c->f[1] = (1.0f - k.edgeAmount) * 2.0f - 1.0f;
    c->f[2] = k.aspect;
    c->f[3] = k.centreX;
    c->f[4] = k.centreY;
    return MP_GeometryRun(MP_calcPixelCenterLight_Rows2, MP_calcPixelCenterLight_Rows1, *c, 4);
}
