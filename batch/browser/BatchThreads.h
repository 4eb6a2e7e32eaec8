// The image browser's worker threads: one load thread per file (decoding,
// EXIF turn, reduction of large images) and the preview thread, which only
// posts one signal per series to the GUI thread.
#pragma once

#include <FreeImage.h>

#include <QString>
#include <QThread>

#include <atomic>

class IBatchWindowHost;

class HDRBatchLoadThread : public QThread
{
    Q_OBJECT
public:
    // generation: the scan the thread belongs to; reports of earlier scans
    // are told apart by it.
    HDRBatchLoadThread(const QString& path, quint64 generation, const IBatchWindowHost* host, bool autoRotate);
    ~HDRBatchLoadThread() override;

    // Unloads a bitmap the window has not taken.
    void releaseBitmap();
    // Hands the bitmap over (null when there is none); the thread then holds
    // none.
    FIBITMAP* takeBitmap();

    QString m_Path;
    FIBITMAP* m_pBitmap = nullptr;
    float m_fPreviewLuminance = -1.0f;
    quint64 m_uGeneration = 0;

protected:
    void run() override;

private:
    const IBatchWindowHost* m_pHost = nullptr;
    bool m_bAutoRotate = false;
};

class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT
public:
    explicit HDRBatchPreviewsThread(unsigned count)
        : m_iSeriesCount(count)
    {
    }

    unsigned m_iSeriesCount = 0;
    std::atomic_bool m_bStop{false};

signals:
    void calculatePreview(quint32 index);

protected:
    void run() override;
};

// Decodes one image file as the browser does (fast JPEG, a RAW file's
// embedded preview), turns it by its EXIF orientation through the host and
// reduces it when it is above 12,000,000 pixels. Null when unreadable.
FIBITMAP* loadBrowserBitmap(const QString& path, const IBatchWindowHost* host, bool autoRotate);
