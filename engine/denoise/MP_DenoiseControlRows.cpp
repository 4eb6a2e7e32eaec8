// Control rows of the denoise kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_ColorSmooth.h"
#include "MP_DeNoiseAverage.h"
#include "MP_DeNoiseBilateral.h"
#include "MP_DeNoiseGapfill.h"
#include "MP_DeNoiseHD.h"
#include "MP_DeNoiseLumHD.h"
#include "MP_DeNoiseMedian.h"
#include "MP_DeNoiseMinMax.h"
#include "MP_DeNoiseVariance.h"
#include "MP_MaskDeNoiseLumHD.h"

namespace {

// The integer sub-pass (SSubPassControls) reads geometry row 2, which the
// dispatcher's row table does not list for it: it is left out here.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SMedianControls>("MP_calcPixelDeNoiseMedian"),
    MP_ControlRowsOf<SMedianControls>("MP_calcPixelDeNoiseAverage"),
    MP_ControlRowsOf<SGapfillControls>("MP_calcPixelDeNoiseGapfill"),
    MP_ControlRowsOf<SVarianceControls>("MP_calcPixelDeNoiseVariance"),
    MP_ControlRowsOf<SMinMaxControls>("MP_calcPixelDeNoiseMinMax"),
    MP_ControlRowsOf<SIterativeControls>("MP_calcPixelDeNoiseIterative"),
    MP_ControlRowsOf<SChromaHDControls>("MP_calcPixelDeNoiseHD"),
    MP_ControlRowsOf<SLumHDControls>("MP_calcPixelDeNoiseLumHD"),
    MP_ControlRowsOf<SLumIterHDControls>("MP_calcPixelDeNoiseLumIterHD"),
    MP_ControlRowsOf<SLumHDControls>("MP_calcPixelDeNoiseLumUHD"),
    MP_ControlRowsOf<SMaskLumHDControls>("MP_calcPixelMaskDeNoiseLumHD"),
    MP_ControlRowsOf<SBilateralControls>("MP_calcPixelColorClouds"),
    MP_ControlRowsOf<SBilateralControls>("MP_calcPixelDeNoiseBanding"),
    MP_ControlRowsOf<SBilateralControls>("MP_calcPixelDeNoiseColor"),
    MP_ControlRowsOf<SBilateralControls>("MP_calcPixelDeNoiseFlatten"),
    MP_ControlRowsOf<SBilateralControls>("MP_calcPixelDeNoiseRecover"),
    MP_ControlRowsOf<SColorSmoothControls>("MP_calcPixelColorSmooth"),
    MP_ControlRowsOf<SColorSmoothControls>("MP_calcPixelSkySmooth"),
};

}  // namespace

// Returns a view of the static kRows array, valid for the program's whole run; its size follows
// the array, so it holds 18 entries now and takes in any added entry with no other change. Each
// entry pairs a kernel's entry name with the controls struct given as template argument, so
// kernels sharing a struct share its rows: median and average, LumHD and LumUHD, the five
// bilateral kernels and both smoothing kernels. Callers see the entries in array order.
std::span<const MP_KernelControlRows> MP_DenoiseControlRows() { return kRows; }
