// Bilinear samplers and the zoom interpolation table.
#pragma once

#include <cstdint>

// Builds the zoom weight table for the given interpolation type.
void MP_UI_CalcZoomTable(int32_t type);
