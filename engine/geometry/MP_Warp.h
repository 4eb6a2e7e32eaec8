// Warp's controls and its curve-table worker, which the cube kernel shares.
#pragma once

#include "MP_Core.h"

// Warp's controls, read once; the device version reads them through
// MP_readWarpControls by the same names and holds.
struct SWarpControls {
    static constexpr int32_t kCurveRow = 3;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float length;   // p[0][0], held to 0..1 (NaN: 0): the streak's length
    float glow;     // p[1][0], as stored
    float centreX;  // p[2][0], held to 0..1 (NaN: 0): a share of the width
    float centreY;  // p[2][1], held to 0..1 (NaN: 0): a share of the height
};
SWarpControls MP_ReadWarpControls(const MP_Params* params);

// Fills entries [begin, end) of the engine's gradation table
// (MP_GetGradationTable) with the spline of the curve row
// (SWarpControls::kCurveRow) of the task's block, held to 0..1.
void MP_calcPixelWarp_Lut(TaskFuncParams t);
