// Double exposure, film frame, projection and vignette structures: a picture
// of the texture table laid over the image.
#include "textures/MP_FrameStructures.h"

#include "MP_Kernels.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_Textures.h"
#include "image/MP_Resample.h"
#include "textures/MP_LightMix.h"
#include "textures/MP_OverlayFrame.h"
#include "textures/MP_StructureMask.h"

#include <cmath>
#include <cstdlib>

namespace {

// This is the shared base of the structure effects. W and H are the texture size as floats, and
// stretched maps the whole image once onto the whole texture with a sampler that does not wrap.
// For example, a 256-wide texture on a 1024-wide image samples x = 512 at 128.
struct STexture {
    const SOverlayJobContext& c;
    float W, H;
    explicit STexture(const SOverlayJobContext& ctx)
        : c(ctx), W(float(ctx.textureWidth)), H(float(ctx.textureHeight))
    {
    }
    MP_RGB stretched(int32_t x, int32_t y) const
    {
        MP_RGB t;
        MP_tex2D8Bilinear(float(x) * (1.0f / float(c.width)) * W, float(y) / float(c.height) * H,
                          c.textureWidth, c.textureHeight, c.texture, &t.r, &t.g, &t.b);
        return t;
    }
};

// ---- double exposure: f[0] k, f[1] contrast c, f[2] saturation s, f[3..4] position ----

MP_RGB saturate(MP_RGB t, float shift)
{
    // This is an HSV round trip. V is the largest channel and d the range, and the saturation S is
    // shifted then turned back to RGB.
    const float V = MP_FMax(MP_FMax(t.r, t.g), t.b);
    float d = V - MP_FMin(MP_FMin(t.r, t.g), t.b);
    // The floor on d keeps the hue divisions finite for grey texels.
    if (d <= 0.0f)
        d = 0.001f;
    float S = 0.0f, hue = 0.0f;
    // A black texel keeps S = 0 and hue = 0. After the clamp all three outputs equal V = 0, so
    // black stays black.
    if (V != 0.0f) {
        S = d / V;
        hue = 60.0f * (V == t.r ? (t.g - t.b) / d
                                : (V == t.g ? (t.b - t.r) / d + 2.0f : (t.r - t.g) / d + 4.0f));
        if (hue < 0.0f)
            hue += 360.0f;
    }
    S = S + shift;
    // S is held to 0.001..1 after the shift, so a shift of -1 cannot give negative saturation.
    S = S > 1.0f ? 1.0f : (S < 0.001f ? 0.001f : S);
    // h runs over 0..6, one unit per 60-degree sector. Its floor picks the sector case below.
    const float h = hue * 0.016666666f;
    const float fi = std::floor(h);
    const float f = h - fi;
    const float p = V * (1.0f - S), u = V * (1.0f - f * S), w = V * (1.0f - (1.0f - f) * S);
    // A sector outside 0..5, such as one from a NaN hue, falls to case 0.
    switch (fi >= 0.0f && fi <= 5.0f ? int32_t(fi) : 0) {
    case 0: return {V, w, p};
    case 1: return {u, V, p};
    case 2: return {p, V, w};
    case 3: return {p, u, V};
    case 4: return {w, p, V};
    default: return {V, p, u};
    }
}

struct SDoubleEffect : STexture {
    // The mask table is indexed by the pixel's luminance and gives how much of the recoloured
    // texture replaces the source.
    const float* mask = MP_GetTextureMaskTable();
    float lr, lg, lb;
    explicit SDoubleEffect(const SOverlayJobContext& ctx)
        : STexture(ctx), lr(ctx.params->lumr), lg(ctx.params->lumg), lb(ctx.params->lumb)
    {
    }
    // The recoloured window of the texture, c (t - 0.5) + 0.5, and the mask m.
    MP_RGB texel(int32_t x, int32_t y, MP_RGB s, float& m) const
    {
        // The luminance weights come from the params, so the mask follows the weighted brightness
        // of the source pixel.
        m = mask[MP_MaskedTableIndex(lr * s.r + lg * s.g + lb * s.b)];
        // Only half the texture is shown, and the position moves that window. f[3] = 1 starts it
        // at 0 and f[3] = 0 at W / 2. With W = 1000 and f[3] = 0.5, x spans texels 250..750.
        const float tx = (float(x) * (0.5f / float(c.width)) + (1.0f - c.f[3]) * 0.5f) * W;
        const float ty = (float(y) / float(c.height) * 0.5f + (1.0f - c.f[4]) * 0.5f) * H;
        MP_RGB t;
        MP_tex2D8Bilinear(tx, ty, c.textureWidth, c.textureHeight, c.texture, &t.r, &t.g, &t.b);
        t = saturate(t, c.f[2]);
        const float k = c.f[1];
        // f[1] is contrast * 2, so a contrast control of 0.5 leaves the texture unchanged and 0
        // flattens it to 0.5 grey.
        return {k * (t.r - 0.5f) + 0.5f, k * (t.g - 0.5f) + 0.5f, k * (t.b - 0.5f) + 0.5f};
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        float m;
        const MP_RGB t = texel(x, y, s, m);
        // f[0] is strength * 0.75, so even full strength keeps a quarter of the source under the
        // mask. Where m = 0 the source passes unchanged.
        const float k = c.f[0], q = 1.0f - m;
        auto one = [&](float sc, float tc) {
            // Only the upper end is clamped here. The plain path below also clamps the blend to
            // 0..1 before masking.
            return MP_FMin(sc * q + (sc * (1.0f - k) + tc * k) * m, 1.0f);
        };
        return {one(s.r, t.r), one(s.g, t.g), one(s.b, t.b)};
    }
    MP_RGB plain(int32_t x, int32_t y, MP_RGB s) const
    {
        float m;
        const MP_RGB t = texel(x, y, s, m);
        const float k = c.f[0], q = 1.0f - m;
        auto one = [&](float sc, float tc) {
            float e = k * tc + (1.0f - k) * sc;
            e = e > 0.0f ? (e < 1.0f ? e : 1.0f) : 0.0f;
            return sc * q + e * m;
        };
        return {one(s.r, t.r), one(s.g, t.g), one(s.b, t.b)};
    }
};

// ---- film frame: f[0] k ----

struct SFilmframeEffect : STexture {
    using STexture::STexture;
    // This multiplies the texture in the same way as the motif overlay. k = 0 leaves the source
    // and k = 1 gives s times t.
    static MP_RGB mix(MP_RGB s, MP_RGB t, float k)
    {
        const float q = 1.0f - k;
        return {k * s.r * t.r + s.r * q, k * s.g * t.g + s.g * q, k * s.b * t.b + s.b * q};
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        return mix(s, stretched(x, y), c.f[0]);
    }
    MP_RGB plain(int32_t x, int32_t y, MP_RGB s) const
    {
        // The plain path holds k to 0..1, while operator() uses the film-frame mix as stored.
        return mix(s, stretched(x, y), MP_ClampF(c.f[0], 0.0f, 1.0f));
    }
};

// ---- projection: f[0] k, f[1] q, f[2] mirror ----

struct SProjectionEffect : STexture {
    using STexture::STexture;
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        float a, d;
        // The two-channel sample gives a, the base brightness, and d, which both zooms the
        // projected image and darkens it.
        MP_tex2D8x2Bilinear(float(x) * (1.0f / float(c.width)) * W, float(y) / float(c.height) * H,
                            c.textureWidth, c.textureHeight, c.texture, &a, &d);
        // sigma is at most 1 for non-negative f[1] and d, so the image is sampled zoomed in around
        // its centre. With f[1] = 0 and d = 0, sigma = 1 and u = x / width, which is no zoom. With
        // d = 1, the central half fills the frame.
        const float sigma = 1.0f / (c.f[1] + d + 1.0f);
        float u = sigma * (float(x) * (1.0f / float(c.width)) - 0.5f) + 0.5f;
        float v = sigma * (float(y) / float(c.height) - 0.5f) + 0.5f;
        // The mirror flips both axes, which turns the projection by 180 degrees.
        if (c.f[2] > 0.5f) {
            u = 1.0f - u;
            v = 1.0f - v;
        }
        MP_RGB P{0.0f, 0.0f, 0.0f};
        // Positions that leave the image stay black rather than clamping to its edge.
        if (u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)
            MP_tex2D16intBilinear(u * float(c.width), v * float(c.height), c.width, c.height,
                                  c.source, &P.r, &P.g, &P.b);
        // f runs from 1 where d = 0 down to 0.5 where d = 1.
        const float f = (1.0f - d) * 0.5f + 0.5f;
        // f[0] = value[0] * 0.8 + 0.1, so k stays in 0.1..0.9 for controls in 0..1. The texture
        // brightness a and the projected image are always mixed.
        const float k = c.f[0], q = a * (1.0f - k);
        return {f * (q + P.r * k), f * (q + P.g * k), f * (q + P.b * k)};
    }
};

// ---- vignette: f[0] A, f[1] e, f[2..3] position ----

struct SVignetteEffect : STexture {
    // The power table holds (i / 65535)^e, filled by MP_calcPixelStructureVignette_Lut before the
    // rows run.
    const float* power = MP_GetLightPowerTable();
    // ty depends only on y, so it is computed once per row and cached in the instance. rowY = -1
    // forces the first computation.
    mutable int32_t rowY = -1;
    mutable float rowTy = 0.0f;
    using STexture::STexture;
    float factor(int32_t x, int32_t y) const
    {
        if (y != rowY) {
            // beta runs from -1 to 1 over the height and is raised to e with its sign kept. e =
            // value[1] + 1 >= 1 pulls the frame toward the edges. At the centre row beta = 0 gives
            // 0.375 H plus the position offset.
            const float beta = 2.0f * (float(y) / float(c.height) - 0.5f);
            const double e = double(c.f[1]);
            const float ty = beta >= 0.0f ? float(std::pow(double(beta), e))
                                          : -float(std::pow(double(-beta), e));
            // The curve covers 0.75 of the texture height. Position f[3] adds up to 0.25 H: f[3] =
            // 1 adds 0 and f[3] = 0 adds 0.25 H.
            rowTy = ((ty * 0.5f + 0.5f) * 0.75f + (1.0f - c.f[3]) * 0.25f) * H;
            rowY = y;
        }
        const float alpha = 2.0f * (float(x) / float(c.width) - 0.5f);
        // The same signed power curve is used for x, read from the table instead of calling pow
        // for every pixel.
        const float tx =
            alpha >= 0.0f ? power[MP_MaskedTableIndex(alpha)] : -power[MP_MaskedTableIndex(-alpha)];
        const float px = ((tx * 0.5f + 0.5f) * 0.75f + (1.0f - c.f[2]) * 0.25f) * W;
        const float I =
            float(MP_tex2D8BilinearMono(px, rowTy, c.textureWidth, c.textureHeight, c.texture)) *
            (1.0f / 65535.0f);
        const float A = c.f[0];
        // A = value[0] * 4 - 2 lies in -2..2, and I = 1 always gives 1. When A >= 0, dark texels
        // darken, down to 1 - A, which is negative past A = 1. When A < 0 they brighten, for
        // example A = -1 and I = 0 gives 2.
        return A >= 0.0f ? I * A + 1.0f - A : (2.0f - I) * (-A) + 1.0f + A;
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        const float phi = factor(x, y);
        auto one = [&](float v) {
            v *= phi;
            // The darkening side only cuts off below 0, and the brightening side only caps at 1.
            return c.f[0] >= 0.0f ? MP_FMax(v, 0.0f) : MP_FMin(v, 1.0f);
        };
        return {one(s.r), one(s.g), one(s.b)};
    }
    void storePlain(int32_t x, int32_t y, const uint16_t* s, uint16_t* d) const
    {
        const float phi = factor(x, y);
        for (int32_t ch = 0; ch < 3; ++ch) {
            float v = float(s[ch]) * phi;
            // The plain path writes 16-bit values straight, holding them at 65535 on either side.
            v = c.f[0] >= 0.0f ? MP_FMax(v, 0.0f) : MP_ClampF(v, 0.0f, 65535.0f);
            d[ch] = v < 65535.0f ? uint16_t(int32_t(v)) : uint16_t(65535);
        }
    }
};

void MP_calcPixelStructureVignette_Lut(TaskFuncParams t)
{
    // e is read from f[1], so f[1] must be set before runTable.
    const double e = double(static_cast<const SOverlayJobContext*>(t.context)->f[1]);
    float* table = MP_GetLightPowerTable();
    for (int32_t i = t.begin; i < t.end; ++i)
        table[i] = float(std::pow(double(i) / 65535.0, e));
}

void runTable(SOverlayJobContext& c, MP_TaskFunc worker)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    // The pass covers 65536 entries, one for each 16-bit table index.
    MP_RunTablePass(worker, t, 65536);
}

// The image itself, scaled to the texture's size, as the slot's 8-bit picture.
bool imageIntoSlot(const SOverlayJobContext& c, int32_t slot)
{
    // The source is scaled down to the texture's size. Its top 8 bits are then written over the
    // slot's data, so the double exposure can use the image itself as its picture.
    SPixels copy = MP_AllocPixels(c.textureWidth, c.textureHeight);
    if (!copy)
        return false;
    MP_UI_zoomPreviewPictureMT(float(c.textureWidth), float(c.textureHeight), float(c.textureWidth),
                               float(c.width), float(c.height), 0.0f, 0.0f, float(c.width),
                               float(c.height), c.source, copy.get());
    uint8_t* data = MP_GetTextureData(uint32_t(slot));
    const size_t n = size_t(c.textureWidth) * size_t(c.textureHeight) * 3;
    for (size_t i = 0; i < n; ++i)
        data[i] = uint8_t(copy.get()[i] >> 8);
    return true;
}

}  // namespace

SStructureDoubleControls MP_ReadStructureDoubleControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0], p.p[4][0], p.p[4][1]};
}

SStructureProjectionControls MP_ReadStructureProjectionControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0], {p.p[1][0], p.p[2][0], p.p[3][0], p.p[3][1]}};
}

int32_t MP_calcPixelStructureDouble(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    using SControls = SStructureDoubleControls;
    const SControls k = MP_ReadStructureDoubleControls(params);
    // Slot 280, the first in the group of 11, is replaced by the image itself.
    const int32_t slot = MP_TextureSlotFromSlider(k.type, 280, 11);
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params,
                         {slot, 3, SControls::kLayerRow, SControls::kGeometryRow, 4}))
        return MP_OUTOFMEMORY;
    // This must follow MP_OverlayBegin, which sets the texture size that imageIntoSlot scales to.
    if (slot == 280 && !imageIntoSlot(c, slot))
        return MP_OUTOFMEMORY;
    c.f[0] = k.strength * 0.75f;
    c.f[1] = k.contrast * 2.0f;
    // The saturation control maps 0..1 to a shift of -1..1, so 0.5 leaves saturation as it is.
    c.f[2] = k.saturation * 2.0f - 1.0f;
    c.f[3] = k.positionX;
    c.f[4] = k.positionY;
    // The table worker runs only after all the f values are set.
    runTable(c, MP_calcPixelStructureDouble_Lut);
    MP_OverlayRunRows(c, MP_OverlayPixelRows<SDoubleEffect, false>,
                      MP_OverlayPixelRows<SDoubleEffect, true>, dst, 4);
    return MP_SUCCESS;
}

int32_t MP_calcPixelStructureFilmframe(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                       int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureFilmframeControls;
    SOverlayJobContext& c = MP_OverlayContext();
    // The film frame uses the flags' layout, so it reads through MP_ReadFlagControls.
    const SControls k = MP_ReadFlagControls(params);
    c.f[0] = k.mix;
    return MP_OverlayRun<SFilmframeEffect>(c, w, h, src, dst, sbpp, dbpp, params,
                                           {MP_TextureSlotFromSlider(k.type, 300, 29), 3,
                                            SControls::kLayerRow, SControls::kGeometryRow, 4});
}

int32_t MP_calcPixelStructureProjection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                        int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureProjectionControls;
    SOverlayJobContext& c = MP_OverlayContext();
    const SControls k = MP_ReadStructureProjectionControls(params);
    c.f[0] = k.value[0] * 0.8f + 0.1f;
    // f[1] = 1 - sqrt(value[1] * 0.9 + 0.1) runs from about 0.68 at 0 down to 0 at 1. A higher
    // control therefore zooms in less.
    c.f[1] = 1.0f - std::sqrt(k.value[1] * 0.9f + 0.1f);
    c.f[2] = k.value[2];
    return MP_OverlayRun<SProjectionEffect>(c, w, h, src, dst, sbpp, dbpp, params,
                                            {MP_TextureSlotFromSlider(k.type, 340, 5), 3,
                                             SControls::kLayerRow, SControls::kGeometryRow, 4});
}

int32_t MP_calcPixelStructureVignette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureVignetteControls;
    SOverlayJobContext& c = MP_OverlayContext();
    // The vignette shares the projection layout. Its centre is value[2..3], taken from p[3][0] and
    // p[3][1].
    const SControls k = MP_ReadStructureProjectionControls(params);
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params,
                         {MP_TextureSlotFromSlider(k.type, 240, 20), 3, SControls::kLayerRow,
                          SControls::kGeometryRow, 4}))
        return MP_OUTOFMEMORY;
    c.f[0] = k.value[0] * 4.0f - 2.0f;
    c.f[1] = k.value[1] + 1.0f;
    c.f[2] = k.value[2];
    c.f[3] = k.value[3];
    // The power table depends on f[1], so it is rebuilt on every call after f[1] is set.
    runTable(c, MP_calcPixelStructureVignette_Lut);
    MP_OverlayRunRows(c, MP_OverlayPixelRows<SVignetteEffect, false>,
                      MP_OverlayPixelRows<SVignetteEffect, true>, dst, 4);
    return MP_SUCCESS;
}
