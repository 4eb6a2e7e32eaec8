// Light structure kernels: light pictures, glows, spots, fireworks and light
// frames laid over the image; and the exposure-fault pictures, placed like
// the light frame.
#include "textures/MP_LightStructures.h"

#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Maths.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "image/MP_BoxBlur.h"
#include "image/MP_PolarTransform.h"
#include "image/MP_Statistics.h"
#include "textures/MP_LightMix.h"
#include "textures/MP_StructureMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Side of the spot's square canvas. The spot's box uses 587, half of it.
constexpr int32_t kCanvas = 1174;  // the spot's square canvas

// The geometry row as the operator set it, written back before every
// preparation (MP_PrepareGeometry rewrites the row it prepares).
struct SGeometryRow {
    // Keeps a copy of the geometry row taken at construction. prepare restores that copy before
    // every MP_PrepareGeometry, so each pass prepares from the operator's values and not from a
    // previous preparation's rewrite.
    MP_Params* params;
    int32_t row;
    float saved[MP_MAX_PARAMETERSETS];
    SGeometryRow(MP_Params* p, int32_t r) : params(p), row(r)
    {
        std::memcpy(saved, p->p[r], sizeof saved);
    }
    bool prepare(int32_t w, int32_t h)
    {
        std::memcpy(params->p[row], saved, sizeof saved);
        return MP_PrepareGeometry(w, h, row, params) == MP_SUCCESS;
    }
};

// The common start: bytes per pixel, the slot, the work image (scratch).
bool beginLight(SOverlayJobContext& c, int32_t w, int32_t h, uint16_t* src, int32_t sbpp,
                int32_t dbpp, MP_Params* params, int32_t slot, int32_t bytesPerPixel,
                int32_t layerRow)
{
    // Both images must be 6 bytes per pixel. Callers report any false, including a wrong format or
    // a missing slot, as MP_OUTOFMEMORY.
    if (sbpp != 6 || dbpp != 6 || w < 1 || h < 1 || !MP_TakeTextureSlot(c, slot, bytesPerPixel))
        return false;
    // The work image is the destination of every pass. finish copies it to dst only at the end.
    auto* work = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6u));
    if (!work)
        return false;
    const MP_BlendSetup bs = MP_GetBlendSetup(params, layerRow, w, h);
    c.width = w;
    c.height = h;
    c.params = params;
    c.source = src;
    c.destination = work;
    c.method = bs.method;
    c.opacity = bs.opacity;
    return true;
}

// What the picture lights (glow, firework, light frame, exposure faults)
// hold through their passes: the overlay, the widened and turned picture,
// the operator's geometry row, blend type and opacity, the work image.
struct SPictureLight {
    // The overlay receives the placed picture, and the picture is the widened and turned slot.
    // geometry is optional only so that it can be built once params are known.
    SPixels overlay, picture;
    std::optional<SGeometryRow> geometry;
    int32_t method = 0;
    float opacity = 1.0f;
    uint16_t* work = nullptr;
};

// Their common start: the slot of 8-bit texels, the work image, the overlay,
// the picture turned by `turn`; the power exponent, hue and saturation
// shifts into the context. False: return -1.
bool beginPictureLight(SOverlayJobContext& c, SPictureLight& run, int32_t w, int32_t h,
                       uint16_t* src, int32_t sbpp, int32_t dbpp, MP_Params* params, int32_t slot,
                       float turn, float exponent, float hue, float saturation)
{
    if (!beginLight(c, w, h, src, sbpp, dbpp, params, slot, 3, SPictureLightRows::kLayerRow))
        return false;
    run.overlay = MP_AllocPixels(w, h);
    // The picture is allocated only when the overlay was, so one null test covers both.
    run.picture = run.overlay ? MP_WidenAndTurn(c, turn) : nullptr;
    if (!run.picture)
        return false;
    run.geometry.emplace(params, SPictureLightRows::kGeometryRow);
    run.method = c.method;
    run.opacity = c.opacity;
    run.work = c.destination;
    c.f[kLightExponent] = exponent;
    // Hue 0..1 becomes -180..180 degrees (0.75 gives 90). Saturation 0..1 becomes -1..1 (0.5 gives
    // 0).
    c.f[kLightHue] = (hue - 0.5f) * 360.0f;
    c.f[kLightSaturation] = 2.0f * saturation - 1.0f;
    c.third = run.overlay.get();
    return true;
}

// One table pass over all 65536 indexes, with the context set for Ctx.
void runTable(SOverlayJobContext& c, MP_TaskFunc worker)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    MP_RunTablePass(worker, t, 65536);
}

// One light-mix pass over the work image: from `source`, with a strength and
// blend type; the blend flag is always the operator's own.
bool lightPass(SOverlayJobContext& c, SGeometryRow& geometry, uint16_t* source, float strength,
               int32_t method, float opacity, int32_t operatorMethod, float operatorOpacity,
               MP_TaskFunc plain, MP_TaskFunc blend)
{
    // The geometry row is prepared afresh before each pass.
    if (!geometry.prepare(c.width, c.height))
        return false;
    // Whether the blend worker runs depends only on the operator's method, its opacity below 1, or
    // the blend geometry flag, not on this pass's method or opacity.
    const bool blends = operatorMethod > 0 || operatorOpacity < 1.0f ||
                        MP_GetBlendSetup(c.params, -1, c.width, c.height).geometry;
    c.source = source;
    c.f[kLightStrength] = strength;
    c.method = method;
    c.opacity = opacity;
    MP_OverlayRunPass(c, plain, blend, blends, -1);
    return true;
}

// The radius scales with the shorter side. Example: 1000 x 800 with factor 0.06 gives 48, and
// small factors truncate to 0. The blur runs in place.
void blurOverlay(const SOverlayJobContext& c, uint16_t* overlay, float factor)
{
    const int32_t radius = int32_t(MP_FMin(float(c.width), float(c.height)) * factor);
    MP_BoxBlurRGB48(radius, 4, c.width, c.height, overlay, overlay, 6,
                    6);  // unblurred if it cannot
}

void finish(const SOverlayJobContext& c, uint16_t* dst)
{
    // Must come after the last pass, since the passes write into the work image.
    std::memcpy(dst, c.destination, MP_PixelCount(c.width, c.height) * 6u);
}

// The sharp light mix from the source with the operator's blend, the
// overlay blurred, then the aura's light mix over the work image.
bool sharpThenAura(SOverlayJobContext& c, SPictureLight& run, uint16_t* src, uint16_t* dst,
                   float strength, float blur, float auraStrength, float auraOpacity)
{
    // The first pass reads src with the operator's blend. The overlay is then blurred in place,
    // and the aura pass reads the first pass's result from the work image with method 0, so the
    // order of these steps cannot change.
    if (!lightPass(c, *run.geometry, src, strength, run.method, run.opacity, run.method,
                   run.opacity, MP_calcPixelStructureGlow_Rows2, MP_calcPixelStructureGlow_Rows1))
        return false;
    MP_ReportLightProgress(0.5f);
    blurOverlay(c, run.overlay.get(), blur);
    MP_ReportLightProgress(0.75f);
    if (!lightPass(c, *run.geometry, run.work, auraStrength, 0, auraOpacity, run.method,
                   run.opacity, MP_calcPixelStructureGlow_Rows2, MP_calcPixelStructureGlow_Rows1))
        return false;
    MP_ReportLightProgress(1.0f);
    finish(c, dst);
    return true;
}

// The glow and firework box: S = max(w, h) x fs wide, the picture's aspect
// kept, centred on the position.
SPlacement pictureBox(const SOverlayJobContext& c, const uint16_t* picture, float fs, float px,
                      float py)
{
    SPlacement p;
    p.picture = picture;
    p.pw = c.textureWidth;
    p.ph = c.textureHeight;
    // Example: a 2000 x 1000 image, fs = 0.5 and a 400 x 200 picture give S = 1000 and scale 2.5.
    // Centred at (0.5, 0.5), the box is x 500..1500 and y 250..750.
    const float S = float(std::max(c.width, c.height)) * fs;
    const float scale = S / float(p.pw);
    const float hw = float(p.pw) * scale * 0.5f, hh = float(p.ph) * scale * 0.5f;
    p.x0 = int32_t(float(c.width) * px - hw);
    p.x1 = int32_t(float(c.width) * px + hw);
    p.y0 = int32_t(float(c.height) * py - hh);
    p.y1 = int32_t(float(c.height) * py + hh);
    return p;
}

// The light frame's box: stretched over the image, enlarged by f.
SPlacement frameBox(const SOverlayJobContext& c, const uint16_t* picture, float f)
{
    SPlacement p;
    p.picture = picture;
    p.pw = c.textureWidth;
    p.ph = c.textureHeight;
    const float w = float(c.width), h = float(c.height), pw = float(p.pw), ph = float(p.ph);
    // The box spans f times the image on each axis. f = 1 fits the image exactly, and f = 1.5 on a
    // width of 1000 gives x -250..1250, which MP_PlacePicture clips.
    const float sx = w * f / pw, sy = f * h / ph;
    p.x0 = int32_t(w * 0.5f - pw * 0.5f * sx);
    p.x1 = int32_t(w * 0.5f + pw * 0.5f * sx);
    p.y0 = int32_t(h * 0.5f - ph * 0.5f * sy);
    p.y1 = int32_t(h * 0.5f + ph * 0.5f * sy);
    return p;
}

// Light frame and exposure faults: one sharp light mix, one blurred aura.
int32_t runFrame(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                 MP_Params* params, int32_t base, bool testColumns)
{
    // base picks the family's slot range, 630 for the light border and 680 for exposure faults.
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    SPictureLight run;
    const SLightFrameControls k = MP_ReadLightFrameControls(params);
    if (!beginPictureLight(c, run, w, h, src, sbpp, dbpp, params,
                           MP_TextureSlotFromSlider(k.type, base, 9), 0.5f - k.turn,
                           k.strength * 1.2f + 1.0f, k.hue, k.saturation))
        return MP_OUTOFMEMORY;
    // The mask and power tables must be filled before the first light pass reads them.
    runTable(c, MP_calcPixelFaultExposure_Lut);
    // width, held to 0..1, makes the frame 1 to 1.5 times the image.
    SPlacement box = frameBox(c, run.picture.get(), 0.5f * k.width + 1.0f);
    box.testColumns = testColumns;
    MP_PlacePicture(c, run.overlay.get(), box);
    MP_ReportLightProgress(0.25f);
    // The aura's blur factor is 0.15 x ka and its strength is ka. Example: aura 1 gives ka = 3 and
    // a factor of 0.45.
    const float ka = 3.0f * k.aura;
    return sharpThenAura(c, run, src, dst, k.strength, 0.3f * 0.5f * ka, ka, 1.0f) ? MP_SUCCESS
                                                                                   : MP_OUTOFMEMORY;
}

// ---- structure light: a 16-bit light picture added under the mask curve ----

struct SLightPictureEffect {
    // The slot is taken at 6 bytes per texel and read as 16-bit channels.
    const SOverlayJobContext& c;
    const float* mask = MP_GetTextureMaskTable();
    const uint16_t* texture;
    float lr, lg, lb;
    explicit SLightPictureEffect(const SOverlayJobContext& ctx)
        : c(ctx), texture(reinterpret_cast<const uint16_t*>(ctx.texture)), lr(ctx.params->lumr),
          lg(ctx.params->lumg), lb(ctx.params->lumb)
    {
    }
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        // The image spans half the texture on each axis, and f[8] and f[9] pick which half.
        // Position 1 gives the first half and position 0 the second, starting at half the texture
        // size.
        const float tx =
            (float(x) * (0.5f / float(c.width)) + (1.0f - c.f[8]) * 0.5f) * float(c.textureWidth);
        const float ty =
            (float(y) / float(c.height) * 0.5f + (1.0f - c.f[9]) * 0.5f) * float(c.textureHeight);
        MP_RGB t;
        MP_tex2D16intBilinear(tx, ty, c.textureWidth, c.textureHeight, texture, &t.r, &t.g, &t.b);
        const MP_RGB sh = MP_LightShiftColour(t, c.f[kLightHue], c.f[kLightSaturation], false);
        const float m = mask[MP_MaskedTableIndex(lr * s.r + lg * s.g + lb * s.b)];
        const float k = c.f[kLightStrength], q = 1.0f - m;
        // The blend simplifies to s + m k sh: the shifted texel is added in proportion to the
        // mask.
        return {MP_FMin(s.r * q + (s.r + k * sh.r) * m, 1.0f),
                MP_FMin(s.g * q + (s.g + k * sh.g) * m, 1.0f),
                MP_FMin(s.b * q + (s.b + k * sh.b) * m, 1.0f)};
    }
};

// ---- spot: a gamma-curved picture in a square canvas, added in a colour ----

int32_t g_spotGamma[65536];

struct SSpotEffect {
    const SOverlayJobContext& c;
    explicit SSpotEffect(const SOverlayJobContext& ctx) : c(ctx) {}
    MP_RGB operator()(int32_t x, int32_t y, MP_RGB s) const
    {
        // Adds the overlay tinted by the spot colour and scaled by the strength, clamped at 1.
        const MP_RGB o = MP_LoadRGB(c.third + (size_t(y) * size_t(c.width) + size_t(x)) * 3);
        const float k = c.f[kLightStrength];
        return {MP_FMin(s.r + k * c.f[kSpotColour] * o.r, 1.0f),
                MP_FMin(s.g + k * c.f[kSpotColour + 1] * o.g, 1.0f),
                MP_FMin(s.b + k * c.f[kSpotColour + 2] * o.b, 1.0f)};
    }
};

// ---- firework: seeded jitter field ----

// Offsets per texel from the engine generator, reseeded R times first.
void fillJitter(uint16_t* field, int32_t pw, int32_t ph, int32_t R)
{
    // Because of the fixed start seed and R reseeds, the same jitter setting always gives the same
    // field.
    MP_SetRandomSeed(0x12345678);
    for (int32_t i = 0; i < R; ++i) {
        const int32_t a = MP_Random() & 0xFFFF;
        const int32_t b = MP_Random() & 0xFFFF;
        MP_SetRandomSeed(int32_t(uint32_t(a) * 32768u + uint32_t(b)));
    }
    const size_t n = size_t(pw) * size_t(ph);
    for (size_t i = 0; i < n; ++i) {
        for (int32_t ch = 0; ch < 2; ++ch) {
            // The masked draw is at most 16383, and R is at most 1000 for a held control, so d +
            // 16384 stays within 1..32767. R = 0 leaves every offset at 16384.
            int32_t d = ((MP_Random() & 0x3FFF) * R) / 1000;
            if (MP_Random() & 1)
                d = -d;
            field[i * 3 + ch] = uint16_t(d + 16384);
        }
        // Channel 2 is not read by placeRows.
        field[i * 3 + 2] = 0;
    }
}

}  // namespace

void MP_calcPixelStructureLight_Rows1(TaskFuncParams t)
{
    MP_OverlayPixelRows<SLightPictureEffect, true>(t);
}
void MP_calcPixelStructureLight_Rows2(TaskFuncParams t)
{
    MP_OverlayPixelRows<SLightPictureEffect, false>(t);
}
void MP_calcPixelStructureSpot_Rows1(TaskFuncParams t)
{
    MP_OverlayPixelRows<SSpotEffect, true>(t);
}
void MP_calcPixelStructureSpot_Rows2(TaskFuncParams t)
{
    MP_OverlayPixelRows<SSpotEffect, false>(t);
}

// Example: g = 2 maps index 32768 to about 16384.
void MP_calcPixelStructureSpot_Lut(TaskFuncParams t)
{
    const double g = double(static_cast<const SOverlayJobContext*>(t.context)->f[kSpotGamma]);
    for (int32_t i = t.begin; i < t.end; ++i)
        g_spotGamma[i] = MP_FloatToInt(float(std::pow(double(i) / 65535.0, g)) * 65535.0f);
}

SStructureLightControls MP_ReadStructureLightControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    // Rows 0 to 4, with row 4 giving two values, go into the struct in declaration order.
    return {p.p[0][0], p.p[1][0], p.p[2][0], p.p[3][0], p.p[4][0], p.p[4][1]};
}

SStructureSpotControls MP_ReadStructureSpotControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {p.p[0][0],
            MP_Held01(p.p[1][0]),
            p.p[2][0],
            p.p[3][0],
            p.p[4][0],
            MP_Held01(p.p[5][0]),
            MP_Held01(p.p[5][1]),
            {p.p[6][2], p.p[6][3], p.p[6][4]}};
}

SPictureLightControls MP_ReadPictureLightControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    SPictureLightControls k;
    k.type = p.p[0][0];
    k.size = MP_Held01(p.p[1][0]);
    k.turn = p.p[2][0];
    k.strength = p.p[3][0];
    k.hue = p.p[4][0];
    k.saturation = p.p[5][0];
    return k;
}

SStructureGlowControls MP_ReadStructureGlowControls(const MP_Params* params)
{
    SStructureGlowControls k;
    // The shared picture-light controls are read first, then the glow's position from row 6.
    // Firework reads jitter from row 6 and position from row 7.
    static_cast<SPictureLightControls&>(k) = MP_ReadPictureLightControls(params);
    k.positionX = MP_Held01(params->p[6][0]);
    k.positionY = MP_Held01(params->p[6][1]);
    return k;
}

SStructureFireworkControls MP_ReadStructureFireworkControls(const MP_Params* params)
{
    SStructureFireworkControls k;
    static_cast<SPictureLightControls&>(k) = MP_ReadPictureLightControls(params);
    k.jitter = MP_Held01(params->p[6][0]);
    k.positionX = MP_Held01(params->p[7][0]);
    k.positionY = MP_Held01(params->p[7][1]);
    return k;
}

SLightFrameControls MP_ReadLightFrameControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    SLightFrameControls k;
    k.type = p.p[0][0];
    k.width = MP_Held01(p.p[1][0]);
    k.turn = p.p[2][0];
    k.strength = p.p[3][0];
    k.aura = MP_Held01(p.p[4][0]);
    k.hue = p.p[5][0];
    k.saturation = p.p[6][0];
    return k;
}

int32_t MP_calcPixelStructureLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureLightControls;
    SOverlayJobContext& c = MP_OverlayContext();
    const SControls k = MP_ReadStructureLightControls(params);
    // This slot is 16-bit (6 bytes per texel), unlike the 8-bit picture lights.
    if (!beginLight(c, w, h, src, sbpp, dbpp, params, MP_TextureSlotFromSlider(k.type, 110, 29), 6,
                    SControls::kLayerRow))
        return MP_OUTOFMEMORY;
    // The row is prepared once here, and its saved copy is what gets written back to row 1 at the
    // end.
    SGeometryRow geometry(params, SControls::kGeometryRow);
    if (!geometry.prepare(w, h))
        return MP_OUTOFMEMORY;
    c.f[kLightStrength] = k.strength;
    c.f[kLightHue] = (k.hue - 0.5f) * 360.0f;
    c.f[kLightSaturation] = 2.0f * k.saturation - 1.0f;
    c.f[8] = k.positionX;
    c.f[9] = k.positionY;
    // The table pass runs before the row pass that uses its tables.
    runTable(c, MP_calcPixelStructureDouble_Lut);
    MP_OverlayRunPass(c, MP_calcPixelStructureLight_Rows2, MP_calcPixelStructureLight_Rows1,
                      MP_OverlayBlends(c), 4);
    finish(c, dst);
    // Levels: the layer row moves to row 0, the geometry row to row 1.
    const float method = float(c.method), percent = c.opacity * 100.0f;
    // All control rows are cleared, so afterwards params holds only the two rows written here.
    // Example: opacity 0.8 is stored as 80.
    std::memset(params->p, 0, sizeof params->p);
    params->p[0][0] = method;
    params->p[0][1] = percent;
    std::memcpy(params->p[1], geometry.saved, sizeof geometry.saved);
    MP_GetLuminanceRange(float(w), float(h), dst, &params->lummin, &params->lummax);
    // The automatic black and white point runs in place on dst, using the luminance range just
    // measured.
    MP_calcPixelautomaticbwpoint(w, h, dst, dst, sbpp, dbpp, params);
    return MP_SUCCESS;
}

int32_t MP_calcPixelStructureGlow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    SPictureLight run;
    const SStructureGlowControls k = MP_ReadStructureGlowControls(params);
    // Size 0..1 makes the box 0.01 to 2.0 times the longer side. The aura uses a fixed blur factor
    // of 0.48, the same strength, and the operator's opacity.
    if (!beginPictureLight(c, run, w, h, src, sbpp, dbpp, params,
                           MP_TextureSlotFromSlider(k.type, 600, 11), 1.0f - k.turn,
                           k.strength * 1.2f + 1.0f, k.hue, k.saturation))
        return MP_OUTOFMEMORY;
    runTable(c, MP_calcPixelFaultExposure_Lut);
    MP_PlacePicture(
        c, run.overlay.get(),
        pictureBox(c, run.picture.get(), k.size * 1.99f + 0.01f, k.positionX, k.positionY));
    MP_ReportLightProgress(0.25f);
    return sharpThenAura(c, run, src, dst, k.strength, 0.48f, k.strength, run.opacity)
               ? MP_SUCCESS
               : MP_OUTOFMEMORY;
}

int32_t MP_calcPixelStructureSpot(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    using SControls = SStructureSpotControls;
    SOverlayJobContext& c = MP_OverlayContext();
    const SControls k = MP_ReadStructureSpotControls(params);
    if (!beginLight(c, w, h, src, sbpp, dbpp, params, MP_TextureSlotFromSlider(k.type, 760, 7), 3,
                    SControls::kLayerRow))
        return MP_OUTOFMEMORY;
    // The turned picture is drawn centred in the fixed canvas, so a larger slot fails.
    if (c.textureWidth > kCanvas || c.textureHeight > kCanvas)
        return MP_OUTOFMEMORY;  // the picture must fit the canvas
    SPixels overlay = MP_AllocPixels(w, h);
    // The canvas is allocated only when the overlay was, so testing canvas covers both.
    SPixels canvas = overlay ? MP_AllocPixels(kCanvas, kCanvas) : nullptr;
    if (!canvas)
        return MP_OUTOFMEMORY;
    SGeometryRow geometry(params, SControls::kGeometryRow);
    c.f[kSpotGamma] = 2.0f * k.gamma + 1.0f;
    runTable(c, MP_calcPixelStructureSpot_Lut);
    // The picture centred in the canvas, through the gamma table.
    std::memset(canvas.get(), 0, size_t(kCanvas) * kCanvas * 6);
    // Each 8-bit channel is scaled by 256 into a gamma-table index, and the inner loop runs over
    // all three channels of a row.
    const int32_t ox = (kCanvas - c.textureWidth) / 2, oy = (kCanvas - c.textureHeight) / 2;
    for (int32_t y = 0; y < c.textureHeight; ++y)
        for (int32_t x = 0; x < c.textureWidth * 3; ++x)
            canvas.get()[(size_t(y + oy) * kCanvas + size_t(ox)) * 3 + size_t(x)] = uint16_t(
                g_spotGamma[c.texture[size_t(y) * size_t(c.textureWidth) * 3 + size_t(x)] * 256]);
    MP_PolarTransform(kCanvas, kCanvas, canvas.get(), canvas.get(), 1.0f - (k.angle + 0.125f), 0.5f,
                      0.0f, 0.5f, 0.5f, 0);
    const float S = float(std::max(w, h)) * (k.size * 2.99f + 0.01f);
    // Half the box side is S / 2, since 587 is half of the canvas. Example: a longer side of 2000
    // and size 0.5 give S = 3010 and half = 1505, a square box.
    const float half = S / float(kCanvas) * 587.0f;
    const float px = k.centreX, py = k.centreY;
    SPlacement box;
    box.picture = canvas.get();
    box.pw = box.ph = kCanvas;
    box.x0 = int32_t(float(w) * px - half);
    box.x1 = int32_t(float(w) * px + half);
    box.y0 = int32_t(float(h) * py - half);
    box.y1 = int32_t(float(h) * py + half);
    MP_PlacePicture(c, overlay.get(), box);
    MP_ReportLightProgress(0.4f);
    // Geometry is prepared only after placement, just before the pass that uses it.
    if (!geometry.prepare(w, h))
        return MP_OUTOFMEMORY;
    c.third = overlay.get();
    c.f[kLightStrength] = k.strength;
    c.f[kSpotColour] = k.colour[0];
    c.f[kSpotColour + 1] = k.colour[1];
    c.f[kSpotColour + 2] = k.colour[2];
    MP_OverlayRunPass(c, MP_calcPixelStructureSpot_Rows2, MP_calcPixelStructureSpot_Rows1,
                      MP_OverlayBlends(c), -1);
    MP_ReportLightProgress(0.9f);
    finish(c, dst);
    MP_ReportLightProgress(1.0f);
    return MP_SUCCESS;
}

int32_t MP_calcPixelStructureFirework(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    SOverlayJobContext& c = MP_OverlayContext();
    SPictureLight run;
    const SStructureFireworkControls ctl = MP_ReadStructureFireworkControls(params);
    // The strength scaled by 1.9 serves as both the mix strength and the basis of the exponent.
    const float k = ctl.strength * 1.9f;
    if (!beginPictureLight(c, run, w, h, src, sbpp, dbpp, params,
                           MP_TextureSlotFromSlider(ctl.type, 720, 17), 1.0f - ctl.turn,
                           k * 1.2f + 1.0f, ctl.hue, ctl.saturation))
        return MP_OUTOFMEMORY;
    // The jitter field has the picture's texel size with three 16-bit channels, matching
    // placeRows's sampling.
    SPixels jitter = MP_AllocPixels(c.textureWidth, c.textureHeight);
    if (!jitter)
        return MP_OUTOFMEMORY;
    // The unmasked firework effect needs only the power table.
    runTable(c, MP_calcPixelLightPower_Lut);
    // A jitter control of 0..1 becomes 0..1000 reseeds and offset scale.
    fillJitter(jitter.get(), c.textureWidth, c.textureHeight, int32_t(ctl.jitter * 1000.0f));
    SPlacement box =
        pictureBox(c, run.picture.get(), ctl.size * 0.29f + 0.01f, ctl.positionX, ctl.positionY);
    box.jitter = jitter.get();
    MP_PlacePicture(c, run.overlay.get(), box);
    MP_ReportLightProgress(0.25f);
    const float blur[3] = {0.02f, 0.06f, 0.0f};
    const float report[3] = {0.5f, 0.75f, 1.0f};
    // Pass 0 reads src with the operator's blend, and later passes read the work image with method
    // 0. Because the blurs run in place, the last pass sees the overlay blurred twice. Example: on
    // 1000 x 800 the radii are 16, then 48.
    for (int32_t pass = 0; pass < 3; ++pass) {
        if (!lightPass(c, *run.geometry, pass == 0 ? src : run.work, k, pass == 0 ? run.method : 0,
                       run.opacity, run.method, run.opacity, MP_calcPixelStructureFirework_Rows2,
                       MP_calcPixelStructureFirework_Rows1))
            return MP_OUTOFMEMORY;
        if (pass < 2)
            blurOverlay(c, run.overlay.get(), blur[pass]);
        MP_ReportLightProgress(report[pass]);
    }
    finish(c, dst);
    return MP_SUCCESS;
}

int32_t MP_calcPixelLightBorder(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* params)
{
    // The border tests columns as well as rows when placing.
    return runFrame(w, h, src, dst, sbpp, dbpp, params, 630, true);
}

int32_t MP_calcPixelFaultExposure(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                  int32_t dbpp, MP_Params* params)
{
    // Exposure faults place without the column test.
    return runFrame(w, h, src, dst, sbpp, dbpp, params, 680, false);
}
