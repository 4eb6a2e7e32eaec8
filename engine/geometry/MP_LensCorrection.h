// Controls of the chromatic shift (LensCorrection: MP_CentredRemapControls.h).
#pragma once

#include "MP_Core.h"

struct SChromaticMoveControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 5;
    static constexpr int32_t kGeometryRow = 6;
    float lens;      // p[0][0], as stored
    float shift[3];  // p[1..3][0], as stored: red, green, blue
    float centreX;   // p[4][0], as stored (a share of the width)
    float centreY;   // p[4][1], as stored (a share of the height)
};
SChromaticMoveControls MP_ReadChromaticMoveControls(const MP_Params* params);
