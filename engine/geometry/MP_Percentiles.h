// Controls of the luminance-curve tone kernels: percentbwpoint,
// BleachBypass.
#pragma once

#include "MP_Core.h"

struct SPercentBWPointControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float shadows;     // p[0][0], held to 0..1 (NaN: 0)
    float midtones;    // p[1][0], held to 0..1 (NaN: 0)
    float highlights;  // p[2][0], held to 0..1 (NaN: 0)
};
SPercentBWPointControls MP_ReadPercentBWPointControls(const MP_Params* params);

struct SBleachBypassControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float strength;      // p[0][0], as stored
    float desaturation;  // p[1][0], as stored
};
SBleachBypassControls MP_ReadBleachBypassControls(const MP_Params* params);
