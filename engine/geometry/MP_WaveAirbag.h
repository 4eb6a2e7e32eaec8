// Controls of the wave distortion (Airbag: MP_CentredRemapControls.h).
#pragma once

#include "MP_Core.h"

struct SWaveDistortControls {
    static constexpr int32_t kCurveRow = 5;  // the highlight curve
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float frequency[2];  // p[0][0] horizontal, p[1][0] vertical, as stored
    float amplitude[2];  // p[2][0] horizontal, p[3][0] vertical, as stored
    float zoom;          // p[4][0], as stored
};
SWaveDistortControls MP_ReadWaveDistortControls(const MP_Params* params);
