// The texture family's mask table: 65,536 floats holding a six-point curve
// at i/65535, clamped to 0..1, refilled by each kernel that reads it.
#pragma once

#include "MP_Core.h"

float* MP_GetTextureMaskTable();

// Table worker: entries [begin, end) of the mask table from curve row 5 of
// the task block's parameter block.
void MP_calcPixelStructureDouble_Lut(TaskFuncParams t);
