// Cubify's controls.
#pragma once

#include "MP_Core.h"
#include "geometry/MP_Warp.h"

struct SCubifyControls {
    // The mask curve is row 3, filled by the warp kernel's table worker; the
    // dispatcher's row table lists no curve row for this kernel.
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kMaskCurveRow = SWarpControls::kCurveRow;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float size;    // p[0][0], held to 0..1 (NaN: 0): the cube size 1..8
    float colour;  // p[1][0], as stored: the pixel's share against the cube's mean
    float edge;    // p[2][0], held to 0..1 (NaN: 0): the gap between cubes
};
SCubifyControls MP_ReadCubifyControls(const MP_Params* params);
