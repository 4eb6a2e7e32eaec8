// Box blur of a 16-bit weight plane along the rows and then the columns, in
// passes; its controls.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// The kernel's controls, read once as given; the radius is the extent over
// the count, each held where it is turned into an integer.
struct SHDRPlaneBlurControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    float extent;  // p[0][0]: the whole blur extent in pixels
    float count;   // p[1][0]: the pass count, held to 0..1e6 (below 1 or NaN: no pass)
};
SHDRPlaneBlurControls MP_ReadHDRPlaneBlurControls(const MP_Params* params);
