// Frame shrink: the picture shrunk toward a centre so that a black frame
// surrounds it. Written through the scratch buffer.
//
// Rows: 0 zoom, 1 centre, 2 layer, 3 geometry.
#include "MP_Kernels.h"

#include "geometry/MP_CentredRemapControls.h"
#include "geometry/MP_GeometryFrame.h"

namespace {

SColourJobContext g_job;

// Slots: f[0] k = 0.9995 / zf, f[1], f[2] centre in pixels.
struct SAddFrameMap {
    float k, cx, cy;
    SAddFrameMap(const SColourJobContext& c, const MP_Params&) : k(c.f[0]), cx(c.f[1]), cy(c.f[2])
    {
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        *X = cx + (float(x) - cx) * k;
        *Y = cy + (float(y) - cy) * k;
    }
};

}  // namespace

void MP_calcPixelAddFrame_Rows1(TaskFuncParams t) { MP_RemapRows<SAddFrameMap, true>(t); }
void MP_calcPixelAddFrame_Rows2(TaskFuncParams t) { MP_RemapRows<SAddFrameMap, false>(t); }

int32_t MP_calcPixelAddFrame(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SAddFrameControls::kGeometryRow,
                         SAddFrameControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SAddFrameControls k = MP_ReadCentredRemapControls<1>(params);
    const float zf = 0.5f + 0.5f * k.value[0];
    c->f[0] = 0.9995f / zf;
    c->f[1] = k.centreX * float(w);
    c->f[2] = k.centreY * float(h);
    return MP_GeometryRunRemap(MP_calcPixelAddFrame_Rows2, MP_calcPixelAddFrame_Rows1, *c, dst);
}
