// RGB transform kernels' controls (MP_RGBTransform.cpp).
#pragma once

#include "MP_Core.h"

struct SRGBTransformControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 10;
    float black[3];  // p[0][0], p[3][0], p[6][0] (red, green, blue), held to 0..1 (NaN: 0)
    float gamma[3];  // p[1][0], p[4][0], p[7][0], held to 0..1 (NaN: 0)
    float white[3];  // p[2][0], p[5][0], p[8][0], held to 0..1 (NaN: 0)
};
SRGBTransformControls MP_ReadRGBTransformControls(const MP_Params* params);

struct SWeighedRGBControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float clip[3];  // p[0][0], p[1][0], p[2][0] (red, green, blue), held to 0..1 (NaN: 0)
};
SWeighedRGBControls MP_ReadWeighedRGBControls(const MP_Params* params);

struct SAutoRGBTransformControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 3;
    int32_t target;  // p[0][0] held to 0..1 (NaN: 0), trunc(p x 65536): the wanted median
    int32_t rounds;  // p[1][0] held to 0..1 (NaN: 0), 5 - trunc(-6 p): 5..11 search rounds
};
SAutoRGBTransformControls MP_ReadAutoRGBTransformControls(const MP_Params* params);
