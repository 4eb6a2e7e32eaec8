// Min-max denoise: pulls each pixel's luminance toward the mean luminance of
// its 3 x 3 neighbourhood, the more the smaller the neighbourhood's
// luminance range, by one factor on all three channels; curve row 1, layer
// row 2, geometry row 3.
#pragma once

#include "MP_Core.h"

// The kernel's controls, read once.
struct SMinMaxControls {
    static constexpr int32_t kCurveRow = 1;
    static constexpr int32_t kGeometryRow = 3;
    float strength;  // p[0][0] "Schärfe", MP_MinMaxStrength: 0.99 x^0.25, x held to 0..1 (NaN: 0)
};
SMinMaxControls MP_ReadMinMaxControls(const MP_Params* params);

// Table worker: gradation table (curve row 1) and function table
// (0.111111 / (L + 0.001)), entries [begin, end).
void MP_calcPixelDeNoiseMinMax_Lut(TaskFuncParams t);

// Row workers: 1 with the final blend, 2 without.
void MP_calcPixelDeNoiseMinMax_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseMinMax_Rows2(TaskFuncParams t);

// Strength of the "Schärfe" control: 0.99 x x^0.25 (x held to 0..1).
float MP_MinMaxStrength(float control);

int32_t MP_calcPixelDeNoiseMinMax(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params);
