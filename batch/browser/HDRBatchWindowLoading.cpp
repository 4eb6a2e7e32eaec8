// The load-thread scheduler, stopping the loading, and the preview pass.
#include "HDRBatchWindow.h"

#include "BatchThreads.h"
#include "BrowserGeometry.h"
#include "HDRBatchExposureWidget.h"

#include "model/CExposureBatch.h"

#include <QLabel>
#include <QProgressBar>

#include <utility>

bool HDRBatchWindow::startNextLoadThreads()
{
    QMutexLocker lock(&m_Mutex);
    // Threads are started in list order, so those before the index have run.
    for (; m_iNextLoadThread < m_LoadThreads.size(); ++m_iNextLoadThread) {
        HDRBatchLoadThread* thread = m_LoadThreads[m_iNextLoadThread];
        if (!thread->isRunning() && !thread->isFinished()) {
            thread->start(QThread::IdlePriority);
            ++m_iRunningLoadThreads;
            ++m_iNextLoadThread;
            return true;
        }
    }
    return false;
}

void HDRBatchWindow::stopLoadThreads()
{
    if (m_bLoading) {
        QMutexLocker lock(&m_Mutex);
        for (HDRBatchLoadThread* thread : m_LoadThreads) {
            thread->blockSignals(true);
            thread->wait();
            thread->blockSignals(false);
        }
    }
    for (HDRBatchLoadThread* thread : m_LoadThreads) {
        thread->releaseBitmap();
        delete thread;
    }
    m_LoadThreads.clear();
    m_iNextLoadThread = 0;
    // Reports that the stopped threads had posted are now stale.
    ++m_uLoadGeneration;
    m_iLoadedCount = 0;
    m_iRunningLoadThreads = 0;
    m_LeftOut = Browser::SLeftOutCount();
    m_bLoading = false;
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
}

void HDRBatchWindow::startPreviews()
{
    if (m_bLoading)
        return;
    if (m_SeriesWidgets.isEmpty()) {
        setStatus(
            m_LeftOut.total() == 0
                ? tr("Der Quellordner enthält keine Bilddateien.")
                : tr("Der Quellordner enthält keine verwendbaren Bilder. %1").arg(leftOutText()));
        m_pProgressBar->setValue(0);
        return;
    }
    stopPreviews();
    setStatus(tr("Previews der gefundenen Bilder werden erzeugt..."));
    auto* thread = new HDRBatchPreviewsThread(unsigned(m_SeriesWidgets.size()));
    m_pPreviewsThread = thread;
    // Signals of a stopped pass are told apart by the generation: they may
    // arrive after the list was cleared or refilled.
    const quint64 generation = m_uPreviewGeneration;
    connect(thread, &HDRBatchPreviewsThread::calculatePreview, this,
            [this, generation](quint32 index) { previewSignalled(generation, index); });
    connect(thread, &QThread::finished, this, [this, generation] {
        if (generation != m_uPreviewGeneration)
            return;
        // The end of the pass comes after its last preview.
        if (m_bCalculatingPreview)
            m_bPreviewPassEnded = true;
        else
            previewsThreadFinished();
    });
    thread->start(QThread::IdlePriority);
}

void HDRBatchWindow::stopPreviews()
{
    if (!m_pPreviewsThread)
        return;
    m_pPreviewsThread->stop();
    m_pPreviewsThread->wait();
    delete m_pPreviewsThread;
    m_pPreviewsThread = nullptr;
    ++m_uPreviewGeneration;
    m_WaitingPreviews.clear();
    m_bPreviewPassEnded = false;
}

void HDRBatchWindow::previewSignalled(quint64 generation, quint32 index)
{
    if (generation != m_uPreviewGeneration || !m_pPreviewsThread)
        return;
    // A preview may run the event loop (progress messages): a signal arriving
    // there waits until that preview is done, so the previews keep their order.
    m_WaitingPreviews.append(index);
    if (m_bCalculatingPreview)
        return;
    m_bCalculatingPreview = true;
    // A stop empties the waiting list.
    while (!m_WaitingPreviews.isEmpty() && m_pPreviewsThread) {
        const quint32 next = m_WaitingPreviews.takeFirst();
        // The thread posts the next signal while this preview is computed; it
        // is handled on a later pass of the event loop.
        m_pPreviewsThread->previewTaken(next);
        calculatePreview(next);
    }
    m_bCalculatingPreview = false;
    if (std::exchange(m_bPreviewPassEnded, false))
        previewsThreadFinished();
}

void HDRBatchWindow::calculatePreview(quint32 index)
{
    if (index >= quint32(m_SeriesWidgets.size()))
        return;
    m_SeriesWidgets[int(index)]->calculatePreview(true);
    m_pProgressBar->setValue(
        Browser::previewProgress(m_pProgressBar->maximum(), int(index), int(m_SeriesWidgets.size())));
}

void HDRBatchWindow::previewsThreadFinished()
{
    m_pProgressBar->setValue(m_pProgressBar->maximum());
    setStatus(m_LeftOut.total() == 0 ? tr("Bildersuche abgeschlossen")
                                     : tr("Bildersuche abgeschlossen. %1").arg(leftOutText()));
}

QString HDRBatchWindow::leftOutText() const
{
    QStringList reasons;
    if (m_LeftOut.tooSmall > 0)
        reasons << tr("zu klein, eine Seite unter %1 Pixel: %2")
                       .arg(CExposureBatch::kSmallestSide)
                       .arg(m_LeftOut.tooSmall);
    if (m_LeftOut.unreadable > 0)
        reasons << tr("nicht lesbar: %1").arg(m_LeftOut.unreadable);
    if (m_LeftOut.notAPicture > 0)
        reasons << tr("kein Bild: %1").arg(m_LeftOut.notAPicture);
    return tr("%n Datei(en) ausgelassen", nullptr, m_LeftOut.total()) + QStringLiteral(" (") +
           reasons.join(QStringLiteral("; ")) + QStringLiteral(").");
}
