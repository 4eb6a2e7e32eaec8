// Control rows of the denoise kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_DeNoiseMedian.h"

namespace {

constexpr MP_KernelControlRows kRows[] = {
    {"MP_calcPixelDeNoiseMedian", SMedianControls::kCurveRow, SMedianControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_DenoiseControlRows() { return kRows; }
