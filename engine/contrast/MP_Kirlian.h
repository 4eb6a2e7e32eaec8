// Kirlian glow: the contrast-reduced image emits streaks of decaying light
// along its negative luminance slopes; the normalised glow is added back to
// it.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Streak worker: rows [begin, end), columns t.index, t.index + T, ... with
// T = t.spare0.
void MP_calcPixelKirlian_Rows3(TaskFuncParams t);
// Merge workers: masked (layer method, opacity, geometry) and plain.
void MP_calcPixelKirlian_Rows1(TaskFuncParams t);
void MP_calcPixelKirlian_Rows2(TaskFuncParams t);

int32_t MP_calcPixelKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params);
