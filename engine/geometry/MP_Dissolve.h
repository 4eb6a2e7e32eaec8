// Controls of the iterative neighbourhood kernels: Dissolve, Pointilize.
#pragma once

#include "MP_Core.h"

struct SDissolveControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float radius;      // p[0][0], held to 0..1 (NaN: 0): sizes the iterations
    float randomness;  // p[1][0], held to 0..1 (NaN: 0)
    float smoothing;   // p[2][0], held to 0..1 (NaN: 0)
};
SDissolveControls MP_ReadDissolveControls(const MP_Params* params);

struct SPointilizeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 2;
    static constexpr int32_t kGeometryRow = 3;
    float brush;      // p[0][0], held to 0..1 (NaN: 0): sizes the iterations
    float smoothing;  // p[1][0], held to 0..1 (NaN: 0)
};
SPointilizeControls MP_ReadPointilizeControls(const MP_Params* params);
