#include "MP_Dispatcher.h"

#include "MP_Kernels.h"
#include "MP_NameMatch.h"
#include "MP_Progress.h"

#include <cstring>

namespace {

#define MP_KERNEL_ENTRY(name) { "MP_calcPixel" #name, MP_calcPixel##name }

// Table order matters for names that begin several kernel names: those run
// in this order and the last one's result is returned.
const SKernelTableEntry kKernelTable[] = {
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(CombinedPrePass),
    MP_KERNEL_ENTRY(RAWGeometry),
    MP_KERNEL_ENTRY(Enhance),
    MP_KERNEL_ENTRY(ColorEnhance),
    MP_KERNEL_ENTRY(ArtworkEnhance),
    MP_KERNEL_ENTRY(Oilpaint),
    // HDR merge and tone-mapping kernels
    MP_KERNEL_ENTRY(TMmeandiff),
    MP_KERNEL_ENTRY(TMmeanlog),
    MP_KERNEL_ENTRY(TMmeanlin),
    MP_KERNEL_ENTRY(TMmeanexp),
    MP_KERNEL_ENTRY(TMfattal),
    MP_KERNEL_ENTRY(TMgradlum),
    MP_KERNEL_ENTRY(TMconstgradlum),
    MP_KERNEL_ENTRY(TMsigmoid),
    MP_KERNEL_ENTRY(TMlummeangrad),
    MP_KERNEL_ENTRY(TMintense),
    MP_KERNEL_ENTRY(TMitercontrast),
    MP_KERNEL_ENTRY(TMiterbrillance),
    MP_KERNEL_ENTRY(TMiterHDcontrast),
    MP_KERNEL_ENTRY(TMiterHDbrillance),
    // Noise reduction and sharpening kernels
    MP_KERNEL_ENTRY(DeNoiseAverage),
    MP_KERNEL_ENTRY(SubDeNoiseAverage),
    MP_KERNEL_ENTRY(DeNoiseMedian),
    MP_KERNEL_ENTRY(DeNoiseGapfill),
    MP_KERNEL_ENTRY(DeNoiseVariance),
    MP_KERNEL_ENTRY(DeNoiseMinMax),
    MP_KERNEL_ENTRY(DeNoiseIterative),
    MP_KERNEL_ENTRY(DeNoiseHD),
    MP_KERNEL_ENTRY(DeNoiseLumHD),
    MP_KERNEL_ENTRY(MaskDeNoiseLumHD),
    MP_KERNEL_ENTRY(DeNoiseLumIterHD),
    MP_KERNEL_ENTRY(DeNoiseLumUHD),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(OriginalBlend),
    MP_KERNEL_ENTRY(SyntheticExposePicture),
    MP_KERNEL_ENTRY(ReExposePicture),
    MP_KERNEL_ENTRY(LocalWhitebalance),
    MP_KERNEL_ENTRY(ColorIntensity),
    MP_KERNEL_ENTRY(ColorVibrance),
    MP_KERNEL_ENTRY(ColorMix),
    MP_KERNEL_ENTRY(ColorTemperature),
    MP_KERNEL_ENTRY(Daytime),
    MP_KERNEL_ENTRY(Yeartime),
    MP_KERNEL_ENTRY(Polfilter),
    MP_KERNEL_ENTRY(WeighedBW),
    MP_KERNEL_ENTRY(WeighedRGB),
    MP_KERNEL_ENTRY(ReduceFog),
    MP_KERNEL_ENTRY(FlattenLuminance),
    MP_KERNEL_ENTRY(ColorTint),
    MP_KERNEL_ENTRY(bwpoint),
    MP_KERNEL_ENTRY(manualbwpoint),
    MP_KERNEL_ENTRY(automaticbwpoint),
    MP_KERNEL_ENTRY(ManualRGBpoint),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(LightShadow),
    MP_KERNEL_ENTRY(ColorLightShadow),
    MP_KERNEL_ENTRY(ChromaticAberration),
    MP_KERNEL_ENTRY(LightPaint),
    MP_KERNEL_ENTRY(ComicPaint),
    MP_KERNEL_ENTRY(PencilPaint),
    MP_KERNEL_ENTRY(ColorPencilPaint),
    // Contrast, smoothing and glow kernels
    MP_KERNEL_ENTRY(ChannelSmooth),
    MP_KERNEL_ENTRY(ImageSmooth),
    MP_KERNEL_ENTRY(GaussSmooth),
    MP_KERNEL_ENTRY(GaussAura),
    MP_KERNEL_ENTRY(VeilingGlare),
    MP_KERNEL_ENTRY(LocalContrast),
    MP_KERNEL_ENTRY(MaskLocalContrast),
    MP_KERNEL_ENTRY(LocalContour),
    MP_KERNEL_ENTRY(ColorContrast),
    // Noise reduction and sharpening kernels
    MP_KERNEL_ENTRY(ColorClouds),
    // Contrast, smoothing and glow kernels
    MP_KERNEL_ENTRY(BalanceChroma),
    // Noise reduction and sharpening kernels
    MP_KERNEL_ENTRY(DeNoiseBanding),
    MP_KERNEL_ENTRY(DeNoiseColor),
    MP_KERNEL_ENTRY(DeNoiseFlatten),
    MP_KERNEL_ENTRY(DeNoiseRecover),
    MP_KERNEL_ENTRY(ColorSmooth),
    MP_KERNEL_ENTRY(SkySmooth),
    // Contrast, smoothing and glow kernels
    MP_KERNEL_ENTRY(ImageBloom),
    MP_KERNEL_ENTRY(NeonLight),
    // Noise reduction and sharpening kernels
    MP_KERNEL_ENTRY(Sharpen),
    MP_KERNEL_ENTRY(HDSharpen),
    MP_KERNEL_ENTRY(HDLumSharpen),
    MP_KERNEL_ENTRY(MaskHDLumSharpen),
    MP_KERNEL_ENTRY(UHDLumSharpen),
    MP_KERNEL_ENTRY(SubSharpen),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(BasicTools),
    MP_KERNEL_ENTRY(HighlightProtect),
    MP_KERNEL_ENTRY(HighlightRecover),
    MP_KERNEL_ENTRY(AddGrain),
    MP_KERNEL_ENTRY(FractalGrain),
    MP_KERNEL_ENTRY(AnalogGrain),
    MP_KERNEL_ENTRY(HSL),
    MP_KERNEL_ENTRY(AdjustHSL),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(HueShift),
    MP_KERNEL_ENTRY(HueExpose),
    MP_KERNEL_ENTRY(Vignette),
    MP_KERNEL_ENTRY(CenterLight),
    MP_KERNEL_ENTRY(LensCorrection),
    MP_KERNEL_ENTRY(ChromaticMove),
    MP_KERNEL_ENTRY(Focus),
    MP_KERNEL_ENTRY(BokehBlur),
    MP_KERNEL_ENTRY(BokehLight),
    MP_KERNEL_ENTRY(TiltShift),
    MP_KERNEL_ENTRY(TiltFog),
    MP_KERNEL_ENTRY(Flash),
    MP_KERNEL_ENTRY(TiltColor),
    MP_KERNEL_ENTRY(TiltGamma),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(BWcorrection),
    MP_KERNEL_ENTRY(ToneCalibrate),
    MP_KERNEL_ENTRY(RGBTransform),
    MP_KERNEL_ENTRY(AutoRGBTransform),
    // HDR merge and tone-mapping kernels
    MP_KERNEL_ENTRY(Retinex),
    MP_KERNEL_ENTRY(LumRetinex),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(HistogramEqualize),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(Whitebalance),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(GradationLagrange),
    MP_KERNEL_ENTRY(LogGradationLagrange),
    MP_KERNEL_ENTRY(AdjustLuminance),
    MP_KERNEL_ENTRY(ColorGradation),
    MP_KERNEL_ENTRY(LogColorGradation),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(DynamicLuminance),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(BleachBypass),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(Posterize),
    MP_KERNEL_ENTRY(LightTuner),
    MP_KERNEL_ENTRY(WaxPaint),
    // Noise reduction and sharpening kernels
    MP_KERNEL_ENTRY(GradientHDSharpen),
    MP_KERNEL_ENTRY(GradientSoften),
    // Contrast, smoothing and glow kernels
    MP_KERNEL_ENTRY(Kirlian),
    MP_KERNEL_ENTRY(Fire),
    MP_KERNEL_ENTRY(Smoke),
    MP_KERNEL_ENTRY(SoftKirlian),
    MP_KERNEL_ENTRY(FluidKirlian),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(SoftRelief),
    MP_KERNEL_ENTRY(Oelbild),
    MP_KERNEL_ENTRY(Paintbrush),
    MP_KERNEL_ENTRY(ChalkPaint),
    MP_KERNEL_ENTRY(Plastics),
    MP_KERNEL_ENTRY(AddReflector),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(UnderWater),
    MP_KERNEL_ENTRY(ColorSolarize),
    MP_KERNEL_ENTRY(Greyscale),
    MP_KERNEL_ENTRY(ColorFilter),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(Negative),
    MP_KERNEL_ENTRY(GammaColor),
    MP_KERNEL_ENTRY(SigmoidColor),
    MP_KERNEL_ENTRY(Sepia),
    MP_KERNEL_ENTRY(ColorBalance),
    MP_KERNEL_ENTRY(ColorExchange),
    MP_KERNEL_ENTRY(ColorPalette),
    MP_KERNEL_ENTRY(ColorSpectrum),
    MP_KERNEL_ENTRY(Mandelbrot),
    MP_KERNEL_ENTRY(C64),
    MP_KERNEL_ENTRY(Halftone),
    MP_KERNEL_ENTRY(Painting),
    MP_KERNEL_ENTRY(Bubble),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(Airbag),
    MP_KERNEL_ENTRY(Rotate),
    MP_KERNEL_ENTRY(ChromaticZoom),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(Kaleidoskop),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(AddFrame),
    MP_KERNEL_ENTRY(Trapez),
    MP_KERNEL_ENTRY(Perspective),
    MP_KERNEL_ENTRY(Horizon),
    MP_KERNEL_ENTRY(Pointilize),
    MP_KERNEL_ENTRY(Dissolve),
    MP_KERNEL_ENTRY(HorMirror),
    MP_KERNEL_ENTRY(VerMirror),
    MP_KERNEL_ENTRY(Twirl),
    MP_KERNEL_ENTRY(Magnet),
    MP_KERNEL_ENTRY(Warp),
    MP_KERNEL_ENTRY(DirBlur),
    MP_KERNEL_ENTRY(DirSharpen),
    // Noise reduction and sharpening kernels
    MP_KERNEL_ENTRY(GradientSharpen),
    MP_KERNEL_ENTRY(KernelSharpen),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(RadialBlur),
    MP_KERNEL_ENTRY(WaveDistort),
    MP_KERNEL_ENTRY(Border),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(ColorSpaceConversion),
    // Texture and overlay kernels
    MP_KERNEL_ENTRY(SinCity),
    MP_KERNEL_ENTRY(InvSinCity),
    MP_KERNEL_ENTRY(Stars),
    MP_KERNEL_ENTRY(Ornament),
    MP_KERNEL_ENTRY(Reflection),
    MP_KERNEL_ENTRY(Moon),
    MP_KERNEL_ENTRY(GlasStruct),
    MP_KERNEL_ENTRY(Cubify),
    MP_KERNEL_ENTRY(LightBorder),
    MP_KERNEL_ENTRY(FaultExposure),
    MP_KERNEL_ENTRY(StructureTone),
    MP_KERNEL_ENTRY(StructureDust),
    MP_KERNEL_ENTRY(StructureLight),
    MP_KERNEL_ENTRY(StructureGlow),
    MP_KERNEL_ENTRY(StructureSpot),
    MP_KERNEL_ENTRY(StructureFirework),
    MP_KERNEL_ENTRY(StructureDouble),
    MP_KERNEL_ENTRY(StructureFilmframe),
    MP_KERNEL_ENTRY(StructureProjection),
    MP_KERNEL_ENTRY(StructureVignette),
    MP_KERNEL_ENTRY(StructureCloth),
    MP_KERNEL_ENTRY(StructureLinen),
    MP_KERNEL_ENTRY(StructureCrack),
    MP_KERNEL_ENTRY(StructureStone),
    MP_KERNEL_ENTRY(StructurePaper),
    MP_KERNEL_ENTRY(StructureMetal),
    MP_KERNEL_ENTRY(StructureWave),
    MP_KERNEL_ENTRY(StructurePuzzle),
    MP_KERNEL_ENTRY(Flags),
    MP_KERNEL_ENTRY(Motiv),
    MP_KERNEL_ENTRY(HWMotiv),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(BlackWhite),
    MP_KERNEL_ENTRY(LensFlare),
    MP_KERNEL_ENTRY(LensGlow),
    // Texture and overlay kernels
    MP_KERNEL_ENTRY(Rain),
    MP_KERNEL_ENTRY(Hatching),
    MP_KERNEL_ENTRY(Snow),
    MP_KERNEL_ENTRY(AirBubbles),
    MP_KERNEL_ENTRY(SoapBubbles),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(Regenbogen),
    MP_KERNEL_ENTRY(PolarLight),
    // Contrast, smoothing and glow kernels
    MP_KERNEL_ENTRY(Popart),
    MP_KERNEL_ENTRY(Psycho),
    MP_KERNEL_ENTRY(SoftContrast),
    MP_KERNEL_ENTRY(LuminanceContrast),
    MP_KERNEL_ENTRY(SoftDetail),
    MP_KERNEL_ENTRY(SoftContour),
    MP_KERNEL_ENTRY(SoftRGBContrast),
    MP_KERNEL_ENTRY(SoftBorderlight),
    MP_KERNEL_ENTRY(RemoveArtifacts),
    MP_KERNEL_ENTRY(DitherFS),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(Polygonize),
    // Geometry and lens kernels
    MP_KERNEL_ENTRY(percentbwpoint),
    // Contrast, smoothing and glow kernels
    MP_KERNEL_ENTRY(Erode),
    MP_KERNEL_ENTRY(Dilate),
    MP_KERNEL_ENTRY(Doppler),
    // Colour and tonal kernels
    MP_KERNEL_ENTRY(RedEyes),
    // Artistic effect kernels
    MP_KERNEL_ENTRY(StyleIndianSummer),
    MP_KERNEL_ENTRY(StyleButtercream),
    MP_KERNEL_ENTRY(StyleHolga),
    MP_KERNEL_ENTRY(StyleOrton),
    MP_KERNEL_ENTRY(StyleLomo),
    MP_KERNEL_ENTRY(StyleDragan),
    MP_KERNEL_ENTRY(StyleLithPrint),
    MP_KERNEL_ENTRY(StyleInfrared),
    MP_KERNEL_ENTRY(StyleHighKey),
    MP_KERNEL_ENTRY(StyleLowKey),
    MP_KERNEL_ENTRY(FotoMosaik),
    MP_KERNEL_ENTRY(ThemeMosaik),
    MP_KERNEL_ENTRY(StyleCross),
    // HDR merge and tone-mapping kernels
    MP_KERNEL_ENTRY(HDRaverage),
    MP_KERNEL_ENTRY(FastHDRentropy),
    MP_KERNEL_ENTRY(FastHDRdistance),
    MP_KERNEL_ENTRY(FastHDRrgrbgb),
    MP_KERNEL_ENTRY(HDRlumentropy),
    MP_KERNEL_ENTRY(HDRlumrgb),
    MP_KERNEL_ENTRY(HDRlinear),
    MP_KERNEL_ENTRY(HDRloglinear),
    MP_KERNEL_ENTRY(HDRquadriclinear),
    MP_KERNEL_ENTRY(HDRsatlig),
    MP_KERNEL_ENTRY(FastHDRabsdist),
    MP_KERNEL_ENTRY(HDRdetail),
    MP_KERNEL_ENTRY(HDRrgbdetail),
    MP_KERNEL_ENTRY(FastHDRrgbabsdist),
    MP_KERNEL_ENTRY(FastHDRmaxentropy),
    MP_KERNEL_ENTRY(HDRfocusstacklin),
    MP_KERNEL_ENTRY(HDRfocusstacklum),
    MP_KERNEL_ENTRY(HDRfocusstackrgb),
    MP_KERNEL_ENTRY(HDRfocusstackvar),
    MP_KERNEL_ENTRY(HDRfocusstackmse),
    MP_KERNEL_ENTRY(HDRfocusstackmce),
    MP_KERNEL_ENTRY(HDRfocusstackpyramidmse),
    MP_KERNEL_ENTRY(HDRfocusstackpyramidmce),
    MP_KERNEL_ENTRY(HDRlinBlurHorVer),
};

#undef MP_KERNEL_ENTRY

constexpr int32_t kKernelCount = int32_t(sizeof(kKernelTable) / sizeof(kKernelTable[0]));
static_assert(kKernelCount == 271);

}  // namespace

int32_t MP_DispatchKernelInTable(const SKernelTableEntry* table, int32_t count, const char* name,
                                 int32_t width, int32_t height, uint16_t* source,
                                 uint16_t* destination, int32_t sourceBpp,
                                 int32_t destinationBpp, MP_Params* params,
                                 int32_t progressHandle, float progressOffset, float progressSpan)
{
    MP_SetProgressTriple(progressHandle, progressOffset, progressSpan);
    if (!source || !destination)
        return MP_ZEROPOINTER;
    if (!name)
        return MP_SUCCESS;
    const size_t length = std::strlen(name);
    int32_t result = MP_SUCCESS;
    for (int32_t i = 0; i < count; ++i) {
        if (MP_KernelNameMatches(name, length, table[i].name))
            result = table[i].entry(width, height, source, destination, sourceBpp,
                                    destinationBpp, params);
    }
    return result;
}

int32_t MP_DispatchKernel(const char* name, int32_t width, int32_t height, uint16_t* source,
                          uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                          MP_Params* params, int32_t progressHandle, float progressOffset,
                          float progressSpan)
{
    return MP_DispatchKernelInTable(kKernelTable, kKernelCount, name, width, height, source,
                                    destination, sourceBpp, destinationBpp, params,
                                    progressHandle, progressOffset, progressSpan);
}

int32_t MP_GetDispatcherKernelCount() { return kKernelCount; }

const char* MP_GetDispatcherKernelName(int32_t index)
{
    return index >= 0 && index < kKernelCount ? kKernelTable[index].name : nullptr;
}

int32_t MP_FindDispatcherKernel(const char* name)
{
    const SKernelTableEntry* e = MP_FindLastKernelMatch(name, kKernelTable);
    return e ? int32_t(e - kKernelTable) : -1;
}

bool MP_IsDispatcherKernel(const char* name)
{
    const int32_t i = MP_FindDispatcherKernel(name);
    return i >= 0 && std::strcmp(kKernelTable[i].name, name) == 0;
}
