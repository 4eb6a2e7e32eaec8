// Colour look kernels' controls (MP_ColourLook.cpp).
#pragma once

#include "MP_Core.h"

struct SLocalWhitebalanceControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    // p[0][0], the radius, is read by the window set-up (MP_EnhanceBeginWindow).
    float strength;  // p[1][0], as given
};
SLocalWhitebalanceControls MP_ReadLocalWhitebalanceControls(const MP_Params* params);

struct SGreyscaleControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 7;
    float weight[6];  // p[0][0] .. p[5][0], the hue sectors' weights, as given
};
SGreyscaleControls MP_ReadGreyscaleControls(const MP_Params* params);

struct SColorFilterControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float hue;          // p[0][0], held to 0..1 (NaN: 0)
    float intensity;    // p[1][0], as given
    float decolourise;  // p[2][0], as given
};
SColorFilterControls MP_ReadColorFilterControls(const MP_Params* params);

struct SUnderWaterControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float depth;  // p[0][0], as given
};
SUnderWaterControls MP_ReadUnderWaterControls(const MP_Params* params);

struct SColorSolarizeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 2;
    float strength;  // p[0][0], as given
};
SColorSolarizeControls MP_ReadColorSolarizeControls(const MP_Params* params);
