// The image browser's worker threads: one load thread per file (decoding,
// EXIF turn, reduction of large images) and the preview thread, which only
// posts one signal per series to the GUI thread.
#pragma once

#include "BrowserLeftOut.h"

#include <FreeImage.h>

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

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
    // Why the file gave no bitmap.
    Browser::ELeftOut m_eLeftOut = Browser::ELeftOut::eNONE;

protected:
    void run() override;

private:
    const IBatchWindowHost* m_pHost = nullptr;
    bool m_bAutoRotate = false;
};

// Posts calculatePreview(0), (1), ... to the GUI thread, one at a time: the
// next signal waits until the GUI thread has taken the one before
// (previewTaken), so the GUI thread's event loop runs between two previews
// instead of handling every posted signal in one pass.
class HDRBatchPreviewsThread : public QThread
{
    Q_OBJECT
public:
    explicit HDRBatchPreviewsThread(unsigned count)
        : m_iSeriesCount(count)
    {
    }

    // GUI thread: the signal for this index has arrived.
    void previewTaken(quint32 index);
    // GUI thread: no further signal; a waiting thread ends at once.
    void stop();

    unsigned m_iSeriesCount = 0;
    std::atomic_bool m_bStop{false};

signals:
    void calculatePreview(quint32 index);

protected:
    void run() override;

private:
    QMutex m_Mutex;
    QWaitCondition m_Taken;
    // Signals the GUI thread has taken.
    unsigned m_iTakenCount = 0;
};

// Decodes one image file as the browser does (fast JPEG, a RAW file's
// embedded preview), turns it by its EXIF orientation through the host and
// reduces it when it is above 12,000,000 pixels. Null when unreadable; why
// then tells the reason.
FIBITMAP* loadBrowserBitmap(const QString& path, const IBatchWindowHost* host, bool autoRotate,
                            Browser::ELeftOut* why = nullptr);
