// Control rows of the colour kernels' controls structs (MP_ControlRows.h).
#include "MP_ControlRows.h"

#include "colour/MP_ArtworkEnhance.h"
#include "colour/MP_BWPoint.h"
#include "colour/MP_BasicTools.h"
#include "colour/MP_ChainedComposites.h"
#include "colour/MP_ColorIntensity.h"
#include "colour/MP_ColorTemperature.h"
#include "colour/MP_ColourLook.h"
#include "colour/MP_EdgeEnhancer.h"
#include "colour/MP_Exposure.h"
#include "colour/MP_Grain.h"
#include "colour/MP_HSL.h"
#include "colour/MP_HistogramComposites.h"
#include "colour/MP_PrePass.h"
#include "colour/MP_RGBTransform.h"
#include "colour/MP_RawGeometry.h"
#include "colour/MP_TintRedEye.h"

namespace {

// Each entry pairs a kernel's entry name with the control rows that MP_ControlRowsOf builds from
// that kernel's controls struct, such as the kCurveRow and kGeometryRow constants that
// SColorTemperatureControls declares. The table is constexpr, so MP_ControlRowsOf must be usable
// at compile time. One struct may serve several names: ColorIntensity, ColorVibrance and
// OriginalBlend all use SColorIntensityControls, so they report the same rows. The name strings
// are matched exactly as written, including the lower-case "bwpoint" spellings. A new colour
// kernel needs its header included above and its own entry here.
constexpr MP_KernelControlRows kRows[] = {
    MP_ControlRowsOf<SArtworkEnhanceControls>("MP_calcPixelArtworkEnhance"),
    MP_ControlRowsOf<SOilpaintControls>("MP_calcPixelOilpaint"),
    MP_ControlRowsOf<SBWPointControls>("MP_calcPixelbwpoint"),
    MP_ControlRowsOf<SManualBWPointControls>("MP_calcPixelmanualbwpoint"),
    MP_ControlRowsOf<SAutomaticBWPointControls>("MP_calcPixelautomaticbwpoint"),
    MP_ControlRowsOf<SManualRGBPointControls>("MP_calcPixelManualRGBpoint"),
    MP_ControlRowsOf<SWeighedBWControls>("MP_calcPixelWeighedBW"),
    MP_ControlRowsOf<SColorIntensityControls>("MP_calcPixelColorIntensity"),
    MP_ControlRowsOf<SColorIntensityControls>("MP_calcPixelColorVibrance"),
    MP_ControlRowsOf<SColorIntensityControls>("MP_calcPixelOriginalBlend"),
    MP_ControlRowsOf<SColorMixControls>("MP_calcPixelColorMix"),
    MP_ControlRowsOf<SColorTemperatureControls>("MP_calcPixelColorTemperature"),
    MP_ControlRowsOf<SDaytimeControls>("MP_calcPixelDaytime"),
    MP_ControlRowsOf<SLocalWhitebalanceControls>("MP_calcPixelLocalWhitebalance"),
    MP_ControlRowsOf<SGreyscaleControls>("MP_calcPixelGreyscale"),
    MP_ControlRowsOf<SColorFilterControls>("MP_calcPixelColorFilter"),
    MP_ControlRowsOf<SUnderWaterControls>("MP_calcPixelUnderWater"),
    MP_ControlRowsOf<SColorSolarizeControls>("MP_calcPixelColorSolarize"),
    MP_ControlRowsOf<SEnhanceControls>("MP_calcPixelEnhance"),
    MP_ControlRowsOf<SColorEnhanceControls>("MP_calcPixelColorEnhance"),
    MP_ControlRowsOf<SReExposePictureControls>("MP_calcPixelReExposePicture"),
    MP_ControlRowsOf<SSyntheticExposePictureControls>("MP_calcPixelSyntheticExposePicture"),
    MP_ControlRowsOf<SAddGrainControls>("MP_calcPixelAddGrain"),
    MP_ControlRowsOf<SFractalGrainControls>("MP_calcPixelFractalGrain"),
    MP_ControlRowsOf<SAnalogGrainControls>("MP_calcPixelAnalogGrain"),
    MP_ControlRowsOf<SHSLControls>("MP_calcPixelHSL"),
    MP_ControlRowsOf<SAdjustHSLControls>("MP_calcPixelAdjustHSL"),
    MP_ControlRowsOf<SColorTintControls>("MP_calcPixelColorTint"),
    MP_ControlRowsOf<SRedEyesControls>("MP_calcPixelRedEyes"),
    MP_ControlRowsOf<SBasicToolsControls>("MP_calcPixelBasicTools"),
    MP_ControlRowsOf<SHighlightProtectControls>("MP_calcPixelHighlightProtect"),
    MP_ControlRowsOf<SHighlightRecoverControls>("MP_calcPixelHighlightRecover"),
    MP_ControlRowsOf<SYeartimeControls>("MP_calcPixelYeartime"),
    MP_ControlRowsOf<SPolfilterControls>("MP_calcPixelPolfilter"),
    MP_ControlRowsOf<SReduceFogControls>("MP_calcPixelReduceFog"),
    MP_ControlRowsOf<SKaleidoskopControls>("MP_calcPixelKaleidoskop"),
    MP_ControlRowsOf<SFlattenLuminanceControls>("MP_calcPixelFlattenLuminance"),
    MP_ControlRowsOf<SBWcorrectionControls>("MP_calcPixelBWcorrection"),
    MP_ControlRowsOf<SToneCalibrateControls>("MP_calcPixelToneCalibrate"),
    MP_ControlRowsOf<SHistogramEqualizeControls>("MP_calcPixelHistogramEqualize"),
    MP_ControlRowsOf<SDynamicLuminanceControls>("MP_calcPixelDynamicLuminance"),
    MP_ControlRowsOf<SCombinedPrePassControls>("MP_calcPixelCombinedPrePass"),
    MP_ControlRowsOf<SRGBTransformControls>("MP_calcPixelRGBTransform"),
    MP_ControlRowsOf<SWeighedRGBControls>("MP_calcPixelWeighedRGB"),
    MP_ControlRowsOf<SAutoRGBTransformControls>("MP_calcPixelAutoRGBTransform"),
    MP_ControlRowsOf<SRAWGeometryControls>("MP_calcPixelRAWGeometry"),
};

}  // namespace

// Returns a span over the static array without copying it. The span stays valid for the whole run
// and lists the entries in the order written above, so a lookup that walks it finds the first
// matching name.
std::span<const MP_KernelControlRows> MP_ColourControlRows() { return kRows; }
