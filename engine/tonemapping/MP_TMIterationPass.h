// One local tone-mapping pass on buffers the caller owns: the edge-stopping
// window mean picks a gain from the iteration gain table. The iterative
// kernels run it several times on one work image.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Source and destination may be the same image. The luminance plane (w x h)
// and the chroma image (w x h x 3) are overwritten. Returns -1 when either
// buffer is null (or the panorama column table cannot be had), nothing
// written; else 0. Reports no progress.
int32_t MP_CalcTMIterationPass(int32_t w, int32_t h, const uint16_t* source, uint16_t* destination,
                               int32_t srcBpp, int32_t dstBpp, MP_Params* params,
                               uint16_t* luminance, uint16_t* chroma);

// Table worker: R, the curve and the gain table T.
void MP_CalcTMIterationPass_Lut(TaskFuncParams t);

// Masks the processed image in place by the curve of row 5 at the
// original's luminance (14-bit fixed point); a curve above 0.999 everywhere
// leaves it as it is.
void MP_CalcTMIterMask(int32_t w, int32_t h, uint16_t* original, uint16_t* processed,
                       MP_Params* params);
void MP_CalcTMIterMask_Rows(TaskFuncParams t);
