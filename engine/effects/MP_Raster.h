// Raster kernels' controls, read once per run.
#pragma once

#include "MP_Core.h"

// C64: the block size.
struct SC64Controls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float raster;  // p[0][0], held to 0..1 (NaN: 0): blocks of 1..10 rows
};
SC64Controls MP_ReadC64Controls(const MP_Params* params);

// Bubble: cell size, structure and light source.
struct SBubbleControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float raster;     // p[0][0], held to 0..1 (NaN: 0)
    float structure;  // p[1][0], not held
    float light[2];   // p[2][0], p[2][1], not held
};
SBubbleControls MP_ReadBubbleControls(const MP_Params* params);

// Halftone: dot size, intensity and sharpness.
struct SHalftoneControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float size;       // p[0][0], held to 0..1 (NaN: 0)
    float intensity;  // p[1][0], held to 0..1 (NaN: 0)
    float sharpness;  // p[2][0], not held
};
SHalftoneControls MP_ReadHalftoneControls(const MP_Params* params);
