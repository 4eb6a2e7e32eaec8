/*
 * Draws engine images, weight maps and histograms into pixmaps through one process-wide pixel
 * buffer guarded by a mutex. drawIntoScratch is the common path. It shrinks the target by the
 * engine's preview rules, locks and grows the buffer, runs a drawing lambda, and can sample the
 * border colour into the backdrop. It then wraps the pixels in a QImage, which borrows the buffer
 * without copying, so the pixmap is made before the lock is released. The backdrop is an atomic
 * packed as 0xRRGGBB, so it can be read without a lock. The reserve, release and size calls work
 * on the same buffer under the same mutex.
 */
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

// pixels holds count entries of 4 bytes each; count is the capacity, not the size of the last
// picture.
struct SDisplayScratch
{
    QMutex mutex;
    uint32_t* pixels = nullptr;
    int64_t count = 0;
};

SDisplayScratch& scratch()
{
    // The function-local static is constructed on first use, once for the whole process.
    static SDisplayScratch s;
    return s;
}

// Grows the buffer (its contents need not survive); caller holds the lock.
bool growLocked(SDisplayScratch& s, int64_t pixels)
{
    // The buffer never shrinks. A request within capacity succeeds if a buffer exists, or if the
    // request is zero or less.
    if (pixels <= s.count)
        return s.pixels != nullptr || pixels <= 0;
    // Old contents are not copied, because every drawing overwrites them.
    auto* grown = static_cast<uint32_t*>(std::malloc(size_t(pixels) * 4));
    if (!grown)
        return false;
    // The old block is freed only after the new one is obtained, so a failed grow keeps the
    // previous buffer.
    std::free(s.pixels);
    s.pixels = grown;
    s.count = pixels;
    return true;
}

// Starts as grey 46, 46, 46, the same colour the histogram sets.
std::atomic<uint32_t> g_backdrop{0x2E2E2E};

void takeBackdropFrom(const uint32_t* pixels, int width, int height)
{
    uint8_t r = 0, g = 0, b = 0;
    // Samples the border colour of the pixels just drawn.
    MP_GetBorderColor(width, height, pixels, &r, &g, &b);
    setDisplayBackdrop(r, g, b);
}

// Limits the target by the engine's preview size rules, draws into the locked
// scratch buffer grown to the target, optionally takes the backdrop colour
// from the drawing, and makes the pixmap while the buffer is still locked.
template <typename Draw>
QPixmap drawIntoScratch(int targetWidth, int targetHeight, bool takeBackdrop, Draw draw)
{
    // Reduces the target in place, since the input and output variables are the same.
    MP_ReducePreviewSize(targetWidth, targetHeight, &targetWidth, &targetHeight);
    if (targetWidth < 1 || targetHeight < 1)
        return QPixmap();
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    // The 64-bit product keeps large targets from overflowing int.
    if (!growLocked(s, int64_t(targetWidth) * targetHeight))
        return QPixmap();
    draw(s.pixels, targetWidth, targetHeight);
    if (takeBackdrop)
        takeBackdropFrom(s.pixels, targetWidth, targetHeight);
    // The row stride is width × 4 bytes, and ARGB32 matches one uint32_t per pixel.
    QImage image(reinterpret_cast<uchar*>(s.pixels), targetWidth, targetHeight, qsizetype(targetWidth) * 4,
                 QImage::Format_ARGB32);
    return CThreadSafePixmap(&image).pixmap;
}

QPixmap drawImage(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                  int targetHeight, bool takeBackdrop)
{
    if (!image || imageWidth < 1 || imageHeight < 1)
        return QPixmap();
    // Gamma is 1 only when the display gamma option is on and the engine's edit mode is not 0.
    const int gamma = modelHost().displayGamma() && MP_GetEditMode() != 0 ? 1 : 0;
    return drawIntoScratch(targetWidth, targetHeight, takeBackdrop, [&](uint32_t* pixels, int w, int h) {
        // Draws the whole source rectangle, from (0, 0) at full image size, into a target of w × h
        // with rows w pixels long.
        MP_UI_DrawPreviewImage(float(w), float(h), float(w), float(imageWidth), float(imageHeight), 0.0f, 0.0f,
                               float(imageWidth), float(imageHeight), image, pixels, gamma);
    });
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
    return drawIntoScratch(targetWidth, targetHeight, takeBackdrop, [&](uint32_t* pixels, int w, int h) {
        // The weight and correction maps share the image size and are drawn together into one
        // picture.
        MP_UI_DrawWeightMapThumbnail(float(w), float(h), float(w), float(imageWidth), float(imageHeight), 0.0f,
                                     0.0f, float(imageWidth), float(imageHeight), weight, correction, pixels);
    });
}

QPixmap histogramPixmap(const uint16_t* image, int imageWidth, int imageHeight, int targetWidth,
                        int targetHeight, const SHistogramChannels& channels)
{
    if (!image)
        return QPixmap();
    // The histogram target is first limited to the image size, then to the preview rules.
    return drawIntoScratch(qMin(targetWidth, imageWidth), qMin(targetHeight, imageHeight), false,
                           [&](uint32_t* pixels, int w, int h) {
                               const CTimingLine timing;
                               MP_UI_calcHistogram(image, pixels, w, imageWidth, imageHeight, w, h,
                                                   channels.luminance, channels.red, channels.green,
                                                   channels.blue, channels.cumulative, 1);
                               timing.print("MP_UI_calcHistogram");
                               // The backdrop is set directly; takeBackdrop is false, so the drawn
                               // pixels are not sampled.
                               setDisplayBackdrop(46, 46, 46);
                           });
}

bool reserveDisplayScratch(int64_t pixels)
{
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    // Allocates only when no buffer exists. An existing buffer of any size counts as success, so
    // reserving 1000 pixels over a 100-pixel buffer returns true without growing it.
    return s.pixels ? true : growLocked(s, pixels);
}

void releaseDisplayScratch()
{
    SDisplayScratch& s = scratch();
    QMutexLocker lock(&s.mutex);
    // The next drawing allocates a new buffer.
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
    // Unpacks red from bits 16–23, green from bits 8–15 and blue from bits 0–7.
    const uint32_t c = g_backdrop.load();
    *red = uint8_t(c >> 16);
    *green = uint8_t(c >> 8);
    *blue = uint8_t(c);
}

void setDisplayBackdrop(uint8_t red, uint8_t green, uint8_t blue)
{
    g_backdrop.store(uint32_t(red) << 16 | uint32_t(green) << 8 | blue);
}
