// Smoke: density deposited along rising, swirling paths in the transposed
// frame (a row per image column); the blurred density lays the smoke colour
// over the image.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Streak worker: the even rows of [begin, end) of the transposed frame, columns index, index + spare0, ...
void MP_calcPixelSmoke_Rows1(TaskFuncParams t);
// Merge: smoke colour over the source by the density, then the layer method.
void MP_calcPixelSmoke_Rows2(TaskFuncParams t);

int32_t MP_calcPixelSmoke(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                          int32_t dstBpp, MP_Params* p);
