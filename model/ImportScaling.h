// Scaling of a decoded bitmap to the import size the RAW development
// window's options ask for: a percentage of the pixel count, at least 250.25
// pixels on the smaller side, at most the program's maximum picture size, or
// a fixed size.
#pragma once

#include "PictureSizeLimit.h"

#include <FreeImage.h>

// scale > 0: that fraction of the sides; otherwise from the import options.
// fixedWidth and fixedHeight > 0 give the size instead. Returns the bitmap
// itself when the size stays, else the scaled one (the old one released);
// null without a bitmap. A failed rescale returns the old bitmap. When the
// picture limit made the picture smaller than the file's, both sizes go to
// reduction.
FIBITMAP* rescaleBitmap(FIBITMAP* bitmap, float scale, int fixedWidth, int fixedHeight,
                        SPictureReduction* reduction = nullptr);

// The size rescaleBitmap aims at (before truncation to whole pixels);
// limited tells whether the picture limit reduced it (never with a fixed
// size, which replaces the result).
void importSize(int width, int height, float scale, int fixedWidth, int fixedHeight, float* newWidth,
                float* newHeight, bool* limited = nullptr);
