// Control rows of the hdr kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_HDRPlaneBlur.h"
#include "MP_HDRWeights.h"

namespace {

template <class S>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, S::kCurveRow, S::kGeometryRow};
}

constexpr MP_KernelControlRows kRows[] = {
    Rows<SHDRControls>("MP_calcPixelHDRaverage"),
    Rows<SHDRControls>("MP_calcPixelFastHDRentropy"),
    Rows<SHDRControls>("MP_calcPixelFastHDRdistance"),
    Rows<SHDRControls>("MP_calcPixelFastHDRrgrbgb"),
    Rows<SHDRControls>("MP_calcPixelHDRlumentropy"),
    Rows<SHDRControls>("MP_calcPixelHDRlumrgb"),
    Rows<SHDRControls>("MP_calcPixelHDRlinear"),
    Rows<SHDRControls>("MP_calcPixelHDRloglinear"),
    Rows<SHDRControls>("MP_calcPixelHDRquadriclinear"),
    Rows<SHDRControls>("MP_calcPixelHDRsatlig"),
    Rows<SHDRControls>("MP_calcPixelFastHDRabsdist"),
    Rows<SHDRControls>("MP_calcPixelHDRdetail"),
    Rows<SHDRControls>("MP_calcPixelHDRrgbdetail"),
    Rows<SHDRControls>("MP_calcPixelFastHDRrgbabsdist"),
    Rows<SHDRControls>("MP_calcPixelFastHDRmaxentropy"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstacklin"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstacklum"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstackrgb"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstackvar"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstackmse"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstackmce"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstackpyramidmse"),
    Rows<SHDRControls>("MP_calcPixelHDRfocusstackpyramidmce"),
    Rows<SHDRPlaneBlurControls>("MP_calcPixelHDRlinBlurHorVer"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_HdrControlRows() { return kRows; }
