// Median denoise: the exact 3 x 3 median per channel, mixed with the pixel
// by the strength and the gradation curve of curve row 1, then the common
// final blend (layer row 2, geometry row 3).
#pragma once

#include "MP_Core.h"

// The median's controls, read once; the device version reads them through
// MP_readMedianControls by the same names and holds.
struct SMedianControls {
    static constexpr int32_t kCurveRow = 1;
    static constexpr int32_t kGeometryRow = 3;
    float strength;  // p[0][0], held to 0..1 (NaN: 0)
};
SMedianControls MP_ReadMedianControls(const MP_Params* params);

// Table worker shared with other kernels: gradation table entries
// [begin, end) from curve row 1 of t.params.
void MP_calcPixelDeNoiseMedian_Lut(TaskFuncParams t);

// Row workers: 1 blend + panorama, 2 blend, 3 panorama, 4 plain.
void MP_calcPixelDeNoiseMedian_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseMedian_Rows2(TaskFuncParams t);
void MP_calcPixelDeNoiseMedian_Rows3(TaskFuncParams t);
void MP_calcPixelDeNoiseMedian_Rows4(TaskFuncParams t);

int32_t MP_calcPixelDeNoiseMedian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params);
