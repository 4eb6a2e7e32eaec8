// Frame of the per-pixel texture and overlay kernels.
#include "textures/MP_OverlayFrame.h"

#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Textures.h"

#include <cstring>

namespace {
// One context shared by the overlay kernels, handed out through MP_OverlayContext.
SOverlayJobContext g_overlayJob;
}  // namespace

SOverlayJobContext& MP_OverlayContext()
{
    // Reset before it is handed out, so the texture, f[], n[] and table of an earlier kernel never
    // carry over.
    g_overlayJob = SOverlayJobContext{};
    return g_overlayJob;
}

int32_t MP_TextureSlotFromSlider(float p, int32_t base, int32_t span)
{
    // The 0.05 lifts values just under a step: p = 0.2499 with span 4 gives 1.0496, slot base + 1;
    // p = 1 gives 4.05, held to base + 4.
    const float k = p * float(span) + 0.05f;
    const float held = k > 0.0f ? (k < float(span) ? k : float(span)) : 0.0f;  // NaN gives 0
    return base + int32_t(held);
}

bool MP_TakeTextureSlot(SOverlayJobContext& c, int32_t slot, int32_t bytesPerPixel)
{
    const uint32_t index = uint32_t(slot);
    const uint8_t* data = MP_GetTextureData(index);
    const int32_t w = MP_GetTextureWidth(index);
    const int32_t h = MP_GetTextureHeight(index);
    // The context is written only when the slot passes every check.
    if (slot < 0 || !data || w < 1 || h < 1 || MP_GetTextureBytesPerPixel(index) != bytesPerPixel)
        return false;
    c.texture = data;
    c.textureWidth = w;
    c.textureHeight = h;
    return true;
}

bool MP_OverlayBegin(SOverlayJobContext& c, int32_t w, int32_t h, uint16_t* src, int32_t sbpp,
                     int32_t dbpp, MP_Params* params, const SOverlaySetup& setup)
{
    if (sbpp != 6 || dbpp != 6 || w < 1 || h < 1)
        return false;
    if (setup.slot >= 0 && !MP_TakeTextureSlot(c, setup.slot, setup.bytesPerPixel))
        return false;
    const uint64_t bytes = uint64_t(MP_PixelCount(w, h)) * 6u;
    auto* scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(bytes));
    // Checks run as depth and size, texture, scratch, geometry; the context gets its fields only
    // once all of them pass.
    if (!scratch || MP_PrepareGeometry(w, h, setup.geometryRow, params) != MP_SUCCESS)
        return false;
    const MP_BlendSetup bs = MP_GetBlendSetup(params, setup.layerRow, w, h);
    c.width = w;
    c.height = h;
    c.params = params;
    c.source = src;
    // Results go to scratch, not dst, so any source pixel can still be read while rows are
    // written.
    c.destination = scratch;
    c.method = bs.method;
    c.opacity = bs.opacity;
    c.geometryRow = setup.geometryRow;
    return true;
}

bool MP_OverlayBlends(const SOverlayJobContext& c)
{
    // Blending is needed when the kernel blends for row -1, the method is above 0 or the opacity
    // is below 1.
    return MP_KernelBlends(c.params, -1, c.width, c.height) || c.method > 0 || c.opacity < 1.0f;
}

void MP_OverlayRunPass(SOverlayJobContext& c, MP_TaskFunc plain, MP_TaskFunc blend, bool blends,
                       int32_t progressEvery)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    MP_RunRowBands(blends ? blend : plain, t, c.width, c.height, progressEvery, 64);
}

void MP_OverlayRunRows(SOverlayJobContext& c, MP_TaskFunc plain, MP_TaskFunc blend, uint16_t* dst,
                       int32_t progressEvery)
{
    MP_OverlayRunPass(c, plain, blend, MP_OverlayBlends(c), progressEvery);
    // The copy comes after the whole pass, so src and dst may be one image.
    std::memcpy(dst, c.destination, MP_PixelCount(c.width, c.height) * 6u);
}

uint16_t* MP_BeginDrawing(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                          uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                          MP_Params* params, int32_t* result)
{
    *result = MP_OUTOFMEMORY;
    // result is preset so early returns report MP_OUTOFMEMORY unless the frame start gives its
    // own.
    if (sbpp != 6 || dbpp != 6)
        return nullptr;
    auto* copy = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 6u));
    if (!copy && w > 0 && h > 0)
        return nullptr;
    const MP_FrameStart start = MP_BeginFrame(c, rows, w, h, src, dst, sbpp, dbpp, params);
    if (!start.run) {
        *result = start.result;
        return nullptr;
    }
    // The untouched source is saved before the kernel draws into src.
    std::memcpy(copy, src, MP_PixelCount(w, h) * 6u);
    *result = MP_SUCCESS;
    return copy;
}

void MP_EndDrawing(SJobContext& c, uint16_t* copy, uint16_t* src, uint16_t* dst,
                   int32_t progressEvery)
{
    // The saved copy is the source of the final blend, the drawn image its third input, and dst
    // receives the result.
    c.source = copy;
    c.third = src;
    c.destination = dst;
    MP_FrameFinalBlend(c, progressEvery);
}
