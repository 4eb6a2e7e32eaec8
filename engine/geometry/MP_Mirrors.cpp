// Mirrors: one side of the picture replaced by, or mixed with, the mirror
// image of the other side about a column (HorMirror) or a row (VerMirror).
// Whole pixels, no interpolation; written through the scratch buffer.
//
// Rows (both): 0 direction, 1 position, 2 layer, 3 geometry.
#include "geometry/MP_Mirrors.h"

#include "MP_Kernels.h"

#include "geometry/MP_GeometryFrame.h"

#include <cmath>

namespace {

SColourJobContext g_job;

// Slots: f[0] the direction d (-1..1); n[0] the mirror line m. Vertical
// mirrors about a row.
template <bool Vertical>
struct SMirror {
    float d;
    int32_t m, size;
    const uint16_t* src;
    int32_t w;
    SMirror(const SColourJobContext& c, const MP_Params&)
        : d(c.f[0]), m(c.n[0]), size(Vertical ? c.height : c.width), src(c.source), w(c.width)
    {
    }
    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const int32_t at = Vertical ? y : x;
        const int64_t partner = 2 * int64_t(m) - at;
        float k;
        if (d < 0.0f && at < m && partner < size)
            k = -d;
        else if (d > 0.0f && at > m && partner >= 0)
            k = d;
        else
            return o;
        const int64_t i = Vertical ? partner * w + x : int64_t(y) * w + partner;
        const MP_RGB q = MP_LoadRGB(src + i * 3);
        const float a = 1.0f - k;
        return {o.r * a + q.r * k, o.g * a + q.g * k, o.b * a + q.b * k};
    }
};

}  // namespace

SMirrorControls MP_ReadMirrorControls(const MP_Params* params)
{
    const float* p = params->p[1];
    return {params->p[0][0], {MP_Clamp01(p[0]), MP_Clamp01(p[1])}};
}

namespace {

// The entry of both: the position (held to 0..1 by the reader) becomes the
// mirror line, so the line lies on the image or just past its far edge.
template <bool Vertical>
int32_t RunMirror(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                  MP_Params* params, MP_TaskFunc plain, MP_TaskFunc blend)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, SMirrorControls::kGeometryRow,
                         SMirrorControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const SMirrorControls k = MP_ReadMirrorControls(params);
    c->f[0] = k.mix * 2.0f - 1.0f;
    const float position = k.position[Vertical ? 1 : 0];
    c->n[0] = int32_t(position * float(Vertical ? h : w));
    return MP_GeometryRunRemap(plain, blend, *c, dst);
}

}  // namespace

void MP_calcPixelHorMirror_BlendRows(TaskFuncParams t)
{
    MP_GeometryPixelRows<SMirror<false>, true>(t);
}
void MP_calcPixelHorMirror_Rows(TaskFuncParams t)
{
    MP_GeometryPixelRows<SMirror<false>, false>(t);
}
void MP_calcPixelVerMirror_BlendRows(TaskFuncParams t)
{
    MP_GeometryPixelRows<SMirror<true>, true>(t);
}
void MP_calcPixelVerMirror_Rows(TaskFuncParams t) { MP_GeometryPixelRows<SMirror<true>, false>(t); }

int32_t MP_calcPixelHorMirror(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    return RunMirror<false>(w, h, src, dst, sbpp, dbpp, params, MP_calcPixelHorMirror_Rows,
                            MP_calcPixelHorMirror_BlendRows);
}

int32_t MP_calcPixelVerMirror(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    return RunMirror<true>(w, h, src, dst, sbpp, dbpp, params, MP_calcPixelVerMirror_Rows,
                           MP_calcPixelVerMirror_BlendRows);
}
