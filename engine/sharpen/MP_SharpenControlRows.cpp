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
    MP_ControlRowsOf<SMedianControls>("MP_calcPixelSharpen"),
    MP_ControlRowsOf<SGradientSharpenControls>("MP_calcPixelGradientSharpen"),
    MP_ControlRowsOf<SGradientHDSharpenControls>("MP_calcPixelGradientHDSharpen"),
    MP_ControlRowsOf<SGradientHDSharpenControls>("MP_calcPixelGradientSoften"),
    MP_ControlRowsOf<SKernelSharpenControls>("MP_calcPixelKernelSharpen"),
    MP_ControlRowsOf<SLumHDControls>("MP_calcPixelHDLumSharpen"),
    MP_ControlRowsOf<SLumHDControls>("MP_calcPixelUHDLumSharpen"),
    MP_ControlRowsOf<SMaskLumHDControls>("MP_calcPixelMaskHDLumSharpen"),
    MP_ControlRowsOf<SChromaHDControls>("MP_calcPixelHDSharpen"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_SharpenControlRows() { return kRows; }
