// Sharpen and sub-sharpen: each pixel's luminance is stretched within the
// luminance range of its 3 x 3 neighbourhood and its colour scaled by the
// resulting gain. Sharpen: strength row 0, curve row 1, layer row 2,
// geometry row 3. SubSharpen: strength row 0, mix factor row 1, geometry
// row 2.
#pragma once

#include "MP_Core.h"

// Sharpen reads the median's controls (SMedianControls, denoise/
// MP_DeNoiseMedian.h: the strength, held to 0..1, keeps the gain within the
// 16-bit range), SubSharpen those of the integer sub-passes
// (SSubPassControls, denoise/MP_DeNoiseAverage.h).

void MP_calcPixelSharpen_Rows1(TaskFuncParams t);     // layer method and geometry
void MP_calcPixelSharpen_Rows2(TaskFuncParams t);     // clamped, no blend
void MP_calcPixelSubSharpen_Rows1(TaskFuncParams t);  // geometry opacity
void MP_calcPixelSubSharpen_Rows2(TaskFuncParams t);  // no geometry

int32_t MP_calcPixelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelSubSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* params);
