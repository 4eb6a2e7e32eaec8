// Smoke: density deposited along rising, swirling paths in the transposed
// frame (a row per image column); the blurred density lays the smoke colour
// over the image.
#pragma once

#include "MP_Core.h"

#include <cstdint>

struct SSmokeControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kGeometryRow = 9;
    float smoothing;  // p[0][0], as given (MP_StreakSmoothRadius holds the radius)
    float density;    // p[2][0], held to 0..1 (NaN: 0): beyond it the paths' light
                      // outgrows the glow accumulators
    float wind;       // p[3][0], as given
    float cohesion;   // p[4][0], as given
    float swirl;      // p[5][0], as given
    float variation;  // p[6][0], held to 0..1 (NaN: 0)
    float colour[3];  // p[7][2], p[7][3], p[7][4], each held to 0..1 (NaN: 0)
    int32_t method;   // p[8][0], the layer method through MP_LayerMethodOf
    float opacity;    // p[8][1] x 0.01, as given
};
SSmokeControls MP_ReadSmokeControls(const MP_Params* params);

// Streak worker: the even rows of [begin, end) of the transposed frame, columns index, index + spare0, ...
void MP_calcPixelSmoke_Rows1(TaskFuncParams t);
// Merge: smoke colour over the source by the density, then the layer method.
void MP_calcPixelSmoke_Rows2(TaskFuncParams t);

int32_t MP_calcPixelSmoke(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                          int32_t dstBpp, MP_Params* p);
