// Light generators' controls, read once per run.
#pragma once

#include "MP_Core.h"

// LensFlare and LensGlow.
struct SLensFlareControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 8;
    float intensity;    // p[0][0], not held
    float size;         // p[1][0], not held
    float form;         // p[2][0], not held
    float rays;         // p[3][0], held to 0..1 (NaN: 0): 3..50 rays
    float rayStrength;  // p[4][0], not held
    float light[2];  // p[5][0], p[5][1]: the light's position in image widths and heights, not held
    float tint[3];   // p[6][2], p[6][3], p[6][4], not held
};
SLensFlareControls MP_ReadLensFlareControls(const MP_Params* params);

// Regenbogen: the rainbow's arc.
struct SRegenbogenControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float intensity;    // p[0][0], not held
    float radius;       // p[1][0], not held
    float width;        // p[2][0], not held
    float arcStart;     // p[3][0], not held
    float arcEnd;       // p[4][0], not held
    float position[2];  // p[5][0], p[5][1], not held
};
SRegenbogenControls MP_ReadRegenbogenControls(const MP_Params* params);

// PolarLight: the aurora curtain along a line.
struct SPolarLightControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float intensity;    // p[0][0], not held
    float height;       // p[1][0], not held
    float fluctuation;  // p[2][0], not held
    float variant;      // p[3][0], held to 0..1 (NaN: 0): 0..100 reseedings
    float line[4];      // p[4][0..3]: x1, y1, x2, y2 in image widths and heights, not held
    float tint[3];      // p[5][2], p[5][3], p[5][4], not held
};
SPolarLightControls MP_ReadPolarLightControls(const MP_Params* params);
