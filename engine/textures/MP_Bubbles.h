// Controls of the bubble kernels: AirBubbles, SoapBubbles (one layout).
#pragma once

#include "MP_Core.h"

struct SBubblesControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 5;
    static constexpr int32_t kGeometryRow = 6;
    float count;     // p[0][0], held to 0..1 (NaN: 0): the number of bubbles
    float size;      // p[1][0], held to 0..1 (NaN: 0)
    float gain;      // p[2][0], held to 0..1 (NaN: 0)
    float spread;    // p[3][0], held to 0..1 (NaN: 0)
    float emitterX;  // p[4][0], held to 0..1 (NaN: 0): a share of the width
    float emitterY;  // p[4][1], held to 0..1 (NaN: 0): a share of the height
};
SBubblesControls MP_ReadBubblesControls(const MP_Params* params);
