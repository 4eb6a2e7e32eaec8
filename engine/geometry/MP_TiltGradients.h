// Controls of the line gradients: TiltColor, TiltGamma.
#pragma once

#include "MP_Core.h"

struct STiltColorControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float width;      // p[0][0], as stored
    float intensity;  // p[1][0], as stored
    float line[4];    // p[2][0..3], as stored
    float colour[3];  // p[3][2..4], as stored
};
STiltColorControls MP_ReadTiltColorControls(const MP_Params* params);

struct STiltGammaControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float brightness;  // p[0][0], held to 0..1 (NaN: 0)
    float softness;    // p[1][0], as stored
    float line[4];     // p[2][0..3], as stored
};
STiltGammaControls MP_ReadTiltGammaControls(const MP_Params* params);
