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

// Pairs each kernel entry name with the controls struct whose row constants describe it. Entries
// can share a struct, as the Bokeh blur and light, the directional blur and sharpen, the two
// hue-sector kernels and the two mirrors do. Each controls struct shown here (Flash, Focus,
// TiltShift) declares kCurveRow, kLayerRow and kGeometryRow as static constexpr members. The Focus
// and TiltShift entries pass those same constants to MP_GeometryEnter, so the table and the kernel
// read their rows from one place. Being constexpr, the array is built at compile time with no
// runtime initialisation order to depend on.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SAddFrameControls>("MP_calcPixelAddFrame"),
    MP_ControlRowsOf<SBokehControls>("MP_calcPixelBokehBlur"),
    MP_ControlRowsOf<SBokehControls>("MP_calcPixelBokehLight"),
    MP_ControlRowsOf<SBorderControls>("MP_calcPixelBorder"),
    MP_ControlRowsOf<SVignetteControls>("MP_calcPixelVignette"),
    MP_ControlRowsOf<SCenterLightControls>("MP_calcPixelCenterLight"),
    MP_ControlRowsOf<SDirBlurControls>("MP_calcPixelDirBlur"),
    MP_ControlRowsOf<SDirBlurControls>("MP_calcPixelDirSharpen"),
    MP_ControlRowsOf<SRadialBlurControls>("MP_calcPixelRadialBlur"),
    MP_ControlRowsOf<SDissolveControls>("MP_calcPixelDissolve"),
    MP_ControlRowsOf<SPointilizeControls>("MP_calcPixelPointilize"),
    MP_ControlRowsOf<SFlashControls>("MP_calcPixelFlash"),
    MP_ControlRowsOf<SFocusControls>("MP_calcPixelFocus"),
    MP_ControlRowsOf<STiltShiftControls>("MP_calcPixelTiltShift"),
    MP_ControlRowsOf<SHueSectorControls>("MP_calcPixelHueShift"),
    MP_ControlRowsOf<SHueSectorControls>("MP_calcPixelHueExpose"),
    MP_ControlRowsOf<SLensCorrectionControls>("MP_calcPixelLensCorrection"),
    MP_ControlRowsOf<SChromaticMoveControls>("MP_calcPixelChromaticMove"),
    MP_ControlRowsOf<SMirrorControls>("MP_calcPixelHorMirror"),
    MP_ControlRowsOf<SMirrorControls>("MP_calcPixelVerMirror"),
    MP_ControlRowsOf<SPercentBWPointControls>("MP_calcPixelpercentbwpoint"),
    MP_ControlRowsOf<SBleachBypassControls>("MP_calcPixelBleachBypass"),
    MP_ControlRowsOf<STrapezControls>("MP_calcPixelTrapez"),
    MP_ControlRowsOf<SPerspectiveControls>("MP_calcPixelPerspective"),
    MP_ControlRowsOf<SHorizonControls>("MP_calcPixelHorizon"),
    MP_ControlRowsOf<SRotateControls>("MP_calcPixelRotate"),
    MP_ControlRowsOf<SChromaticZoomControls>("MP_calcPixelChromaticZoom"),
    MP_ControlRowsOf<STiltFogControls>("MP_calcPixelTiltFog"),
    MP_ControlRowsOf<STiltColorControls>("MP_calcPixelTiltColor"),
    MP_ControlRowsOf<STiltGammaControls>("MP_calcPixelTiltGamma"),
    MP_ControlRowsOf<STwirlControls>("MP_calcPixelTwirl"),
    MP_ControlRowsOf<SMagnetControls>("MP_calcPixelMagnet"),
    MP_ControlRowsOf<SWarpControls>("MP_calcPixelWarp"),
    MP_ControlRowsOf<SWaveDistortControls>("MP_calcPixelWaveDistort"),
    MP_ControlRowsOf<SAirbagControls>("MP_calcPixelAirbag"),
    MP_ControlRowsOf<SWhitebalanceControls>("MP_calcPixelWhitebalance"),
};

}  // namespace

// Returns a view of the static array in its declared order, 36 entries. The storage lasts for the
// whole program, so callers may keep the span.
std::span<const MP_KernelControlRows> MP_GeometryControlRows() { return kRows; }
