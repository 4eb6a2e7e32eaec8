// Controls of the frame-position kernels: Border, Vignette, CenterLight.
#pragma once

#include "MP_Core.h"

struct SBorderControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 3;
    static constexpr int32_t kGeometryRow = 4;
    float rounding;   // p[0][0], as stored
    float width;      // p[1][0], as stored
    float colour[3];  // p[2][2..4], as stored
};
SBorderControls MP_ReadBorderControls(const MP_Params* params);

struct SVignetteControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 5;
    static constexpr int32_t kGeometryRow = 6;
    float strength;   // p[0][0], as stored
    float sharpness;  // p[1][0], as stored
    float aspect;     // p[2][0], as stored
    float centreX;    // p[3][0], as stored (a share of the width)
    float centreY;    // p[3][1], as stored (a share of the height)
    float tint[3];    // p[4][2..4], as stored
};
SVignetteControls MP_ReadVignetteControls(const MP_Params* params);

struct SCenterLightControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kLayerRow = 4;
    static constexpr int32_t kGeometryRow = 5;
    float centreAmount;  // p[0][0], as stored
    float edgeAmount;    // p[1][0], as stored
    float aspect;        // p[2][0], as stored
    float centreX;       // p[3][0], as stored (a share of the width)
    float centreY;       // p[3][1], as stored (a share of the height)
};
SCenterLightControls MP_ReadCenterLightControls(const MP_Params* params);
