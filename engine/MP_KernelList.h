// The engine's one kernel list: every kernel name the dispatcher knows, in
// dispatcher order (a name that begins several kernel names runs them in
// this order, and the last one's result is returned).
//
// Include this file after defining
//     MP_KERNEL(name, state, device)
// name    the entry is MP_calcPixel<name>.
// state   built     the kernel's own file defines the entry;
//         notbuilt  MP_KernelStubs.cpp defines a placeholder that returns
//                   MP_NOTBUILT. When a kernel lands, change its notbuilt to
//                   built here (a placeholder left beside the real entry
//                   fails the link).
// device  cpu              always runs on the CPU;
//         device           may run on the OpenCL device;
//         speedcheck(flag) on the device unless the speed check set the
//                          MP_CPUFLAG_ flag;
//         tmvariant        on the device unless a tone-mapping variant is
//                          chosen.
//         The OpenCL program holds device versions only for some of the
//         kernels that may use the device; the others fall back to the CPU.
//
// Declarations (MP_Kernels.h), the dispatcher table and count
// (MP_Dispatcher.cpp), the placeholders (MP_KernelStubs.cpp) and the device
// rules (MP_Classify.cpp) are all made from this list.
//
// No include guard: it is meant to be included several times.

// Colour and tonal kernels
MP_KERNEL(CombinedPrePass, built, cpu)
MP_KERNEL(RAWGeometry, built, cpu)
MP_KERNEL(Enhance, built, cpu)
MP_KERNEL(ColorEnhance, built, cpu)
MP_KERNEL(ArtworkEnhance, built, cpu)
MP_KERNEL(Oilpaint, built, cpu)
// HDR merge and tone-mapping kernels
MP_KERNEL(TMmeandiff, built, cpu)
MP_KERNEL(TMmeanlog, built, cpu)
MP_KERNEL(TMmeanlin, built, cpu)
MP_KERNEL(TMmeanexp, built, cpu)
MP_KERNEL(TMfattal, built, cpu)
MP_KERNEL(TMgradlum, built, cpu)
MP_KERNEL(TMconstgradlum, built, cpu)
MP_KERNEL(TMsigmoid, built, cpu)
MP_KERNEL(TMlummeangrad, built, cpu)
MP_KERNEL(TMintense, built, tmvariant)
MP_KERNEL(TMitercontrast, built, cpu)
MP_KERNEL(TMiterbrillance, built, cpu)
MP_KERNEL(TMiterHDcontrast, built, cpu)
MP_KERNEL(TMiterHDbrillance, built, cpu)
// Noise reduction and sharpening kernels
MP_KERNEL(DeNoiseAverage, built, cpu)
MP_KERNEL(SubDeNoiseAverage, built, cpu)
MP_KERNEL(DeNoiseMedian, built, speedcheck(MP_CPUFLAG_DENOISEMEDIAN))
MP_KERNEL(DeNoiseGapfill, built, cpu)
MP_KERNEL(DeNoiseVariance, built, cpu)
MP_KERNEL(DeNoiseMinMax, built, cpu)
MP_KERNEL(DeNoiseIterative, built, cpu)
MP_KERNEL(DeNoiseHD, built, device)
MP_KERNEL(DeNoiseLumHD, built, speedcheck(MP_CPUFLAG_DENOISELUMHD))
MP_KERNEL(MaskDeNoiseLumHD, built, cpu)
MP_KERNEL(DeNoiseLumIterHD, built, speedcheck(MP_CPUFLAG_DENOISELUMHD))
MP_KERNEL(DeNoiseLumUHD, built, device)
// Colour and tonal kernels
MP_KERNEL(OriginalBlend, built, cpu)
MP_KERNEL(SyntheticExposePicture, built, speedcheck(MP_CPUFLAG_SYNTHETICEXPOSEPICTURE))
MP_KERNEL(ReExposePicture, built, speedcheck(MP_CPUFLAG_REEXPOSEPICTURE))
MP_KERNEL(LocalWhitebalance, built, cpu)
MP_KERNEL(ColorIntensity, built, cpu)
MP_KERNEL(ColorVibrance, built, cpu)
MP_KERNEL(ColorMix, built, cpu)
MP_KERNEL(ColorTemperature, built, cpu)
MP_KERNEL(Daytime, built, cpu)
MP_KERNEL(Yeartime, built, cpu)
MP_KERNEL(Polfilter, built, cpu)
MP_KERNEL(WeighedBW, built, cpu)
MP_KERNEL(WeighedRGB, built, cpu)
MP_KERNEL(ReduceFog, built, cpu)
MP_KERNEL(FlattenLuminance, built, cpu)
MP_KERNEL(ColorTint, built, cpu)
MP_KERNEL(bwpoint, built, cpu)
MP_KERNEL(manualbwpoint, built, cpu)
MP_KERNEL(automaticbwpoint, built, cpu)
MP_KERNEL(ManualRGBpoint, built, cpu)
// Artistic effect kernels
MP_KERNEL(LightShadow, built, cpu)
MP_KERNEL(ColorLightShadow, built, cpu)
MP_KERNEL(ChromaticAberration, built, device)
MP_KERNEL(LightPaint, built, cpu)
MP_KERNEL(ComicPaint, built, cpu)
MP_KERNEL(PencilPaint, built, device)
MP_KERNEL(ColorPencilPaint, built, cpu)
// Contrast, smoothing and glow kernels
MP_KERNEL(ChannelSmooth, built, cpu)
MP_KERNEL(ImageSmooth, built, device)
MP_KERNEL(GaussSmooth, built, cpu)
MP_KERNEL(GaussAura, built, cpu)
MP_KERNEL(VeilingGlare, built, cpu)
MP_KERNEL(LocalContrast, built, cpu)
MP_KERNEL(MaskLocalContrast, built, cpu)
MP_KERNEL(LocalContour, built, cpu)
MP_KERNEL(ColorContrast, built, cpu)
// Noise reduction and sharpening kernels
MP_KERNEL(ColorClouds, built, device)
// Contrast, smoothing and glow kernels
MP_KERNEL(BalanceChroma, built, device)
// Noise reduction and sharpening kernels
MP_KERNEL(DeNoiseBanding, built, device)
MP_KERNEL(DeNoiseColor, built, device)
MP_KERNEL(DeNoiseFlatten, built, device)
MP_KERNEL(DeNoiseRecover, built, cpu)
MP_KERNEL(ColorSmooth, built, device)
MP_KERNEL(SkySmooth, built, cpu)
// Contrast, smoothing and glow kernels
MP_KERNEL(ImageBloom, built, cpu)
MP_KERNEL(NeonLight, built, cpu)
// Noise reduction and sharpening kernels
MP_KERNEL(Sharpen, built, cpu)
MP_KERNEL(HDSharpen, built, device)
MP_KERNEL(HDLumSharpen, built, speedcheck(MP_CPUFLAG_HDLUMSHARPEN))
MP_KERNEL(MaskHDLumSharpen, built, cpu)
MP_KERNEL(UHDLumSharpen, built, device)
MP_KERNEL(SubSharpen, built, cpu)
// Colour and tonal kernels
MP_KERNEL(BasicTools, built, cpu)
MP_KERNEL(HighlightProtect, built, cpu)
MP_KERNEL(HighlightRecover, built, cpu)
MP_KERNEL(AddGrain, built, cpu)
MP_KERNEL(FractalGrain, built, cpu)
MP_KERNEL(AnalogGrain, built, cpu)
MP_KERNEL(HSL, built, cpu)
MP_KERNEL(AdjustHSL, built, cpu)
// Geometry and lens kernels
MP_KERNEL(HueShift, built, cpu)
MP_KERNEL(HueExpose, built, cpu)
MP_KERNEL(Vignette, built, cpu)
MP_KERNEL(CenterLight, built, cpu)
MP_KERNEL(LensCorrection, built, cpu)
MP_KERNEL(ChromaticMove, built, cpu)
MP_KERNEL(Focus, built, cpu)
MP_KERNEL(BokehBlur, built, cpu)
MP_KERNEL(BokehLight, built, cpu)
MP_KERNEL(TiltShift, built, cpu)
MP_KERNEL(TiltFog, built, cpu)
MP_KERNEL(Flash, built, cpu)
MP_KERNEL(TiltColor, built, cpu)
MP_KERNEL(TiltGamma, built, cpu)
// Colour and tonal kernels
MP_KERNEL(BWcorrection, built, cpu)
MP_KERNEL(ToneCalibrate, built, cpu)
MP_KERNEL(RGBTransform, built, cpu)
MP_KERNEL(AutoRGBTransform, built, cpu)
// HDR merge and tone-mapping kernels
MP_KERNEL(Retinex, built, cpu)
MP_KERNEL(LumRetinex, built, cpu)
// Colour and tonal kernels
MP_KERNEL(HistogramEqualize, built, cpu)
// Geometry and lens kernels
MP_KERNEL(Whitebalance, built, cpu)
// Artistic effect kernels
MP_KERNEL(GradationLagrange, built, cpu)
MP_KERNEL(LogGradationLagrange, built, cpu)
MP_KERNEL(AdjustLuminance, built, cpu)
MP_KERNEL(ColorGradation, built, cpu)
MP_KERNEL(LogColorGradation, built, cpu)
// Colour and tonal kernels
MP_KERNEL(DynamicLuminance, built, cpu)
// Geometry and lens kernels
MP_KERNEL(BleachBypass, built, cpu)
// Artistic effect kernels
MP_KERNEL(Posterize, built, cpu)
MP_KERNEL(LightTuner, built, cpu)
MP_KERNEL(WaxPaint, built, cpu)
// Noise reduction and sharpening kernels
MP_KERNEL(GradientHDSharpen, built, cpu)
MP_KERNEL(GradientSoften, built, cpu)
// Contrast, smoothing and glow kernels
MP_KERNEL(Kirlian, built, cpu)
MP_KERNEL(Fire, built, cpu)
MP_KERNEL(Smoke, built, cpu)
MP_KERNEL(SoftKirlian, built, cpu)
MP_KERNEL(FluidKirlian, built, cpu)
// Artistic effect kernels
MP_KERNEL(SoftRelief, built, cpu)
MP_KERNEL(Oelbild, built, cpu)
MP_KERNEL(Paintbrush, built, cpu)
MP_KERNEL(ChalkPaint, built, cpu)
MP_KERNEL(Plastics, built, cpu)
MP_KERNEL(AddReflector, built, cpu)
// Colour and tonal kernels
MP_KERNEL(UnderWater, built, cpu)
MP_KERNEL(ColorSolarize, built, cpu)
MP_KERNEL(Greyscale, built, cpu)
MP_KERNEL(ColorFilter, built, cpu)
// Artistic effect kernels
MP_KERNEL(Negative, built, cpu)
MP_KERNEL(GammaColor, built, cpu)
MP_KERNEL(SigmoidColor, built, cpu)
MP_KERNEL(Sepia, built, cpu)
MP_KERNEL(ColorBalance, built, cpu)
MP_KERNEL(ColorExchange, built, cpu)
MP_KERNEL(ColorPalette, built, cpu)
MP_KERNEL(ColorSpectrum, built, cpu)
MP_KERNEL(Mandelbrot, built, cpu)
MP_KERNEL(C64, built, cpu)
MP_KERNEL(Halftone, built, cpu)
MP_KERNEL(Painting, built, cpu)
MP_KERNEL(Bubble, built, cpu)
// Geometry and lens kernels
MP_KERNEL(Airbag, built, cpu)
MP_KERNEL(Rotate, built, cpu)
MP_KERNEL(ChromaticZoom, built, cpu)
// Colour and tonal kernels
MP_KERNEL(Kaleidoskop, built, cpu)
// Geometry and lens kernels
MP_KERNEL(AddFrame, built, cpu)
MP_KERNEL(Trapez, built, cpu)
MP_KERNEL(Perspective, built, cpu)
MP_KERNEL(Horizon, built, cpu)
MP_KERNEL(Pointilize, built, cpu)
MP_KERNEL(Dissolve, built, cpu)
MP_KERNEL(HorMirror, built, cpu)
MP_KERNEL(VerMirror, built, cpu)
MP_KERNEL(Twirl, built, cpu)
MP_KERNEL(Magnet, built, cpu)
MP_KERNEL(Warp, built, device)
MP_KERNEL(DirBlur, built, cpu)
MP_KERNEL(DirSharpen, built, cpu)
// Noise reduction and sharpening kernels
MP_KERNEL(GradientSharpen, built, cpu)
MP_KERNEL(KernelSharpen, built, cpu)
// Geometry and lens kernels
MP_KERNEL(RadialBlur, built, cpu)
MP_KERNEL(WaveDistort, built, cpu)
MP_KERNEL(Border, built, cpu)
// Artistic effect kernels
MP_KERNEL(ColorSpaceConversion, built, speedcheck(MP_CPUFLAG_COLORSPACECONVERSION))
// Texture and overlay kernels
MP_KERNEL(SinCity, built, cpu)
MP_KERNEL(InvSinCity, built, cpu)
MP_KERNEL(Stars, built, cpu)
MP_KERNEL(Ornament, built, cpu)
MP_KERNEL(Reflection, built, cpu)
MP_KERNEL(Moon, built, cpu)
MP_KERNEL(GlasStruct, built, cpu)
MP_KERNEL(Cubify, built, cpu)
MP_KERNEL(LightBorder, built, cpu)
MP_KERNEL(FaultExposure, built, cpu)
MP_KERNEL(StructureTone, built, cpu)
MP_KERNEL(StructureDust, built, cpu)
MP_KERNEL(StructureLight, built, cpu)
MP_KERNEL(StructureGlow, built, cpu)
MP_KERNEL(StructureSpot, built, cpu)
MP_KERNEL(StructureFirework, built, cpu)
MP_KERNEL(StructureDouble, built, cpu)
MP_KERNEL(StructureFilmframe, built, cpu)
MP_KERNEL(StructureProjection, built, cpu)
MP_KERNEL(StructureVignette, built, cpu)
MP_KERNEL(StructureCloth, built, cpu)
MP_KERNEL(StructureLinen, built, cpu)
MP_KERNEL(StructureCrack, built, cpu)
MP_KERNEL(StructureStone, built, cpu)
MP_KERNEL(StructurePaper, built, cpu)
MP_KERNEL(StructureMetal, built, cpu)
MP_KERNEL(StructureWave, built, cpu)
MP_KERNEL(StructurePuzzle, built, cpu)
MP_KERNEL(Flags, built, cpu)
MP_KERNEL(Motiv, built, cpu)
MP_KERNEL(HWMotiv, built, cpu)
// Artistic effect kernels
MP_KERNEL(BlackWhite, built, cpu)
MP_KERNEL(LensFlare, built, cpu)
MP_KERNEL(LensGlow, built, cpu)
// Texture and overlay kernels
MP_KERNEL(Rain, built, cpu)
MP_KERNEL(Hatching, built, cpu)
MP_KERNEL(Snow, built, cpu)
MP_KERNEL(AirBubbles, built, cpu)
MP_KERNEL(SoapBubbles, built, cpu)
// Artistic effect kernels
MP_KERNEL(Regenbogen, built, cpu)
MP_KERNEL(PolarLight, built, cpu)
// Contrast, smoothing and glow kernels
MP_KERNEL(Popart, built, cpu)
MP_KERNEL(Psycho, built, cpu)
MP_KERNEL(SoftContrast, built, cpu)
MP_KERNEL(LuminanceContrast, built, cpu)
MP_KERNEL(SoftDetail, built, cpu)
MP_KERNEL(SoftContour, built, cpu)
MP_KERNEL(SoftRGBContrast, built, cpu)
MP_KERNEL(SoftBorderlight, built, cpu)
MP_KERNEL(RemoveArtifacts, built, cpu)
MP_KERNEL(DitherFS, built, cpu)
// Artistic effect kernels
MP_KERNEL(Polygonize, built, cpu)
// Geometry and lens kernels
MP_KERNEL(percentbwpoint, built, cpu)
// Contrast, smoothing and glow kernels
MP_KERNEL(Erode, built, cpu)
MP_KERNEL(Dilate, built, cpu)
MP_KERNEL(Doppler, built, cpu)
// Colour and tonal kernels
MP_KERNEL(RedEyes, built, cpu)
// Artistic effect kernels
MP_KERNEL(StyleIndianSummer, built, cpu)
MP_KERNEL(StyleButtercream, built, cpu)
MP_KERNEL(StyleHolga, built, cpu)
MP_KERNEL(StyleOrton, built, cpu)
MP_KERNEL(StyleLomo, built, cpu)
MP_KERNEL(StyleDragan, built, cpu)
MP_KERNEL(StyleLithPrint, built, cpu)
MP_KERNEL(StyleInfrared, built, cpu)
MP_KERNEL(StyleHighKey, built, cpu)
MP_KERNEL(StyleLowKey, built, cpu)
MP_KERNEL(FotoMosaik, built, cpu)
MP_KERNEL(ThemeMosaik, built, cpu)
MP_KERNEL(StyleCross, built, cpu)
// HDR merge and tone-mapping kernels
MP_KERNEL(HDRaverage, built, cpu)
MP_KERNEL(FastHDRentropy, built, cpu)
MP_KERNEL(FastHDRdistance, built, cpu)
MP_KERNEL(FastHDRrgrbgb, built, cpu)
MP_KERNEL(HDRlumentropy, built, speedcheck(MP_CPUFLAG_HDRLUMENTROPY))
MP_KERNEL(HDRlumrgb, built, speedcheck(MP_CPUFLAG_HDRLUMRGB))
MP_KERNEL(HDRlinear, built, speedcheck(MP_CPUFLAG_HDRLINEAR))
MP_KERNEL(HDRloglinear, built, speedcheck(MP_CPUFLAG_HDRLOGLINEAR))
MP_KERNEL(HDRquadriclinear, built, speedcheck(MP_CPUFLAG_HDRQUADRICLINEAR))
MP_KERNEL(HDRsatlig, built, speedcheck(MP_CPUFLAG_HDRSATLIG))
MP_KERNEL(FastHDRabsdist, built, cpu)
MP_KERNEL(HDRdetail, built, cpu)
MP_KERNEL(HDRrgbdetail, built, cpu)
MP_KERNEL(FastHDRrgbabsdist, built, cpu)
MP_KERNEL(FastHDRmaxentropy, built, cpu)
MP_KERNEL(HDRfocusstacklin, built, device)
MP_KERNEL(HDRfocusstacklum, built, device)
MP_KERNEL(HDRfocusstackrgb, built, device)
MP_KERNEL(HDRfocusstackvar, built, device)
MP_KERNEL(HDRfocusstackmse, built, device)
MP_KERNEL(HDRfocusstackmce, built, device)
MP_KERNEL(HDRfocusstackpyramidmse, built, cpu)
MP_KERNEL(HDRfocusstackpyramidmce, built, cpu)
MP_KERNEL(HDRlinBlurHorVer, built, cpu)
