// Final-blend row workers.
#include "textures/MP_BlendLayerRows.h"

#include "MP_Blend.h"

void MP_BlendLayerGeometryG5b_Rows(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    MP_BlendSetup bs = MP_GetBlendSetup(t.params, -1, c.width, c.height);
    // A job method at or below 0, or at or above MP_LAYER_METHOD_COUNT, falls back to method 0.
    bs.method = c.method > 0 && c.method < MP_LAYER_METHOD_COUNT ? c.method : 0;
    bs.opacity = c.opacity;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(c.width) * 3;
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = row + size_t(x) * 3;
            const MP_RGB o = MP_LoadRGB(c.source + i);
            const MP_RGB e = MP_LoadRGB(c.third + i);
            // Source (o) and third image (e) are both read before the store, so the destination
            // may be the source.
            MP_BlendStore(bs, o, e, MP_BlendGeometry(bs, x, y), c.destination + i);
        }
    }
}
