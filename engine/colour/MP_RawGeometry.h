// RAW geometry correction controls (MP_RawGeometry.cpp); 0.5 is neutral
// unless said otherwise.
#pragma once

#include "MP_Core.h"

struct SRAWGeometryControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    float lens;          // p[0][0], as given
    float keystone[2];   // p[1][0] vertical, p[2][0] horizontal, as given
    float rotation;      // p[3][0], as given
    float zoom;          // p[4][0], the zoom offset (neutral 0), as given
    float aspect;        // p[5][0], as given
    float shift[2];      // p[6][0] x, p[6][1] y, as given
    float centre[2];     // p[7][0] x, p[7][1] y, fractions of the image, as given
    bool fit;            // p[8][0]: trunc(p) != 0, defined for every float (NaN: off)
    float trapezoid[4];  // p[9][0], p[9][1] trapezoids, p[9][2], p[9][3] stretches, as given
};
SRAWGeometryControls MP_ReadRAWGeometryControls(const MP_Params* params);
