// Black-and-white, posterize, colour balance and channel exchange kernels'
// controls, read once per run.
#pragma once

#include "MP_Core.h"
#include "effects/MP_EffectsControls.h"

// BlackWhite: the local threshold's radius and white point, with its mask
// curve in row 2 (a table of its own, not the kernel's gradation row).
struct SBlackWhiteControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    static constexpr int32_t kMaskCurveRow = 2;
    // p[0][0], not held here: times 500 and the scales, held to 0..500, then
    // cut to a multiple of the sampling step and at least 1.
    float radius;
    float whitePoint;  // p[1][0], not held
};
SBlackWhiteControls MP_ReadBlackWhiteControls(const MP_Params* params);

// Posterize: the level step.
struct SPosterizeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float step;  // (0.3 - p[0][0] 0.3) 0.99 + 0.005, not held
};
SPosterizeControls MP_ReadPosterizeControls(const MP_Params* params);
