// Channel tone kernels' controls, read once per run.
#pragma once

#include "MP_Core.h"
#include "effects/MP_EffectsControls.h"

// Negative: no controls but its layer and geometry rows.
struct SNegativeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 1;
};

// Sepia: the mask curve and the tint colour.
struct SSepiaControls {
    static constexpr int32_t kCurveRow = 0;
    static constexpr int32_t kGeometryRow = 3;
    float colour[3];  // p[1][2], p[1][3], p[1][4], not held
};
SSepiaControls MP_ReadSepiaControls(const MP_Params* params);

// GammaColor reads its red, green and blue gamma through
// SChannelSliderControls (rows 0..2, geometry row 4).

// SigmoidColor: per channel a value and a spread.
struct SSigmoidColorControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float value[3];   // p[0][0], p[2][0], p[4][0], not held
    float spread[3];  // p[1][0], p[3][0], p[5][0], not held
};
SSigmoidColorControls MP_ReadSigmoidColorControls(const MP_Params* params);
