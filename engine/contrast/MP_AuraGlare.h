// Aura and veiling glare.
//
// GaussAura: every channel darkened by a power curve, screened with a
// blurred copy and mixed by the intensity; the result is then stretched to
// full range by the automatic black and white point. Controls: row 0 radius,
// row 1 "Intensität", row 2 "Abdunkeln", layer row 3, geometry row 4.
//
// VeilingGlare: every channel pushed away from its bilateral local mean by a
// power of the difference, limited by the mask curve. Controls: row 0
// radius, row 1 "Stärke", curve row 2, layer row 3, geometry row 4.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Controls of both; the radius (p[0][0]) is read where the blur or the
// window is set up (MP_GaussBlurBegin, MP_SmoothFillWindow).
struct SGaussAuraControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 4;
    float intensity;  // p[1][0], held to 0..1 (NaN: 0)
    float darken;     // p[2][0], held to 0..1 (NaN: 0)
};
SGaussAuraControls MP_ReadGaussAuraControls(const MP_Params* params);

struct SVeilingGlareControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kGeometryRow = 4;
    float strength;  // p[1][0], held to 0..1 (NaN: 0)
};
SVeilingGlareControls MP_ReadVeilingGlareControls(const MP_Params* params);

void MP_calcPixelGaussAura_Rows1(TaskFuncParams t);
void MP_calcPixelGaussAura_Rows2(TaskFuncParams t);
void MP_calcPixelVeilingGlare_Lut(TaskFuncParams t);
void MP_calcPixelVeilingGlare_Rows1(TaskFuncParams t);
void MP_calcPixelVeilingGlare_Rows2(TaskFuncParams t);
