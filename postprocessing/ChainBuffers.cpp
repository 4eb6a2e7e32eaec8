// The two working buffers of every chain run (main and thumbnail): filling
// one from a source image, handing it out, turning it into a picture.
#include "CPostProcessing.h"
#include "ChainRunState.h"
#include "model/EngineRunLock.h"
#include "PostProcessingHost.h"

#include "MP_State.h"
#include "MP_Timer.h"
#include "image/MP_Resample.h"
#include "image/MP_Statistics.h"
#include "model/DisplayPictures.h"
#include "model/ExposureHelpers.h"
#include "model/IExposure.h"

#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <memory>
#include <new>

namespace {

// data holds width x height pixels of three uint16_t values each; the size is zeroed when a fill
// fails, and FreeBuffers drops data without touching the size.
struct SWorkBuffer {
    std::unique_ptr<uint16_t[]> data;
    int width = 0;
    int height = 0;
};

// File-scope buffers shared by every chain. The fill, free and noise calls take the engine run
// lock, while the accessors, resultPixmap and histogramPixmap read the buffers without it.
SWorkBuffer g_main;
SWorkBuffer g_thumbnail;

SWorkBuffer& workBuffer(bool thumbnail) { return thumbnail ? g_thumbnail : g_main; }

// Keeps a buffer of exactly the size, else frees it and allocates anew.
bool fitBuffer(SWorkBuffer& buffer, int width, int height)
{
    if (buffer.data && buffer.width == width && buffer.height == height)
        return true;
    buffer.data.reset();
    // Computed in size_t with three values per pixel, so e.g. 4000 x 3000 gives 36,000,000 values
    // without int overflow.
    const size_t values = size_t(width) * size_t(height) * 3u;
    // With nothrow new, a failed allocation becomes a null pointer and a false return instead of
    // an exception; the old buffer is already freed by then.
    buffer.data.reset(new (std::nothrow) uint16_t[values]);
    return buffer.data != nullptr;
}

}  // namespace

bool CPostProcessing::InitBuffer(const uint16_t* source, QSize sourceSize, QSize box,
                                 bool thumbnail)
{
    const CEngineRunGuard locker(&engineRunLock());
    const double start = MP_GetPerfCounter();
    int width = box.width();
    int height = box.height();
    fitSizeKeepingAspect(width, height, sourceSize.width(), sourceSize.height());
    SWorkBuffer& buffer = workBuffer(thumbnail);
    // A null source, an empty fitted size and a failed allocation all end in the same
    // out-of-memory message, and the zeroed size makes bufferSize report an empty buffer.
    if (!source || width <= 0 || height <= 0 || !fitBuffer(buffer, width, height)) {
        buffer.width = buffer.height = 0;
        postProcessingHost().showCritical(
            QCoreApplication::translate("IExposure", "Kritischer Fehler"),
            QCoreApplication::translate("IExposure",
                                        "Es steht nicht genug Arbeitsspeicher zur Verfügung."));
        return false;
    }
    MP_UI_zoomPreviewPictureMT(float(width), float(height), float(width),
                               float(sourceSize.width()), float(sourceSize.height()), 0.0f, 0.0f,
                               float(sourceSize.width()), float(sourceSize.height()), source,
                               buffer.data.get());
    if (MP_GetTimingLog() == 1)
        std::printf("CPostProcessing::InitBuffer - PreScale: %d\n", int(MP_GetElapsedMs(start)));
    // The size is recorded only after the scaled image is in the buffer.
    buffer.width = width;
    buffer.height = height;
    return true;
}

uint16_t* CPostProcessing::buffer() { return g_main.data.get(); }
QSize CPostProcessing::bufferSize() { return QSize(g_main.width, g_main.height); }
uint16_t* CPostProcessing::thumbnailBuffer() { return g_thumbnail.data.get(); }
QSize CPostProcessing::thumbnailBufferSize() { return QSize(g_thumbnail.width, g_thumbnail.height); }

// The sizes are left as they were, so bufferSize can still report a size while buffer() returns
// null; CChainRun goes by the pointer.
void CPostProcessing::FreeBuffers()
{
    const CEngineRunGuard locker(&engineRunLock());
    g_main.data.reset();
    g_thumbnail.data.reset();
}

// The lock keeps a run from replacing the buffer while its noise is measured; a missing buffer
// gives 0.
float CPostProcessing::residualNoise(bool thumbnail, float sourceLevel)
{
    const CEngineRunGuard locker(&engineRunLock());
    const SWorkBuffer& buffer = workBuffer(thumbnail);
    if (!buffer.data)
        return 0.0f;
    return residualNoiseLevel(buffer.data.get(), buffer.width, buffer.height, sourceLevel);
}

QPixmap CPostProcessing::resultPixmap(bool borderColour, bool thumbnail)
{
    const SWorkBuffer& buffer = workBuffer(thumbnail);
    const QPixmap pixmap =
        rgb48ToPixmap(buffer.data.get(), buffer.width, buffer.height, buffer.width, buffer.height);
    // The fixed grey used when no border colour is asked for.
    uint8_t red = 46, green = 46, blue = 46;
    if (borderColour) {
        // Converted to 32-bit ARGB so the bits can be read as one uint32_t per pixel.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        MP_GetBorderColor(image.width(), image.height(),
                          reinterpret_cast<const uint32_t*>(image.constBits()), &red, &green, &blue);
    }
    // Sets the host's frame colour on every call, with the default grey when borderColour is
    // false.
    postProcessingHost().setFrameColour(red, green, blue);
    return pixmap;
}

// Always draws from the main buffer, whichever buffer the last run used.
QPixmap CPostProcessing::histogramPixmap(int targetWidth, int targetHeight,
                                         const SHistogramChannels& channels)
{
    return ::histogramPixmap(g_main.data.get(), g_main.width, g_main.height, targetWidth,
                             targetHeight, channels);
}
