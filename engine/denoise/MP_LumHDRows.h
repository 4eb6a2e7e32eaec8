// Band workers of the luminance non-local-means filter. Each processes the
// columns x0, x0 + step, ... below x1 (step in spare0) of rows [begin, end)
// from the float planes of the job context (SLumHDJobContext) into the
// destination.
#pragma once

#include "MP_LumHDPlanes.h"

// Patch radius 1 and 2, with the final blend (layer row and geometry sets).
void MP_calcPixelDeNoiseLumHD_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseLumHD_Rows2(TaskFuncParams t);
// Patch radius 1 and 2, without the final blend.
void MP_calcPixelDeNoiseLumHD_Rows4(TaskFuncParams t);
void MP_calcPixelDeNoiseLumHD_Rows5(TaskFuncParams t);
