// Controls layouts shared by several effect kernels, read once per run.
#pragma once

#include "MP_Core.h"

// One slider per channel or channel pair in rows 0..2 (ColorBalance,
// ColorExchange, GammaColor).
struct SChannelSliderControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float slider[3];  // p[0][0], p[1][0], p[2][0], not held
};
SChannelSliderControls MP_ReadChannelSliderControls(const MP_Params* params);
