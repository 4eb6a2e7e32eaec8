// Engine services the analysis and view-rendering functions use but do not
// own. They are provided by the engine state, the image basics, the samplers
// and the colour-wheel code; this header only declares what is imported.
//
// Imported names:
//   MP_GetGamma, MP_SetGamma, MP_GetAnimMode, MP_GetBackgroundColor          (engine state)
//   MP_GetPerfCounter, MP_GetElapsedMs                           (engine timers)
//   MP_UI_zoomPreviewPictureMT                                   (region resampler)
//   MP_BoxBlurS16                                                (box blurs)
//   MP_SampleNearestWrapF                                        (point samplers)
//   MP_ColorTemperatureToRGB                                     (image basics)
//   MP_GetColorWheelColor                                        (colour wheel)
#pragma once

#include <cstdint>

// Engine gamma, 0.01..9.99 (default 2.2); the setter clamps.
void MP_SetGamma(float gamma);
float MP_GetGamma();
// 1 while a slider animation plays, else 0.
int32_t MP_GetAnimMode();
// View background colour 0xRRGGBB (default 0x2E2E2E).
int32_t MP_GetBackgroundColor();

// High-resolution counter reading and the milliseconds elapsed since one.
double MP_GetPerfCounter();
double MP_GetElapsedMs(double start);

// Resamples the region (x0, y0)-(x1, y1) of the source to tw x th pixels of
// the target (target rows rowLength pixels apart); both RGB48.
void MP_UI_zoomPreviewPictureMT(float tw, float th, float rowLength, float sw, float sh, float x0,
                                float y0, float x1, float y1, uint16_t* source, uint16_t* target);

// Iterated, edge-clamped box blur of a signed 16-bit plane; -1 without memory.
int32_t MP_BoxBlurS16(int32_t radius, int32_t passes, int32_t width, int32_t height, int16_t* source,
                      int16_t* destination, int32_t bppSource, int32_t bppDestination);

// Nearest sample with both coordinates truncated and wrapped into the image.
void MP_SampleNearestWrapF(float x, float y, int32_t width, int32_t height, const uint16_t* image,
                           float* r, float* g, float* b);

// Red, green, blue factors of a colour temperature in Kelvin.
void MP_ColorTemperatureToRGB(float kelvin, float* r, float* g, float* b);

// Colour of the colour wheel at (x, y) in 0..1.
void MP_GetColorWheelColor(float x, float y, float* r, float* g, float* b);
