// Glass pane: a tiling normal texture (slot 2, 16-bit) shifts where each
// pixel samples the image and lights the pane from a light position.
#include "textures/MP_GlassPane.h"

#include "MP_Kernels.h"
#include "MP_Samplers.h"
#include "textures/MP_OverlayFrame.h"

#include <cmath>

namespace {

constexpr int32_t kGlassSlot = 2;

// f[0..1] texels per pixel, f[2..3] texture offset, f[4..5] largest shift,
// f[6] v^2, f[7..8] light, f[9] lx^2 + ly^2 + 1.
struct SGlassEffect {
    const SOverlayJobContext& c;
    const uint16_t* texture;
    explicit SGlassEffect(const SOverlayJobContext& ctx)
        : c(ctx), texture(reinterpret_cast<const uint16_t*>(ctx.texture))
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        MP_RGB n;
        MP_tex2D16intBilinearSeemless(float(x) * c.f[0] - c.f[2], float(y) * c.f[1] - c.f[3],
                                      c.textureWidth, c.textureHeight, texture, &n.r, &n.g, &n.b);
        const float nx = -(n.r * 4.0f - 2.0f);
        const float ny = -(n.b * 4.0f - 2.0f);
        const float d = ny * c.f[8] + nx * c.f[7] + 1.0f;
        const float sh =
            d > 0.0f ? d / float(std::sqrt((1.0f + (nx * nx + ny * ny)) * c.f[9])) : 0.0f;
        MP_RGB s;
        MP_tex2D16intBilinear((n.r - 0.5f) * c.f[4] + float(x), (n.b - 0.5f) * c.f[5] + float(y),
                              c.width, c.height, c.source, &s.r, &s.g, &s.b);
        const float k = (sh - 0.5f) * c.f[6] + 1.0f;
        return {s.r * k, s.g * k, s.b * k};
    }
};

}  // namespace

// The scale is held to its slider's range: far outside it the tiling
// positions leave what the wrapping sampler can bring back.
SGlassPaneControls MP_ReadGlassPaneControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Held01(p.p[0][0]), p.p[1][0], p.p[2][0], p.p[2][1]};
}

int32_t MP_calcPixelGlasStruct(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    using SControls = SGlassPaneControls;
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params,
                         {kGlassSlot, 6, SControls::kLayerRow, SControls::kGeometryRow, 4}))
        return MP_OUTOFMEMORY;
    const SControls k = MP_ReadGlassPaneControls(params);
    const float sc = k.scale * 2.5f + 0.1f;
    const float v = k.shift;
    const float fw = float(w), fh = float(h);
    c.f[0] = sc * (1.0f / fw) * float(c.textureWidth);
    c.f[1] = sc * (1.0f / fh) * float(c.textureHeight);
    c.f[2] = fw * 0.5f * c.f[0];
    c.f[3] = fh * 0.5f * c.f[1];
    c.f[4] = v * (fw * 0.05f);
    c.f[5] = v * (fh * 0.05f);
    c.f[6] = v * v;
    c.f[7] = k.lightX - 0.5f;
    c.f[8] = k.lightY - 0.5f;
    c.f[9] = c.f[7] * c.f[7] + c.f[8] * c.f[8] + 1.0f;
    MP_OverlayRunRows(c, MP_OverlayPixelRows<SGlassEffect, false>,
                      MP_OverlayPixelRows<SGlassEffect, true>, dst, 4);
    return MP_SUCCESS;
}
