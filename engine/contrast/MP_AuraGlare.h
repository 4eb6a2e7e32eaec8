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

void MP_calcPixelGaussAura_Rows1(TaskFuncParams t);
void MP_calcPixelGaussAura_Rows2(TaskFuncParams t);
void MP_calcPixelVeilingGlare_Lut(TaskFuncParams t);
void MP_calcPixelVeilingGlare_Rows1(TaskFuncParams t);
void MP_calcPixelVeilingGlare_Rows2(TaskFuncParams t);
