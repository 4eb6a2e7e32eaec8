// Grain kernels' controls (MP_Grain.cpp). Their tone mask curve is not the
// gradation curve of the dispatcher's row table: it is named kMaskCurveRow.
#pragma once

#include "MP_Core.h"

struct SAddGrainControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kMaskCurveRow = 2;
    static constexpr int32_t kGeometryRow = 4;
    float grain;      // p[0][0], held to 0..1 (NaN: 0)
    float smoothing;  // p[1][0], held to 0..1 (NaN: 0)
};
SAddGrainControls MP_ReadAddGrainControls(const MP_Params* params);

struct SFractalGrainControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kMaskCurveRow = 3;
    static constexpr int32_t kGeometryRow = 5;
    float iso;        // p[0][0], held to 0..1 (NaN: 0)
    int32_t reseeds;  // p[1][0] held to 0..1 (NaN: 0), trunc(p x 1000)
    int32_t levels;   // p[2][0] held to 0..1 (NaN: 0), trunc(p x 50)
};
SFractalGrainControls MP_ReadFractalGrainControls(const MP_Params* params);

struct SAnalogGrainControls {
    static constexpr int32_t kCurveRow = -1;
    static constexpr int32_t kMaskCurveRow = 4;
    static constexpr int32_t kGeometryRow = 7;
    uint32_t slot;    // p[0][0] held to 0..1 (NaN: 0), texture 900 + trunc(p x 17 + 0.05)
    float iso;        // p[1][0], held to 0..1 (NaN: 0)
    float size;       // p[2][0], held to 0..1 (NaN: 0)
    int32_t reseeds;  // p[3][0] held to 0..1 (NaN: 0), trunc(p x 1000)
    float tint[3];    // p[5][2], p[5][3], p[5][4], each held to 0..1e6 (NaN: 0)
};
SAnalogGrainControls MP_ReadAnalogGrainControls(const MP_Params* params);
