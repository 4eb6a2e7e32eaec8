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

constexpr MP_KernelControlRows kRows[] = {
    {"MP_calcPixelArtworkEnhance", SArtworkEnhanceControls::kCurveRow,
     SArtworkEnhanceControls::kGeometryRow},
    {"MP_calcPixelOilpaint", SOilpaintControls::kCurveRow, SOilpaintControls::kGeometryRow},
    {"MP_calcPixelbwpoint", SBWPointControls::kCurveRow, SBWPointControls::kGeometryRow},
    {"MP_calcPixelmanualbwpoint", SManualBWPointControls::kCurveRow,
     SManualBWPointControls::kGeometryRow},
    {"MP_calcPixelautomaticbwpoint", SAutomaticBWPointControls::kCurveRow,
     SAutomaticBWPointControls::kGeometryRow},
    {"MP_calcPixelManualRGBpoint", SManualRGBPointControls::kCurveRow,
     SManualRGBPointControls::kGeometryRow},
    {"MP_calcPixelWeighedBW", SWeighedBWControls::kCurveRow, SWeighedBWControls::kGeometryRow},
    {"MP_calcPixelColorIntensity", SColorIntensityControls::kCurveRow,
     SColorIntensityControls::kGeometryRow},
    {"MP_calcPixelColorVibrance", SColorIntensityControls::kCurveRow,
     SColorIntensityControls::kGeometryRow},
    {"MP_calcPixelOriginalBlend", SColorIntensityControls::kCurveRow,
     SColorIntensityControls::kGeometryRow},
    {"MP_calcPixelColorMix", SColorMixControls::kCurveRow, SColorMixControls::kGeometryRow},
    {"MP_calcPixelColorTemperature", SColorTemperatureControls::kCurveRow,
     SColorTemperatureControls::kGeometryRow},
    {"MP_calcPixelDaytime", SDaytimeControls::kCurveRow, SDaytimeControls::kGeometryRow},
    {"MP_calcPixelLocalWhitebalance", SLocalWhitebalanceControls::kCurveRow,
     SLocalWhitebalanceControls::kGeometryRow},
    {"MP_calcPixelGreyscale", SGreyscaleControls::kCurveRow, SGreyscaleControls::kGeometryRow},
    {"MP_calcPixelColorFilter", SColorFilterControls::kCurveRow,
     SColorFilterControls::kGeometryRow},
    {"MP_calcPixelUnderWater", SUnderWaterControls::kCurveRow, SUnderWaterControls::kGeometryRow},
    {"MP_calcPixelColorSolarize", SColorSolarizeControls::kCurveRow,
     SColorSolarizeControls::kGeometryRow},
    {"MP_calcPixelEnhance", SEnhanceControls::kCurveRow, SEnhanceControls::kGeometryRow},
    {"MP_calcPixelColorEnhance", SColorEnhanceControls::kCurveRow,
     SColorEnhanceControls::kGeometryRow},
    {"MP_calcPixelReExposePicture", SReExposePictureControls::kCurveRow,
     SReExposePictureControls::kGeometryRow},
    {"MP_calcPixelSyntheticExposePicture", SSyntheticExposePictureControls::kCurveRow,
     SSyntheticExposePictureControls::kGeometryRow},
    {"MP_calcPixelAddGrain", SAddGrainControls::kCurveRow, SAddGrainControls::kGeometryRow},
    {"MP_calcPixelFractalGrain", SFractalGrainControls::kCurveRow,
     SFractalGrainControls::kGeometryRow},
    {"MP_calcPixelAnalogGrain", SAnalogGrainControls::kCurveRow,
     SAnalogGrainControls::kGeometryRow},
    {"MP_calcPixelHSL", SHSLControls::kCurveRow, SHSLControls::kGeometryRow},
    {"MP_calcPixelAdjustHSL", SAdjustHSLControls::kCurveRow, SAdjustHSLControls::kGeometryRow},
    {"MP_calcPixelColorTint", SColorTintControls::kCurveRow, SColorTintControls::kGeometryRow},
    {"MP_calcPixelRedEyes", SRedEyesControls::kCurveRow, SRedEyesControls::kGeometryRow},
    {"MP_calcPixelBasicTools", SBasicToolsControls::kCurveRow, SBasicToolsControls::kGeometryRow},
    {"MP_calcPixelHighlightProtect", SHighlightProtectControls::kCurveRow,
     SHighlightProtectControls::kGeometryRow},
    {"MP_calcPixelHighlightRecover", SHighlightRecoverControls::kCurveRow,
     SHighlightRecoverControls::kGeometryRow},
    {"MP_calcPixelYeartime", SYeartimeControls::kCurveRow, SYeartimeControls::kGeometryRow},
    {"MP_calcPixelPolfilter", SPolfilterControls::kCurveRow, SPolfilterControls::kGeometryRow},
    {"MP_calcPixelReduceFog", SReduceFogControls::kCurveRow, SReduceFogControls::kGeometryRow},
    {"MP_calcPixelKaleidoskop", SKaleidoskopControls::kCurveRow,
     SKaleidoskopControls::kGeometryRow},
    {"MP_calcPixelFlattenLuminance", SFlattenLuminanceControls::kCurveRow,
     SFlattenLuminanceControls::kGeometryRow},
    {"MP_calcPixelBWcorrection", SBWcorrectionControls::kCurveRow,
     SBWcorrectionControls::kGeometryRow},
    {"MP_calcPixelToneCalibrate", SToneCalibrateControls::kCurveRow,
     SToneCalibrateControls::kGeometryRow},
    {"MP_calcPixelHistogramEqualize", SHistogramEqualizeControls::kCurveRow,
     SHistogramEqualizeControls::kGeometryRow},
    {"MP_calcPixelDynamicLuminance", SDynamicLuminanceControls::kCurveRow,
     SDynamicLuminanceControls::kGeometryRow},
    {"MP_calcPixelCombinedPrePass", SCombinedPrePassControls::kCurveRow,
     SCombinedPrePassControls::kGeometryRow},
    {"MP_calcPixelRGBTransform", SRGBTransformControls::kCurveRow,
     SRGBTransformControls::kGeometryRow},
    {"MP_calcPixelWeighedRGB", SWeighedRGBControls::kCurveRow, SWeighedRGBControls::kGeometryRow},
    {"MP_calcPixelAutoRGBTransform", SAutoRGBTransformControls::kCurveRow,
     SAutoRGBTransformControls::kGeometryRow},
    {"MP_calcPixelRAWGeometry", SRAWGeometryControls::kCurveRow,
     SRAWGeometryControls::kGeometryRow},
};

}  // namespace

std::span<const MP_KernelControlRows> MP_ColourControlRows() { return kRows; }
