#include "DisplayPictures.h"

#include "ModelHost.h"
#include "ModelTiming.h"

#include "MP_State.h"
#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_Histogram.h"
#include "analysis/views/MP_Overlays.h"
#include "image/MP_Statistics.h"

#include "GUI/CThreadSafePixmap.h"

#include <QImage>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

struct SDisplayScratch
{
    QMutex mutex;
    uint32_t* pixels = nullptr;
    int64_t count = 0;
};

SDisplayScratch& scratch()
{
    static SDisplayScratch s;
    return s;
}

// Grows the buffer (its contents need not survive); caller holds the lock.
bool growLocked(SDisplayScratch& s, int64_t pixels)
{
    if (pixels <= s.count)
        return s.pixels != nullptr || pixels <= 0;
    auto* grown = static_cast<uint32_t*>(std::malloc(size_t(pixels) * 4));
    if (!grown)
        return false;
    std::free(s.pixels);
    s.pixels = grown;
    s.count = pixels;
    return true;
}

std::atomic<uint32_t> g_backdrop{0x2E2E2E};

// Wraps the drawn scratch pixels as a picture; caller holds the lock.
QPixmap scratchToPixmap(uint32_t* pixels, int width, int height)
{
    QImage image(reinterpret_cast<uchar*>(pixels), width, height, qsizetype(width) * 4, QImage::Format_ARGB32);
    return CThreadSafePixmap(&image).pixmap;
}

void takeBackdropFrom(const uint32_t* pixels, int width, int height)
{
    uint8_t r = 0, g = 0, b = 0;
    MP_GetBorderColor(width, height, pixels, &r, &g, &b);
    setDisplayBackdrop(r, g, b);
}

QPixmap drawImage(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                  int targetHeight, bool takeBackdrop)
{
    if (!image || imageWidth < 1 || imageHeight < 1)
        return QPixmap();
    MP_ReducePreviewSize(targetWidth, targetHeight, &targetWidth, &targetHeight);
    if (targetWidth < 1 || targetHeight < 1)
        return QPixmap();
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    if (!growLocked(s, int64_t(targetWidth) * targetHeight))
        return QPixmap();
    const int gamma = modelHost().displayGamma() && MP_GetEditMode() != 0 ? 1 : 0;
    MP_UI_DrawPreviewImage(float(targetWidth), float(targetHeight), float(targetWidth), float(imageWidth),
                           float(imageHeight), 0.0f, 0.0f, float(imageWidth), float(imageHeight), image,
                           s.pixels, gamma);
    if (takeBackdrop)
        takeBackdropFrom(s.pixels, targetWidth, targetHeight);
    return scratchToPixmap(s.pixels, targetWidth, targetHeight);
}

}  // namespace

QPixmap rgb48ToPixmap(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                      int targetHeight)
{
    return drawImage(image, imageWidth, imageHeight, targetWidth, targetHeight, false);
}

QPixmap rgb48ToPixmapWithBackdrop(const uint16_t* image, int imageWidth, int imageHeight,
                                  int targetWidth, int targetHeight)
{
    return drawImage(image, imageWidth, imageHeight, targetWidth, targetHeight, true);
}

QPixmap planesToPixmap(const uint16_t* weight, const int16_t* correction, int imageWidth,
                       int imageHeight, int targetWidth, int targetHeight, bool takeBackdrop)
{
    if (!weight || !correction || imageWidth < 1 || imageHeight < 1)
        return QPixmap();
    MP_ReducePreviewSize(targetWidth, targetHeight, &targetWidth, &targetHeight);
    if (targetWidth < 1 || targetHeight < 1)
        return QPixmap();
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    if (!growLocked(s, int64_t(targetWidth) * targetHeight))
        return QPixmap();
    MP_UI_DrawWeightMapThumbnail(float(targetWidth), float(targetHeight), float(targetWidth),
                                 float(imageWidth), float(imageHeight), 0.0f, 0.0f, float(imageWidth),
                                 float(imageHeight), weight, correction, s.pixels);
    if (takeBackdrop)
        takeBackdropFrom(s.pixels, targetWidth, targetHeight);
    return scratchToPixmap(s.pixels, targetWidth, targetHeight);
}

QPixmap histogramPixmap(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                        int targetHeight, const SHistogramChannels& channels)
{
    targetWidth = qMin(targetWidth, imageWidth);
    targetHeight = qMin(targetHeight, imageHeight);
    MP_ReducePreviewSize(targetWidth, targetHeight, &targetWidth, &targetHeight);
    if (!image || targetWidth < 1 || targetHeight < 1)
        return QPixmap();
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    if (!growLocked(s, int64_t(targetWidth) * targetHeight))
        return QPixmap();
    const CTimingLine timing;
    MP_UI_calcHistogram(image, s.pixels, targetWidth, imageWidth, imageHeight, targetWidth, targetHeight,
                        channels.luminance, channels.red, channels.green, channels.blue,
                        channels.cumulative, 1);
    timing.print("MP_UI_calcHistogram");
    setDisplayBackdrop(46, 46, 46);
    return scratchToPixmap(s.pixels, targetWidth, targetHeight);
}

bool reserveDisplayScratch(int64_t pixels)
{
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    return s.pixels ? true : growLocked(s, pixels);
}

void releaseDisplayScratch()
{
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    std::free(s.pixels);
    s.pixels = nullptr;
    s.count = 0;
}

int64_t displayScratchPixels()
{
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    return s.count;
}

void displayBackdrop(uint8_t* red, uint8_t* green, uint8_t* blue)
{
    const uint32_t c = g_backdrop.load();
    *red = uint8_t(c >> 16);
    *green = uint8_t(c >> 8);
    *blue = uint8_t(c);
}

void setDisplayBackdrop(uint8_t red, uint8_t green, uint8_t blue)
{
    g_backdrop.store(uint32_t(red) << 16 | uint32_t(green) << 8 | blue);
}
