// Control rows of the contrast kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "contrast/MP_ArtifactsDither.h"
#include "contrast/MP_AuraGlare.h"
#include "contrast/MP_Bloom.h"
#include "contrast/MP_ChromaBalance.h"
#include "contrast/MP_FireSmoke.h"
#include "contrast/MP_FlowGather.h"
#include "contrast/MP_Kirlian.h"
#include "contrast/MP_LocalContour.h"
#include "contrast/MP_LocalContrast.h"
#include "contrast/MP_Morphology.h"
#include "contrast/MP_Popart.h"
#include "contrast/MP_Smoke.h"
#include "contrast/MP_Smoothing.h"
#include "contrast/MP_SoftContrast.h"

namespace {

constexpr MP_KernelControlRows kRows[] = {
    {"MP_calcPixelRemoveArtifacts", SRemoveArtifactsControls::kCurveRow,
     SRemoveArtifactsControls::kGeometryRow},
    {"MP_calcPixelDitherFS", SDitherFSControls::kCurveRow, SDitherFSControls::kGeometryRow},
    {"MP_calcPixelGaussAura", SGaussAuraControls::kCurveRow, SGaussAuraControls::kGeometryRow},
    {"MP_calcPixelVeilingGlare", SVeilingGlareControls::kCurveRow,
     SVeilingGlareControls::kGeometryRow},
    {"MP_calcPixelBalanceChroma", SBalanceChromaControls::kCurveRow,
     SBalanceChromaControls::kGeometryRow},
    {"MP_calcPixelErode", SMorphologyControls::kCurveRow, SMorphologyControls::kGeometryRow},
    {"MP_calcPixelDilate", SMorphologyControls::kCurveRow, SMorphologyControls::kGeometryRow},
    {"MP_calcPixelDoppler", SMorphologyControls::kCurveRow, SMorphologyControls::kGeometryRow},
    {"MP_calcPixelPopart", SPopartControls::kCurveRow, SPopartControls::kGeometryRow},
    {"MP_calcPixelPsycho", SPsychoControls::kCurveRow, SPsychoControls::kGeometryRow},
    {"MP_calcPixelChannelSmooth", SChannelSmoothControls::kCurveRow,
     SChannelSmoothControls::kGeometryRow},
    {"MP_calcPixelImageSmooth", SImageSmoothControls::kCurveRow,
     SImageSmoothControls::kGeometryRow},
    {"MP_calcPixelGaussSmooth", SGaussSmoothControls::kCurveRow,
     SGaussSmoothControls::kGeometryRow},
    {"MP_calcPixelNeonLight", SNeonLightControls::kCurveRow, SNeonLightControls::kGeometryRow},
    {"MP_calcPixelImageBloom", SImageBloomControls::kCurveRow, SImageBloomControls::kGeometryRow},
    {"MP_calcPixelFire", SFireControls::kCurveRow, SFireControls::kGeometryRow},
    {"MP_calcPixelSoftKirlian", SFlowGatherControls::kCurveRow, SFlowGatherControls::kGeometryRow},
    {"MP_calcPixelFluidKirlian", SFlowGatherControls::kCurveRow, SFlowGatherControls::kGeometryRow},
    {"MP_calcPixelKirlian", SKirlianControls::kCurveRow, SKirlianControls::kGeometryRow},
    {"MP_calcPixelLocalContour", SLocalContourControls::kCurveRow,
     SLocalContourControls::kGeometryRow},
    {"MP_calcPixelColorContrast", SLocalContourControls::kCurveRow,
     SLocalContourControls::kGeometryRow},
    {"MP_calcPixelLocalContrast", SLocalContrastControls::kCurveRow,
     SLocalContrastControls::kGeometryRow},
    {"MP_calcPixelMaskLocalContrast", SMaskLocalContrastControls::kCurveRow,
     SMaskLocalContrastControls::kGeometryRow},
    {"MP_calcPixelSmoke", SSmokeControls::kCurveRow, SSmokeControls::kGeometryRow},
    {"MP_calcPixelSoftContrast", SSoftContrastControls::kCurveRow,
     SSoftContrastControls::kGeometryRow},
    {"MP_calcPixelLuminanceContrast", SLuminanceContrastControls::kCurveRow,
     SLuminanceContrastControls::kGeometryRow},
    {"MP_calcPixelSoftDetail", SSoftDetailControls::kCurveRow, SSoftDetailControls::kGeometryRow},
    {"MP_calcPixelSoftContour", SSoftContourControls::kCurveRow,
     SSoftContourControls::kGeometryRow},
    {"MP_calcPixelSoftRGBContrast", SSoftRGBContrastControls::kCurveRow,
     SSoftRGBContrastControls::kGeometryRow},
    {"MP_calcPixelSoftBorderlight", SSoftBorderlightControls::kCurveRow,
     SSoftBorderlightControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_ContrastControlRows() { return kRows; }
