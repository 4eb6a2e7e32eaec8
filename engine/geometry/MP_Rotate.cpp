// Rotation with twist and zoom about a centre (Rotate), and per-channel
// radial scales against lateral chromatic aberration (ChromaticZoom). Both
// write the scratch buffer and copy it back.
//
// Rows: Rotate 0 angle, 1 twist, 2 zoom, 3 centre, 4 layer, 5 geometry.
// ChromaticZoom 0 green, 1 blue, 2 red, 3 zoom (not read), 4 centre,
// 5 layer, 6 geometry.
#include "geometry/MP_Rotate.h"

#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Maths.h"
#include "geometry/MP_CentredRemapControls.h"
#include "geometry/MP_GeometryFrame.h"
#include "geometry/MP_Kaleidoskop.h"

#include <cmath>

namespace {

// g_rotate carries Rotate's angle, twist, zoom and centre. g_job holds ChromaticZoom's slots.
SKaleidoskopJobContext g_rotate;
SColourJobContext g_job;

constexpr float kPi = 3.1415927f;

struct SRotateMap {
    const SKaleidoskopJobContext& c;
    const float* sine;
    // The context is cast back to SKaleidoskopJobContext. This holds only because
    // MP_calcPixelRotate hands g_rotate to the remap run.
    SRotateMap(const SColourJobContext& j, const MP_Params&)
        : c(static_cast<const SKaleidoskopJobContext&>(j)), sine(MP_GetFunctionTable())
    {
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        // The angle, twist, zoom and centre come from c, and the turn is taken through the sine
        // table.
        MP_TurnPosition(c, sine, x, y, X, Y);
    }
};

// ChromaticZoom. Slots: f[0..2] the scales k of red, green, blue; f[3]
// zoom; f[4], f[5] centre in pixels; f[6] the diagonal.
struct SChromaticZoom {
    const float* f;
    const uint16_t* src;
    int32_t w, h;
    SChromaticZoom(const SColourJobContext& c, const MP_Params&)
        : f(c.f), src(c.source), w(c.width), h(c.height)
    {
    }
    // Each channel scales its offset by s = 1 + r·k. For example, r 0.5 and k 0.025 give s 1.0125,
    // so that channel samples 1.25% further out before the division by zoom f[3].
    float Channel(int32_t ch, float dx, float dy, float r) const
    {
        const float s = 1.0f + r * f[ch];
        const float X = s * dx / f[3] + f[4], Y = s * dy / f[3] + f[5];
        // A channel whose sample point falls outside the source becomes 0.
        if (!MP_RemapInside(X, Y, w, h))
            return 0.0f;
        // Channel 0 is red, 1 green and 2 blue, matching the order of f[0..2].
        return ch == 0 ? MP_tex2D16intBilinearR(X, Y, w, h, src)
                       : (ch == 1 ? MP_tex2D16intBilinearG(X, Y, w, h, src)
                                  : MP_tex2D16intBilinearB(X, Y, w, h, src));
    }
    MP_RGB operator()(MP_RGB, int32_t x, int32_t y) const
    {
        const float dx = float(x) - f[4], dy = float(y) - f[5];
        // r is normalised by the diagonal. With the centre in the middle, a corner gives r = 0.5.
        const float r = std::sqrt(dx * dx + dy * dy) / f[6];
        return {Channel(0, dx, dy, r), Channel(1, dx, dy, r), Channel(2, dx, dy, r)};
    }
};

}  // namespace

// Rows1 blends and Rows2 is plain. MP_GeometryRunRemap takes plain first, then blend.
void MP_calcPixelRotate_Rows1(TaskFuncParams t) { MP_RemapRows<SRotateMap, true>(t); }
void MP_calcPixelRotate_Rows2(TaskFuncParams t) { MP_RemapRows<SRotateMap, false>(t); }
void MP_calcPixelChromaticZoom_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SChromaticZoom, true>(t);
}
void MP_calcPixelChromaticZoom_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SChromaticZoom, false>(t);
}

SChromaticZoomControls MP_ReadChromaticZoomControls(const MP_Params* params)
{
    // Sliders: green row 0, blue row 1, red row 2.
    const MP_Params& p = *params;
    // The sliders are stored as green, blue, red and are reordered here into red, green, blue.
    return {{p.p[2][0], p.p[0][0], p.p[1][0]}, p.p[4][0], p.p[4][1]};
}

int32_t MP_calcPixelRotate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    int32_t result;
    if (!MP_GeometryEnter(g_rotate, w, h, src, dst, sbpp, dbpp, params,
                          SRotateControls::kGeometryRow, SRotateControls::kLayerRow, true, &result))
        return result;
    const SRotateControls k = MP_ReadCentredRemapControls<3>(params);
    SKaleidoskopJobContext& c = g_rotate;
    // A slider of 0.25 gives no turn. A slider of 0 gives +0.5π, and a slider of 1 gives -1.5π.
    c.angle = ((1.0f - k.value[0]) - 0.75f) * 2.0f * kPi;
    // Twist is 0 at slider 0.5. It is scaled by 0.01 and divided by MP_PreviewScale.
    c.twist = ((1.0f - k.value[1]) - 0.5f) * 0.01f / MP_PreviewScale(params);
    // Zoom runs from 1 to 2 over the slider.
    c.zoom = k.value[2] + 1.0f;
    c.cx = k.centreX * float(w);
    c.cy = k.centreY * float(h);
    // The B sine table is filled before the rows, because SRotateMap reads it.
    MP_ColourRunTable(MP_FillSineTableB_Lut, c);
    return MP_GeometryRunRemap(MP_calcPixelRotate_Rows2, MP_calcPixelRotate_Rows1, c, dst);
}

int32_t MP_calcPixelChromaticZoom(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params,
                                            SChromaticZoomControls::kGeometryRow,
                                            SChromaticZoomControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SChromaticZoomControls k = MP_ReadChromaticZoomControls(params);
    float zmax = 0.0f;
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float v = k.scale[ch] - 0.5f;
        // Squaring keeps the sign through MP_Sign: v 0.5 gives k 0.025, and v -0.5 gives -0.025.
        c->f[ch] = MP_Sign(v) * v * v * 0.1f;
        const float z = (2.0f * std::fabs(v)) * (2.0f * std::fabs(v));
        // Only channels scaled outward (v > 0) can raise zmax. z runs from 0 to 1.
        if (v > 0.0f && z > zmax)
            zmax = z;
    }
    // The zoom reaches at most 1.015, when a slider is at 1. It is exactly 1 when no channel is
    // above 0.5.
    c->f[3] = 1.0f + 0.015f * zmax;
    c->f[4] = k.centreX * float(w);
    c->f[5] = k.centreY * float(h);
    // The diagonal in pixels: a 3000 by 4000 frame gives 5000.
    c->f[6] = std::sqrt(float(w) * float(w) + float(h) * float(h));
    return MP_GeometryRunRemap(MP_calcPixelChromaticZoom_Rows2, MP_calcPixelChromaticZoom_Rows1, *c,
                               dst);
}
