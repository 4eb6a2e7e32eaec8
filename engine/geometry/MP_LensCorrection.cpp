// Radial remaps about the image centre by a scale that depends on the
// distance from a chosen position: barrel or pincushion correction
// (LensCorrection) and per-channel scales that give colour fringes toward
// the edges (ChromaticMove).
//
// Rows: LensCorrection 0 strength, 1 position, 2 layer, 3 geometry.
// ChromaticMove 0 diffraction, 1..3 red, green, blue, 4 position, 5 layer,
// 6 geometry.
#include "geometry/MP_LensCorrection.h"
#include "geometry/MP_CentredRemapControls.h"

#include "MP_Kernels.h"

#include "MP_Maths.h"
#include "geometry/MP_GeometryFrame.h"

#include <cmath>

namespace {

// One job context serves both entry points; each fills the slots its functor reads before the rows
// run.
SColourJobContext g_job;

// Distances from the position in units of the shorter side, and the scale
// about the image centre.
struct SRadial {
    float W, H, kx, ky, px, py;
    SRadial(const SColourJobContext& c, float x, float y)
        : W(float(c.width)), H(float(c.height)), px(x), py(y)
    {
        // Dividing by the shorter side makes distances round in pixels: for 400 x 200, kx = 2 and
        // ky = 1, so half the width counts as far as the whole height.
        const float m = W < H ? W : H;
        kx = W / m;
        ky = H / m;
    }
    float Distance2(int32_t x, int32_t y) const
    {
        const float dx = (float(x) / W - px) * kx, dy = (float(y) / H - py) * ky;
        return dx * dx + dy * dy;
    }
    // k acts about the image centre, not the chosen position: below 1 it samples nearer the centre
    // and enlarges, above 1 it shrinks.
    void Scaled(int32_t x, int32_t y, float k, float* X, float* Y) const
    {
        *X = W / 2.0f + (float(x) - W / 2.0f) * k;
        *Y = H / 2.0f + (float(y) - H / 2.0f) * k;
    }
};

// LensCorrection. Slots: f[0] A, f[1] strength s, f[2], f[3] position.
struct SLensMap {
    SRadial radial;
    float s, C, k0;
    SLensMap(const SColourJobContext& c, const MP_Params&)
        : radial(c, c.f[2], c.f[3]), s(c.f[1]), C(10.0f - c.f[0])
    {
        // k0 is the scale at the chosen position itself, where d = C and k = 1: s = 0.5 gives 1, s
        // = 0 gives 1 / 1.4 (about 0.71), s = 1 gives 1.4.
        const float a = 2.0f * std::fabs(s - 0.5f);
        k0 = 1.0f / (a * a * a * a * 0.4f + 1.0f);
        if (s > 0.5f)
            k0 = 1.0f / k0;
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        float k = 1.0f;
        // Above 0.5, k = C / d falls with distance from the position; below 0.5, k = d / C grows
        // with it; at exactly 0.5 k stays 1 and k0 is 1, so pixels keep their place.
        if (s != 0.5f) {
            const float d = std::sqrt(radial.Distance2(x, y) + C * C);
            k = s > 0.5f ? C / d : d / C;
        }
        radial.Scaled(x, y, k * k0, X, Y);
    }
};

// ChromaticMove. Slots: f[0..2] M of red, green, blue; f[3], f[4] position.
struct SChromaticMove {
    SRadial radial;
    const float* M;
    const uint16_t* src;
    int32_t w, h;
    SChromaticMove(const SColourJobContext& c, const MP_Params&)
        : radial(c, c.f[3], c.f[4]), M(c.f), src(c.source), w(c.width), h(c.height)
    {
    }

    // The 16-bit sample of each channel at its own scale, 0 outside.
    void Samples(int32_t x, int32_t y, int32_t v[3]) const
    {
        using namespace mp_sampler_detail;
        const float r2 = radial.Distance2(x, y);
        for (int32_t ch = 0; ch < 3; ++ch) {
            // k is 1 at the position and falls with distance, more slowly for a larger M: M = 2
            // and r2 = 1 give 2 / sqrt 5, about 0.89.
            const float k = M[ch] / std::sqrt(r2 + M[ch] * M[ch]);
            float X, Y;
            radial.Scaled(x, y, k, &X, &Y);
            // A channel whose scaled position leaves the image reads 0 there.
            v[ch] = MP_RemapInside(X, Y, w, h) ? channel<14>(src, clampTaps(X, Y, w, h), ch) : 0;
        }
    }
    MP_RGB operator()(MP_RGB, int32_t x, int32_t y) const
    {
        int32_t v[3];
        Samples(x, y, v);
        return {float(v[0]) * MP_INV65535, float(v[1]) * MP_INV65535, float(v[2]) * MP_INV65535};
    }
    void plain(const uint16_t*, int32_t x, int32_t y, uint16_t* d) const
    {
        int32_t v[3];
        Samples(x, y, v);
        d[0] = uint16_t(v[0]);
        d[1] = uint16_t(v[1]);
        d[2] = uint16_t(v[2]);
    }
};

}  // namespace

void MP_calcPixelLensCorrection_Rows1(TaskFuncParams t) { MP_RemapRows<SLensMap, true>(t); }
void MP_calcPixelLensCorrection_Rows2(TaskFuncParams t) { MP_RemapRows<SLensMap, false>(t); }
void MP_calcPixelChromaticMove_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SChromaticMove, true>(t);
}
void MP_calcPixelChromaticMove_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SChromaticMove, false>(t);
}

SChromaticMoveControls MP_ReadChromaticMoveControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // Values are read as stored, in the field order lens, red, green, blue, centreX, centreY;
    // nothing is clamped.
    return {p.p[0][0], {p.p[1][0], p.p[2][0], p.p[3][0]}, p.p[4][0], p.p[4][1]};
}

int32_t MP_calcPixelLensCorrection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SLensCorrectionControls::kGeometryRow,
                                            SLensCorrectionControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SLensCorrectionControls k = MP_ReadCentredRemapControls<1>(params);
    const float s = k.value[0];
    // v pushes s away from 0.5 by a square root: s = 0.625 gives 2|s - 0.5| = 0.25, root 0.5, v =
    // 0.75.
    const float v = 0.5f + 0.5f * MP_Sign(s - 0.5f) * std::pow(2.0f * std::fabs(s - 0.5f), 0.5f);
    // The functor uses C = 10 - f[0]; for s in 0..1, C runs from 10 at s = 0.5 to 0.5 at either
    // end; v = 0.75 gives f[0] about 7.99, C about 2.01.
    c->f[0] = 9.5f * std::pow(2.0f * std::fabs(v - 0.5f), 0.25f);
    c->f[1] = s;
    c->f[2] = k.centreX;
    c->f[3] = k.centreY;
    return MP_GeometryRunRemap(MP_calcPixelLensCorrection_Rows2, MP_calcPixelLensCorrection_Rows1,
                               *c, dst);
}

int32_t MP_calcPixelChromaticMove(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SChromaticMoveControls::kGeometryRow,
                                            SChromaticMoveControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SChromaticMoveControls k = MP_ReadChromaticMoveControls(params);
    // l grows with the lens value: 0 gives 8 x 0.001^0.125, about 3.37, and 1 gives about 8.
    const float l = 8.0f * std::pow(k.lens + 0.001f, 0.125f);
    for (int32_t ch = 0; ch < 3; ++ch)
        c->f[ch] = (0.25f * k.shift[ch]) / (0.125f * l) + 10.0f - l;
    c->f[3] = k.centreX;
    c->f[4] = k.centreY;
    return MP_GeometryRunRemap(MP_calcPixelChromaticMove_Rows2, MP_calcPixelChromaticMove_Rows1, *c,
                               dst);
}
