// Keystone's controls (Perspective and Horizon: MP_CentredRemapControls.h).
#pragma once

#include "MP_Core.h"

struct STrapezControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float value[4];  // p[0..3][0], as stored: the keystones and stretches
};
STrapezControls MP_ReadTrapezControls(const MP_Params* params);
