// Control rows of the effects kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "MP_BlackWhiteBalance.h"
#include "MP_BrushStrokes.h"
#include "MP_ChannelTone.h"
#include "MP_ChromaticAberration.h"
#include "MP_ColourPalette.h"
#include "MP_Drawing.h"
#include "MP_EffectsControls.h"
#include "MP_Gradation.h"
#include "MP_LightGenerators.h"
#include "MP_LightShadow.h"
#include "MP_Mandelbrot.h"
#include "MP_Mosaic.h"
#include "MP_PhotoStyles.h"
#include "MP_Polygonize.h"
#include "MP_Raster.h"
#include "MP_RegionPainting.h"
#include "MP_Relief.h"

namespace {

// Each entry pairs a kernel's name with the controls struct that lays out its rows. Several
// kernels share a struct and so get the same layout: ColorBalance, ColorExchange and GammaColor;
// the two Lagrange gradations; LightTuner, WaxPaint and Plastics. Among the drawing structs,
// kCurveRow is -1 for ComicPaint and LightPaint, and 2 for both pencil kernels, whose table pass
// reads the mask curve from that row. Their geometry rows are 6, 4 and 6. Because the array is
// constexpr, the whole table is built at compile time.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SBlackWhiteControls>("MP_calcPixelBlackWhite"),
    MP_ControlRowsOf<SPosterizeControls>("MP_calcPixelPosterize"),
    MP_ControlRowsOf<SChannelSliderControls>("MP_calcPixelColorBalance"),
    MP_ControlRowsOf<SChannelSliderControls>("MP_calcPixelColorExchange"),
    MP_ControlRowsOf<SPaintbrushControls>("MP_calcPixelPaintbrush"),
    MP_ControlRowsOf<SChalkPaintControls>("MP_calcPixelChalkPaint"),
    MP_ControlRowsOf<SNegativeControls>("MP_calcPixelNegative"),
    MP_ControlRowsOf<SSepiaControls>("MP_calcPixelSepia"),
    MP_ControlRowsOf<SChannelSliderControls>("MP_calcPixelGammaColor"),
    MP_ControlRowsOf<SSigmoidColorControls>("MP_calcPixelSigmoidColor"),
    MP_ControlRowsOf<SChromaticAberrationControls>("MP_calcPixelChromaticAberration"),
    MP_ControlRowsOf<SColorPaletteControls>("MP_calcPixelColorPalette"),
    MP_ControlRowsOf<SColorPaletteControls>("MP_calcPixelColorSpectrum"),
    MP_ControlRowsOf<SColorSpaceConversionControls>("MP_calcPixelColorSpaceConversion"),
    MP_ControlRowsOf<SComicPaintControls>("MP_calcPixelComicPaint"),
    MP_ControlRowsOf<SPencilPaintControls>("MP_calcPixelPencilPaint"),
    MP_ControlRowsOf<SPencilPaintControls>("MP_calcPixelColorPencilPaint"),
    MP_ControlRowsOf<SLightPaintControls>("MP_calcPixelLightPaint"),
    MP_ControlRowsOf<SGradationLagrangeControls>("MP_calcPixelGradationLagrange"),
    MP_ControlRowsOf<SGradationLagrangeControls>("MP_calcPixelLogGradationLagrange"),
    MP_ControlRowsOf<SAdjustLuminanceControls>("MP_calcPixelAdjustLuminance"),
    MP_ControlRowsOf<SColorGradationControls>("MP_calcPixelColorGradation"),
    MP_ControlRowsOf<SColorGradationControls>("MP_calcPixelLogColorGradation"),
    MP_ControlRowsOf<SLensFlareControls>("MP_calcPixelLensFlare"),
    MP_ControlRowsOf<SLensFlareControls>("MP_calcPixelLensGlow"),
    MP_ControlRowsOf<SRegenbogenControls>("MP_calcPixelRegenbogen"),
    MP_ControlRowsOf<SPolarLightControls>("MP_calcPixelPolarLight"),
    MP_ControlRowsOf<SLightShadowControls>("MP_calcPixelLightShadow"),
    MP_ControlRowsOf<SColorLightShadowControls>("MP_calcPixelColorLightShadow"),
    MP_ControlRowsOf<SMandelbrotControls>("MP_calcPixelMandelbrot"),
    MP_ControlRowsOf<SFotoMosaikControls>("MP_calcPixelFotoMosaik"),
    MP_ControlRowsOf<SThemeMosaikControls>("MP_calcPixelThemeMosaik"),
    MP_ControlRowsOf<SStyleButtercreamControls>("MP_calcPixelStyleButtercream"),
    MP_ControlRowsOf<SStyleHolgaControls>("MP_calcPixelStyleHolga"),
    MP_ControlRowsOf<SStyleOrtonControls>("MP_calcPixelStyleOrton"),
    MP_ControlRowsOf<SStyleLomoControls>("MP_calcPixelStyleLomo"),
    MP_ControlRowsOf<SStyleDraganControls>("MP_calcPixelStyleDragan"),
    MP_ControlRowsOf<SStyleLithPrintControls>("MP_calcPixelStyleLithPrint"),
    MP_ControlRowsOf<SStyleInfraredControls>("MP_calcPixelStyleInfrared"),
    MP_ControlRowsOf<SStyleHighKeyControls>("MP_calcPixelStyleHighKey"),
    MP_ControlRowsOf<SStyleLowKeyControls>("MP_calcPixelStyleLowKey"),
    MP_ControlRowsOf<SStyleCrossControls>("MP_calcPixelStyleCross"),
    MP_ControlRowsOf<SStyleIndianSummerControls>("MP_calcPixelStyleIndianSummer"),
    MP_ControlRowsOf<SPolygonizeControls>("MP_calcPixelPolygonize"),
    MP_ControlRowsOf<SC64Controls>("MP_calcPixelC64"),
    MP_ControlRowsOf<SBubbleControls>("MP_calcPixelBubble"),
    MP_ControlRowsOf<SHalftoneControls>("MP_calcPixelHalftone"),
    MP_ControlRowsOf<SPaintingControls>("MP_calcPixelPainting"),
    MP_ControlRowsOf<SOelbildControls>("MP_calcPixelOelbild"),
    MP_ControlRowsOf<SReliefLightControls>("MP_calcPixelLightTuner"),
    MP_ControlRowsOf<SReliefLightControls>("MP_calcPixelWaxPaint"),
    MP_ControlRowsOf<SSoftReliefControls>("MP_calcPixelSoftRelief"),
    MP_ControlRowsOf<SReliefLightControls>("MP_calcPixelPlastics"),
    MP_ControlRowsOf<SAddReflectorControls>("MP_calcPixelAddReflector"),
};

}  // namespace

// Returns a view over the fixed table. The array has static storage, so the span stays valid for
// the program's whole run, needs no freeing, and lists the kernels in the order written above. The
// array's size comes from its initialiser list, so adding a kernel needs only a new entry there.
std::span<const MP_KernelControlRows> MP_EffectsControlRows() { return kRows; }
