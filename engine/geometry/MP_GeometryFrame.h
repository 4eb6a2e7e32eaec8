// Frame of the geometry and lens kernels, on the colour kernels' frame
// (context, table pass, plain or blending worker, bands, final blend): the
// entry checks, the position-aware pixel rows, and what the remapping
// kernels add: a scratch output copied back at the end, the inside test and
// black outside.
//
// A position kernel's effect is a small struct:
//
//     struct SMyEffect {
//         explicit SMyEffect(const SColourJobContext& c, const MP_Params& p);
//         MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const;     // fractions 0..1
//         // optional: the plain worker's own store, in the 0..65535 scale
//         void plain(const uint16_t* s, int32_t x, int32_t y, uint16_t* d) const;
//         // optional: values computed once per row, before its pixels
//         void Row(int32_t y);
//     };
//
// and a remap's mapping one more:
//
//     struct SMyMap {
//         explicit SMyMap(const SColourJobContext& c, const MP_Params& p);
//         void operator()(int32_t x, int32_t y, float* X, float* Y) const;  // source position
//     };
//
// MP_GeometryPixelRows<SMyEffect, Blend> and MP_RemapRows<SMyMap, Blend>
// are the plain (Blend = false) and blending workers.
#pragma once

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Core.h"
#include "MP_Curves.h"
#include "MP_Samplers.h"
#include "colour/MP_ColourFrame.h"
#include "common/MP_SampleHelpers.h"

#include <cmath>
#include <cstdint>

#define MP_TURNS_PER_RADIAN 10430.378f  // 65536 / (2 pi) in single precision
#define MP_QUARTER_TURN 16384

// ---------------------------------------------------------------------------
// Floats that become indices, defined for every float
// ---------------------------------------------------------------------------

// Sine and cosine of an angle in radians from a 65,536-entry sine table:
// k = trunc(a x 65536 / 2 pi), sin = table[k & 0xFFFF], cos = the entry a
// quarter period later.
inline void MP_TableSinCos(const float* table, float a, float* s, float* c)
{
    const int32_t k = MP_LowBits16(a * MP_TURNS_PER_RADIAN);
    *s = table[k];
    *c = table[(k + MP_QUARTER_TURN) & 0xFFFF];
}

// The inside test of the remaps: 0 <= X < width and 0 <= Y < height, as
// floats; a NaN is outside.
inline bool MP_RemapInside(float X, float Y, int32_t w, int32_t h)
{
    return X >= 0.0f && X < float(w) && Y >= 0.0f && Y < float(h);
}

// A position for the wrapping samplers: far positions are first brought
// within a period (positions near the image are left exactly as computed);
// NaN and infinities give 0.
inline float MP_NearPeriod(float v, int32_t n)
{
    const float limit = 4.0f * float(n);
    if (v >= -limit && v <= limit)
        return v;
    if (!std::isfinite(v))
        return 0.0f;
    return float(std::fmod(double(v), double(n)));
}

// The plain store of a fraction: trunc(v x 65535) with v held to 0..1 (a
// NaN gives 0).
inline void MP_StoreRGB01(uint16_t* d, MP_RGB c)
{
    d[0] = MP_StoreSampleUnclamped(MP_Clamp01(c.r));
    d[1] = MP_StoreSampleUnclamped(MP_Clamp01(c.g));
    d[2] = MP_StoreSampleUnclamped(MP_Clamp01(c.b));
}

// The block's preview scale; 0 or less (a block that never set it) counts
// as full size.
inline float MP_PreviewScale(const MP_Params* p)
{
    return p->previewscalingfactor > 0.0f ? p->previewscalingfactor : 1.0f;
}

// ---------------------------------------------------------------------------
// Entry side
// ---------------------------------------------------------------------------

// The common checks of a kernel entry. Returns true when there is work to
// do; otherwise *result holds what the entry returns: MP_ZEROPOINTER for a
// missing image or block, MP_OUTOFMEMORY for bytes per pixel other than 6
// (the workers read and write RGB48), MP_SUCCESS for an empty image.
bool MP_GeometryAccepts(int32_t w, int32_t h, const uint16_t* src, const uint16_t* dst,
                        int32_t sbpp, int32_t dbpp, const MP_Params* params, int32_t* result);

// Kernels that write the destination directly: the context reset, then the
// engine's entry frame (MP_BeginFrame: geometry of the geometry row, the
// head with the layer row's method and opacity). Null when the geometry
// tables cannot be had (the entry returns MP_OUTOFMEMORY).
SColourJobContext* MP_GeometryBeginJob(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                       uint16_t* dst, MP_Params* params, int32_t geometryRow,
                                       int32_t layerRow);

// The engine's scratch buffer as an RGB48 image of w x h (the size taken in
// 64 bits), or null when it cannot be had.
uint16_t* MP_GetRemapScratch(int32_t w, int32_t h);

// Copies the w x h RGB48 result from the scratch buffer to the destination.
void MP_RemapCopyBack(const uint16_t* scratch, uint16_t* dst, int32_t w, int32_t h);

// Remapping kernels: the scratch buffer first, then as MP_GeometryBeginJob
// with the scratch buffer as the workers' destination. Null (nothing
// written) when the scratch buffer or the geometry tables cannot be had.
SColourJobContext* MP_GeometryBeginRemap(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                         MP_Params* params, int32_t geometryRow, int32_t layerRow);

// Entry end of the direct kernels: the row passes.
inline int32_t MP_GeometryRun(MP_TaskFunc plain, MP_TaskFunc blend, SColourJobContext& c,
                              int32_t progressEvery = MP_COLOUR_PROGRESS_EVERY)
{
    MP_ColourRunRows(plain, blend, c, progressEvery);
    return MP_SUCCESS;
}

// The entry of a kernel: MP_GeometryAccepts, then MP_GeometryBeginRemap
// (remap) or MP_GeometryBeginJob. Null when there is nothing to do or
// nothing can be done; *result then holds what the entry returns.
SColourJobContext* MP_GeometryEnter(SColourJobContext& c, int32_t w, int32_t h, uint16_t* src,
                                    uint16_t* dst, int32_t sbpp, int32_t dbpp, MP_Params* params,
                                    int32_t geometryRow, int32_t layerRow, bool remap,
                                    int32_t* result);

// The row passes of a remap, then the copy of the scratch buffer to dst.
int32_t MP_GeometryRunRemap(MP_TaskFunc plain, MP_TaskFunc blend, SColourJobContext& c,
                            uint16_t* dst, int32_t progressEvery = MP_COLOUR_PROGRESS_EVERY);

// ---------------------------------------------------------------------------
// Row workers
// ---------------------------------------------------------------------------

// Plain: the effect's own store when it has one, else trunc(effect x 65535)
// held to 0..1. Blending: geometry opacity 0 writes the source pixel
// through its fraction; otherwise layer method, opacity and geometry mix.
template <class Effect, bool Blend>
void MP_GeometryPixelRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SColourJobContext*>(t.context);
    Effect effect(c, *t.params);
    const MP_BlendSetup bs = Blend ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        if constexpr (requires { effect.Row(y); })
            effect.Row(y);
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        if constexpr (Blend) {
            MP_BlendRow<EMPOutside::RoundTrip>(
                bs, y, 0, c.width, s, d, [&](int32_t x, MP_RGB o) { return effect(o, x, y); });
            continue;
        }
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            if constexpr (requires { effect.plain(s, x, y, d); })
                effect.plain(s, x, y, d);
            else
                MP_StoreRGB01(d, effect(MP_LoadRGB(s), x, y));
        }
    }
}

// The effect of a remap: the bilinear sample of the source at the mapped
// position inside the image, black outside.
template <class Map>
struct SRemapEffect {
    Map map;
    const uint16_t* src;
    int32_t w, h;

    SRemapEffect(const SColourJobContext& c, const MP_Params& p)
        : map(c, p), src(c.source), w(c.width), h(c.height)
    {
    }

    MP_RGB operator()(MP_RGB, int32_t x, int32_t y) const
    {
        float X, Y;
        map(x, y, &X, &Y);
        MP_RGB r{0.0f, 0.0f, 0.0f};
        if (MP_RemapInside(X, Y, w, h))
            MP_tex2D16intBilinear(X, Y, w, h, src, &r.r, &r.g, &r.b);
        return r;
    }

    void plain(const uint16_t*, int32_t x, int32_t y, uint16_t* d) const
    {
        float X, Y;
        map(x, y, &X, &Y);
        if (MP_RemapInside(X, Y, w, h)) {
            MP_tex2D16intBilinearU16(X, Y, w, h, src, d, d + 1, d + 2);
        } else {
            d[0] = 0;
            d[1] = 0;
            d[2] = 0;
        }
    }
};

template <class Map, bool Blend>
void MP_RemapRows(TaskFuncParams t)
{
    MP_GeometryPixelRows<SRemapEffect<Map>, Blend>(t);
}
