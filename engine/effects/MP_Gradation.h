// Gradation curve kernels' controls, read once per run.
#pragma once

#include "MP_Core.h"

// GradationLagrange and LogGradationLagrange: the luminance curve alone
// (the logarithmic kernel squares its points in the caller's block first).
struct SGradationLagrangeControls {
    static constexpr int32_t kCurveRow = 0;
    static constexpr int32_t kGeometryRow = 2;
};

// AdjustLuminance: the curve's values at x = 1/9 .. 8/9.
struct SAdjustLuminanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float level[8];  // p[0][0] .. p[7][0], not held
};
SAdjustLuminanceControls MP_ReadAdjustLuminanceControls(const MP_Params* params);

// ColorGradation and LogColorGradation: the red curve in the curve row, the
// green and the blue curve in the two rows after it.
struct SColorGradationControls {
    static constexpr int32_t kCurveRow = 0;
    static constexpr int32_t kGeometryRow = 4;
    static constexpr int32_t kCurveRows = 3;
};
