// FreeImage bitmaps from the engine's RGB48 images (top row first; FreeImage
// rows run bottom-up).
#pragma once

#include <FreeImage.h>

#include <cstdint>

// Progress of the conversion at row y: level 4 every height / 20 + 1 rows
// over 0..0.5 (only with the flag).
void reportRow(int y, int height, bool progress);
// 24 bits, the high byte of each channel in blue, green, red order. With a
// progress flag, reports as reportRow.
FIBITMAP* makeBitmap8(const uint16_t* image, int width, int height, bool progress);
// FIT_RGB16 with the values unchanged.
FIBITMAP* makeBitmap16(const uint16_t* image, int width, int height, bool progress);
