// Tint and red-eye kernels' controls (MP_TintRedEye.cpp).
#pragma once

#include "MP_Core.h"

struct SColorTintControls {
    static constexpr int32_t kCurveRow = 1;  // the tone mask curve
    static constexpr int32_t kGeometryRow = 3;
    float bleach;  // p[0][0], held to 0..1 (NaN: 0)
};
SColorTintControls MP_ReadColorTintControls(const MP_Params* params);

struct SRedEyesControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float correction;  // p[0][0], held to 0..1 (NaN: 0)
};
SRedEyesControls MP_ReadRedEyesControls(const MP_Params* params);
