// Colour temperature and daytime kernels' controls (MP_ColorTemperature.cpp).
#pragma once

#include "MP_Core.h"

struct SColorTemperatureControls {
    static constexpr int32_t kCurveRow = 1;  // the tone mask curve
    static constexpr int32_t kGeometryRow = 3;
    float temperature;  // p[0][0], as given (the exponents are held where they are made)
};
SColorTemperatureControls MP_ReadColorTemperatureControls(const MP_Params* params);

struct SDaytimeControls {
    static constexpr int32_t kCurveRow = 1;  // the tone mask curve
    static constexpr int32_t kGeometryRow = 3;
    float hour;  // p[0][0] held to 0..1 (NaN: 0), x 24 x 0.9999
};
SDaytimeControls MP_ReadDaytimeControls(const MP_Params* params);
