// Light and shadow kernels' controls, read once per run.
#pragma once

#include "MP_Core.h"

// LightShadow: clips and power curves of highlights and shadows.
struct SLightShadowControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 5;
    float whiteClip;          // W = p[0][0] 0.5 + 0.5, not held
    float blackClip;          // K = p[1][0] 0.5, not held
    float highlightExponent;  // (1 - p[2][0]) 1.9 + 0.05, not held
    float shadowExponent;     // (1 - p[3][0]) 1.9 + 0.05, not held
};
SLightShadowControls MP_ReadLightShadowControls(const MP_Params* params);

// ColorLightShadow: the highlight and shadow log-power curves.
struct SColorLightShadowControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    // From u = p[0][0] (not held): a = u 0.99 + 0.01, 2.5 a below 0.5,
    // else 10 (a - 0.375).
    float highlightPower;
    float shadowPower;  // from p[1][0] as the highlight power
};
SColorLightShadowControls MP_ReadColorLightShadowControls(const MP_Params* params);
