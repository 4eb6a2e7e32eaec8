// Controls of the position-dependent blurs: Focus, TiltShift.
#pragma once

#include "MP_Core.h"

struct SFocusControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float blur;     // p[0][0], as stored; the radius it gives is held to 0..500
    float zone;     // p[1][0], as stored
    float centreX;  // p[2][0], as stored (a share of the width)
    float centreY;  // p[2][1], as stored (a share of the height)
};
SFocusControls MP_ReadFocusControls(const MP_Params* params);

struct STiltShiftControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float blur;     // p[0][0], as stored; the radius it gives is held to 0..500
    float band;     // p[1][0], as stored
    float colour;   // p[2][0], as stored
    float line[4];  // p[3][0..3], as stored
};
STiltShiftControls MP_ReadTiltShiftControls(const MP_Params* params);
