// Local distortions about a centre, then a zoom: a turn inside a circle
// that grows from the centre and falls back to 0 at its edge (Twirl), and a
// push toward or away from the centre, largest half way out (Magnet).
//
// Rows (both): Twirl 0 size, 1 twist, 2 zoom; Magnet 0 strength, 1 size,
// 2 zoom; then 3 centre, 4 layer, 5 geometry.
#include "MP_Kernels.h"

#include "geometry/MP_CentredRemapControls.h"

#include "MP_Curves.h"
#include "MP_Maths.h"
#include "geometry/MP_GeometryFrame.h"

#include <cmath>

namespace {

SColourJobContext g_job;

// Twirl. Slots: f[0] size, f[1] twist, f[2] zoom, f[3], f[4] centre.
struct STwirlMap {
    float twist, cx, cy, R, s;
    const float* sine;
    STwirlMap(const SColourJobContext& c, const MP_Params&)
        : twist(c.f[1]), cx(c.f[3]), cy(c.f[4]), sine(MP_GetFunctionTable())
    {
        R = 0.5f * MP_FMin(float(c.width), float(c.height)) * c.f[0];
        s = (1.0f / c.f[2]) * 0.9995f;
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        const float dx = float(x) - cx, dy = float(y) - cy;
        const float r = std::sqrt(dx * dx + dy * dy);
        float theta = std::atan2(dy, dx) - 1.5707964f;
        if (r < R) {
            const float q = 1.0f - r / R;
            theta = theta + twist * r * (q * q);
        }
        float sn, cs;
        MP_TableSinCos(sine, theta, &sn, &cs);
        *X = cx - s * r * sn;
        *Y = cy + s * r * cs;
    }
};

// Magnet. Slots: f[0] k, f[1] size, f[2] zoom, f[3], f[4] centre.
struct SMagnetMap {
    float k, zoom, cx, cy, R;
    SMagnetMap(const SColourJobContext& c, const MP_Params&)
        : k(c.f[0]), zoom(c.f[2]), cx(c.f[3]), cy(c.f[4])
    {
        R = MP_FMin(float(c.width), float(c.height)) * c.f[1];
    }
    void operator()(int32_t x, int32_t y, float* X, float* Y) const
    {
        float ex = cx - float(x), ey = cy - float(y);
        const float d2 = ex * ex + ey * ey;
        float Xm = float(x), Ym = float(y);
        if (R > 0.0f && d2 <= R * R) {
            const float d = std::sqrt(d2);
            if (d > 0.0f) {
                ex = ex / d;
                ey = ey / d;
            }
            float u = std::fabs((d * (1.0f / R) - 0.5f) * 2.0f);
            u = u * u;
            u = u * u;
            const float f = (1.0f - u * u) * R * k;
            Xm = float(x) + f * ex;
            Ym = float(y) + f * ey;
        }
        *X = cx + (Xm - cx) / zoom;
        *Y = cy + (Ym - cy) / zoom;
    }
};

// The entry of both; values as the slots above.
int32_t RunLocal(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                 MP_Params* params, bool twirl, MP_TaskFunc plain, MP_TaskFunc blend)
{
    int32_t result;
    SColourJobContext* c =
        MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, STwirlControls::kGeometryRow,
                         STwirlControls::kLayerRow, true, &result);
    if (!c)
        return result;
    const STwirlControls k = MP_ReadCentredRemapControls<3>(params);
    if (twirl) {
        c->f[0] = k.value[0] + 0.001f;
        c->f[1] = (0.5f - k.value[1]) * 0.01f / MP_PreviewScale(params);
    } else {
        c->f[0] = (k.value[0] * 2.0f - 1.0f) * 0.05f;
        c->f[1] = k.value[1];
    }
    c->f[2] = k.value[2] + 1.0f;
    c->f[3] = k.centreX * float(w);
    c->f[4] = k.centreY * float(h);
    if (twirl)
        MP_ColourRunTable(MP_FillSineTable_Lut, *c);
    return MP_GeometryRunRemap(plain, blend, *c, dst);
}

}  // namespace

void MP_calcPixelTwirl_BlendRows(TaskFuncParams t) { MP_RemapRows<STwirlMap, true>(t); }
void MP_calcPixelTwirl_Rows(TaskFuncParams t) { MP_RemapRows<STwirlMap, false>(t); }
void MP_calcPixelMagnet_BlendRows(TaskFuncParams t) { MP_RemapRows<SMagnetMap, true>(t); }
void MP_calcPixelMagnet_Rows(TaskFuncParams t) { MP_RemapRows<SMagnetMap, false>(t); }

int32_t MP_calcPixelTwirl(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    return RunLocal(w, h, src, dst, sbpp, dbpp, params, true, MP_calcPixelTwirl_Rows,
                    MP_calcPixelTwirl_BlendRows);
}

int32_t MP_calcPixelMagnet(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                           int32_t dbpp, MP_Params* params)
{
    return RunLocal(w, h, src, dst, sbpp, dbpp, params, false, MP_calcPixelMagnet_Rows,
                    MP_calcPixelMagnet_BlendRows);
}
