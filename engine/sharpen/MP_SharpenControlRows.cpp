// Control rows of the sharpen kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_AdaptiveSharpen.h"
#include "MP_GradientSharpen.h"
#include "MP_ShakeReduction.h"
#include "denoise/MP_DeNoiseHD.h"
#include "denoise/MP_DeNoiseLumHD.h"
#include "denoise/MP_DeNoiseMedian.h"
#include "denoise/MP_MaskDeNoiseLumHD.h"

namespace {

// The integer sub-pass (SSubPassControls) reads geometry row 2, which the
// dispatcher's row table does not list for it: it is left out here.
constexpr MP_KernelControlRows kRows[] = {
    {"MP_calcPixelSharpen", SMedianControls::kCurveRow, SMedianControls::kGeometryRow},
    {"MP_calcPixelGradientSharpen", SGradientSharpenControls::kCurveRow,
     SGradientSharpenControls::kGeometryRow},
    {"MP_calcPixelGradientHDSharpen", SGradientHDSharpenControls::kCurveRow,
     SGradientHDSharpenControls::kGeometryRow},
    {"MP_calcPixelGradientSoften", SGradientHDSharpenControls::kCurveRow,
     SGradientHDSharpenControls::kGeometryRow},
    {"MP_calcPixelKernelSharpen", SKernelSharpenControls::kCurveRow,
     SKernelSharpenControls::kGeometryRow},
    {"MP_calcPixelHDLumSharpen", SLumHDControls::kCurveRow, SLumHDControls::kGeometryRow},
    {"MP_calcPixelUHDLumSharpen", SLumHDControls::kCurveRow, SLumHDControls::kGeometryRow},
    {"MP_calcPixelMaskHDLumSharpen", SMaskLumHDControls::kCurveRow,
     SMaskLumHDControls::kGeometryRow},
    {"MP_calcPixelHDSharpen", SChromaHDControls::kCurveRow, SChromaHDControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_SharpenControlRows() { return kRows; }
