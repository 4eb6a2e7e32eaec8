// Control rows of the contrast kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "contrast/MP_ArtifactsDither.h"
#include "contrast/MP_AuraGlare.h"
#include "contrast/MP_ChromaBalance.h"
#include "contrast/MP_Morphology.h"
#include "contrast/MP_Popart.h"
#include "contrast/MP_Smoothing.h"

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
};

}  // namespace

std::span<const MP_KernelControlRows> MP_ContrastControlRows() { return kRows; }
