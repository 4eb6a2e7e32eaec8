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

// The rows of a kernel's controls struct S.
template <class S>
constexpr MP_KernelControlRows Rows(const char* name)
{
    return {name, S::kCurveRow, S::kGeometryRow};
}

constexpr MP_KernelControlRows kRows[] = {
    Rows<SBlackWhiteControls>("MP_calcPixelBlackWhite"),
    Rows<SPosterizeControls>("MP_calcPixelPosterize"),
    Rows<SChannelSliderControls>("MP_calcPixelColorBalance"),
    Rows<SChannelSliderControls>("MP_calcPixelColorExchange"),
    Rows<SPaintbrushControls>("MP_calcPixelPaintbrush"),
    Rows<SChalkPaintControls>("MP_calcPixelChalkPaint"),
    Rows<SNegativeControls>("MP_calcPixelNegative"),
    Rows<SSepiaControls>("MP_calcPixelSepia"),
    Rows<SChannelSliderControls>("MP_calcPixelGammaColor"),
    Rows<SSigmoidColorControls>("MP_calcPixelSigmoidColor"),
    Rows<SChromaticAberrationControls>("MP_calcPixelChromaticAberration"),
    Rows<SColorPaletteControls>("MP_calcPixelColorPalette"),
    Rows<SColorPaletteControls>("MP_calcPixelColorSpectrum"),
    Rows<SColorSpaceConversionControls>("MP_calcPixelColorSpaceConversion"),
    Rows<SComicPaintControls>("MP_calcPixelComicPaint"),
    Rows<SPencilPaintControls>("MP_calcPixelPencilPaint"),
    Rows<SPencilPaintControls>("MP_calcPixelColorPencilPaint"),
    Rows<SLightPaintControls>("MP_calcPixelLightPaint"),
    Rows<SGradationLagrangeControls>("MP_calcPixelGradationLagrange"),
    Rows<SGradationLagrangeControls>("MP_calcPixelLogGradationLagrange"),
    Rows<SAdjustLuminanceControls>("MP_calcPixelAdjustLuminance"),
    Rows<SColorGradationControls>("MP_calcPixelColorGradation"),
    Rows<SColorGradationControls>("MP_calcPixelLogColorGradation"),
    Rows<SLensFlareControls>("MP_calcPixelLensFlare"),
    Rows<SLensFlareControls>("MP_calcPixelLensGlow"),
    Rows<SRegenbogenControls>("MP_calcPixelRegenbogen"),
    Rows<SPolarLightControls>("MP_calcPixelPolarLight"),
    Rows<SLightShadowControls>("MP_calcPixelLightShadow"),
    Rows<SColorLightShadowControls>("MP_calcPixelColorLightShadow"),
    Rows<SMandelbrotControls>("MP_calcPixelMandelbrot"),
    Rows<SFotoMosaikControls>("MP_calcPixelFotoMosaik"),
    Rows<SThemeMosaikControls>("MP_calcPixelThemeMosaik"),
    Rows<SStyleButtercreamControls>("MP_calcPixelStyleButtercream"),
    Rows<SStyleHolgaControls>("MP_calcPixelStyleHolga"),
    Rows<SStyleOrtonControls>("MP_calcPixelStyleOrton"),
    Rows<SStyleLomoControls>("MP_calcPixelStyleLomo"),
    Rows<SStyleDraganControls>("MP_calcPixelStyleDragan"),
    Rows<SStyleLithPrintControls>("MP_calcPixelStyleLithPrint"),
    Rows<SStyleInfraredControls>("MP_calcPixelStyleInfrared"),
    Rows<SStyleHighKeyControls>("MP_calcPixelStyleHighKey"),
    Rows<SStyleLowKeyControls>("MP_calcPixelStyleLowKey"),
    Rows<SStyleCrossControls>("MP_calcPixelStyleCross"),
    Rows<SStyleIndianSummerControls>("MP_calcPixelStyleIndianSummer"),
    Rows<SPolygonizeControls>("MP_calcPixelPolygonize"),
    Rows<SC64Controls>("MP_calcPixelC64"),
    Rows<SBubbleControls>("MP_calcPixelBubble"),
    Rows<SHalftoneControls>("MP_calcPixelHalftone"),
    Rows<SPaintingControls>("MP_calcPixelPainting"),
    Rows<SOelbildControls>("MP_calcPixelOelbild"),
    Rows<SReliefLightControls>("MP_calcPixelLightTuner"),
    Rows<SReliefLightControls>("MP_calcPixelWaxPaint"),
    Rows<SSoftReliefControls>("MP_calcPixelSoftRelief"),
    Rows<SReliefLightControls>("MP_calcPixelPlastics"),
    Rows<SAddReflectorControls>("MP_calcPixelAddReflector"),
};

}  // namespace

std::span<const MP_KernelControlRows> MP_EffectsControlRows() { return kRows; }
