// The rows of the parameter block that a kernel's controls struct names as
// its gradation curve and its geometry sets. Each family lists its kernels
// in one table (engine/<family>/MP_<Family>ControlRows.cpp), built from the
// structs' kCurveRow and kGeometryRow, so the tests can hold every struct
// against the dispatcher's row tables (MP_KernelRows.h).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct MP_KernelControlRows {
    const char* name;     // dispatcher name, "MP_calcPixel..."
    int32_t curveRow;     // row of the 6-point gradation curve, -1: none
    int32_t geometryRow;  // row of the 32 geometry sets, -1: none
};

std::span<const MP_KernelControlRows> MP_ColourControlRows();
std::span<const MP_KernelControlRows> MP_ContrastControlRows();
std::span<const MP_KernelControlRows> MP_DenoiseControlRows();
std::span<const MP_KernelControlRows> MP_EffectsControlRows();
std::span<const MP_KernelControlRows> MP_GeometryControlRows();
std::span<const MP_KernelControlRows> MP_HdrControlRows();
std::span<const MP_KernelControlRows> MP_ImageControlRows();
std::span<const MP_KernelControlRows> MP_SharpenControlRows();
std::span<const MP_KernelControlRows> MP_TexturesControlRows();
std::span<const MP_KernelControlRows> MP_TonemappingControlRows();

// A table entry from a controls struct's row constants.
template <class Controls>
constexpr MP_KernelControlRows MP_ControlRowsOf(const char* name)
{
    return {name, Controls::kCurveRow, Controls::kGeometryRow};
}

// Every family's table, one after the other.
std::vector<MP_KernelControlRows> MP_AllKernelControlRows();
