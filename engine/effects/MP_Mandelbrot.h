// Mandelbrot fractal kernel: replaces the image by a tinted view of the
// Mandelbrot set, blended with the image through the layer row (5) and the
// geometry row (6).
#pragma once

#include "MP_Core.h"

#include <cstdint>

int32_t MP_calcPixelMandelbrot(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* p);
