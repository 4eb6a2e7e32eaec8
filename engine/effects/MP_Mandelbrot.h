// Mandelbrot fractal kernel: replaces the image by a tinted view of the
// Mandelbrot set, blended with the image through the layer row (5) and the
// geometry row (6).
#pragma once

#include "MP_Core.h"

#include <cstdint>

// The fractal's controls, read once per run.
struct SMandelbrotControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 6;
    int32_t iterations;  // p[0][0] 9984 + 16, held to 16..10000 (NaN: 16)
    float zoom;          // p[1][0], not held
    float colourOffset;  // p[2][0], not held
    float centre[2];     // p[3][0], p[3][1], not held
    float tint[3];       // p[4][2], p[4][3], p[4][4], not held
};
SMandelbrotControls MP_ReadMandelbrotControls(const MP_Params* params);

int32_t MP_calcPixelMandelbrot(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* p);
