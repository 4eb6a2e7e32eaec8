/*
 * Turns the engine's RGB48 buffer into a FreeImage bitmap, either 24-bit or 16 bits per channel.
 * Rows are read from the bottom of the buffer upwards to match FreeImage's order, with optional
 * progress reports.
 */
#include "ResultBitmaps.h"

#include "GUI/Progress.h"

#include <algorithm>

void reportRow(int y, int height, bool progress)
{
    // For height 1000 a report goes out every 51 rows, with the fraction running up to 0.5.
    if (progress && y % (height / 20 + 1) == 0) {
        progressFraction(4, float(y) / float(height) * 0.5f);
    }
}

FIBITMAP* makeBitmap8(const uint16_t* image, int width, int height, bool progress)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_BITMAP, width, height, 24);
    if (!bitmap) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        reportRow(y, height, progress);
        BYTE* out = FreeImage_GetScanLine(bitmap, y);
        // Output row y takes input row height - 1 - y. The offset is computed in 64 bits so large
        // images do not overflow int.
        const uint16_t* in = image + int64_t(height - 1 - y) * width * 3;
        for (int x = 0; x < width; ++x, out += 3, in += 3) {
            // Only the high byte of each 16-bit channel is kept.
            out[FI_RGBA_RED] = BYTE(in[0] >> 8);
            out[FI_RGBA_GREEN] = BYTE(in[1] >> 8);
            out[FI_RGBA_BLUE] = BYTE(in[2] >> 8);
        }
    }
    return bitmap;
}

FIBITMAP* makeBitmap16(const uint16_t* image, int width, int height, bool progress)
{
    FIBITMAP* bitmap = FreeImage_AllocateT(FIT_RGB16, width, height);
    if (!bitmap) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        reportRow(y, height, progress);
        auto* out = reinterpret_cast<uint16_t*>(FreeImage_GetScanLine(bitmap, y));
        const uint16_t* in = image + int64_t(height - 1 - y) * width * 3;
        std::copy(in, in + int64_t(width) * 3, out);
    }
    return bitmap;
}
