// Control rows of the tonemapping kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_Retinex.h"
#include "MP_TMFramework.h"

namespace {

constexpr MP_KernelControlRows kRows[] = {
    {"MP_calcPixelTMmeandiff", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMmeanlog", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMmeanlin", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMmeanexp", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMfattal", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMgradlum", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMconstgradlum", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMsigmoid", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMlummeangrad", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMintense", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMitercontrast", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMiterbrillance", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMiterHDcontrast", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelTMiterHDbrillance", STMControls::kCurveRow, STMControls::kGeometryRow},
    {"MP_calcPixelRetinex", SRetinexControls::kCurveRow, SRetinexControls::kGeometryRow},
    {"MP_calcPixelLumRetinex", SRetinexControls::kCurveRow, SRetinexControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_TonemappingControlRows() { return kRows; }
