// The engine-wide function table: 65,536 floats that a kernel fills with a
// function of its own of i / 65535 before its passes read it (weight
// functions of the non-local-means kernels, the sine of the rotation
// transform). No lock: kernels run one at a time.
#pragma once

constexpr int MP_FUNCTION_TABLE_SIZE = 65536;

float* MP_GetFunctionTable();
