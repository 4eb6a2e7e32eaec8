// Local contour and colour contrast: every pixel is compared with a
// bilateral mean of its neighbourhood and the difference is exaggerated.
// Local contour lifts each channel by its square times the luminance
// distance to the mean; colour contrast rebuilds each channel from its own
// bilateral mean and a power curve of the distance to it.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Table workers (entries [begin, end)): mask curve of row 2, range table and
// (colour contrast) the contrast curve s x^(1 + 4x).
void MP_calcPixelLocalContour_Lut(TaskFuncParams t);
void MP_calcPixelColorContrast_Lut(TaskFuncParams t);

// Row workers over rows [begin, end): masked (layer method and geometry of
// row 4) and plain.
void MP_calcPixelLocalContour_Rows1(TaskFuncParams t);
void MP_calcPixelLocalContour_Rows2(TaskFuncParams t);
void MP_calcPixelColorContrast_Rows1(TaskFuncParams t);
void MP_calcPixelColorContrast_Rows2(TaskFuncParams t);

int32_t MP_calcPixelLocalContour(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                                 int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelColorContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params);
