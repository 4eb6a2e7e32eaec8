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
    {"MP_calcPixelDeNoiseMedian", SMedianControls::kCurveRow, SMedianControls::kGeometryRow},
    {"MP_calcPixelDeNoiseAverage", SMedianControls::kCurveRow, SMedianControls::kGeometryRow},
    {"MP_calcPixelDeNoiseGapfill", SGapfillControls::kCurveRow, SGapfillControls::kGeometryRow},
    {"MP_calcPixelDeNoiseVariance", SVarianceControls::kCurveRow, SVarianceControls::kGeometryRow},
    {"MP_calcPixelDeNoiseMinMax", SMinMaxControls::kCurveRow, SMinMaxControls::kGeometryRow},
    {"MP_calcPixelDeNoiseIterative", SIterativeControls::kCurveRow,
     SIterativeControls::kGeometryRow},
    {"MP_calcPixelDeNoiseHD", SChromaHDControls::kCurveRow, SChromaHDControls::kGeometryRow},
    {"MP_calcPixelDeNoiseLumHD", SLumHDControls::kCurveRow, SLumHDControls::kGeometryRow},
    {"MP_calcPixelDeNoiseLumIterHD", SLumIterHDControls::kCurveRow,
     SLumIterHDControls::kGeometryRow},
    {"MP_calcPixelDeNoiseLumUHD", SLumHDControls::kCurveRow, SLumHDControls::kGeometryRow},
    {"MP_calcPixelMaskDeNoiseLumHD", SMaskLumHDControls::kCurveRow,
     SMaskLumHDControls::kGeometryRow},
    {"MP_calcPixelColorClouds", SBilateralControls::kCurveRow, SBilateralControls::kGeometryRow},
    {"MP_calcPixelDeNoiseBanding", SBilateralControls::kCurveRow, SBilateralControls::kGeometryRow},
    {"MP_calcPixelDeNoiseColor", SBilateralControls::kCurveRow, SBilateralControls::kGeometryRow},
    {"MP_calcPixelDeNoiseFlatten", SBilateralControls::kCurveRow, SBilateralControls::kGeometryRow},
    {"MP_calcPixelDeNoiseRecover", SBilateralControls::kCurveRow, SBilateralControls::kGeometryRow},
    {"MP_calcPixelColorSmooth", SColorSmoothControls::kCurveRow,
     SColorSmoothControls::kGeometryRow},
    {"MP_calcPixelSkySmooth", SColorSmoothControls::kCurveRow, SColorSmoothControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_DenoiseControlRows() { return kRows; }
