// Control rows of the geometry kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "geometry/MP_Bokeh.h"
#include "geometry/MP_BorderVignette.h"
#include "geometry/MP_CentredRemapControls.h"
#include "geometry/MP_DirBlur.h"
#include "geometry/MP_Dissolve.h"
#include "geometry/MP_Flash.h"
#include "geometry/MP_FocusTiltShift.h"
#include "geometry/MP_HueSectors.h"
#include "geometry/MP_LensCorrection.h"
#include "geometry/MP_Mirrors.h"
#include "geometry/MP_Percentiles.h"
#include "geometry/MP_Perspective.h"
#include "geometry/MP_Rotate.h"
#include "geometry/MP_TiltFog.h"
#include "geometry/MP_TiltGradients.h"
#include "geometry/MP_Warp.h"
#include "geometry/MP_WaveAirbag.h"
#include "geometry/MP_Whitebalance.h"

namespace {

template <class Controls>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, Controls::kCurveRow, Controls::kGeometryRow};
}

constexpr MP_KernelControlRows kRows[] = {
    Rows<SAddFrameControls>("MP_calcPixelAddFrame"),
    Rows<SBokehControls>("MP_calcPixelBokehBlur"),
    Rows<SBokehControls>("MP_calcPixelBokehLight"),
    Rows<SBorderControls>("MP_calcPixelBorder"),
    Rows<SVignetteControls>("MP_calcPixelVignette"),
    Rows<SCenterLightControls>("MP_calcPixelCenterLight"),
    Rows<SDirBlurControls>("MP_calcPixelDirBlur"),
    Rows<SDirBlurControls>("MP_calcPixelDirSharpen"),
    Rows<SRadialBlurControls>("MP_calcPixelRadialBlur"),
    Rows<SDissolveControls>("MP_calcPixelDissolve"),
    Rows<SPointilizeControls>("MP_calcPixelPointilize"),
    Rows<SFlashControls>("MP_calcPixelFlash"),
    Rows<SFocusControls>("MP_calcPixelFocus"),
    Rows<STiltShiftControls>("MP_calcPixelTiltShift"),
    Rows<SHueSectorControls>("MP_calcPixelHueShift"),
    Rows<SHueSectorControls>("MP_calcPixelHueExpose"),
    Rows<SLensCorrectionControls>("MP_calcPixelLensCorrection"),
    Rows<SChromaticMoveControls>("MP_calcPixelChromaticMove"),
    Rows<SMirrorControls>("MP_calcPixelHorMirror"),
    Rows<SMirrorControls>("MP_calcPixelVerMirror"),
    Rows<SPercentBWPointControls>("MP_calcPixelpercentbwpoint"),
    Rows<SBleachBypassControls>("MP_calcPixelBleachBypass"),
    Rows<STrapezControls>("MP_calcPixelTrapez"),
    Rows<SPerspectiveControls>("MP_calcPixelPerspective"),
    Rows<SHorizonControls>("MP_calcPixelHorizon"),
    Rows<SRotateControls>("MP_calcPixelRotate"),
    Rows<SChromaticZoomControls>("MP_calcPixelChromaticZoom"),
    Rows<STiltFogControls>("MP_calcPixelTiltFog"),
    Rows<STiltColorControls>("MP_calcPixelTiltColor"),
    Rows<STiltGammaControls>("MP_calcPixelTiltGamma"),
    Rows<STwirlControls>("MP_calcPixelTwirl"),
    Rows<SMagnetControls>("MP_calcPixelMagnet"),
    Rows<SWarpControls>("MP_calcPixelWarp"),
    Rows<SWaveDistortControls>("MP_calcPixelWaveDistort"),
    Rows<SAirbagControls>("MP_calcPixelAirbag"),
    Rows<SWhitebalanceControls>("MP_calcPixelWhitebalance"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_GeometryControlRows() { return kRows; }
