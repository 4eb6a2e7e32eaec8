// Controls of the hue sector kernels: HueShift, HueExpose.
#pragma once

#include "MP_Core.h"

struct SHueSectorControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float sector[6];  // p[0..5][0], as stored: red, yellow, green, cyan, blue, violet
};
SHueSectorControls MP_ReadHueSectorControls(const MP_Params* params);
