// Control rows of the hdr kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_HDRPlaneBlur.h"
#include "MP_HDRWeights.h"

namespace {

constexpr MP_KernelControlRows kRows[] = {
    {"MP_calcPixelHDRaverage", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelFastHDRentropy", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelFastHDRdistance", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelFastHDRrgrbgb", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRlumentropy", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRlumrgb", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRlinear", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRloglinear", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRquadriclinear", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRsatlig", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelFastHDRabsdist", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRdetail", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRrgbdetail", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelFastHDRrgbabsdist", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelFastHDRmaxentropy", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstacklin", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstacklum", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstackrgb", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstackvar", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstackmse", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstackmce", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstackpyramidmse", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRfocusstackpyramidmce", SHDRControls::kCurveRow, SHDRControls::kGeometryRow},
    {"MP_calcPixelHDRlinBlurHorVer", SHDRPlaneBlurControls::kCurveRow,
     SHDRPlaneBlurControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_HdrControlRows() { return kRows; }
