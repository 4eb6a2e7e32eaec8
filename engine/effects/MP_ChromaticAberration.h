// Chromatic aberration correction's controls, read once per run; the device
// version reads them through MP_readChromaticAberrationControls by the same
// names and holds.
#pragma once

#include "MP_Core.h"

struct SChromaticAberrationControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    // p[0][0], not held here: times 30 and the scales, then held to 1..500
    // (NaN: 1) as the radius.
    float radius;
    float strength;  // p[1][0], not held: the pull, times 20, is held to 0..1 (NaN: 0)
};
SChromaticAberrationControls MP_ReadChromaticAberrationControls(const MP_Params* params);
