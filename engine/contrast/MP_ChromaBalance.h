// Chroma balance: a few iterations pull every channel down by its own square
// and restore the pixel's luminance, a logarithmic power curve reshapes the
// channels keeping their sum, and the mask curve mixes the result in by the
// source luminance.
//
// Controls: row 0 "Stärke", row 1 "Iterationen", curve row 2, layer row 3,
// geometry row 4.
#pragma once

#include "MP_Core.h"

#include <cstdint>

struct SBalanceChromaControls {
    static constexpr int32_t kCurveRow = 2;  // the mask curve
    static constexpr int32_t kGeometryRow = 4;
    float strength;      // p[0][0] held to 0..1 (NaN: 0), x 0.1
    int32_t iterations;  // p[1][0] through MP_BalanceChromaIterations: 1..20
};
SBalanceChromaControls MP_ReadBalanceChromaControls(const MP_Params* params);

// Iteration count n = trunc(x 19 + 0.1) + 1 of the control x (held to 0..1).
int32_t MP_BalanceChromaIterations(float control);

// Curve exponent e = (s 1.5 n / 20 + 0.5 - 0.375) x 10, each step in single
// precision.
float MP_BalanceChromaExponent(float strength, int32_t iterations);

// The log-power table T (65,536 floats) of the last run.
const float* MP_GetBalanceChromaTable();

void MP_calcPixelBalanceChroma_Lut(TaskFuncParams t);
void MP_calcPixelBalanceChroma_Rows1(TaskFuncParams t);
void MP_calcPixelBalanceChroma_Rows2(TaskFuncParams t);
