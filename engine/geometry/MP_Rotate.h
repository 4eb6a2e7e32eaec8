// Controls of the chromatic zoom (Rotate: MP_CentredRemapControls.h).
#pragma once

#include "MP_Core.h"

struct SChromaticZoomControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 5;
    static constexpr int32_t kGeometryRow = 6;
    float scale[3];  // red p[2][0], green p[0][0], blue p[1][0], as stored
    float centreX;   // p[4][0], as stored (a share of the width)
    float centreY;   // p[4][1], as stored (a share of the height)
};
SChromaticZoomControls MP_ReadChromaticZoomControls(const MP_Params* params);
