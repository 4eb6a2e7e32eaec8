// Control rows of the tonemapping kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_Retinex.h"
#include "MP_TMFramework.h"

namespace {

// Pairs each kernel's entry name with the control rows of its controls struct at compile time. The
// fourteen tone-mapping kernels use STMControls and the two Retinex kernels use SRetinexControls.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMmeandiff"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMmeanlog"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMmeanlin"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMmeanexp"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMfattal"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMgradlum"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMconstgradlum"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMsigmoid"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMlummeangrad"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMintense"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMitercontrast"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMiterbrillance"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMiterHDcontrast"),
    MP_ControlRowsOf<STMControls>("MP_calcPixelTMiterHDbrillance"),
    MP_ControlRowsOf<SRetinexControls>("MP_calcPixelRetinex"),
    MP_ControlRowsOf<SRetinexControls>("MP_calcPixelLumRetinex"),
};

}  // namespace

// The span views the static array, so it stays valid for the whole program and lists the rows in
// the order written above.
std::span<const MP_KernelControlRows> MP_TonemappingControlRows() { return kRows; }
