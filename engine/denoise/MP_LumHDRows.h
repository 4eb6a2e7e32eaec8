// Band workers of the luminance non-local-means filter. Each processes the
// groups of g neighbouring columns starting at x0, x0 + step g, ... below x1
// (step in spare0, g in spare1, at least 1) of rows [begin, end) from the
// float planes of the job context (SLumHDJobContext) into the destination.
#pragma once

#include "MP_LumHDPlanes.h"

// The column group of the band pass: each slice gets a run of whole groups,
// and the workers filter this many neighbouring interior pixels side by side.
#define MP_LUMHD_COLUMN_GROUP 8

// What a band worker makes of the non-local-means estimate m of a pixel c0
// before the curve mix: m itself (noise reduction) or c0 + 1.2 (c0 - m),
// computed as t = 2 c0 - m, u = t + 0.2 (t - c0) (sharpen).
enum ELumHDEffect : int32_t { MP_LUMHD_DENOISE = 0, MP_LUMHD_SHARPEN = 1 };

// The body of every band worker of the family: patch radius D (1 or 2),
// with the final blend (layer row and geometry sets) or without it (the
// result clamped to 0..1). Instantiated for D = 1, 2, both blend flags and
// both effects.
template <int32_t D, bool Blend, ELumHDEffect Effect>
void MP_LumHDBandRows(const TaskFuncParams& t);

// Patch radius 1 and 2, with the final blend (layer row and geometry sets).
void MP_calcPixelDeNoiseLumHD_Rows1(TaskFuncParams t);
void MP_calcPixelDeNoiseLumHD_Rows2(TaskFuncParams t);
// Patch radius 1 and 2, without the final blend.
void MP_calcPixelDeNoiseLumHD_Rows4(TaskFuncParams t);
void MP_calcPixelDeNoiseLumHD_Rows5(TaskFuncParams t);
