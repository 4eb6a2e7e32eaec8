// Whole-image measurements: border colour of a display image, average and
// mean luminance, luminance range, average colour, the RGB factors of a
// colour temperature and the white factors, and the reduction of a size to a
// megapixel budget. Float widths and heights are truncated before use; all
// use the engine's luminance weights.
#pragma once

#include <cstdint>

// Averages of the outer bands (up to 10 pixels, 1/25 of the size) of a
// display image (ARGB32, bytes blue, green, red, alpha); each pointer may be
// null. Without any sample (no image, or an image too small for any band)
// the outputs are 0.
void MP_GetBorderColor(int32_t width, int32_t height, const uint32_t* image, uint8_t* red,
                       uint8_t* green, uint8_t* blue);

// Fast estimate from every 4th pixel of every 4th row, 0..1; 0 without image.
float MP_UI_GetAverageLuminance(float width, float height, const uint16_t* image);
// Exact mean luminance 0..1, single-threaded and on the row tasks.
float MP_GetMeanLuminance(float width, float height, const uint16_t* image);
float MP_GetMeanLuminanceMT(float width, float height, const uint16_t* image);
// Smallest and largest luminance (14-bit weights) over 0..1; each pointer may
// be null.
void MP_GetLuminanceRange(float width, float height, const uint16_t* image, float* minimum,
                          float* maximum);

// RGB factors of a colour temperature in kelvin; each pointer may be null.
void MP_ColorTemperatureToRGB(float temperature, float* red, float* green, float* blue);
// Channel averages 0..1 from every 4th pixel of every 4th row.
void MP_GetAverageColor(float width, float height, const uint16_t* image, float* first,
                        float* second, float* third);
// White factors: those of the temperature, or for a negative temperature the
// squared average colour of the image.
void MP_GetWhiteValue(float temperature, float width, float height, const uint16_t* image,
                      float* red, float* green, float* blue);

// Reduces width x height to at most megapixels x 1,000,000 pixels in steps of
// 0.0001 of the scale; writes the new size and factor (factor may be null)
// and sets the engine's preview scaling factor.
void MP_FitToMegapixels(float width, float height, float megapixels, float* newWidth,
                        float* newHeight, float* factor);
