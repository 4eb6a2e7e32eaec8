// Moon's controls.
#pragma once

#include "MP_Core.h"

struct SMoonControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float size;       // p[0][0], held to 0..1 (NaN: 0): sizes the passes
    float phase;      // p[1][0], as stored: the light's angle
    float phaseHeld;  // p[1][0], held to 0..1 (NaN: 0): the glow's phase
    float intensity;  // p[2][0], held to 0..1 (NaN: 0)
    float tint;       // p[3][0], held to 0..1 (NaN: 0)
    float glow;       // p[4][0], held to 0..1 (NaN: 0): sizes the glow pass
    float centreX;    // p[5][0], held to 0..1 (NaN: 0): a share of the width
    float centreY;    // p[5][1], held to 0..1 (NaN: 0): a share of the height
};
SMoonControls MP_ReadMoonControls(const MP_Params* params);
