// Warp: light streaks toward a centre. Every pixel becomes the mean of the
// source along a short path toward the centre, whose length grows with the
// distance from it, brightened by a glow and mixed with the pixel by a
// curve over its luminance. Written through the scratch buffer; the device
// twin is MP_calcPixelWarp in the OpenCL program.
//
// Rows: 0 length, 1 glow, 2 centre, 3 curve, 4 layer, 5 geometry.
#include "geometry/MP_Warp.h"

#include "MP_Curves.h"
#include "MP_Kernels.h"
#include "geometry/MP_GeometryFrame.h"

#include <algorithm>
#include <cmath>

namespace {

SColourJobContext g_job;

// Slots: f[0] length, f[1] glow, f[2], f[3] centre in pixels.
struct SWarp {
    const uint16_t* src;
    int32_t w, h, len;
    float glow, cx, cy, diag, lr, lg, lb;
    const float* curve;

    SWarp(const SColourJobContext& c, const MP_Params& p)
        : src(c.source), w(c.width), h(c.height), glow(c.f[1]), cx(c.f[2]), cy(c.f[3]), lr(p.lumr),
          lg(p.lumg), lb(p.lumb), curve(MP_GetGradationTable())
    {
        if (cx >= float(w))
            cx = float(w) - 1.0f;
        if (cy >= float(h))
            cy = float(h) - 1.0f;
        len = std::max(1, int32_t(c.f[0]));
        diag = std::sqrt(float(w) * float(w) + float(h) * float(h));
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const float dx = float(x) - cx, dy = float(y) - cy;
        const float d = std::sqrt(dx * dx + dy * dy);
        const int32_t n = std::max(1, int32_t(float(len) * std::pow(d / diag, 0.6f)));
        const float step = 0.003f * float(len) / float(n);
        float px = float(x), py = float(y);
        int64_t sum[3] = {0, 0, 0};
        for (int32_t i = 0; i < n; ++i) {
            const int32_t sx = std::clamp(int32_t(px), 0, w - 1),
                          sy = std::clamp(int32_t(py), 0, h - 1);
            const uint16_t* s = src + (size_t(sy) * size_t(w) + size_t(sx)) * 3;
            sum[0] += s[0];
            sum[1] += s[1];
            sum[2] += s[2];
            px += step * (cx - px);
            py += step * (cy - py);
        }
        const float c0[3] = {o.r, o.g, o.b};
        float out[3];
        const float v = curve[MP_ColourMaskedIndex(lr * o.r + lg * o.g + lb * o.b)];
        for (int32_t k = 0; k < 3; ++k) {
            const float a = float(sum[k]) / 65535.0f / float(n);
            const float g = std::fmin((c0[k] * c0[k] + a * a) * 0.707f, 1.0f);
            const float lit = a * (1.0f - glow) + g * glow;
            out[k] = c0[k] * (1.0f - v) + lit * v;
        }
        return {out[0], out[1], out[2]};
    }
};

}  // namespace

void MP_calcPixelWarp_Lut(TaskFuncParams t)
{
    const float* m = t.params->p[SWarpControls::kCurveRow];
    MP_FillSplineLut(std::max(0, t.begin), std::min(MP_LUT_SIZE, t.end), MP_GetGradationTable(),
                     m[0], m[2], m[4], m[6], m[8], m[10], m[1], m[3], m[5], m[7], m[9], m[11]);
}

void MP_calcPixelWarp_BlendRows(TaskFuncParams t) { MP_GeometryPixelRows<SWarp, true>(t); }
void MP_calcPixelWarp_Rows(TaskFuncParams t) { MP_GeometryPixelRows<SWarp, false>(t); }

// Length and centre from a file are held to their ranges: beyond them the
// streak would leave the image.
SWarpControls MP_ReadWarpControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Clamp01(p.p[0][0]), p.p[1][0], MP_Clamp01(p.p[2][0]), MP_Clamp01(p.p[2][1])};
}

int32_t MP_calcPixelWarp(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                         int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SWarpControls::kGeometryRow,
                         SWarpControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SWarpControls k = MP_ReadWarpControls(params);
    c->f[0] = k.length * float(MP_MAX_WARP_KERNELSIZE) + 1.0f;
    c->f[1] = k.glow;
    c->f[2] = k.centreX * float(w);
    c->f[3] = k.centreY * float(h);
    MP_ColourRunTable(MP_calcPixelWarp_Lut, *c);
    return MP_GeometryRunRemap(MP_calcPixelWarp_Rows, MP_calcPixelWarp_BlendRows, *c, dst, 1);
}
