// Hue sector kernels: the hue circle in six sectors of 60 degrees (red,
// yellow, green, cyan, blue, violet), each with a tent weight that falls
// from 1 at the sector centre to 0 at its borders. HueShift turns each
// sector's hue by its own angle; HueExpose brightens or darkens it.
//
// Rows: 0..5 the sectors, 6 layer, 7 geometry. The hue is taken on the
// squared channels.
#include "geometry/MP_HueSectors.h"

#include "MP_Kernels.h"

#include "MP_State.h"
#include "geometry/MP_GeometryFrame.h"

#include <cmath>

namespace {

constexpr int32_t kLayerRow = SHueSectorControls::kLayerRow;
constexpr int32_t kGeometryRow = SHueSectorControls::kGeometryRow;

SColourJobContext g_job;

// Hue, saturation and value of the squared channels. A pixel without
// spread (d <= 0: a grey or black) has saturation 0 and keeps its colour.
struct SHue {
    float h = 0.0f, S = 0.0f, M = 0.0f;
    int32_t sector = 0;  // row of the sector value
    float centre = 0.0f;
};

inline SHue Analyse(MP_RGB c)
{
    SHue r;
    const float R = c.r * c.r, G = c.g * c.g, B = c.b * c.b;
    const float M = std::fmax(R, std::fmax(G, B));
    const float m = std::fmin(R, std::fmin(G, B));
    const float d = M - m;
    r.M = M;
    if (M == 0.0f || d <= 0.0f)
        return r;
    r.S = d / M;
    float h = M == R ? (G - B) / d : (M == G ? (B - R) / d + 2.0f : (R - G) / d + 4.0f);
    h *= 60.0f;
    if (h < 0.0f)
        h += 360.0f;
    r.h = h;
    if (h >= 330.0f || h < 30.0f) {
        r.sector = 0;
        r.centre = h >= 330.0f ? 360.0f : 0.0f;
    } else {
        r.sector = int32_t((h - 30.0f) / 60.0f) + 1;
        r.sector = r.sector > 5 ? 5 : r.sector;
        r.centre = 60.0f * float(r.sector);
    }
    return r;
}

// The plain worker's index into the power tables, trunc(65535 - |centre -
// h| x 2184.5).
inline int32_t PlainTentIndex(const SHue& u)
{
    return MP_ColourIndex((65535.0f - std::fabs(u.centre - u.h) * 2184.5f) * MP_INV65535);
}

// HueShift's weight of the pixel's sector: the tent itself (red, yellow),
// its power 0.8 (green), 0.6 (cyan, violet) or its square root (blue).
template <bool Plain>
inline float ShiftWeight(const SHue& u)
{
    const float x = 1.0f - std::fabs(u.centre - u.h) * (1.0f / 30.0f);
    if (u.sector <= 1)
        return x;
    const int32_t i = Plain ? PlainTentIndex(u) : MP_ColourIndex(x);
    switch (u.sector) {
    case 2: return MP_GetColourBlueTable()[i];
    case 4: return Plain ? MP_GetSqrtTable()[i] : std::sqrt(x);
    default: return MP_GetColourCurveTable()[i];
    }
}

// The squared channels of hue h', saturation S' and value M.
inline MP_RGB FromHsv(float h, float S, float M)
{
    const float hs = h * 0.016666666f;
    const int32_t i = MP_FloatToInt(std::floor(hs));
    const float f = hs - std::floor(hs);
    const float P = M * (1.0f - S), Q = M * (1.0f - S * f), T = M * (1.0f - S * (1.0f - f));
    switch (i) {
    case 0: return {M, T, P};
    case 1: return {Q, M, P};
    case 2: return {P, M, T};
    case 3: return {P, Q, M};
    case 4: return {T, P, M};
    default: return {M, P, Q};
    }
}

// Slots: f[0..5] the shifts in degrees. Tables: the power 0.1 (power
// table), 0.6 (curve table) and 0.8 (blue table); the engine's root table.
template <bool Plain>
struct SHueShift {
    const float* s;
    SHueShift(const SColourJobContext& c, const MP_Params&) : s(c.f) {}

    // The turned colour and its strength q; false for a pixel that keeps
    // its colour.
    bool Turn(MP_RGB o, MP_RGB* turned, float* q) const
    {
        const SHue u = Analyse(o);
        if (u.S <= 0.0f)
            return false;
        float h = u.h + s[u.sector];
        if (h < 0.0f)
            h += 360.0f;
        if (h >= 360.0f)
            h -= 360.0f;
        const float S = u.S < 0.001f ? 0.001f : (u.S > 1.0f ? 1.0f : u.S);
        *q = ShiftWeight<Plain>(u) * MP_GetColourPowerTable()[MP_ColourIndex(S)];
        *turned = FromHsv(h, S, u.M);
        return true;
    }

    MP_RGB operator()(MP_RGB o, int32_t, int32_t) const
    {
        MP_RGB n;
        float q;
        if (!Turn(o, &n, &q))
            return o;
        const float* root = MP_GetSqrtTable();
        const float k = 1.0f - q;
        return {q * root[MP_ColourIndex(n.r)] + k * o.r, q * root[MP_ColourIndex(n.g)] + k * o.g,
                q * root[MP_ColourIndex(n.b)] + k * o.b};
    }

    void plain(const uint16_t* src, int32_t, int32_t, uint16_t* d) const
    {
        const MP_RGB o = MP_LoadRGB(src);
        MP_RGB n;
        float q;
        if (!Turn(o, &n, &q)) {
            MP_StoreRGB01(d, o);
            return;
        }
        const float* root = MP_GetSqrtTable();
        const float q65 = q * 65535.0f, k = 65535.0f - q65;
        d[0] = MP_Store16(root[MP_ColourIndex(n.r)] * q65 + o.r * k);
        d[1] = MP_Store16(root[MP_ColourIndex(n.g)] * q65 + o.g * k);
        d[2] = MP_Store16(root[MP_ColourIndex(n.b)] * q65 + o.b * k);
    }
};

// Slots: f[0..5] the amounts -1..1.
template <bool Plain>
struct SHueExpose {
    const float* e;
    float lr, lg, lb;
    SHueExpose(const SColourJobContext& c, const MP_Params& p)
        : e(c.f), lr(p.lumr), lg(p.lumg), lb(p.lumb)
    {
    }
    MP_RGB operator()(MP_RGB o, int32_t, int32_t) const
    {
        const SHue u = Analyse(o);
        const float Y = lr * o.r + lg * o.g + lb * o.b;
        float x = 1.0f - std::fabs(u.centre - u.h) * 0.0333333f;
        if (Plain && x < 0.0f)
            x = 0.0f;
        const float F = (1.0f + e[u.sector] * u.S * std::sqrt(x)) * Y / (Y + 0.001f);
        return {MP_Clamp01(o.r * F), MP_Clamp01(o.g * F), MP_Clamp01(o.b * F)};
    }
};

}  // namespace

void MP_calcPixelHueShift_Lut(TaskFuncParams t)
{
    float* p01 = MP_GetColourPowerTable();
    float* p06 = MP_GetColourCurveTable();
    float* p08 = MP_GetColourBlueTable();
    for (int32_t i = t.begin < 0 ? 0 : t.begin; i < t.end && i < MP_LUT_SIZE; ++i) {
        const float x = float(i) / 65535.0f;
        p01[i] = std::pow(x, 0.1f);
        p06[i] = std::pow(x, 0.6f);
        p08[i] = std::pow(x, 0.8f);
    }
}

void MP_calcPixelHueShift_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SHueShift<false>, true>(t);
}
void MP_calcPixelHueShift_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SHueShift<true>, false>(t);
}
void MP_calcPixelHueExpose_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SHueExpose<false>, true>(t);
}
void MP_calcPixelHueExpose_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SHueExpose<true>, false>(t);
}

namespace {

}  // namespace

SHueSectorControls MP_ReadHueSectorControls(const MP_Params* params)
{
    SHueSectorControls c;
    for (int32_t k = 0; k < 6; ++k)
        c.sector[k] = params->p[k][0];
    return c;
}

namespace {

// Entry of both kernels: sector value k = scale x p + offset.
int32_t RunHueKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                     MP_Params* params, bool shift)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, kGeometryRow,
                                            kLayerRow, false, &result);
    if (!c)
        return result;
    const SHueSectorControls sectors = MP_ReadHueSectorControls(params);
    for (int32_t k = 0; k < 6; ++k) {
        const float v = sectors.sector[k];
        c->f[k] = shift ? 360.0f * v - 180.0f : 2.0f * v - 1.0f;
    }
    if (!shift)
        return MP_GeometryRun(MP_calcPixelHueExpose_Rows2, MP_calcPixelHueExpose_Rows1, *c);
    MP_ColourRunTable(MP_calcPixelHueShift_Lut, *c);
    return MP_GeometryRun(MP_calcPixelHueShift_Rows2, MP_calcPixelHueShift_Rows1, *c);
}

}  // namespace

int32_t MP_calcPixelHueShift(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    return RunHueKernel(w, h, src, dst, sbpp, dbpp, params, true);
}

int32_t MP_calcPixelHueExpose(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    return RunHueKernel(w, h, src, dst, sbpp, dbpp, params, false);
}
