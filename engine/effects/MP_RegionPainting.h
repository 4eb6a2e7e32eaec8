// Region painting kernels' controls, read once per run. The brush is not
// held here: the fill's depth limit it gives is held to 1..pixels + 1.
#pragma once

#include "MP_Core.h"

// Painting: four-neighbour fills against the seed colour.
struct SPaintingControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    float brush;  // p[0][0], not held here
    // p[1][0] 0.6 65535, held to 0 and above (NaN: 0): the start tolerance,
    // so that every seed joins its region.
    float startTolerance;
};
SPaintingControls MP_ReadPaintingControls(const MP_Params* params);

// Oelbild: eight-neighbour fills on a brightness plane, then a wax relief.
struct SOelbildControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 5;
    float reliefRadius;  // p[0][0], not held here (the wax relief's radius)
    float brush;         // p[1][0], not held here
    // p[2][0] 0.04 3 65535, truncated and held to 0..1e9 (NaN: 0).
    int32_t tolerance;
    float light[2];  // p[3][0], p[3][1], not held
};
SOelbildControls MP_ReadOelbildControls(const MP_Params* params);
