/*
 * Writes small synthetic test images through FreeImage, picking the file format from the path's
 * ending.
 */
#include "BrowserTestSupport.h"

#include <FreeImage.h>

#include <QFile>
#include <QImage>

namespace BrowserTest {

void writeImage(const QString& path, QSize size, int shade)
{
    FIBITMAP* bitmap = FreeImage_Allocate(size.width(), size.height(), 24);
    // Byte 0 of each pixel holds the shade, and bytes 1 and 2 ramp up from 0 with x and y; for
    // example, x = 160 of 320 gives (160 × 255) / 320 = 127.
    for (int y = 0; y < size.height(); ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, y);
        for (int x = 0; x < size.width(); ++x) {
            row[3 * x] = BYTE(shade);
            row[3 * x + 1] = BYTE((x * 255) / size.width());
            row[3 * x + 2] = BYTE((y * 255) / size.height());
        }
    }
    const QString lower = path.toLower();
    // Lowering the path first makes the match ignore case, and any other ending, .jpg included,
    // falls back to JPEG.
    const FREE_IMAGE_FORMAT fif = lower.endsWith(".png") ? FIF_PNG : lower.endsWith(".tif") ? FIF_TIFF : FIF_JPEG;
    FreeImage_Save(fif, bitmap, QFile::encodeName(path).constData(), 0);
    FreeImage_Unload(bitmap);
}

}  // namespace BrowserTest
