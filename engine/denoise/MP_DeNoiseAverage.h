// Neighbourhood average denoise: a pixel mixed with the mean of its 3 x 3
// neighbourhood, the mix set by the neighbours' luminance differences.
// DeNoiseAverage: power table of the differences, curve row 1, layer row 2,
// geometry row 3. SubDeNoiseAverage: an integer step with weight p[0][0],
// share p[1][0] and geometry row 2.
#pragma once

#include "MP_Core.h"
#include "denoise/MP_DeNoiseMedian.h"

// DeNoiseAverage reads the median's controls (SMedianControls: the strength
// is its exponent). The integer sub-passes of averaging and sharpening share
// one layout, read once.
struct SSubPassControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float strength;  // p[0][0], held to 0..1 (NaN: 0): the weight of the step
    float mix;       // p[1][0], held to 0..1 (NaN: 0): the share or mix factor
};
SSubPassControls MP_ReadSubPassControls(const MP_Params* params);

// Function table entries [begin, end): (i x 65537 / 2^32)^(s + 0.005).
void MP_calcPixelDeNoiseAverage_Lut(TaskFuncParams t);

void MP_calcPixelDeNoiseAverage_Rows1(TaskFuncParams t);     // with the final blend
void MP_calcPixelDeNoiseAverage_Rows2(TaskFuncParams t);     // clamped, no blend
void MP_calcPixelSubDeNoiseAverage_Rows1(TaskFuncParams t);  // with the geometry opacity
void MP_calcPixelSubDeNoiseAverage_Rows2(TaskFuncParams t);  // without geometry

int32_t MP_calcPixelDeNoiseAverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t srcBpp, int32_t dstBpp, MP_Params* params);
int32_t MP_calcPixelSubDeNoiseAverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t srcBpp, int32_t dstBpp, MP_Params* params);
