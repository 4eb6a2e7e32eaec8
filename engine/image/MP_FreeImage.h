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
// The mapping of a float reading: value v became ((v - min) / range)^exponent
// x 65535, truncated (a range of 0 made every finite value 0).
struct SFloatRange {
    float min = 0.0f;
    double range = 0.0;
    float exponent = 1.0f;
};
// 96-bit float RGB bitmap (FIT_RGBF): negative values (and values that are
// not a number) are set to 0 in the bitmap itself; the finite range min..max
// is mapped to 0..65535 with the exponent 1 / (add + gamma), add being
// ln(ln(max - min) + 1) for ranges above 1. Infinite values become 65535.
// With a mapping given, the mapping used is stored there.
int32_t MP_FreeImageFloatToRGB48(int32_t width, int32_t height, FIBITMAP* bitmap, int32_t pitch,
                                 uint16_t* destination, SFloatRange* mapping = nullptr);
// Fills a 96-bit float RGB bitmap of the same size: (value / 65535)^gamma.
int32_t MP_RGB48ToFreeImageFloat(int32_t width, int32_t height, FIBITMAP* bitmap,
                                 const uint16_t* source);

// Fills a 96-bit float RGB bitmap of the same size with the inverse of a
// reading's mapping, min + range x (value / 65535)^(1 / exponent), so that a
// float image read and written unchanged keeps its values (to within the
// 16-bit step; min and max exactly).
int32_t MP_RGB48ToFreeImageFloatRange(int32_t width, int32_t height, FIBITMAP* bitmap,
                                      const uint16_t* source, const SFloatRange& mapping);

// Adds every 16-bit value of the frame to the 32-bit sum at the same position.
// Returns 0.
int32_t MP_AccumulateFrame(int32_t width, int32_t height, int32_t* sums, const uint16_t* frame);
