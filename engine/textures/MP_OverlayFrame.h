// Frame of the texture and overlay kernels that compute each pixel from the
// source and a texture: their job context, the texture-slot check, the
// entry's fixed steps and the per-pixel row template.
//
// A per-pixel overlay kernel file reads:
//
//     struct SMyEffect {
//         explicit SMyEffect(const SOverlayJobContext& c) { ... }   // once per task
//         MP_RGB operator()(int32_t x, int32_t y, MP_RGB o) const;  // effect, unclamped
//     };
//     int32_t MP_calcPixelMy(w, h, src, dst, sbpp, dbpp, params)
//     {
//         SOverlayJobContext& c = MP_OverlayContext();
//         ... read the controls into c.f[] ...
//         return MP_OverlayRun<SMyEffect>(c, w, h, src, dst, sbpp, dbpp, params,
//                                         {slot, 3, layerRow, geometryRow, progressEvery});
//     }
//
// The result goes to the engine's scratch buffer and is copied to the
// destination after the last band, so source and destination may be one
// image and every pixel may sample the whole source.
//
// Stores of this family take the product v x 65535 in double precision and
// truncate it: an 8-bit texel of 255 read on the 16-bit scale (65280 / 65535
// as a float) comes out as 65279.
#pragma once

#include "MP_Blend.h"
#include "MP_Core.h"
#include "MP_Frame.h"
#include "MP_Maths.h"
#include "common/MP_SampleHelpers.h"

#include <cmath>
#include <cstdint>

#define MP_OVERLAY_SLOTS 16

struct SOverlayJobContext : SJobContext {
    float f[MP_OVERLAY_SLOTS] = {};
    int32_t n[MP_OVERLAY_SLOTS] = {};
    const uint8_t* texture = nullptr;  // the checked slot's pixels
    int32_t textureWidth = 0;
    int32_t textureHeight = 0;
    const float* table = nullptr;  // a kernel's 65,536-entry table
};

// The kernel file's context, reset.
SOverlayJobContext& MP_OverlayContext();

// Slot of a "Typ" slider with texture: base + trunc(p x span + 0.05), held to
// base..base + span (a value from a file never names another group's slot).
int32_t MP_TextureSlotFromSlider(float p, int32_t base, int32_t span);

// Fills the context's texture from a slot holding pixels of the expected
// bytes per pixel; false when the slot is empty, too small or of another depth.
bool MP_TakeTextureSlot(SOverlayJobContext& c, int32_t slot, int32_t bytesPerPixel);

// A slider value held to its range 0..1 (NaN gives 0): for controls from
// presets and projects that size loops, boxes or tables.
inline float MP_Held01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// v modulo n in 0..n-1 for any v (n > 0): positions that wrap around the image.
inline int32_t MP_LowBits16(int64_t v, int32_t n)
{
    const int64_t m = v % n;
    return int32_t(m < 0 ? m + n : m);
}

// Index of a value into a 65,536-entry table: trunc(v x 65535) AND 65535,
// defined for every float.
inline int32_t MP_MaskedTableIndex(float v) { return MP_LowBits16(v * 65535.0f); }

// trunc(v x 65535) with the product in double precision, held to 0..65535
// (NaN gives 0).
inline uint16_t MP_StoreSampleWide(float v)
{
    const double k = double(v) * 65535.0;
    return k > 0.0 ? (k < 65535.0 ? uint16_t(int32_t(k)) : uint16_t(65535)) : uint16_t(0);
}

inline void MP_StoreRGBWide(uint16_t* d, MP_RGB e)
{
    d[0] = MP_StoreSampleWide(e.r);
    d[1] = MP_StoreSampleWide(e.g);
    d[2] = MP_StoreSampleWide(e.b);
}

struct SOverlaySetup {
    int32_t slot;           // texture slot, or -1 for none
    int32_t bytesPerPixel;  // expected depth of the slot (3 or 6)
    int32_t layerRow;
    int32_t geometryRow;
    int32_t progressEvery;  // bands between progress reports
};

// The common steps: bytes per pixel 6, texture slot, scratch, geometry. On
// success the context holds width, height, source, destination (= scratch),
// method and opacity, and the caller runs its passes; false means -1 before
// anything was written.
bool MP_OverlayBegin(SOverlayJobContext& c, int32_t w, int32_t h, uint16_t* src, int32_t sbpp,
                     int32_t dbpp, MP_Params* params, const SOverlaySetup& setup);

// Whether a kernel's blending worker is needed: its layer method above 0,
// opacity below 1 or a geometry set prepared for this block and size.
bool MP_OverlayBlends(const SOverlayJobContext& c);

// One pass of row bands of the plain or the blending worker (no copy);
// progress after every `progressEvery`-th band (negative: none).
void MP_OverlayRunPass(SOverlayJobContext& c, MP_TaskFunc plain, MP_TaskFunc blend, bool blends,
                       int32_t progressEvery);

// Row bands of the plain or the blending worker, then the copy of the scratch
// to the destination.
void MP_OverlayRunRows(SOverlayJobContext& c, MP_TaskFunc plain, MP_TaskFunc blend, uint16_t* dst,
                       int32_t progressEvery);

// Kernels that draw straight into the source image (rain, snow, bubbles):
// bytes per pixel 6, a copy of the source in the scratch buffer (the base of
// their final blend) and the frame's start. Null when the kernel must return
// *result at once (-1 without memory, 0 for an empty image).
uint16_t* MP_BeginDrawing(SJobContext& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                          uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                          MP_Params* params, int32_t* result);

// Their end: the drawn source blended over the copy into the destination
// (or copied there when nothing blends).
void MP_EndDrawing(SJobContext& c, uint16_t* copy, uint16_t* src, uint16_t* dst,
                   int32_t progressEvery);

// Per-pixel rows: plain stores the effect; blend applies the layer method,
// the opacity and the geometry opacity g (g <= 0 writes the source back
// through the number format).
template <class Effect, bool Blend>
void MP_OverlayPixelRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SOverlayJobContext*>(t.context);
    const Effect effect(c);
    MP_BlendSetup bs;
    if constexpr (Blend) {
        bs = MP_GetBlendSetup(t.params, -1, c.width, c.height);
        bs.method = c.method;
        bs.opacity = c.opacity;
    }
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            if constexpr (!Blend) {
                if constexpr (requires { effect.storePlain(x, y, s, d); })
                    effect.storePlain(x, y, s,
                                      d);  // a kernel whose plain store works on the samples
                else if constexpr (requires { effect.plain(x, y, o); })
                    MP_StoreRGBWide(d, effect.plain(x, y, o));  // a plain worker of its own formula
                else
                    MP_StoreRGBWide(d, effect(x, y, o));
                continue;
            }
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGBWide(d, o);
                continue;
            }
            MP_RGB e = MP_calcLayerMethodOpacity(o, effect(x, y, o), bs.method, bs.opacity);
            if (g < 1.0f) {
                const float k = 1.0f - g;
                e = {g * e.r + k * o.r, g * e.g + k * o.g, g * e.b + k * o.b};
            }
            MP_StoreRGBWide(d, e);
        }
    }
}

// A whole per-pixel overlay kernel: begin, rows, copy. Returns 0 or -1.
template <class Effect>
int32_t MP_OverlayRun(SOverlayJobContext& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                      int32_t sbpp, int32_t dbpp, MP_Params* params, const SOverlaySetup& setup)
{
    if (!MP_OverlayBegin(c, w, h, src, sbpp, dbpp, params, setup))
        return MP_OUTOFMEMORY;
    MP_OverlayRunRows(c, MP_OverlayPixelRows<Effect, false>, MP_OverlayPixelRows<Effect, true>, dst,
                      setup.progressEvery);
    return MP_SUCCESS;
}
