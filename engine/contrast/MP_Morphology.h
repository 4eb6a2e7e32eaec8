// Morphology kernels: luminance-driven erosion and dilation (an iterated
// 3 x 3 weighted mean of the darker or brighter neighbours), the Doppler
// kernel (a window mean weighted by luminance difference) and the final
// layer/geometry blend worker that other kernels of the file share.
#pragma once

#include "MP_Core.h"

int32_t MP_calcPixelErode(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                          int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelDilate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                           int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelDoppler(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params);

void MP_calcPixelErode_Rows(TaskFuncParams t);
void MP_calcPixelDilate_Rows(TaskFuncParams t);
void MP_calcPixelDoppler_Rows1(TaskFuncParams t);  // layer method and geometry row 4
void MP_calcPixelDoppler_Rows2(TaskFuncParams t);  // plain
