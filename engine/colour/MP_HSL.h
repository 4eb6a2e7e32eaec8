// Hue, saturation and value kernels' controls (MP_HSL.cpp).
#pragma once

#include "MP_Core.h"

struct SHSLControls {
    static constexpr int32_t kCurveRow = 3;  // the tone mask curve
    static constexpr int32_t kGeometryRow = 5;
    float hue;         // p[0][0], as given
    float saturation;  // p[1][0], as given
    float exposure;    // p[2][0], as given
};
SHSLControls MP_ReadHSLControls(const MP_Params* params);

struct SAdjustHSLControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 6;
    SHSLControls shift;  // p[0][0], p[1][0], p[2][0] as for HSL
    float tolerance;     // p[3][0], held to 0..1 (NaN: 0): from 3.25 on, 1 - A would reach 0
    float picked[3];     // p[4][2], p[4][3], p[4][4], the picked colour, as given
};
SAdjustHSLControls MP_ReadAdjustHSLControls(const MP_Params* params);
