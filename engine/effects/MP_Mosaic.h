// Photo mosaics' controls, read once per run.
#pragma once

#include "MP_Core.h"

// FotoMosaik: tiles cut from the image itself.
struct SFotoMosaikControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float fineness;  // p[0][0], held to 0..1 (NaN: 0)
    float cutOuts;   // p[1][0], held to 0..1 (NaN: 0): 1..10 cut-outs per side
    float toning;    // p[2][0], not held
};
SFotoMosaikControls MP_ReadFotoMosaikControls(const MP_Params* params);

// ThemeMosaik: tiles cut from a theme texture.
struct SThemeMosaikControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float theme;     // p[0][0], held to 0..1 (NaN: 0): texture slot 540..542
    float fineness;  // p[1][0], held to 0..1 (NaN: 0)
    float toning;    // p[2][0], not held
};
SThemeMosaikControls MP_ReadThemeMosaikControls(const MP_Params* params);
