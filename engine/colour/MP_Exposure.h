// Exposure kernels' controls (MP_Exposure.cpp). The device versions read
// them through MP_readReExposePictureControls and
// MP_readSyntheticExposePictureControls by the same names.
#pragma once

#include "MP_Core.h"

struct SReExposePictureControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    float present;  // p[0][0], the present exposure position u0, as given
    float wanted;   // p[1][0], the wanted exposure position u1, as given
};
SReExposePictureControls MP_ReadReExposePictureControls(const MP_Params* params);

struct SSyntheticExposePictureControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = -1;
    float position;  // p[0][0], the exposure position u (0.5 neutral), as given
};
SSyntheticExposePictureControls MP_ReadSyntheticExposePictureControls(const MP_Params* params);
