// Control rows of the hdr kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_HDRPlaneBlur.h"
#include "MP_HDRWeights.h"

namespace {

// One entry per hdr kernel name. All use SHDRControls except MP_calcPixelHDRlinBlurHorVer, which
// uses SHDRPlaneBlurControls. Both structs set their curve row and geometry row to -1.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRaverage"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelFastHDRentropy"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelFastHDRdistance"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelFastHDRrgrbgb"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRlumentropy"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRlumrgb"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRlinear"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRloglinear"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRquadriclinear"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRsatlig"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelFastHDRabsdist"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRdetail"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRrgbdetail"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelFastHDRrgbabsdist"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelFastHDRmaxentropy"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstacklin"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstacklum"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstackrgb"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstackvar"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstackmse"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstackmce"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstackpyramidmse"),
    MP_ControlRowsOf<SHDRControls>("MP_calcPixelHDRfocusstackpyramidmce"),
    MP_ControlRowsOf<SHDRPlaneBlurControls>("MP_calcPixelHDRlinBlurHorVer"),
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole run and keeps the
// order listed above.
std::span<const MP_KernelControlRows> MP_HdrControlRows() { return kRows; }
