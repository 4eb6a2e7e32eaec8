/*
 * Path, size and ordering helpers with no shared state.
 */
#include "ExposureHelpers.h"

QString fileNameFromPath(const QString& path)
{
    const QString afterBackslash = path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1);
    const QString afterSlash = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // The shorter tail belongs to whichever separator comes last. "C:\a/b.tif" gives "b.tif". With
    // no separator, both tails equal the path.
    return afterBackslash.length() < afterSlash.length() ? afterBackslash : afterSlash;
}

bool fitSizeKeepingAspect(int& targetWidth, int& targetHeight, int imageWidth, int imageHeight)
{
    // Taken before the target is overwritten.
    const bool given = targetWidth > 0 || targetHeight > 0;
    if (targetWidth > 0 && targetHeight > 0 && targetWidth <= imageWidth &&
        targetHeight <= imageHeight) {
        const float targetAspect = float(targetWidth) / float(targetHeight);
        const float imageAspect = float(imageWidth) / float(imageHeight);
        // For a 400 × 100 target and an 800 × 600 image, the target is wider (4 ≥ 1.33), so the
        // width becomes 800 · 100/600 = 133.
        if (targetAspect >= imageAspect)
            targetWidth = int(float(imageWidth) * (float(targetHeight) / float(imageHeight)));
        else
            targetHeight = int(float(imageHeight) * (float(targetWidth) / float(imageWidth)));
    } else {
        targetWidth = imageWidth;
        targetHeight = imageHeight;
    }
    return given;
}

void reduceToThumbnailSize(int& width, int& height)
{
    if (width <= 160)
        return;
    float w = float(width), h = float(height);
    float previousW = w, previousH = h;
    // Both sides shrink by 0.999 until the width reaches 160 or the height reaches 120. The size
    // before that final step is kept, and the loop is capped at a million steps.
    for (int step = 0; step < 1000000 && h > 120.0f; ++step) {
        previousW = w;
        previousH = h;
        w *= 0.999f;
        h *= 0.999f;
        if (w <= 160.0f)
            break;
    }
    width = int(previousW);
    height = int(previousH);
}

bool lessCaseInsensitive(const QString& a, const QString& b) { return a.toLower() < b.toLower(); }
