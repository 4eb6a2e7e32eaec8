// Colour palette, colour spectrum and colour-space conversion kernels'
// controls, read once per run.
#pragma once

#include "MP_Core.h"

// ColorPalette and ColorSpectrum: the eight band strengths.
struct SColorPaletteControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float band[8];  // p[0][0] .. p[7][0], not held
};
SColorPaletteControls MP_ReadColorPaletteControls(const MP_Params* params);

// ColorSpaceConversion: the matrices into and out of XYZ, row by row, as
// coefficients in units of 1/1024 (truncated); the device version reads
// them through MP_readColorSpaceConversionControls with the same hold.
struct SColorSpaceConversionControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    // p[3][0..8] times 1024, truncated, held to -2^24..2^24 (a coefficient
    // of -16384..16384; NaN: -2^24).
    int64_t toXyz[9];
    int64_t fromXyz[9];  // p[4][0..8], held as toXyz
};
SColorSpaceConversionControls MP_ReadColorSpaceConversionControls(const MP_Params* params);
