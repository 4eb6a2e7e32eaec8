// Glass pane's controls.
#pragma once

#include "MP_Core.h"

struct SGlassPaneControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float scale;   // p[0][0], held to 0..1 (NaN: 0): the texture's tiling
    float shift;   // p[1][0], as stored
    float lightX;  // p[2][0], as stored
    float lightY;  // p[2][1], as stored
};
SGlassPaneControls MP_ReadGlassPaneControls(const MP_Params* params);
