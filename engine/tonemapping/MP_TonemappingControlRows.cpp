// Control rows of the tonemapping kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_Retinex.h"
#include "MP_TMFramework.h"

namespace {

template <class S>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, S::kCurveRow, S::kGeometryRow};
}

constexpr MP_KernelControlRows kRows[] = {
    Rows<STMControls>("MP_calcPixelTMmeandiff"),
    Rows<STMControls>("MP_calcPixelTMmeanlog"),
    Rows<STMControls>("MP_calcPixelTMmeanlin"),
    Rows<STMControls>("MP_calcPixelTMmeanexp"),
    Rows<STMControls>("MP_calcPixelTMfattal"),
    Rows<STMControls>("MP_calcPixelTMgradlum"),
    Rows<STMControls>("MP_calcPixelTMconstgradlum"),
    Rows<STMControls>("MP_calcPixelTMsigmoid"),
    Rows<STMControls>("MP_calcPixelTMlummeangrad"),
    Rows<STMControls>("MP_calcPixelTMintense"),
    Rows<STMControls>("MP_calcPixelTMitercontrast"),
    Rows<STMControls>("MP_calcPixelTMiterbrillance"),
    Rows<STMControls>("MP_calcPixelTMiterHDcontrast"),
    Rows<STMControls>("MP_calcPixelTMiterHDbrillance"),
    Rows<SRetinexControls>("MP_calcPixelRetinex"),
    Rows<SRetinexControls>("MP_calcPixelLumRetinex"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_TonemappingControlRows() { return kRows; }
