// Fire: rising flame streaks pushed sideways by wind, deposited into a glow
// buffer in the transposed frame (a row per image column), normalised and
// added to the image as sharp flames plus a blurred aura.
#pragma once

#include "MP_Core.h"
#include "contrast/MP_Streak.h"

#include <cstdint>

// Rows 0 to 2 and the tint as Kirlian's (SStreakControls).
struct SFireControls : SStreakControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float glow;      // p[3][0], as given
    float wind;      // p[4][0], held to 0..1 (NaN: 0)
    float cohesion;  // p[5][0], as given
    int32_t method;  // p[8][0], the layer method through MP_LayerMethodOf
    float opacity;   // p[8][1] x 0.01, as given
};
SFireControls MP_ReadFireControls(const MP_Params* params);

// Streak worker: rows [begin, end) of the transposed frame, columns index,
// index + spare0, ...
void MP_calcPixelFire_Rows1(TaskFuncParams t);
// Merges: with the layer method (Rows2) and plain, clamped (Rows3).
void MP_calcPixelFire_Rows2(TaskFuncParams t);
void MP_calcPixelFire_Rows3(TaskFuncParams t);

int32_t MP_calcPixelFire(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                         int32_t dstBpp, MP_Params* p);
