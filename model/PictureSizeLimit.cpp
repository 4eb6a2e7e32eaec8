/*
 * Derives the picture limit in pixels from the engine's CPU allocation size, and formats the
 * user's reduction and refusal messages with that limit in megapixels.
 */
#include "PictureSizeLimit.h"

#include "MP_State.h"
#include "model/ExposureTexts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// 12 bytes per pixel, as the engine counts its maximum picture size.
constexpr double kBytesPerPixel = 12.0;

QString limitMegapixels()
{
    // Formats with one decimal, so 100,000,000 pixels give "100.0".
    return QString::number(double(maxPicturePixels()) / 1000000.0, 'f', 1);
}

}  // namespace

int64_t maxPicturePixels()
{
    const double bytes = MP_UI_GetMaxMemAllocSize(MP_CALCMODE_CPU);
    // A size that is zero, negative or NaN means no limit. Otherwise 1,200,000,000 bytes give
    // 100,000,000 pixels, and the result is never less than 1.
    if (!(bytes > 0.0))
        return std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(1, int64_t(std::floor(bytes / kBytesPerPixel)));
}

// Multiplies in int64_t, so large 32-bit sizes do not wrap.
bool exceedsPictureLimit(int64_t width, int64_t height) { return width * height > maxPicturePixels(); }

QString pictureReductionText(const SPictureReduction& reduction)
{
    return SExposureText::tr("Das Bild mit %1 x %2 Pixeln übersteigt die maximale Bildgröße des "
                             "Programms von %3 Megapixeln und wurde auf %4 x %5 Pixel verkleinert.")
        .arg(reduction.width)
        .arg(reduction.height)
        .arg(limitMegapixels())
        .arg(reduction.reducedWidth)
        .arg(reduction.reducedHeight);
}

QString pictureTooLargeText()
{
    return SExposureText::tr("Bilddatei übersteigt die maximale Bildgröße des Programms von %1 Megapixeln.")
        .arg(limitMegapixels());
}
