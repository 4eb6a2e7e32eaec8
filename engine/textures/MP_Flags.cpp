// Flag and motif overlays: a picture of the texture table laid over the whole
// image, the flag stretched and cross-faded, a motif fitted with its aspect
// ratio kept and multiplied in.
#include "textures/MP_Flags.h"

#include "MP_Kernels.h"
#include "MP_Samplers.h"
#include "textures/MP_OverlayFrame.h"

namespace {

// Flags, Motiv and HWMotiv share one control layout, so overlaySetup hands all three the same
// layer and geometry rows.
constexpr int32_t kLayerRow = SFlagControls::kLayerRow;
constexpr int32_t kGeometryRow = SFlagControls::kGeometryRow;

// f[0] k, f[1..2] texture scale per axis (motifs), f[3..4] offsets.
struct SFlagEffect {
    // sx and sy turn a pixel position into a texel position so that the texture spans the image
    // exactly once. For example, a 512-texel-wide texture on a 1024-pixel-wide image gives sx =
    // 0.5, so x = 1023 samples at 511.5.
    const SOverlayJobContext& c;
    float k, sx, sy;
    explicit SFlagEffect(const SOverlayJobContext& ctx)
        : c(ctx), k(ctx.f[0]), sx(float(ctx.textureWidth) * 1.0f * (1.0f / float(ctx.width))),
          sy((1.0f / float(ctx.height)) * 1.0f * float(ctx.textureHeight))
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        MP_RGB t;
        MP_tex2D8BilinearSeemless(float(x) * sx, float(y) * sy, c.textureWidth, c.textureHeight,
                                  c.texture, &t.r, &t.g, &t.b);
        // This is a cross-fade. k = 1 shows only the texture and k = 0 only the source. k is the
        // mix as stored, so it is not held to 0..1 here.
        const float q = 1.0f - k;
        return {k * t.r + q * s.r, k * t.g + q * s.g, k * t.b + q * s.b};
    }
};

// f[1] and f[2] are the fit factors that runMotiv sets, not a fixed texels-per-pixel scale.
struct SMotivEffect {
    const SOverlayJobContext& c;
    float k, sx, sy;
    explicit SMotivEffect(const SOverlayJobContext& ctx)
        : c(ctx), k(ctx.f[0]), sx(ctx.f[1]), sy(ctx.f[2])
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        // The scale runs around the centres, so the image centre always samples the texture
        // centre. With sx = 0.5, x = 0 lands at 0.25 of the texture width and the right edge at
        // 0.75.
        const float tx = ((float(x) / float(c.width) - 0.5f) * sx + 0.5f) * float(c.textureWidth);
        const float ty = ((float(y) / float(c.height) - 0.5f) * sy + 0.5f) * float(c.textureHeight);
        MP_RGB t;
        MP_tex2D8BilinearSeemless(tx, ty, c.textureWidth, c.textureHeight, c.texture, &t.r, &t.g,
                                  &t.b);
        const float q = 1.0f - k;
        // The texture is multiplied in, as s (1 - k) + k s t. So k = 0 keeps the source and k = 1
        // gives s times t, which can only darken for texels at or below 1.
        return {k * s.r * t.r + s.r * q, k * s.g * t.g + s.g * q, k * s.b * t.b + s.b * q};
    }
};

}  // namespace

// Neither value is clamped. The slot holding is done by MP_TextureSlotFromSlider and the mix is
// used as it is.
SFlagControls MP_ReadFlagControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0]};
}

namespace {

SOverlaySetup overlaySetup(const SFlagControls& k, int32_t base, int32_t span)
{
    // The type slider picks a slot inside the group that starts at base and spans span slots.
    return {MP_TextureSlotFromSlider(k.type, base, span), 3, kLayerRow, kGeometryRow, 4};
}

int32_t runMotiv(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                 MP_Params* params, int32_t base, int32_t span)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SFlagControls k = MP_ReadFlagControls(params);
    const SOverlaySetup s = overlaySetup(k, base, span);
    // MP_OverlayBegin fills textureWidth and textureHeight, and the aspect fit below reads them,
    // so it must come first.
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params, s))
        return MP_OUTOFMEMORY;
    // Fit: the texture's longer side is cut so that its aspect ratio stays.
    const float a = float(w) / float(h);
    // Worked fit for a 1600x900 image (a = 1.78). A 1000x1000 texture (t = 1) gives f[1] = 1 and
    // f[2] = 0.5625: its full width and its middle 56% of height. A 2000x500 texture (t = 4) gives
    // f[1] = 0.44 and f[2] = 1.
    const float t = float(c.textureWidth) / float(c.textureHeight);
    c.f[0] = k.mix;
    c.f[1] = t > a ? a / t : 1.0f;
    c.f[2] = t > a ? 1.0f : t / a;
    MP_OverlayRunRows(c, MP_OverlayPixelRows<SMotivEffect, false>,
                      MP_OverlayPixelRows<SMotivEffect, true>, dst, s.progressEvery);
    return MP_SUCCESS;
}

}  // namespace

int32_t MP_calcPixelFlags(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SFlagControls k = MP_ReadFlagControls(params);
    // Flags stores the mix before MP_OverlayRun, while runMotiv stores it only after
    // MP_OverlayBegin.
    c.f[0] = k.mix;
    return MP_OverlayRun<SFlagEffect>(c, w, h, src, dst, sbpp, dbpp, params,
                                      overlaySetup(k, 360, 31));
}

int32_t MP_calcPixelMotiv(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                          int32_t dbpp, MP_Params* params)
{
    // Motiv picks from the group at 420 with a span of 9.
    return runMotiv(w, h, src, dst, sbpp, dbpp, params, 420, 9);
}

int32_t MP_calcPixelHWMotiv(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* params)
{
    // HWMotiv uses the same fit and multiply as Motiv, from the group at 480 with a span of 17.
    return runMotiv(w, h, src, dst, sbpp, dbpp, params, 480, 17);
}
