// Gradient-domain sharpen and soften: a contour map made from the local
// luminance gradient decides, pixel by pixel, how much of a local-contrast
// version of the image is mixed into the source. Sharpen mixes in the
// strongest local contrast where the gradient is large; soften mixes in the
// weakest where it is small.
//
// Rows: radius 0, "Konturen" 1, strength 2, quality 3 (not read), curve 4
// (handed to the local-contrast step), layer 5, geometry 6.
#pragma once

#include "MP_Core.h"

#include <cstdint>

#define MP_GRADIENT_TABLE_RADIUS 500

// Controls of the sharpen and the soften kernel, read once; the contour and
// edge steps other kernels share read their radius through it as well.
struct SGradientHDSharpenControls {
    static constexpr int32_t kCurveRow = 4;
    static constexpr int32_t kGeometryRow = 6;
    int32_t radius;  // p[0][0] x 50 x preview scale x unit multiplier, truncated, held to
                     // 1..500 (NaN: 1)
    float contours;  // p[1][0] "Konturen", held to 0..1 (NaN: 0)
    float strength;  // p[2][0], held to 0..1 (NaN: 0)
};
SGradientHDSharpenControls MP_ReadGradientHDSharpenControls(const MP_Params* params);

// Gradient weight G(i) = sign(i) R / (|i| + 1) and gradient norm N(i) = |G(i)|
// for offsets -500..500; both point at the entry of offset 0.
const float* MP_GetGradientWeightTable();
const float* MP_GetGradientNormTable();

// Workers (the job context is the file's own record).
void MP_calcPixelGradientHDSharpen_Lut(TaskFuncParams t);    // function table (i k)^kappa
void MP_calcPixelGradientHDSharpen_Rows4(TaskFuncParams t);  // float luminance plane
void MP_calcPixelGradientHDSharpen_Rows1(TaskFuncParams t);  // contour map, weight of E
void MP_calcPixelGradientSoften_Rows(TaskFuncParams t);      // contour map, weight of 1 - E
void MP_calcPixelGradientHDSharpen_Rows2(TaskFuncParams t);  // final mix with the final blend
void MP_calcPixelGradientHDSharpen_Rows3(TaskFuncParams t);  // final mix, 14-bit fixed point

// The contour step on its own: fills `contour` (w x h weights) from the
// source with the block's radius, "Konturen" and footprint widths (lx). The
// second half of the progress span is left for the steps after it. Returns
// MP_OUTOFMEMORY when the luminance plane cannot be allocated.
int32_t MP_CalcGradientContourMap(int32_t w, int32_t h, const uint16_t* src, uint16_t* contour,
                                  MP_Params* params, bool soften);

// The edge plane of the polygon kernel: the contour rows with the function
// exponent kappa given (0.5: a square-root table), the block's radius row 0
// and footprint widths; no progress. MP_OUTOFMEMORY as above.
int32_t MP_CalcGradientEdgePlane(int32_t w, int32_t h, const uint16_t* src, uint16_t* edges,
                                 MP_Params* params, float kappa);

// The final step on its own: mixes the local-contrast image `lc` into the
// source by strength x contour weight, then the layer row 5 and geometry
// row 6 of the block. Returns MP_OUTOFMEMORY when the geometry tables
// cannot be had.
int32_t MP_CalcGradientMix(int32_t w, int32_t h, const uint16_t* src, const uint16_t* lc,
                           const uint16_t* contour, uint16_t* dst, MP_Params* params);

int32_t MP_calcPixelGradientHDSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelGradientSoften(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t srcBpp, int32_t dstBpp, MP_Params* params);
