// Controls of the motion blurs: DirBlur and DirSharpen (one layout),
// RadialBlur.
#pragma once

#include "MP_Core.h"

struct SDirBlurControls {
    static constexpr int32_t kCurveRow = 2;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float amount;   // p[0][0], as stored: DirBlur's glow, DirSharpen's strength
    float line[4];  // p[1][0..3], each held to 0..1 (NaN: 0): x0, y0, x1, y1
};
SDirBlurControls MP_ReadDirBlurControls(const MP_Params* params);

struct SRadialBlurControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 2;
    static constexpr int32_t kGeometryRow = 3;
    float length;  // p[0][0], held to 0..1 (NaN: 0): sizes the arc loop
    float angle;   // p[1][0], as stored
};
SRadialBlurControls MP_ReadRadialBlurControls(const MP_Params* params);
