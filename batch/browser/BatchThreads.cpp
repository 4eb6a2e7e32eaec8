/*
 * Loads one browser image per HDRBatchLoadThread and paces the preview signals. A load thread's
 * run puts loadBrowserBitmap's result into m_pBitmap, which the window takes with takeBitmap or
 * the destructor unloads. The previews thread emits one calculatePreview per series and waits
 * under a mutex until previewTaken reports the one before; stop wakes it to end.
 */
#include "BatchThreads.h"

#include "BrowserGeometry.h"
#include "IBatchWindowHost.h"

#include <QFile>

#include <algorithm>
#include <iostream>
#include <utility>

FIBITMAP* loadBrowserBitmap(const QString& path, const IBatchWindowHost* host, bool autoRotate,
                            Browser::ELeftOut* why)
{
    // The file system's encoding keeps names outside ASCII readable.
    const QByteArray name = QFile::encodeName(path);
    // The type is read from the contents first, then from the name; a failure's reason is judged
    // from the contents alone.
    const FREE_IMAGE_FORMAT contentType = FreeImage_GetFileType(name.constData(), 0);
    FREE_IMAGE_FORMAT fif = contentType;
    if (fif == FIF_UNKNOWN)
        fif = FreeImage_GetFIFFromFilename(name.constData());
    FIBITMAP* bitmap = nullptr;
    if (fif != FIF_UNKNOWN && FreeImage_FIFSupportsReading(fif)) {
        const int flags = (fif == FIF_JPEG || fif == FIF_RAW) ? 1 : 0;  // JPEG_FAST, RAW_PREVIEW
        bitmap = FreeImage_Load(fif, name.constData(), flags);
        if (host)
            bitmap = host->applyExifOrientation(bitmap, autoRotate);
    }
    if (!bitmap) {
        if (why)
            *why = Browser::whyNoPicture(path, contentType);
        return nullptr;
    }
    const int width = int(FreeImage_GetWidth(bitmap));
    const int height = int(FreeImage_GetHeight(bitmap));
    const QSize reduced = Browser::reducedSize(width, height);
    if (reduced != QSize(width, height)) {
        std::cout << reduced.width() << " - " << reduced.height() << std::endl;
        // A failed rescale keeps the full-size bitmap; the reduced one gets the original's
        // metadata.
        FIBITMAP* scaled = FreeImage_Rescale(bitmap, reduced.width(), reduced.height(), FILTER_BICUBIC);
        if (scaled) {
            FreeImage_CloneMetadata(scaled, bitmap);
            FreeImage_Unload(bitmap);
            bitmap = scaled;
        }
    }
    return bitmap;
}

HDRBatchLoadThread::HDRBatchLoadThread(const QString& path, quint64 generation, const IBatchWindowHost* host,
                                       bool autoRotate)
    : m_Path(path)
    , m_uGeneration(generation)
    , m_pHost(host)
    , m_bAutoRotate(autoRotate)
{
}

HDRBatchLoadThread::~HDRBatchLoadThread()
{
    // Waits for run before unloading, so the bitmap is not freed while run may still write it.
    wait();
    releaseBitmap();
}

void HDRBatchLoadThread::releaseBitmap()
{
    if (m_pBitmap)
        FreeImage_Unload(m_pBitmap);
    m_pBitmap = nullptr;
}

FIBITMAP* HDRBatchLoadThread::takeBitmap() { return std::exchange(m_pBitmap, nullptr); }

void HDRBatchLoadThread::run()
{
    m_pBitmap = loadBrowserBitmap(m_Path, m_pHost, m_bAutoRotate, &m_eLeftOut);
}

void HDRBatchPreviewsThread::previewTaken(quint32 index)
{
    QMutexLocker lock(&m_Mutex);
    // max keeps the count from going back when indices arrive late or twice: index 3 after index 5
    // leaves it at 6.
    m_iTakenCount = std::max(m_iTakenCount, unsigned(index) + 1);
    m_Taken.wakeAll();
}

void HDRBatchPreviewsThread::stop()
{
    // Setting the flag under the mutex keeps the wake from landing between run's check and its
    // wait.
    QMutexLocker lock(&m_Mutex);
    m_bStop.store(true);
    m_Taken.wakeAll();
}

void HDRBatchPreviewsThread::run()
{
    for (unsigned i = 0; i < m_iSeriesCount; ++i) {
        {
            QMutexLocker lock(&m_Mutex);
            // Signal i waits until index i-1 is taken; signal 0 goes out at once.
            while (!m_bStop.load() && m_iTakenCount < i)
                m_Taken.wait(&m_Mutex);
        }
        if (m_bStop.load())
            return;
        emit calculatePreview(i);
    }
}
