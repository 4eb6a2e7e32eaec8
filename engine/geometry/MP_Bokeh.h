// The bokeh kernels' shape mask: the shape turned by half a turn, one byte
// per texture pixel, and the extent of each of its rows.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// The controls of both bokeh kernels, read once.
struct SBokehControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 6;
    static constexpr int32_t kGeometryRow = 7;
    float type;        // p[0][0], held to 0..1 (NaN: 0): names the shape slot
    float blur;        // p[1][0], held to 0..1 (NaN: 0): sizes the discs
    float angle;       // p[2][0], as stored
    float glow;        // p[3][0], as stored
    float saturation;  // p[4][0], as stored
    float reduction;   // 0.2 x p[5][0] + 0.3 by std::clamp to 0.01..1 (NaN stays)
};
SBokehControls MP_ReadBokehControls(const MP_Params* params);

// Builds the mask block from the rotated RGB48 shape of tw x th (tw at most
// 255): the tw x th mask bytes (the high byte of green, mirrored in both
// axes), then per mask row the first column above 8 (tw when none) and the
// last column above 8 (0 when none). Returns tw.
int32_t MP_CalcBokehShapeExtents(const uint16_t* rotated, uint8_t* mask, int32_t tw, int32_t th);
