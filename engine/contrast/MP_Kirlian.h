// Kirlian glow: the contrast-reduced image emits streaks of decaying light
// along its negative luminance slopes; the normalised glow is added back to
// it.
#pragma once

#include "MP_Core.h"
#include "contrast/MP_Streak.h"

#include <cstdint>

// Rows 0 to 2 and the tint as Fire's (SStreakControls). The layer row (8)
// is read by the merge's blend set-up.
struct SKirlianControls : SStreakControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float original;  // p[3][0], as given
    float base;      // p[4][0], as given
    float cohesion;  // p[5][0], as given
    float unrest;    // p[6][0], as given
};
SKirlianControls MP_ReadKirlianControls(const MP_Params* params);

// Streak worker: rows [begin, end), columns t.index, t.index + T, ... with
// T = t.spare0.
void MP_calcPixelKirlian_Rows3(TaskFuncParams t);
// Merge workers: masked (layer method, opacity, geometry) and plain.
void MP_calcPixelKirlian_Rows1(TaskFuncParams t);
void MP_calcPixelKirlian_Rows2(TaskFuncParams t);

int32_t MP_calcPixelKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params);
