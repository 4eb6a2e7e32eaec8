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

template <class S>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, S::kCurveRow, S::kGeometryRow};
}

// The integer sub-pass (SSubAverageControls) reads geometry row 2, which the
// dispatcher's row table does not list for it: it is left out here.
constexpr MP_KernelControlRows kRows[] = {
    Rows<SMedianControls>("MP_calcPixelDeNoiseMedian"),
    Rows<SAverageControls>("MP_calcPixelDeNoiseAverage"),
    Rows<SGapfillControls>("MP_calcPixelDeNoiseGapfill"),
    Rows<SVarianceControls>("MP_calcPixelDeNoiseVariance"),
    Rows<SMinMaxControls>("MP_calcPixelDeNoiseMinMax"),
    Rows<SIterativeControls>("MP_calcPixelDeNoiseIterative"),
    Rows<SChromaHDControls>("MP_calcPixelDeNoiseHD"),
    Rows<SLumHDControls>("MP_calcPixelDeNoiseLumHD"),
    Rows<SLumIterHDControls>("MP_calcPixelDeNoiseLumIterHD"),
    Rows<SLumHDControls>("MP_calcPixelDeNoiseLumUHD"),
    Rows<SMaskLumHDControls>("MP_calcPixelMaskDeNoiseLumHD"),
    Rows<SBilateralControls>("MP_calcPixelColorClouds"),
    Rows<SBilateralControls>("MP_calcPixelDeNoiseBanding"),
    Rows<SBilateralControls>("MP_calcPixelDeNoiseColor"),
    Rows<SBilateralControls>("MP_calcPixelDeNoiseFlatten"),
    Rows<SBilateralControls>("MP_calcPixelDeNoiseRecover"),
    Rows<SColorSmoothControls>("MP_calcPixelColorSmooth"),
    Rows<SColorSmoothControls>("MP_calcPixelSkySmooth"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_DenoiseControlRows() { return kRows; }
