// Histogram and the small diagrams of the option, RAW development and style
// windows, drawn into ARGB32 buffers (alpha 0xFF; strides in pixels) on the
// calling thread.
#pragma once

#include <cstdint>

// Histogram of an RGB48 image with one bin per column: dark background, grid
// (gridMode 1: full grid, otherwise the outer frame), colour areas over a
// grey ramp and the channel curves. Returns 0; -2 for a null image or
// destination (a given destination is still cleared and gridded); -1 when
// the bin arrays cannot be allocated.
int32_t MP_UI_calcHistogram(const uint16_t* image, uint32_t* destination, int32_t stride,
                            int32_t imageWidth, int32_t imageHeight, int32_t width, int32_t height,
                            int32_t luminance, int32_t red, int32_t green, int32_t blue,
                            int32_t cumulative, int32_t gridMode);

// Straight line of points at half-step positions; points outside are skipped.
int32_t MP_UI_DrawLine(uint32_t* destination, int32_t stride, int32_t width, int32_t height,
                       float x0, float y0, float x1, float y1, int32_t r, int32_t g, int32_t b);

int32_t MP_UI_DrawQualityCurve(uint32_t* destination, int32_t width, int32_t height, int32_t stride,
                               float exponent);
int32_t MP_UI_DrawOptimizeCurve(uint32_t* destination, int32_t width, int32_t height,
                                int32_t stride, float exponent);
int32_t MP_UI_DrawColorWheel(uint32_t* destination, int32_t width, int32_t height, int32_t stride);
int32_t MP_UI_DrawLuminanceWheel(uint32_t* destination, int32_t width, int32_t height,
                                 int32_t stride, float wr, float wg, float wb);
// Returns the Kelvin value under the marker, -2.0 for a null destination.
float MP_UI_DrawTemperatureBar(uint32_t* destination, int32_t width, int32_t height, int32_t stride,
                               float kelvinLeft, float kelvinRight, float marker);
// Returns the colour 0xRRGGBB under the marker (0x5F5F5F for a null
// destination or a marker outside the palette).
int32_t MP_UI_DrawStylePalette(uint32_t* destination, int32_t width, int32_t height, int32_t stride,
                               float markerX, float markerY, int32_t bright);
// Position (0..1) of the palette colour closest to the given one.
void MP_UI_GetStylePaletteValue(int32_t width, int32_t height, int32_t colour, int32_t bright,
                                float* x, float* y);
