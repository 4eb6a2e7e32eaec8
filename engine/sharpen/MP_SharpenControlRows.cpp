// Control rows of the sharpen kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_AdaptiveSharpen.h"
#include "MP_GradientSharpen.h"
#include "MP_ShakeReduction.h"
#include "MP_Sharpen.h"
#include "denoise/MP_DeNoiseHD.h"
#include "denoise/MP_DeNoiseLumHD.h"
#include "denoise/MP_MaskDeNoiseLumHD.h"

namespace {

template <class S>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, S::kCurveRow, S::kGeometryRow};
}

// The integer sub-pass (SSubSharpenControls) reads geometry row 2, which the
// dispatcher's row table does not list for it: it is left out here.
constexpr MP_KernelControlRows kRows[] = {
    Rows<SSharpenControls>("MP_calcPixelSharpen"),
    Rows<SGradientSharpenControls>("MP_calcPixelGradientSharpen"),
    Rows<SGradientHDSharpenControls>("MP_calcPixelGradientHDSharpen"),
    Rows<SGradientHDSharpenControls>("MP_calcPixelGradientSoften"),
    Rows<SKernelSharpenControls>("MP_calcPixelKernelSharpen"),
    Rows<SLumHDControls>("MP_calcPixelHDLumSharpen"),
    Rows<SLumHDControls>("MP_calcPixelUHDLumSharpen"),
    Rows<SMaskLumHDControls>("MP_calcPixelMaskHDLumSharpen"),
    Rows<SChromaHDControls>("MP_calcPixelHDSharpen"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_SharpenControlRows() { return kRows; }
