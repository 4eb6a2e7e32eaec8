// Fog band's controls.
#pragma once

#include "MP_Core.h"

struct STiltFogControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float type;       // p[0][0], held to 0..1 (NaN: 0): names the texture slot
    float width;      // p[1][0], as stored
    float density;    // p[2][0], as stored
    float structure;  // p[3][0], as stored
    float line[4];    // p[4][0..3], as stored
    float colour[3];  // p[5][2..4], as stored
};
STiltFogControls MP_ReadTiltFogControls(const MP_Params* params);
