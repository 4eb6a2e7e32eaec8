// Lightning's controls.
#pragma once

#include "MP_Core.h"

struct SFlashControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 8;
    static constexpr int32_t kGeometryRow = 9;
    float width;      // p[0][0], held to 0..1 (NaN: 0): sizes the discs
    float energy;     // p[1][0], held to 0..1 (NaN: 0): the length of the walk
    float forking;    // p[2][0], held to 0..1 (NaN: 0)
    float aura;       // p[3][0], as stored: the aura's weight
    float auraReach;  // p[3][0], held to 0..1 (NaN: 0): the aura blur's radius
    float dynamics;   // p[4][0], as stored
    float variation;  // p[5][0], held to 0..1 (NaN: 0): reseeds of the generator
    float line[4];    // p[6][0..3], each held to 0..1 (NaN: 0): x1, y1, x2, y2
    float colour[3];  // p[7][2..4], as stored
};
SFlashControls MP_ReadFlashControls(const MP_Params* params);
