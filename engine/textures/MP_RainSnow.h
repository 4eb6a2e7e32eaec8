// Controls of the drawn structures: Rain and Hatching (one layout), Snow.
#pragma once

#include "MP_Core.h"

struct SStrokesControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float density;  // p[0][0], held to 0..1 (NaN: 0): the number of strokes
    float length;   // p[1][0], held to 0..1 (NaN: 0)
    float slope;    // p[2][0], as stored; the slope it gives is held to -2..2
    float shade;    // p[3][0], as stored
};
SStrokesControls MP_ReadStrokesControls(const MP_Params* params);

struct SSnowControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float density;  // p[0][0], held to 0..1 (NaN: 0): the number of flakes
    float size;     // p[1][0], held to 0..1 (NaN: 0)
    float gain;     // p[2][0], held to 0..1 (NaN: 0)
};
SSnowControls MP_ReadSnowControls(const MP_Params* params);
