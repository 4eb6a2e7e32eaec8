// Fire: rising flame streaks pushed sideways by wind, deposited into a glow
// buffer in the transposed frame (a row per image column), normalised and
// added to the image as sharp flames plus a blurred aura.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Streak worker: rows [begin, end) of the transposed frame, columns index,
// index + spare0, ...
void MP_calcPixelFire_Rows1(TaskFuncParams t);
// Merges: with the layer method (Rows2) and plain, clamped (Rows3).
void MP_calcPixelFire_Rows2(TaskFuncParams t);
void MP_calcPixelFire_Rows3(TaskFuncParams t);

int32_t MP_calcPixelFire(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                         int32_t dstBpp, MP_Params* p);
