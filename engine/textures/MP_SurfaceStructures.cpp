// Surface structure kernels: a tiled texture shifts the image locally and
// shades it (cloth, linen, cracks, stone, paper), or acts as a lit surface
// normal (metal, waves, puzzle).
#include "textures/MP_SurfaceStructures.h"

#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_Textures.h"
#include "image/MP_PolarTransform.h"
#include "textures/MP_OverlayFrame.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// Context slots: f[0] fineness f, f[1] emboss e, f[2] shift (b, D or s),
// f[3..4] position or light (px, py / lx, ly), f[5..7] tint, f[8] m.
struct SGeometry {
    // Holds a reference to the shared overlay context, so the context must outlive the effect; the
    // scalar slots are copied once, at construction.
    const SOverlayJobContext& c;
    // m is the shorter image side, stored in c.f[8] before each run; W and H are the texture size
    // as floats.
    float f, e, shift, lx, ly, m, W, H;
    explicit SGeometry(const SOverlayJobContext& ctx)
        : c(ctx), f(ctx.f[0]), e(ctx.f[1]), shift(ctx.f[2]), lx(ctx.f[3]), ly(ctx.f[4]),
          m(ctx.f[8]), W(float(ctx.textureWidth)), H(float(ctx.textureHeight))
    {
    }
    // The centred tiling of cloth, paper and metal: f tiles on the shorter side.
    float tileX(int32_t x) const { return (float(x) - float(c.width) * 0.5f) * W * f / m; }
    // f tiles span the shorter side: for a 1000 x 600 image (m = 600), W = 256 and f = 6, x = 1000
    // gives 500 x 256 x 6 / 600 = 1280 texels, 5 tiles right of the centre, and y runs over 6 x
    // 256 texels, 6 tiles.
    float tileY(int32_t y) const { return (float(y) - float(c.height) * 0.5f) * H * f / m; }
    // Bilinear read of the 16-bit source image, so the fractional shifts of the effects can land
    // between pixels.
    MP_RGB source(float sx, float sy) const
    {
        MP_RGB p;
        MP_tex2D16intBilinear(sx, sy, c.width, c.height, c.source, &p.r, &p.g, &p.b);
        return p;
    }
    // Reads the 8-bit texture through the seamless sampler, so tile positions far outside 0..W and
    // 0..H still wrap back into the texture.
    MP_RGB texel(float tx, float ty) const
    {
        MP_RGB t;
        MP_tex2D8BilinearSeemless(tx, ty, c.textureWidth, c.textureHeight, c.texture, &t.r, &t.g,
                                  &t.b);
        return t;
    }
};

// Multiplies each channel by the same gain k.
inline MP_RGB scale(MP_RGB p, float k) { return {k * p.r, k * p.g, k * p.b}; }

// Shared by cloth, linen and crack; they differ only in the texture slot group.
struct SClothEffect : SGeometry {
    using SGeometry::SGeometry;
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        // Only the green channel of the tiled texture drives both the shift and the shading.
        const float v = MP_tex2D8BilinearSeemlessG(tileX(x), tileY(y), c.textureWidth,
                                                   c.textureHeight, c.texture);
        // For v in 0..1, d runs from -shift to +shift, and v = 0.5 leaves the pixel in place.
        const float d = (2.0f * v - 1.0f) * shift;
        // x and y move by opposite amounts, so the image shifts along a diagonal; the gain e x v x
        // 1.8 + (1 - e) is 1 when e = 0 (shift only), and 0.9 when e = 1 and v = 0.5.
        return scale(source(float(x) - d, float(y) + d), e * v * 1.8f + (1.0f - e));
    }
};

// Reads the green channel of the turned 16-bit copy of the texture.
struct SStoneEffect : SGeometry {
    using SGeometry::SGeometry;
    // The factor 2m tiles half as densely as tileX, and lx, ly (position - 0.5) slide the texture
    // by up to half its size.
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        const float tx = (float(x) - float(c.width) * 0.5f) * W * f / (2.0f * m) - lx * W;
        const float ty = (float(y) - float(c.height) * 0.5f) * H * f / (2.0f * m) - ly * H;
        const float v = MP_tex2D16intBilinearSeemlessG(
            tx, ty, c.textureWidth, c.textureHeight, reinterpret_cast<const uint16_t*>(c.texture));
        const float d = (2.0f * v - 1.0f) * shift;
        // The same diagonal shift as cloth, with a stronger emboss gain of 2.5.
        return scale(source(float(x) - d, float(y) + d), e * v * 2.5f + (1.0f - e));
    }
};

struct SPaperEffect : SGeometry {
    // Each tint channel is normalised to the largest and lifted by 0.5, so the strongest channel
    // gets 1.5.
    MP_RGB w;  // tint_c / M + 0.5
    explicit SPaperEffect(const SOverlayJobContext& ctx) : SGeometry(ctx)
    {
        // The floor of 0.001 keeps M above zero, so a black tint does not divide by zero.
        const float cr = MP_FMax(ctx.f[5], 0.001f), cg = MP_FMax(ctx.f[6], 0.001f),
                    cb = MP_FMax(ctx.f[7], 0.001f);
        const float M = MP_FMax(MP_FMax(cr, cg), cb);
        // Tint (0.2, 0.4, 0.8): M = 0.8 and w = (0.75, 1.0, 1.5).
        w = {cr / M + 0.5f, cg / M + 0.5f, cb / M + 0.5f};
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        const MP_RGB t = texel(tileX(x), tileY(y));
        // Red and blue move x and y on their own, unlike cloth's single diagonal; the y sign is
        // inverted.
        const MP_RGB P =
            source(float(x) + (2.0f * t.r - 1.0f) * shift, float(y) - (2.0f * t.b - 1.0f) * shift);
        const float q = 1.0f - e;
        // Green, weighted by emboss and tint, shades the shifted pixel; q = 1 - e keeps the
        // unshaded share.
        return {P.r * (t.g * e * w.r + q), P.g * (t.g * e * w.g + q), P.b * (t.g * e * w.b + q)};
    }
};

// Metal and waves: the texture as a normal lit from (lx, ly, 1).
template <bool WaveShading>
struct SLitEffect : SGeometry {
    // light2 is the squared length of the light vector (lx, ly, 1); metal and waves store e =
    // emboss x 0.4, so sqrtE04 = sqrt(emboss).
    float light2, sqrtE04, sqrtE;
    explicit SLitEffect(const SOverlayJobContext& ctx)
        : SGeometry(ctx), light2(lx * lx + ly * ly + 1.0f), sqrtE04(std::sqrt(e / 0.4f)),
          sqrtE(std::sqrt(e))
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB) const
    {
        // Waves stretch one texture over the whole image; metal uses the centred f-tiling.
        const MP_RGB t = WaveShading
                             ? texel(float(x) * W / float(c.width), float(y) * H / float(c.height))
                             : texel(tileX(x), tileY(y));
        // Red and blue, 0..1, become slopes from 8 to -8; a mid texel (0.5) gives a flat normal.
        const float nx = -(16.0f * t.r - 8.0f);
        const float ny = -(16.0f * t.b - 8.0f);
        // The source is displaced along the slope by e x shift.
        const MP_RGB P = source(float(x) - nx * e * shift, float(y) + ny * e * shift);
        const float q = nx * lx + ny * ly + 1.0f;
        // L is the cosine between the normal (nx, ny, 1) and the light, or 0 when facing away;
        // flat texel with centred light: q = 1, L = 1 / sqrt(1 x 1) = 1.
        const float L = q > 0.0f ? q / std::sqrt((nx * nx + ny * ny + 1.0f) * light2) : 0.0f;
        // Waves take g from the grey of the shifted source, and metal from the texture green; both
        // are centred so 0.5 gives 0.
        const float g =
            WaveShading ? 2.0f * (P.r + P.g + P.b) * 0.33333f - 1.0f : 2.0f * t.g - 1.0f;
        // The squared lighting is scaled by sqrt(emboss), and g adds an emboss-weighted bias
        // around the unshaded share 1 - e.
        const float F = L * L * sqrtE04 + e * g + (1.0f - e);
        const float h = g * sqrtE;
        // Each channel becomes P + h(1 - P), then is scaled by F.
        return {F * (P.r * (1.0f - h) + h), F * (P.g * (1.0f - h) + h), F * (P.b * (1.0f - h) + h)};
    }
};

// Filled by MP_calcPixelStructurePuzzle's table pass and read by SPuzzleEffect::gain, so the table
// pass must finish before the row pass.
float g_puzzleTable[65536];

// The power curve of the puzzle's light: T[i] = (i / 65535)^(4e) x 1.2.
void MP_calcPixelStructurePuzzle_Lut(TaskFuncParams t)
{
    // The exponent is 4 x emboss; with emboss 0, pow returns 1, so every entry is 1.2.
    const double exponent = 4.0 * double(static_cast<const SOverlayJobContext*>(t.context)->f[1]);
    for (int32_t i = t.begin; i < t.end; ++i)
        g_puzzleTable[i] = float(std::pow(double(i) / 65535.0, exponent)) * 1.2f;
}

struct SPuzzleEffect : SGeometry {
    float light2;
    explicit SPuzzleEffect(const SOverlayJobContext& ctx)
        : SGeometry(ctx), light2(lx * lx + ly * ly + 1.0f)
    {
    }
    float gain(int32_t x, int32_t y) const
    {
        // Unlike tileX, each axis is divided by its own side, so f tiles span both width and
        // height, stretched to the image's aspect.
        const MP_RGB t =
            texel(float(x) * W * f / float(c.width), float(y) * f / float(c.height) * H);
        const float a = t.r - 0.5f;
        const float b = t.b - 0.5f;
        // Offsets a, b lie in -0.5..0.5 against a z of 2, so the puzzle normal tilts far less than
        // the metal normal.
        const float q = a * lx + b * ly + 2.0f;
        const float L = q > 0.0f ? q / std::sqrt((a * a + b * b + 4.0f) * light2) : 0.0f;
        // The lighting cosine picks its gain from the power table through MP_MaskedTableIndex.
        return g_puzzleTable[MP_MaskedTableIndex(L)];
    }
    // The puzzle does not shift; it scales the pixel it is handed by the lit gain.
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB o) const { return scale(o, gain(x, y)); }
    // The plain store multiplies the samples themselves.
    void storePlain(int32_t x, int32_t y, const uint16_t* s, uint16_t* d) const
    {
        // Table entries are never negative, so only the upper bound needs clamping: 60000 x 1.2 =
        // 72000 stores 65535.
        const double k = gain(x, y);
        for (int32_t ch = 0; ch < 3; ++ch) {
            const double v = double(s[ch]) * k;
            d[ch] = v < 65535.0 ? uint16_t(int32_t(v)) : uint16_t(65535);
        }
    }
};

struct SKind {
    // Passed as base and span to MP_TextureSlotFromSlider to pick the texture slot from the type
    // slider.
    int32_t base, span;
};

// The overlay of a structure whose controls are of type Controls, texture
// type `type`.
template <class Effect, class Controls>
int32_t runStructure(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                     MP_Params* params, float type, const SKind& k, SOverlayJobContext& c)
{
    const SOverlaySetup s{MP_TextureSlotFromSlider(type, k.base, k.span), 3, Controls::kLayerRow,
                          Controls::kGeometryRow, 4};
    // m must be in c.f[8] before the run, because tileX and tileY divide by it.
    c.f[8] = MP_FMin(float(w), float(h));
    return MP_OverlayRun<Effect>(c, w, h, src, dst, sbpp, dbpp, params, s);
}

// Pixel shift lengths are multiplied by this factor.
float preview(const MP_Params* params) { return params->previewscalingfactor; }

// base picks the slot group, with 6 slots each, for cloth, linen or crack.
int32_t runCloth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                 MP_Params* params, int32_t base)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SClothControls k = MP_ReadClothControls(params);
    // Fineness 0..1 gives 1..6 tiles on the shorter side.
    c.f[0] = k.fineness * 5.0f + 1.0f;
    c.f[1] = k.emboss;
    // At full shift, pixels move up to 20 pixels, times the preview factor.
    c.f[2] = k.shift * 20.0f * preview(params);
    return runStructure<SClothEffect, SClothControls>(w, h, src, dst, sbpp, dbpp, params, k.type,
                                                      {base, 6}, c);
}

struct SFree {
    // Pairs the buffers' malloc with free.
    void operator()(uint16_t* p) const { std::free(p); }
};

// Turns the 8-bit stone texture into a 16-bit copy rotated by p x 180 degrees.
std::unique_ptr<uint16_t, SFree> rotatedStone(int32_t slot, float angle, int32_t& tw, int32_t& th)
{
    const uint8_t* data = MP_GetTextureData(uint32_t(slot));
    tw = MP_GetTextureWidth(uint32_t(slot));
    th = MP_GetTextureHeight(uint32_t(slot));
    // Only 3-byte RGB textures are turned; any failure returns null, which the caller reports as
    // MP_OUTOFMEMORY.
    if (!data || tw < 1 || th < 1 || MP_GetTextureBytesPerPixel(uint32_t(slot)) != 3)
        return nullptr;
    const size_t n = size_t(tw) * size_t(th) * 3;
    // Both buffers free themselves on every early return; only second is handed to the caller.
    std::unique_ptr<uint16_t, SFree> first(static_cast<uint16_t*>(std::malloc(n * 2)));
    std::unique_ptr<uint16_t, SFree> second(static_cast<uint16_t*>(std::malloc(n * 2)));
    if (!first || !second)
        return nullptr;
    for (size_t i = 0; i < n; ++i)
        first.get()[i] = uint16_t(data[i] << 8);
    // angle 0 passes 0.5 and angle 1 passes 1.0; a nonzero result drops both buffers.
    if (MP_PolarTransform(tw, th, first.get(), second.get(), angle * 0.5f + 0.5f, 0.5f, 0.0f, 0.5f,
                          0.5f, 1) != 0)
        return nullptr;
    return second;
}

}  // namespace

SSurfaceTilingControls MP_ReadSurfaceTilingControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // Only fineness is held to 0..1 (NaN: 0); type and emboss stay as stored.
    return {p.p[0][0], MP_Held01(p.p[1][0]), p.p[2][0]};
}

// The tiling rows, then the kernel's own.
template <class Controls>
Controls ReadTiled(const MP_Params* params)
{
    Controls k;
    // Assigns only the base part; each reader then fills the fields of its own kernel.
    static_cast<SSurfaceTilingControls&>(k) = MP_ReadSurfaceTilingControls(params);
    return k;
}

SClothControls MP_ReadClothControls(const MP_Params* params)
{
    SClothControls k = ReadTiled<SClothControls>(params);
    k.shift = params->p[3][0];
    return k;
}

SPaperControls MP_ReadPaperControls(const MP_Params* params)
{
    SPaperControls k = ReadTiled<SPaperControls>(params);
    // Row 3 slots 2..4 hold the paper tint.
    for (int32_t i = 0; i < 3; ++i)
        k.tint[i] = params->p[3][2 + i];
    return k;
}

SStoneControls MP_ReadStoneControls(const MP_Params* params)
{
    SStoneControls k = ReadTiled<SStoneControls>(params);
    k.shift = params->p[3][0];
    k.angle = params->p[4][0];
    // Both positions are held to 0..1, so the texture offset stays within half a texture.
    k.positionX = MP_Held01(params->p[5][0]);
    k.positionY = MP_Held01(params->p[5][1]);
    return k;
}

SMetalControls MP_ReadMetalControls(const MP_Params* params)
{
    SMetalControls k = ReadTiled<SMetalControls>(params);
    k.shift = params->p[3][0];
    k.lightX = params->p[4][0];
    k.lightY = params->p[4][1];
    return k;
}

SPuzzleControls MP_ReadPuzzleControls(const MP_Params* params)
{
    SPuzzleControls k = ReadTiled<SPuzzleControls>(params);
    k.lightX = params->p[3][0];
    k.lightY = params->p[3][1];
    return k;
}

SWaveControls MP_ReadWaveControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // Waves have no tiling rows: emboss sits in row 1 and shift in row 2, so ReadTiled does not
    // apply.
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0], p.p[3][1]};
}

int32_t MP_calcPixelStructureCloth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    // Cloth, linen and crack share runCloth and differ only in the slot group base.
    return runCloth(w, h, src, dst, sbpp, dbpp, params, 4);
}

int32_t MP_calcPixelStructureLinen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    return runCloth(w, h, src, dst, sbpp, dbpp, params, 46);
}

int32_t MP_calcPixelStructureCrack(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    return runCloth(w, h, src, dst, sbpp, dbpp, params, 11);
}

int32_t MP_calcPixelStructureStone(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    // Only 16-bit, 3-channel buffers (6 bytes per pixel) are accepted; others report
    // MP_OUTOFMEMORY.
    if (sbpp != 6 || dbpp != 6)
        return MP_OUTOFMEMORY;
    int32_t tw = 0, th = 0;
    const SStoneControls k = MP_ReadStoneControls(params);
    const int32_t slot = MP_TextureSlotFromSlider(k.type, 200, 27);
    // The turned copy is owned by turned and freed when this function returns.
    auto turned = rotatedStone(slot, k.angle, tw, th);
    if (!turned)
        return MP_OUTOFMEMORY;
    SOverlayJobContext& c = MP_OverlayContext();
    // Fineness gives 1..4, which SStoneEffect halves again.
    c.f[0] = k.fineness * 3.0f + 1.0f;
    c.f[1] = k.emboss;
    c.f[2] = k.shift * 20.0f * preview(params);
    c.f[3] = k.positionX - 0.5f;
    c.f[4] = k.positionY - 0.5f;
    c.f[8] = MP_FMin(float(w), float(h));
    // Slot -1 loads no texture from the slider; the turned copy and its size are stored into the
    // context only after MP_OverlayBegin.
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params,
                         {-1, 6, SStoneControls::kLayerRow, SStoneControls::kGeometryRow, 4}))
        return MP_OUTOFMEMORY;
    c.texture = reinterpret_cast<const uint8_t*>(turned.get());
    c.textureWidth = tw;
    c.textureHeight = th;
    MP_OverlayRunRows(c, MP_OverlayPixelRows<SStoneEffect, false>,
                      MP_OverlayPixelRows<SStoneEffect, true>, dst, 4);
    return MP_SUCCESS;
}

int32_t MP_calcPixelStructurePaper(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SPaperControls k = MP_ReadPaperControls(params);
    c.f[0] = k.fineness * 5.0f + 1.0f;
    c.f[1] = k.emboss;
    // Paper has no shift control: the emboss also sets a shift of up to 30 pixels.
    c.f[2] = k.emboss * 30.0f * preview(params);
    c.f[5] = k.tint[0];
    c.f[6] = k.tint[1];
    c.f[7] = k.tint[2];
    return runStructure<SPaperEffect, SPaperControls>(w, h, src, dst, sbpp, dbpp, params, k.type,
                                                      {18, 6}, c);
}

int32_t MP_calcPixelStructureMetal(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SMetalControls k = MP_ReadMetalControls(params);
    // Fineness 0..1 gives 1..2.5 tiles on the shorter side.
    c.f[0] = k.fineness * 1.5f + 1.0f;
    // Scaled by 0.4 so that SLitEffect's sqrtE04 equals sqrt(emboss).
    c.f[1] = k.emboss * 0.4f;
    c.f[2] = k.shift * 16.0f * preview(params);
    // Light positions 0..1 become offsets -0.5..0.5, so 0.5 lights straight on.
    c.f[3] = k.lightX - 0.5f;
    c.f[4] = k.lightY - 0.5f;
    return runStructure<SLitEffect<false>, SMetalControls>(w, h, src, dst, sbpp, dbpp, params,
                                                           k.type, {25, 6}, c);
}

int32_t MP_calcPixelStructureWave(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SWaveControls k = MP_ReadWaveControls(params);
    // f[0] is not set: wave shading stretches the texture over the image and never calls tileX.
    c.f[1] = k.emboss * 0.4f;
    c.f[2] = k.shift * 256.0f * preview(params);
    c.f[3] = k.lightX - 0.5f;
    c.f[4] = k.lightY - 0.5f;
    return runStructure<SLitEffect<true>, SWaveControls>(w, h, src, dst, sbpp, dbpp, params, k.type,
                                                         {400, 3}, c);
}

int32_t MP_calcPixelStructurePuzzle(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    const SPuzzleControls k = MP_ReadPuzzleControls(params);
    c.f[0] = k.fineness * 3.0f + 1.0f;
    c.f[1] = k.emboss;
    c.f[3] = k.lightX - 0.5f;
    c.f[4] = k.lightY - 0.5f;
    // Set here because this path bypasses runStructure.
    c.f[8] = MP_FMin(float(w), float(h));
    const SOverlaySetup s{MP_TextureSlotFromSlider(k.type, 33, 6), 3, SPuzzleControls::kLayerRow,
                          SPuzzleControls::kGeometryRow, 4};
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params, s))
        return MP_OUTOFMEMORY;
    // Only the context is set: the table worker reads the emboss from context f[1].
    TaskFuncParams t;
    t.context = &c;
    // Fills all 65536 entries before the row pass reads them through gain.
    MP_RunTablePass(MP_calcPixelStructurePuzzle_Lut, t, 65536);
    MP_OverlayRunRows(c, MP_OverlayPixelRows<SPuzzleEffect, false>,
                      MP_OverlayPixelRows<SPuzzleEffect, true>, dst, 4);
    return MP_SUCCESS;
}
