// Helpers of the level, intensity, tint and RGB transform kernel tests
// beside the common colour kernel fixture: an image that holds every 16-bit
// value, the geometry mask of the last run and the number format.
#pragma once

#include "MP_Geometry.h"
#include "colour_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace colour_levels {

using small_kernels::Image;

// 256 x 256 pixels: pixel i holds i in red, 65535 - i in green and a
// scrambled value in blue, so every 16-bit value appears in every channel.
inline Image AllValues()
{
    Image img(size_t(65536) * 3);
    for (uint32_t i = 0; i < 65536; ++i) {
        img[3 * i] = uint16_t(i);
        img[3 * i + 1] = uint16_t(65535 - i);
        img[3 * i + 2] = uint16_t((i * 40503u) & 0xFFFF);
    }
    return img;
}

// The working float of a sample and its store: trunc(f x 65535).
inline float F(uint16_t v) { return float(v) * MP_INV65535; }
inline uint16_t Store(float f) { return uint16_t(int32_t(f * 65535.0f)); }

// Geometry mask of pixel (x, y) from the tables of the last kernel run.
inline float MaskAt(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return MP_calcGeometryMethodOpacity(x, y, w, h, 0, nullptr);
}

}  // namespace colour_levels
