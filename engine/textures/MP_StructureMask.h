// The texture family's mask table: 65,536 floats holding a six-point curve
// at i/65535, clamped to 0..1, refilled by each kernel that reads it.
#pragma once

#include "MP_Core.h"

// The curve row the mask table is filled from.
constexpr int32_t MP_STRUCTURE_MASK_CURVE_ROW = 5;

float* MP_GetTextureMaskTable();

// Table worker: entries [begin, end) of the mask table from curve row
// MP_STRUCTURE_MASK_CURVE_ROW of the task block's parameter block.
void MP_calcPixelStructureDouble_Lut(TaskFuncParams t);
