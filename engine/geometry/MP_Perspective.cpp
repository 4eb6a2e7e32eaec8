// Perspective corrections: keystone and stretch along either axis
// (Trapez), logarithmic vertical and horizontal perspective about a centre
// with a zoom (Perspective), and a turn of up to ten degrees about a centre
// with a zoom (Horizon). Inverse maps through the remap frame.
//
// Rows: Trapez 0..3 keystones and stretches, 4 layer, 5 geometry.
// Perspective 0 vertical, 1 horizontal, 2 zoom, 3 centre, 4 layer,
// 5 geometry. Horizon 0 arc minutes, 1 zoom, 2 centre, 3 layer, 4 geometry.
#include "geometry/MP_Perspective.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "geometry/MP_CentredRemapControls.h"
#include "geometry/MP_GeometryFrame.h"
#include "geometry/MP_Keystone.h"

#include <cmath>

namespace {

// All three entry points share g_job. Each call fills its f slots after MP_GeometryEnter and
// before the rows run, so the map structs see only the current call's values.
SColourJobContext g_job;

// Trapez. Slots: f[0..3] k0..k3.
struct STrapezMap {
    // The four values k arrive already moved from the slider's 0..1 to -1..1 by
    // MP_calcPixelTrapez. W and H are the frame size in pixels.
    float k[4], W, H;
    STrapezMap(const SColourJobContext& c, const MP_Params&)
        : k{c.f[0], c.f[1], c.f[2], c.f[3]}, W(float(c.width)), H(float(c.height))
    {
    }
    // Each output pixel starts at its own position, and MP_KeystonePosition moves it in place to
    // the source point that is sampled.
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        *X = float(x);
        *Y = float(y);
        MP_KeystonePosition(k, W, H, X, Y);
    }
};

// Perspective. Slots: f[0] v, f[1] h, f[2] c, f[3], f[4] centre in pixels.
struct SPerspectiveMap {
    // At slider 0.5, v and h are 0. The zoom factor c is 1/(zoom+1). cx and cy are the centre in
    // pixels.
    float v, h, c, cx, cy, W, H;
    SPerspectiveMap(const SColourJobContext& j, const MP_Params&)
        : v(j.f[0]), h(j.f[1]), c(j.f[2]), cx(j.f[3]), cy(j.f[4]), W(float(j.width)),
          H(float(j.height))
    {
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        // Zoom first, about the centre. With c 0.5, a pixel 100 px from the centre samples a point
        // 50 px away, so the picture is enlarged.
        const float Xz = cx + (float(x) - cx) * c, Yz = cy + (float(y) - cy) * c;
        // Vertical step: Ly pulls both coordinates toward the centre by a share of their offsets.
        // For example, v 0.25 and an offset of H/2 give log(1.125) ≈ 0.118, a move of about 11.8%.
        const float Ly = std::log(1.0f + (Yz - cy) * v / H);
        const float Y1 = Yz - Ly * (Yz - cy), X1 = Xz - Ly * (Xz - cx);
        // The horizontal step works on the vertically corrected X1 and Y1, not on Xz and Yz, so
        // the two steps are applied in this order.
        const float Lx = std::log(1.0f + (X1 - cx) * h / W);
        *X = X1 - Lx * (X1 - cx);
        *Y = Y1 - Lx * (Y1 - cy);
    }
};

// Horizon. Slots: f[0] A, f[1] zoom, f[2], f[3] centre in pixels.
struct SHorizonMap {
    // A is the turn angle in radians, including a 1.5π offset. sine is the table that
    // MP_FillSineTable_Lut fills before the rows run.
    float A, zoom, cx, cy;
    const float* sine;
    SHorizonMap(const SColourJobContext& c, const MP_Params&)
        : A(c.f[0]), zoom(c.f[1]), cx(c.f[2]), cy(c.f[3]), sine(MP_GetFunctionTable())
    {
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        const float dx = float(x) - cx, dy = float(y) - cy;
        // The distance from the centre is divided by zoom and scaled by 0.9995.
        const float r = std::sqrt(dx * dx + dy * dy) * (1.0f / zoom) * 0.9995f;
        float s, c;
        // Since sin(θ+1.5π) = -cos θ and cos(θ+1.5π) = sin θ, an A of 1.5π maps each point back
        // onto its own angle. The final lines then place it at cx + r cos θ and cy + r sin θ.
        MP_TableSinCos(sine, std::atan2(dy, dx) + A, &s, &c);
        *X = cx - r * s;
        *Y = cy + r * c;
    }
};

}  // namespace

// Blend variants pass true to MP_RemapRows. MP_GeometryRunRemap takes the plain rows first and the
// blend rows second.
void MP_calcPixelTrapez_BlendRows(TaskFuncParams t) { MP_RemapRows<STrapezMap, true>(t); }
void MP_calcPixelTrapez_Rows(TaskFuncParams t) { MP_RemapRows<STrapezMap, false>(t); }
void MP_calcPixelPerspective_BlendRows(TaskFuncParams t) { MP_RemapRows<SPerspectiveMap, true>(t); }
void MP_calcPixelPerspective_Rows(TaskFuncParams t) { MP_RemapRows<SPerspectiveMap, false>(t); }
void MP_calcPixelHorizon_BlendRows(TaskFuncParams t) { MP_RemapRows<SHorizonMap, true>(t); }
void MP_calcPixelHorizon_Rows(TaskFuncParams t) { MP_RemapRows<SHorizonMap, false>(t); }

STrapezControls MP_ReadTrapezControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {{p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0]}};
}

int32_t MP_calcPixelTrapez(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    // MP_GeometryEnter sets result only when it returns null, and that code is then returned
    // unchanged.
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, STrapezControls::kGeometryRow,
                         STrapezControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const STrapezControls k = MP_ReadTrapezControls(params);
    // Maps each slider from 0..1 to -1..1: 0.5 gives 0, 1 gives 1 and 0 gives -1.
    for (int32_t i = 0; i < 4; ++i)
        c->f[i] = (k.value[i] - 0.5f) * 2.0f;
    return MP_GeometryRunRemap(MP_calcPixelTrapez_Rows, MP_calcPixelTrapez_BlendRows, *c, dst);
}

int32_t MP_calcPixelPerspective(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SPerspectiveControls::kGeometryRow,
                                            SPerspectiveControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SPerspectiveControls k = MP_ReadCentredRemapControls<3>(params);
    // A slider at 0.5 gives no perspective. A slider at 1 gives -0.5, and a slider at 0 gives
    // +0.5.
    c->f[0] = 0.5f - k.value[0];
    c->f[1] = 0.5f - k.value[1];
    // A zoom slider of 0 gives c = 1, no zoom. A slider of 1 gives c = 0.5.
    c->f[2] = 1.0f / (k.value[2] + 1.0f);
    // The centre is stored as shares of the frame: 0.5 on a width of 4000 gives 2000 px.
    c->f[3] = k.centreX * float(w);
    c->f[4] = k.centreY * float(h);
    return MP_GeometryRunRemap(MP_calcPixelPerspective_Rows, MP_calcPixelPerspective_BlendRows, *c,
                               dst);
}

int32_t MP_calcPixelHorizon(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SHorizonControls::kGeometryRow,
                         SHorizonControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SHorizonControls k = MP_ReadCentredRemapControls<2>(params);
    // At slider 0.5, A is 1.5π, no turn. At 0 or 1 it moves by π·0.5/9 ≈ 0.1745 rad, which is ten
    // degrees.
    c->f[0] = 3.1415927f * (1.5f - (k.value[0] - 0.5f) / 9.0f);
    c->f[1] = k.value[1] + 1.0f;
    c->f[2] = k.centreX * float(w);
    c->f[3] = k.centreY * float(h);
    // The sine table must be filled before the remap, because SHorizonMap reads it for every
    // pixel.
    MP_ColourRunTable(MP_FillSineTable_Lut, *c);
    return MP_GeometryRunRemap(MP_calcPixelHorizon_Rows, MP_calcPixelHorizon_BlendRows, *c, dst);
}
