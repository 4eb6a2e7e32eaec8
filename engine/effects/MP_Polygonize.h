// Polygonize's controls, read once per run. Its gradient radius, p[0][0],
// is read by the shared gradient edge plane from the block.
#pragma once

#include "MP_Core.h"

struct SPolygonizeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float fineness;          // p[1][0], held to 0..1 (NaN: 0): 5..200 cells per side
    float relief;            // p[2][0], not held: a wax relief above 0
    int32_t corners;         // p[3][0]: 4 when trunc(v + 3.01) is 4 or more, else 3 (NaN: 3)
    float outline;           // p[4][0], not held: outlines above 0
    float structure;         // p[5][0], not held: image structure above 0
    float dissolve;          // p[6][0], held to 0..1 (NaN: 0)
    float outlineColour[3];  // p[7][2], p[7][3], p[7][4], not held
};
SPolygonizeControls MP_ReadPolygonizeControls(const MP_Params* params);
