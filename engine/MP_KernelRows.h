// Which control row of the parameter block holds a kernel's gradation curve
// and which its geometry sets.
#pragma once

#include <cstdint>

// Row of p holding the kernel's 6-point gradation curve, or -1.
int32_t MP_GetKernelCurveRow(const char* name);

// Row of p holding the kernel's 32 geometry sets, or -1.
int32_t MP_GetKernelGeometryRow(const char* name);
