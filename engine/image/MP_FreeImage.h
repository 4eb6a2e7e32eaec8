// Conversions between FreeImage bitmaps (rows bottom-up, padded to their
// pitch) and engine images (three 16-bit channels, top-down, no padding), and
// the accumulation of frames into 32-bit sums. All run their rows on the row
// tasks; every conversion reverses the row order while it copies.
//
// The conversions check the bitmap they are given: a missing bitmap or image,
// a bitmap of another pixel type, or one whose size differs from the given
// width and height gives MP_ZEROPOINTER and nothing is written. The bitmap's
// own line pitch is used for its rows.
#pragma once

#include <FreeImage.h>

#include <cstdint>

// 48-bit RGB bitmap (FIT_RGB16): rows copied unchanged.
int32_t MP_FreeImageRGB16ToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t pitch,
                                 uint16_t* destination);
// 24- or 32-bit colour bitmap (bytes blue, green, red[, ignored]): each byte
// shifted left by 8 (255 becomes 65280).
int32_t MP_FreeImage8ToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t pitch,
                             uint16_t* destination);
// 96-bit float RGB bitmap (FIT_RGBF): negative values (and values that are
// not a number) are set to 0 in the bitmap itself; the finite range min..max
// is mapped to 0..65535 with the exponent 1 / (add + gamma), add being
// ln(ln(max - min) + 1) for ranges above 1. Infinite values become 65535.
int32_t MP_FreeImageFloatToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t pitch,
                                 uint16_t* destination);
// Fills a 96-bit float RGB bitmap of the same size: (value / 65535)^gamma.
int32_t MP_RGB48ToFreeImageFloat(int32_t width, int32_t height, FIBITMAP* bitmap,
                                 const uint16_t* source);

// Adds every 16-bit value of the frame to the 32-bit sum at the same position.
// Returns 0.
int32_t MP_AccumulateFrame(int32_t width, int32_t height, int32_t* sums, const uint16_t* frame);
