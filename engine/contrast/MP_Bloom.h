// Glow kernels: bloom (every pixel pulled toward a tinted, squared local
// mean luminance) and neon glow (areas close to one hue glow in that colour
// over a darkened copy of the image).
#pragma once

#include "MP_Core.h"

int32_t MP_calcPixelImageBloom(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* params);
void MP_calcPixelImageBloom_Rows1(TaskFuncParams t);  // layer method and geometry row 5
void MP_calcPixelImageBloom_Rows2(TaskFuncParams t);  // plain

int32_t MP_calcPixelNeonLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                              int32_t dstBpp, MP_Params* params);

void MP_calcPixelNeonLight_Lut(TaskFuncParams t);    // darkening power table entries
void MP_calcPixelNeonLight_Rows1(TaskFuncParams t);  // layer method and geometry row 5
void MP_calcPixelNeonLight_Rows2(TaskFuncParams t);  // plain
void MP_calcPixelNeonLight_Rows3(TaskFuncParams t);  // glow mask
