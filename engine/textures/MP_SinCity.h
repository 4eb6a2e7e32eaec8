// Controls of the Sin City kernels: SinCity, InvSinCity (one layout).
#pragma once

#include "MP_Core.h"

struct SSinCityControls {
    // The gradation curve is row 0; the dispatcher's row table lists no
    // curve row for these kernels.
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kToneCurveRow = 0;
    static constexpr int32_t kLayerRow = 2;
    static constexpr int32_t kGeometryRow = 3;
    float hue[3];  // p[1][2..4], as stored: the picked colour
};
SSinCityControls MP_ReadSinCityControls(const MP_Params* params);
