// Manual white balance's controls.
#pragma once

#include "MP_Core.h"

struct SWhitebalanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 1;
    static constexpr int32_t kGeometryRow = 2;
    float colour[3];  // p[0][2..4], as stored
};
SWhitebalanceControls MP_ReadWhitebalanceControls(const MP_Params* params);
