/*
 * Reads an image file's width and height from its header alone, and rescales a 16-bit RGB image to
 * a given size, handing the pixels back as an SCroppedImage. Both report failure plainly: false
 * for a size that cannot be read, an empty result for a scaling not done.
 */
#include "ExchangeSize.h"

#include "MasterMetadata.h"
#include "ResultBitmaps.h"

#include "model/ImportScaling.h"

#include "engine/MP_Core.h"
#include "engine/MP_NamedFile.h"
#include "engine/image/MP_FreeImage.h"

#include <QFile>


bool imageFileSize(const QString& path, int* width, int* height)
{
    // Anything but a regular file is refused before FreeImage opens it.
    if (!MP_IsRegularFile(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    if (format == FIF_UNKNOWN)
        return false;
    // FIF_LOAD_NOPIXELS reads the header only, so the size comes without decoding any pixels.
    const BitmapPtr header(FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS));
    if (!header)
        return false;
    *width = int(FreeImage_GetWidth(header.get()));
    *height = int(FreeImage_GetHeight(header.get()));
    // A zero width or height counts as unreadable.
    return *width > 0 && *height > 0;
}

SCroppedImage fitToExchangeSize(const uint16_t* image, int width, int height, int targetWidth,
                                int targetHeight)
{
    SCroppedImage fitted;
    if (!image || targetWidth <= 0 || targetHeight <= 0 ||
        (width == targetWidth && height == targetHeight))
        return fitted;
    BitmapPtr bitmap(makeBitmap16(image, width, height, false));
    if (!bitmap)
        return fitted;
    FIBITMAP* source = bitmap.release();
    bitmap.reset(rescaleBitmap(source, -1.0f, targetWidth, targetHeight));
    if (int(FreeImage_GetWidth(bitmap.get())) != targetWidth ||
        int(FreeImage_GetHeight(bitmap.get())) != targetHeight)
        return fitted;
    // Three 16-bit samples per pixel: 640 × 480 gives 921600 values.
    fitted.pixels.resize(size_t(targetWidth) * size_t(targetHeight) * 3);
    if (MP_FreeImageRGB16ToRGB48(targetWidth, targetHeight, bitmap.get(), 0,
                                 fitted.pixels.data()) != MP_SUCCESS)
        return {};
    fitted.width = targetWidth;
    fitted.height = targetHeight;
    return fitted;
}
