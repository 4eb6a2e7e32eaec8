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
