// Manual white balance: the three channels scaled by gains derived from
// one colour, gain_c = (m - c)^2 with m the colour's mean plus 1, so a grey
// colour gives gains of 1.
//
// Rows: 0 colour (values 2..4), 1 layer, 2 geometry.
#include "geometry/MP_Whitebalance.h"

#include "MP_Kernels.h"

#include "geometry/MP_GeometryFrame.h"

namespace {

constexpr int32_t kLayerRow = SWhitebalanceControls::kLayerRow;
constexpr int32_t kGeometryRow = SWhitebalanceControls::kGeometryRow;

SColourJobContext g_job;

// Slots: f[0..2] the colour. The plain pass forms the mean with the factor
// 0.33333, the blending pass divides by 3.
template <bool Plain>
struct SWhitebalance {
    float gr, gg, gb;
    SWhitebalance(const SColourJobContext& c, const MP_Params&)
    {
        const float sum = c.f[0] + c.f[1] + c.f[2];
        const float m = (Plain ? sum * 0.33333f : sum / 3.0f) + 1.0f;
        gr = (m - c.f[0]) * (m - c.f[0]);
        gg = (m - c.f[1]) * (m - c.f[1]);
        gb = (m - c.f[2]) * (m - c.f[2]);
    }
    MP_RGB operator()(MP_RGB o, int32_t, int32_t) const { return {o.r * gr, o.g * gg, o.b * gb}; }
};

}  // namespace

void MP_calcPixelWhitebalance_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SWhitebalance<false>, true>(t);
}
void MP_calcPixelWhitebalance_Rows2(TaskFuncParams t)
{
    MP_GeometryPixelRows<SWhitebalance<true>, false>(t);
}

SWhitebalanceControls MP_ReadWhitebalanceControls(const MP_Params* params)
{
    const float* colour = params->p[0] + 2;
    return {{colour[0], colour[1], colour[2]}};
}

int32_t MP_calcPixelWhitebalance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                 int32_t dbpp, MP_Params* params)
{
    int32_t result;
    SColourJobContext* c = MP_GeometryEnter(g_job, w, h, src, dst, sbpp, dbpp, params, kGeometryRow,
                                            kLayerRow, false, &result);
    if (!c)
        return result;
    const SWhitebalanceControls k = MP_ReadWhitebalanceControls(params);
    for (int32_t i = 0; i < 3; ++i)
        c->f[i] = k.colour[i];
    return MP_GeometryRun(MP_calcPixelWhitebalance_Rows2, MP_calcPixelWhitebalance_Rows1, *c);
}
