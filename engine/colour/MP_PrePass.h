// Combined import pre-pass controls (MP_PrePass.cpp).
#pragma once

#include "MP_Core.h"

struct SCombinedPrePassControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    float strength;  // p[0][0], the smoothing strength (negative: off), as given
    float shadow;    // p[1][0], the shadow strength, as given
    float white[3];  // p[2][0], p[2][1], p[2][2], the white factors, as given
    float A[9];      // p[3][0..8], the first matrix row by row, as given
    float B[9];      // p[4][0..8], the second matrix row by row, as given
};
SCombinedPrePassControls MP_ReadCombinedPrePassControls(const MP_Params* params);
