// Local contour and colour contrast: every pixel is compared with a
// bilateral mean of its neighbourhood and the difference is exaggerated.
// Local contour lifts each channel by its square times the luminance
// distance to the mean; colour contrast rebuilds each channel from its own
// bilateral mean and a power curve of the distance to it.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Controls of both kernels (one layout).
struct SLocalContourControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kGeometryRow = 4;
    int32_t radius;  // trunc(p[0][0] x 500 x preview scaling x unit multiplier) held to
                     // 0..500 (NaN: 0), cut to a multiple of the step, at least 1
    int32_t step;    // the block's loop step for that radius, at least 1 (a zero step
                     // would never advance)
    float strength;  // p[1][0], as given
    int32_t method;  // p[3][0], the layer method through MP_LayerMethodOf
    float opacity;   // p[3][1] x 0.01, as given
};
SLocalContourControls MP_ReadLocalContourControls(const MP_Params* params);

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
