// Ornament's controls.
#pragma once

#include "MP_Core.h"

// Held to their sliders: they size the path loops and profiles.
struct SOrnamentControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 8;
    static constexpr int32_t kGeometryRow = 9;
    float length;      // p[0][0], held to 0..1 (NaN: 0)
    float radius;      // p[1][0], held to 0..1 (NaN: 0)
    float extent;      // p[2][0], held to 0..1 (NaN: 0)
    float rays;        // p[3][0], held to 0..1 (NaN: 0)
    float flow;        // p[4][0], held to 0..1 (NaN: 0)
    float attraction;  // p[5][0], held to 0..1 (NaN: 0)
    float variation;   // p[6][0], held to 0..1 (NaN: 0): reseeds of the generator
    float colour[3];   // p[7][2..4], each held to 0..1 (NaN: 0)
};
SOrnamentControls MP_ReadOrnamentControls(const MP_Params* params);
