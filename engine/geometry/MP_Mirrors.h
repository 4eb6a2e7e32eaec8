// Controls of the mirrors: HorMirror, VerMirror (one layout).
#pragma once

#include "MP_Core.h"

struct SMirrorControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 2;
    static constexpr int32_t kGeometryRow = 3;
    float mix;          // p[0][0], as stored
    float position[2];  // p[1][0] (HorMirror), p[1][1] (VerMirror), each held to 0..1 (NaN: 0)
};
SMirrorControls MP_ReadMirrorControls(const MP_Params* params);
