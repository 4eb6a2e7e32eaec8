// The working colour spaces an imported image may be declared in, as linear
// RGB-to-XYZ matrices for the D50 white point (Bradford-adapted where the
// space's own white differs), and the matrix from XYZ (D50) back to sRGB.
// The colour-space conversion kernel takes one of the first and the second
// as its control rows 3 and 4.
#pragma once

#include <cstdint>

// Entries in the order of the import options' colour-space list, entry 0 sRGB.
constexpr int32_t MP_COLORSPACE_COUNT = 16;

// Nine values row by row (the first row gives X from R, G, B); null for an
// index outside 0..MP_COLORSPACE_COUNT-1.
const float* MP_GetColorSpaceMatrix(int32_t index);
// XYZ (D50) to linear sRGB, nine values row by row.
const float* MP_GetColorSpaceOutputMatrix();
