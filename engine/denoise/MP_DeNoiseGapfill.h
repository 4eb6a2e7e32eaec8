// Gap-fill denoise: several passes that replace the pixels of nearly flat
// areas by a mix of the 3 x 3 median and mean, with a threshold and a mean
// share that fall from pass to pass; curve row 3, layer row 4, geometry
// row 5.
#pragma once

#include "MP_Core.h"

// The kernel's controls, read once.
struct SGapfillControls {
    static constexpr int32_t kCurveRow = 3;
    static constexpr int32_t kGeometryRow = 5;
    float threshold;  // p[0][0], as given
    int32_t passes;   // p[1][0] "Iterationen", MP_GapfillPassCount: 1..10 (NaN: 1)
    float smoothing;  // p[2][0], held to 0..1 (NaN: 0)
};
SGapfillControls MP_ReadGapfillControls(const MP_Params* params);

// Table worker shared with other kernels: gradation table entries
// [begin, end) from curve row 3 of t.params.
void MP_calcPixelDeNoiseGapfill_Lut(TaskFuncParams t);

// Pass workers: 1 geometry + panorama, 2 geometry, 3 panorama, 4 plain.
void MP_calcPixelDeNoiseGapfill_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseGapfill_Rows2(TaskFuncParams t);
void MP_calcPixelDeNoiseGapfill_Rows3(TaskFuncParams t);
void MP_calcPixelDeNoiseGapfill_Rows4(TaskFuncParams t);

// Pass count of the "Iterationen" control: trunc(x 9 + 0.1) + 1, held to 1..10.
int32_t MP_GapfillPassCount(float control);

int32_t MP_calcPixelDeNoiseGapfill(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t srcBpp, int32_t dstBpp, MP_Params* params);
