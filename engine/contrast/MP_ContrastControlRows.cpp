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

// Pairs each contrast kernel's entry name with the control rows taken from its controls struct
// type. Several kernels share one struct: the three morphology kernels, the two flow-gather
// Kirlian kernels and the local and colour contour kernels. A change to one of these structs' row
// constants moves the rows of every kernel listed with it.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SRemoveArtifactsControls>("MP_calcPixelRemoveArtifacts"),
    MP_ControlRowsOf<SDitherFSControls>("MP_calcPixelDitherFS"),
    MP_ControlRowsOf<SGaussAuraControls>("MP_calcPixelGaussAura"),
    MP_ControlRowsOf<SVeilingGlareControls>("MP_calcPixelVeilingGlare"),
    MP_ControlRowsOf<SBalanceChromaControls>("MP_calcPixelBalanceChroma"),
    MP_ControlRowsOf<SMorphologyControls>("MP_calcPixelErode"),
    MP_ControlRowsOf<SMorphologyControls>("MP_calcPixelDilate"),
    MP_ControlRowsOf<SMorphologyControls>("MP_calcPixelDoppler"),
    MP_ControlRowsOf<SPopartControls>("MP_calcPixelPopart"),
    MP_ControlRowsOf<SPsychoControls>("MP_calcPixelPsycho"),
    MP_ControlRowsOf<SChannelSmoothControls>("MP_calcPixelChannelSmooth"),
    MP_ControlRowsOf<SImageSmoothControls>("MP_calcPixelImageSmooth"),
    MP_ControlRowsOf<SGaussSmoothControls>("MP_calcPixelGaussSmooth"),
    MP_ControlRowsOf<SNeonLightControls>("MP_calcPixelNeonLight"),
    MP_ControlRowsOf<SImageBloomControls>("MP_calcPixelImageBloom"),
    MP_ControlRowsOf<SFireControls>("MP_calcPixelFire"),
    MP_ControlRowsOf<SFlowGatherControls>("MP_calcPixelSoftKirlian"),
    MP_ControlRowsOf<SFlowGatherControls>("MP_calcPixelFluidKirlian"),
    MP_ControlRowsOf<SKirlianControls>("MP_calcPixelKirlian"),
    MP_ControlRowsOf<SLocalContourControls>("MP_calcPixelLocalContour"),
    MP_ControlRowsOf<SLocalContourControls>("MP_calcPixelColorContrast"),
    MP_ControlRowsOf<SLocalContrastControls>("MP_calcPixelLocalContrast"),
    MP_ControlRowsOf<SMaskLocalContrastControls>("MP_calcPixelMaskLocalContrast"),
    MP_ControlRowsOf<SSmokeControls>("MP_calcPixelSmoke"),
    MP_ControlRowsOf<SSoftContrastControls>("MP_calcPixelSoftContrast"),
    MP_ControlRowsOf<SLuminanceContrastControls>("MP_calcPixelLuminanceContrast"),
    MP_ControlRowsOf<SSoftDetailControls>("MP_calcPixelSoftDetail"),
    MP_ControlRowsOf<SSoftContourControls>("MP_calcPixelSoftContour"),
    MP_ControlRowsOf<SSoftRGBContrastControls>("MP_calcPixelSoftRGBContrast"),
    MP_ControlRowsOf<SSoftBorderlightControls>("MP_calcPixelSoftBorderlight"),
};

}  // namespace

// Returns a view of the constexpr array. It lives for the whole program, so callers may keep the
// span, and it lists the entries in the order written above. Adding a kernel to this list only
// needs a new entry in kRows, built from a controls struct type of the same kind as the others.
std::span<const MP_KernelControlRows> MP_ContrastControlRows() { return kRows; }
