// Controls of the star sky and the reflection.
#pragma once

#include "MP_Core.h"

struct SStarsControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 5;
    static constexpr int32_t kGeometryRow = 6;
    float density;       // p[0][0], held to 0..1 (NaN: 0): the number of stars
    float size;          // p[1][0], held to 0..1 (NaN: 0)
    float tolerance;     // p[2][0], as stored
    float horizon;       // p[3][1], as stored
    float skyColour[3];  // p[4][2..4], as stored
};
SStarsControls MP_ReadStarsControls(const MP_Params* params);

struct SReflectionControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float strength;  // p[0][0], as stored
    float waves;     // p[1][0], as stored
    float blur;      // p[2][0], as stored
    float horizon;   // p[3][1], as stored
};
SReflectionControls MP_ReadReflectionControls(const MP_Params* params);
