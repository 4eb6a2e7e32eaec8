// Layer blending: the blend setup a kernel worker reads once per call.
#include "MP_Blend.h"

#include "MP_Controls.h"

// A null block returns the default setup: method 0, opacity 1, no geometry and no blending.
MP_BlendSetup MP_GetBlendSetup(const MP_Params* params, int32_t layerRow, int32_t w, int32_t h)
{
    MP_BlendSetup s;
    if (!params)
        return s;
    // A row outside the table, such as the -1 from MP_GetBlendSetupWith, keeps method 0 and
    // opacity 1.
    if (layerRow >= 0 && layerRow < MP_MAX_PARAMETER) {
        s.method = MP_LayerMethodOf(params->p[layerRow][0]);
        // The opacity is held in percent: 50 becomes 0.5.
        s.opacity = params->p[layerRow][1] * 0.01f;
    }
    const MP_GeometryView& v = MP_GetGeometryView();
    // Geometry counts only when the prepared view belongs to this very block and size.
    s.geometry = params->geometry_needed != 0 && v.params == params && v.width == w &&
                 v.height == h && v.addCnt != nullptr;
    if (s.geometry)
        s.geo = v;
    s.blends = s.method > 0 || s.opacity < 1.0f || s.geometry;
    return s;
}

bool MP_KernelBlends(const MP_Params* params, int32_t layerRow, int32_t w, int32_t h)
{
    return MP_GetBlendSetup(params, layerRow, w, h).blends;
}
