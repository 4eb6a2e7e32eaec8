// Controls of the structure tone and the dust. Each type is taken as
// stored: MP_TextureSlotFromSlider holds the slot to its group.
#pragma once

#include "MP_Core.h"

struct SStructureToneControls {
    static constexpr int32_t kCurveRow = 7;  // the mask curve
    static constexpr int32_t kLayerRow = 8;
    static constexpr int32_t kGeometryRow = 9;
    float type;             // p[0][0], as stored
    float strength;         // p[1][0], as stored
    float angle;            // p[2][0], as stored
    float hue;              // p[3][0], as stored
    float saturation;       // p[4][0], as stored
    float shadowBleach;     // p[5][0], as stored
    float highlightBleach;  // p[6][0], as stored
};
SStructureToneControls MP_ReadStructureToneControls(const MP_Params* params);

struct SStructureDustControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float type;       // p[0][0], as stored
    float density;    // p[1][0], held to 0..1 (NaN: 0): the number of specks
    float size;       // p[2][0], held to 0..1 (NaN: 0)
    float intensity;  // p[3][0], as stored; 2 x p - 1 is held to -1..1 where it sizes the strength
    float variation;  // p[4][0], held to 0..1 (NaN: 0): reseeds of the generator
    float positionX;  // p[5][0], held to 0..1 (NaN: 0)
    float positionY;  // p[5][1], held to 0..1 (NaN: 0)
};
SStructureDustControls MP_ReadStructureDustControls(const MP_Params* params);
