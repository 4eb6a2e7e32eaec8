// Controls of the flag and motif overlays: Flags, Motiv, HWMotiv (one
// layout).
#pragma once

#include "MP_Core.h"

struct SFlagControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 2;
    static constexpr int32_t kGeometryRow = 3;
    float type;  // p[0][0], as stored: MP_TextureSlotFromSlider holds the slot to its group
    float mix;   // p[1][0], as stored
};
SFlagControls MP_ReadFlagControls(const MP_Params* params);
