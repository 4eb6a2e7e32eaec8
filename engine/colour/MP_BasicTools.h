// Tonal kernels' controls (MP_BasicTools.cpp).
#pragma once

#include "MP_Core.h"

struct SBasicToolsControls {
    static constexpr int32_t kCurveRow = 3;  // the tone mask curve
    static constexpr int32_t kGeometryRow = 5;
    float brightness;  // p[0][0], as given
    float contrast;    // p[1][0], as given
    float gamma;       // p[2][0], as given
};
SBasicToolsControls MP_ReadBasicToolsControls(const MP_Params* params);

struct SHighlightProtectControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    int32_t passes;  // p[0][0]: trunc(9 p + 1) held to 1..10 (NaN: 1), so a stray value
                     // cannot run for ever
    float weight;    // p[1][0], the highlight weight, as given
    float curve;     // p[2][0], the curve value, as given
};
SHighlightProtectControls MP_ReadHighlightProtectControls(const MP_Params* params);

struct SHighlightRecoverControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float strength;   // p[0][0], held to 0..1 (NaN: 0): beyond it the fixed-point
                      // weights leave 14 bits
    float smoothing;  // p[1][0], as given
    float contrast;   // p[2][0], as given
};
SHighlightRecoverControls MP_ReadHighlightRecoverControls(const MP_Params* params);
