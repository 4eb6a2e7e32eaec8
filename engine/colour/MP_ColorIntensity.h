// Colour intensity kernels' controls (MP_ColorIntensity.cpp).
#pragma once

#include "MP_Core.h"

// Colour intensity, vibrance and original blend: the slider and the tone
// mask curve.
struct SColorIntensityControls {
    static constexpr int32_t kCurveRow = 1;  // the tone mask curve
    static constexpr int32_t kGeometryRow = 3;
    float position;  // p[0][0], held to 0..1 (NaN: 0)
};
SColorIntensityControls MP_ReadColorIntensityControls(const MP_Params* params);

struct SColorMixControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    float strength;   // p[0][0], held to 0..1 (NaN: 0)
    float colour[3];  // p[1][2], p[1][3], p[1][4], each held to 0..1 (NaN: 0);
                      // all three 0.57735 when their squares sum to 0
};
SColorMixControls MP_ReadColorMixControls(const MP_Params* params);
