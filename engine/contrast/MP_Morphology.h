// Morphology kernels: luminance-driven erosion and dilation (an iterated
// 3 x 3 weighted mean of the darker or brighter neighbours), the Doppler
// kernel (a window mean weighted by luminance difference) and the final
// layer/geometry blend worker that other kernels of the file share.
#pragma once

#include "MP_Core.h"

// Controls of the three kernels (one layout): steps, spread, mask curve,
// layer, geometry.
struct SMorphologyControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kGeometryRow = 4;
    int32_t steps;   // p[0][0]: trunc(9 p + 1.01) held to 1..10 (NaN: 1); Erode and Dilate
                     // iterate that often, Doppler's window has that radius
    float spread;    // p[1][0]: as given for Erode and Dilate; held to 0..1 for Doppler
                     // (std::clamp: a NaN stays NaN)
    int32_t method;  // p[3][0], the layer method through MP_LayerMethodOf
    float opacity;   // p[3][1] x 0.01, as given
};
SMorphologyControls MP_ReadErodeControls(const MP_Params* params);  // Erode and Dilate
SMorphologyControls MP_ReadDopplerControls(const MP_Params* params);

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
