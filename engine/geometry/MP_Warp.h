// The warp kernel's curve-table worker, which the cube kernel shares: it
// fills entries [begin, end) of the engine's gradation table
// (MP_GetGradationTable) with the spline of row 3 of the task's block,
// held to 0..1.
#pragma once

#include "MP_Core.h"

void MP_calcPixelWarp_Lut(TaskFuncParams t);
