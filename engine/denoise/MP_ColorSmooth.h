// Colour-selective smoothing: an edge-preserving average of each pixel's
// footprint, held back where the footprint's luminance differences are large
// (the sharpness control sets how soon) and kept only as far as the
// footprint's colour direction matches a target colour. The colour kernel
// takes any target, the sky kernel is preset to a sky blue.
//
// Controls of both: row 0 radius, row 1 sharpness, row 2 target colour
// (elements 2, 3, 4 = red, green, blue, 0..1), row 3 layer combo, row 4
// geometry sets.
#pragma once

#include "MP_Core.h"
#include "denoise/MP_DeNoiseBilateral.h"

#include <cstdint>

// Controls of both kernels, read once; the device version reads them
// through MP_readColorSmoothControls by the same names and holds. The radius
// (row 0) goes through the bilateral kernels' wide size rule.
struct SColorSmoothControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float sharpness;  // p[1][0], held to 0..1 (NaN: 0)
    float target[3];  // p[2][2], p[2][3], p[2][4]: red, green, blue, as given
};
SColorSmoothControls MP_ReadColorSmoothControls(const MP_Params* params);

#define MP_COLORSMOOTH_COLOUR_ROW 2
#define MP_COLORSMOOTH_LAYER_ROW 3
#define MP_COLORSMOOTH_GEOMETRY_ROW SColorSmoothControls::kGeometryRow

// Job context. Of the bilateral record: width, height, radius (size k),
// loopstep (step n), params, source, destination (the scratch image),
// luminance (plane of the source), panorama mode and wrap table, footprint
// widths, the Gaussian table and the difference reciprocal table.
struct SColorSmoothJob : SBilateralJob {
    float exponent = 1.0f;                 // sharpness exponent e, 0.002..2
    float target[3] = {1.0f, 1.0f, 1.0f};  // target colour r, g, b
    const float* diffPower = nullptr;      // |d / 65535|^e by signed d
    const float* hue = nullptr;            // (i / 65535)^24 (the gradation table)
};

// Lookup-table worker of both kernels: entries [begin, end) of the
// difference power, hue power and difference reciprocal tables.
void MP_calcPixelSkySmooth_Lut(TaskFuncParams t);

// Row workers over rows [begin, end) and columns [x0, x1). _Rows1 (both
// kernels) ends with the final blend; the plain workers differ in how the
// colour distance S becomes the hue index: trunc((1 - 0.33333 S) 65535)
// (colour kernel) or trunc((3 - S) 21845) (sky kernel).
void MP_calcPixelSkySmooth_Rows1(TaskFuncParams t);
void MP_calcPixelColorSmooth_Rows(TaskFuncParams t);
void MP_calcPixelSkySmooth_Rows2(TaskFuncParams t);
