// The kernel entries of the engine, one per dispatcher name. Each runs one
// image kernel on the calling thread: width, height, source and destination
// (RGB48 unless the kernel says otherwise; they may be the same buffer), the
// source and destination bytes per pixel, and the parameter block. Returns
// MP_SUCCESS, MP_OUTOFMEMORY (destination untouched) or, for a kernel that
// is not part of this build, MP_NOTBUILT.
#pragma once

#include "MP_Core.h"

#include <cstdint>

// Colour and tonal kernels
int32_t MP_calcPixelCombinedPrePass(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelRAWGeometry(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelEnhance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorEnhance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelArtworkEnhance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelOilpaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);

// HDR merge and tone-mapping kernels
int32_t MP_calcPixelTMmeandiff(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMmeanlog(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMmeanlin(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMmeanexp(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMfattal(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMgradlum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMconstgradlum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMsigmoid(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMlummeangrad(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMintense(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMitercontrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMiterbrillance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMiterHDcontrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTMiterHDbrillance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);

// Noise reduction and sharpening kernels
int32_t MP_calcPixelDeNoiseAverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSubDeNoiseAverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseMedian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseGapfill(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseVariance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseMinMax(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseIterative(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseLumHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMaskDeNoiseLumHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseLumIterHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseLumUHD(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelOriginalBlend(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSyntheticExposePicture(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelReExposePicture(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLocalWhitebalance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorIntensity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorVibrance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorMix(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorTemperature(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDaytime(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelYeartime(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPolfilter(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelWeighedBW(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelWeighedRGB(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelReduceFog(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFlattenLuminance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorTint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelmanualbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelautomaticbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelManualRGBpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelLightShadow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorLightShadow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelChromaticAberration(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                        int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLightPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelComicPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPencilPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorPencilPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);

// Contrast, smoothing and glow kernels
int32_t MP_calcPixelChannelSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelImageSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelGaussSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelGaussAura(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelVeilingGlare(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLocalContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMaskLocalContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLocalContour(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);

// Noise reduction and sharpening kernels
int32_t MP_calcPixelColorClouds(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);

// Contrast, smoothing and glow kernels
int32_t MP_calcPixelBalanceChroma(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);

// Noise reduction and sharpening kernels
int32_t MP_calcPixelDeNoiseBanding(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseFlatten(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDeNoiseRecover(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorSmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSkySmooth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);

// Contrast, smoothing and glow kernels
int32_t MP_calcPixelImageBloom(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelNeonLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);

// Noise reduction and sharpening kernels
int32_t MP_calcPixelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMaskHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelUHDLumSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSubSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelBasicTools(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHighlightProtect(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHighlightRecover(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAddGrain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFractalGrain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAnalogGrain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHSL(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                        int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAdjustHSL(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelHueShift(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHueExpose(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelVignette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelCenterLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLensCorrection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelChromaticMove(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFocus(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelBokehBlur(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelBokehLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTiltShift(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTiltFog(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFlash(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTiltColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTiltGamma(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelBWcorrection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelToneCalibrate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelRGBTransform(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAutoRGBTransform(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);

// HDR merge and tone-mapping kernels
int32_t MP_calcPixelRetinex(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLumRetinex(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelHistogramEqualize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelWhitebalance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelGradationLagrange(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLogGradationLagrange(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                         int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAdjustLuminance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorGradation(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLogColorGradation(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelDynamicLuminance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelBleachBypass(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelPosterize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLightTuner(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelWaxPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);

// Noise reduction and sharpening kernels
int32_t MP_calcPixelGradientHDSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelGradientSoften(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);

// Contrast, smoothing and glow kernels
int32_t MP_calcPixelKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFire(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                         int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSmoke(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoftKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFluidKirlian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelSoftRelief(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelOelbild(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPaintbrush(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelChalkPaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPlastics(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAddReflector(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelUnderWater(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorSolarize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelGreyscale(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorFilter(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelNegative(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelGammaColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSigmoidColor(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSepia(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorBalance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorExchange(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorPalette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelColorSpectrum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMandelbrot(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelC64(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                        int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHalftone(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPainting(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelBubble(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelAirbag(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelRotate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelChromaticZoom(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelKaleidoskop(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelAddFrame(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTrapez(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPerspective(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHorizon(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPointilize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDissolve(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHorMirror(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelVerMirror(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelTwirl(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMagnet(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelWarp(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                         int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDirBlur(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDirSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);

// Noise reduction and sharpening kernels
int32_t MP_calcPixelGradientSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelKernelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelRadialBlur(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelWaveDistort(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelBorder(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelColorSpaceConversion(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                         int32_t sbpp, int32_t dbpp, MP_Params* p);

// Texture and overlay kernels
int32_t MP_calcPixelSinCity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelInvSinCity(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStars(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelOrnament(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelReflection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMoon(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                         int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelGlasStruct(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelCubify(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLightBorder(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFaultExposure(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureTone(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureDust(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureGlow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureSpot(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureFirework(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureDouble(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureFilmframe(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                       int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureProjection(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                        int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureVignette(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureCloth(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureLinen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureCrack(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureStone(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructurePaper(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureMetal(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructureWave(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStructurePuzzle(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFlags(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelMotiv(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHWMotiv(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelBlackWhite(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLensFlare(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLensGlow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);

// Texture and overlay kernels
int32_t MP_calcPixelRain(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                         int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHatching(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSnow(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                         int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelAirBubbles(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoapBubbles(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelRegenbogen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPolarLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);

// Contrast, smoothing and glow kernels
int32_t MP_calcPixelPopart(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelPsycho(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoftContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelLuminanceContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoftDetail(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoftContour(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoftRGBContrast(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelSoftBorderlight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelRemoveArtifacts(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDitherFS(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                             int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelPolygonize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);

// Geometry and lens kernels
int32_t MP_calcPixelpercentbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);

// Contrast, smoothing and glow kernels
int32_t MP_calcPixelErode(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                          int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDilate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                           int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelDoppler(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);

// Colour and tonal kernels
int32_t MP_calcPixelRedEyes(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                            int32_t sbpp, int32_t dbpp, MP_Params* p);

// Artistic effect kernels
int32_t MP_calcPixelStyleIndianSummer(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleButtercream(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleHolga(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleOrton(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleLomo(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleDragan(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleLithPrint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleInfrared(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleHighKey(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleLowKey(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFotoMosaik(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelThemeMosaik(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelStyleCross(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);

// HDR merge and tone-mapping kernels
int32_t MP_calcPixelHDRaverage(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                               int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFastHDRentropy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFastHDRdistance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                    int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFastHDRrgrbgb(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRlumentropy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRlumrgb(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRlinear(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRloglinear(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRquadriclinear(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRsatlig(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFastHDRabsdist(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRdetail(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                              int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRrgbdetail(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                 int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFastHDRrgbabsdist(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelFastHDRmaxentropy(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                      int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstacklin(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstacklum(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstackrgb(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstackvar(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstackmse(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstackmce(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstackpyramidmse(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRfocusstackpyramidmce(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                            int32_t sbpp, int32_t dbpp, MP_Params* p);
int32_t MP_calcPixelHDRlinBlurHorVer(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* p);
