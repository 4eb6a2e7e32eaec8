// Small helpers shared by the artistic effect kernels: raw-scale stores,
// wrapping table indices and the chroma-map choice of the tone kernels.
#pragma once

#include "MP_Blend.h"
#include "MP_Core.h"
#include "MP_State.h"

#include <cstdint>
#include <memory>

// The effect kernels read and write three 16-bit channels per pixel; other
// layouts are refused (MP_OUTOFMEMORY) before anything is written.
inline bool MP_SixBytesPerPixel(int32_t sourceBpp, int32_t destinationBpp)
{
    return sourceBpp == 6 && destinationBpp == 6;
}

// trunc(v) held to 0..65535 (NaN gives 0): the store of a kernel that works
// on raw 16-bit values.
inline uint16_t MP_StoreRaw(float v)
{
    v = v > 0.0f ? v : 0.0f;
    v = v < 65535.0f ? v : 65535.0f;
    return uint16_t(int32_t(v));
}

// The low 16 bits of trunc(v): the wrapping index of a 65,536-entry table,
// defined for every float.
inline int32_t MP_Low16(float v)
{
    v = v > -1.0e9f ? v : -1.0e9f;  // NaN gives -1e9
    v = v < 1.0e9f ? v : 1.0e9f;
    return int32_t(v) & 0xFFFF;
}

// Whether the tone kernels weight their luminance by the chroma map: the
// tone-mapping variant is above 0 and selects one of the map's powers (a
// variant without one would leave the map unwritten; the plain weights
// stand in for it then).
inline bool MP_UsesChromaMap()
{
    const int32_t v = MP_GetTMVariant();
    return v > 0 && (v & 0xF00) != 0;
}

// The widest footprint half-width lx[-r..r] of a block, held to 0..500.
int32_t MP_FootprintReach(const MP_Params& p, int32_t r);

// Panorama column table for footprints of half-width up to `reach`: entry
// reach + x + kx holds (x + kx) modulo the width, taken into 0..width-1, for
// x + kx in -reach .. width - 1 + reach (any reach, also wider than the
// image). Built before a pass and read by all its tasks; false when it
// cannot be allocated.
bool MP_BuildColumnWrap(int32_t width, int32_t reach, std::unique_ptr<int32_t[]>& wrap);

// A texture slot's pixels when the slot holds data of at least 1 x 1 texels
// with `bytesPerPixel` bytes each; null otherwise.
const uint8_t* MP_EffectTexture(uint32_t slot, int32_t bytesPerPixel, int32_t* width,
                                int32_t* height);

// The chroma map of the tone kernels, in a buffer of width x height x 6
// bytes allocated on every call (free it with std::free); null when it
// cannot be had. `*used` tells whether the map was computed
// (MP_UsesChromaMap); otherwise the buffer stays unwritten.
uint16_t* MP_TakeChromaMap(const uint16_t* src, int32_t w, int32_t h, int32_t sbpp, int32_t dbpp,
                           bool* used);

// Luminance of a pixel v (on any scale) with the tone kernels' weights: the
// pixel's chroma-map weights / 32767 when it has a map entry, else the
// block's lumr, lumg and lumb.
inline float MP_ToneLuminance(const MP_Params& p, const uint16_t* chroma, MP_RGB v)
{
    if (!chroma)
        return p.lumr * v.r + p.lumg * v.g + p.lumb * v.b;
    const float k = 1.0f / 32767.0f;
    return v.r * (float(chroma[0]) * k) + v.g * (float(chroma[1]) * k) +
           v.b * (float(chroma[2]) * k);
}
