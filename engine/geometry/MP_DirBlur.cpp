// Motion blurs: the mean of the source along a straight path through each
// pixel with a glow (DirBlur), the same mean pushed away from to reduce
// motion blur (DirSharpen), and the mean along a circular arc about the
// image centre (RadialBlur). Blending workers only; written through the
// scratch buffer.
//
// Rows: DirBlur 0 glow, DirSharpen 0 strength; both 1 direction line,
// 2 curve, 3 layer, 4 geometry. RadialBlur 0 length, 1 angle, 2 layer,
// 3 geometry.
#include "geometry/MP_DirBlur.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Maths.h"
#include "MP_State.h"
#include "geometry/MP_GeometryFrame.h"

#include <algorithm>
#include <cmath>

namespace {

SColourJobContext g_job;

// ---------------------------------------------------------------------------
// Directional path. Slots: f[0] glow or strength, f[1], f[2] the path step
// (D / 4) x add, f[3] add, f[4], f[5] D / 8; n[0] len, n[1] stride, n[2]
// panorama mode. Tables: the curve (gradation table), DirSharpen's power
// 0.65 (power table).
// ---------------------------------------------------------------------------
template <bool Sharpen>
struct SDirectional {
    const uint16_t* src;
    int32_t w, h, len, stride;
    bool pano;
    float k, sx, sy, add, hx, hy, lr, lg, lb;
    const float* curve;
    const float* power;

    SDirectional(const SColourJobContext& c, const MP_Params& p)
        : src(c.source), w(c.width), h(c.height), len(c.n[0]), stride(c.n[1]), pano(c.n[2] != 0),
          k(c.f[0]), sx(c.f[1]), sy(c.f[2]), add(c.f[3]), hx(c.f[4]), hy(c.f[5]), lr(p.lumr),
          lg(p.lumg), lb(p.lumb), curve(MP_GetGradationTable()), power(MP_GetColourPowerTable())
    {
    }

    // A sample column: wrapped once in panorama mode, else held.
    int32_t Column(float px) const
    {
        int32_t x = int32_t(px);
        if (pano) {
            if (x < 0)
                x += w;
            else if (x >= w)
                x -= w;
        }
        return std::clamp(x, 0, w - 1);
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        float px = float(x) - hx, py = float(y) - hy;
        int64_t sum[3] = {0, 0, 0};
        for (int32_t i = 0; i < len; i += stride) {
            const int32_t cy = std::clamp(int32_t(py), 0, h - 1);
            const uint16_t* s = src + (size_t(cy) * size_t(w) + size_t(Column(px))) * 3;
            sum[0] += s[0];
            sum[1] += s[1];
            sum[2] += s[2];
            px += sx;
            py += sy;
        }
        const float c0[3] = {o.r, o.g, o.b};
        const float v = curve[MP_ColourMaskedIndex(lr * o.r + lg * o.g + lb * o.b)];
        float out[3];
        for (int32_t ch = 0; ch < 3; ++ch) {
            const float a = float(sum[ch]) * add / 65535.0f;
            float lit;
            if constexpr (Sharpen) {
                // |a - c0| can pass 1 when len is not a multiple of the
                // stride: the index is held to the table.
                const float P = power[MP_ColourIndex(std::fabs(a - c0[ch]))];
                const float s = a < c0[ch] ? c0[ch] + P : c0[ch] - P;
                lit = c0[ch] * (1.0f - k) + s * k;
            } else {
                const float g = std::fmin((c0[ch] * c0[ch] + a * a) * 0.707f, 1.0f);
                lit = a * (1.0f - k) + g * k;
            }
            out[ch] = c0[ch] * (1.0f - v) + lit * v;
        }
        return {out[0], out[1], out[2]};
    }
};

// The path of a call: the line's points are held to 0..1 (fractions of the
// image), so a path reaches at most an eighth of the width past an edge.
void DirectionalSetUp(SColourJobContext& c, const MP_Params& p)
{
    const SDirBlurControls k = MP_ReadDirBlurControls(&p);
    const float W = float(c.width), H = float(c.height);
    const float Dx = (k.line[2] - k.line[0]) * W;
    const float Dy = (k.line[3] - k.line[1]) * H;
    const float qx = Dx / 4.0f, qy = Dy / 4.0f;
    const int32_t L = int32_t(std::sqrt(qx * qx + qy * qy));
    const int32_t stride =
        std::max(1, int32_t(std::pow(MP_FMax(float(L) - 1000.0f, 0.0f), 0.125f)));
    const int32_t maxlen = int32_t(500.0f * MP_PreviewScale(&p));
    const int32_t len = std::max(1, std::min(L, maxlen));
    const float add = float(stride) / float(len);
    c.f[0] = k.amount;
    c.f[1] = qx * add;
    c.f[2] = qy * add;
    c.f[3] = add;
    c.f[4] = Dx / 8.0f;
    c.f[5] = Dy / 8.0f;
    c.n[0] = len;
    c.n[1] = stride;
    c.n[2] = MP_GetPanoramaMode();
}

// DirSharpen's power table: (i / 65535)^0.65.
void DirSharpen_Lut(TaskFuncParams t)
{
    float* table = MP_GetColourPowerTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        table[i] = std::pow(float(i) * (1.0f / 65535.0f), 0.65f);
}

// ---------------------------------------------------------------------------
// RadialBlur. Slots: n[0] samples ks, n[1] the step dk (16.8 fixed point
// table positions); f[0] Rsafe. Table: the sine in the function table.
// ---------------------------------------------------------------------------
struct SRadialBlur {
    const uint16_t* src;
    int32_t w, h, ks;
    int64_t dk;
    float W2, H2, Rsafe;
    const float* sine;

    SRadialBlur(const SColourJobContext& c, const MP_Params&)
        : src(c.source), w(c.width), h(c.height), ks(c.n[0]), dk(c.n[1]), W2(0.5f * float(c.width)),
          H2(0.5f * float(c.height)), Rsafe(c.f[0]), sine(MP_GetFunctionTable())
    {
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const float dx = float(x) - W2, dy = float(y) - H2;
        const float r = std::sqrt(dx * dx + dy * dy);
        int64_t k = int64_t((std::atan2(dy, dx) - 1.5707964f) * 2670136.0f);
        const bool safe = r < Rsafe;
        int64_t sum[3] = {0, 0, 0};
        int32_t count = 0;
        for (int32_t s = 0; s < ks; ++s, k += dk) {
            const int64_t i = k >> 8;
            const int32_t X = int32_t(W2 - sine[i & 0xFFFF] * r);
            const int32_t Y = int32_t(sine[(i + MP_QUARTER_TURN) & 0xFFFF] * r + H2);
            if (!safe && !(X >= 0 && X < w && Y >= 0 && Y < h))
                continue;
            const uint16_t* p = src + (size_t(Y) * size_t(w) + size_t(X)) * 3;
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
        }
        if (count == 0)
            return o;
        const auto mean = [&](int64_t v) { return float(v) / 65535.0f / float(count); };
        return {mean(sum[0]), mean(sum[1]), mean(sum[2])};
    }
};

}  // namespace

void MP_calcPixelDirSharpen_Lut(TaskFuncParams t) { DirSharpen_Lut(t); }
void MP_calcPixelDirBlur_Rows(TaskFuncParams t)
{
    MP_GeometryPixelRows<SDirectional<false>, true>(t);
}
void MP_calcPixelDirSharpen_Rows(TaskFuncParams t)
{
    MP_GeometryPixelRows<SDirectional<true>, true>(t);
}
void MP_calcPixelRadialBlur_Rows(TaskFuncParams t) { MP_GeometryPixelRows<SRadialBlur, true>(t); }

namespace {

int32_t RunDirectional(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                       int32_t dbpp, MP_Params* params, bool sharpen)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SDirBlurControls::kGeometryRow,
                         SDirBlurControls::kLayerRow, true, &result);
    if (!c)
        return result;
    DirectionalSetUp(*c, *params);
    MP_FillGradationTable(params, SDirBlurControls::kCurveRow);
    if (sharpen)
        MP_ColourRunTable(MP_calcPixelDirSharpen_Lut, *c);
    const MP_TaskFunc rows = sharpen ? MP_calcPixelDirSharpen_Rows : MP_calcPixelDirBlur_Rows;
    return MP_GeometryRunRemap(rows, rows, *c, dst, 1);
}

}  // namespace

SDirBlurControls MP_ReadDirBlurControls(const MP_Params* params)
{
    const float* line = params->p[1];
    return {params->p[0][0],
            {MP_Clamp01(line[0]), MP_Clamp01(line[1]), MP_Clamp01(line[2]), MP_Clamp01(line[3])}};
}

SRadialBlurControls MP_ReadRadialBlurControls(const MP_Params* params)
{
    return {MP_Clamp01(params->p[0][0]), params->p[1][0]};
}

int32_t MP_calcPixelDirBlur(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    return RunDirectional(w, h, src, dst, sbpp, dbpp, params, false);
}

int32_t MP_calcPixelDirSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    return RunDirectional(w, h, src, dst, sbpp, dbpp, params, true);
}

int32_t MP_calcPixelRadialBlur(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SRadialBlurControls::kGeometryRow,
                                            SRadialBlurControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SRadialBlurControls k = MP_ReadRadialBlurControls(params);
    const float psf = MP_PreviewScale(params);
    c->n[0] = std::max(0, int32_t(k.length * 200.0f * psf));
    const float angle = ((1.0f - k.angle) - 0.5f) * 2.0f * 3.1415927f;
    const float dk = 2670136.0f * angle * 0.002f / psf;
    c->n[1] = std::isfinite(dk) ? int32_t(std::clamp(dk, -1.0e9f, 1.0e9f)) : 0;
    c->f[0] = 0.5f * float(MP_IMin(w - 10, h - 10));
    MP_ColourRunTable(MP_FillSineTable_Lut, *c);
    return MP_GeometryRunRemap(MP_calcPixelRadialBlur_Rows, MP_calcPixelRadialBlur_Rows, *c, dst,
                               1);
}
