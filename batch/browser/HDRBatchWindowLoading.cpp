// The load-thread scheduler, stopping the loading, and the preview pass.
#include "HDRBatchWindow.h"

#include "BatchThreads.h"
#include "BrowserGeometry.h"
#include "HDRBatchExposureWidget.h"

#include <QLabel>
#include <QProgressBar>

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
    m_bLoading = false;
    m_pProgressBar->setValue(0);
    m_pProgressBar->setEnabled(false);
}

void HDRBatchWindow::startPreviews()
{
    if (m_bLoading)
        return;
    if (m_SeriesWidgets.isEmpty()) {
        setStatus(tr("Der Quellordner enthält keine Bilddateien."));
        m_pProgressBar->setValue(0);
        return;
    }
    stopPreviews();
    setStatus(tr("Previews der gefundenen Bilder werden erzeugt..."));
    m_pPreviewsThread = new HDRBatchPreviewsThread(unsigned(m_SeriesWidgets.size()));
    connect(m_pPreviewsThread, &HDRBatchPreviewsThread::calculatePreview, this, &HDRBatchWindow::calculatePreview);
    connect(m_pPreviewsThread, &QThread::finished, this, &HDRBatchWindow::previewsThreadFinished);
    m_pPreviewsThread->start(QThread::IdlePriority);
}

void HDRBatchWindow::stopPreviews()
{
    if (!m_pPreviewsThread)
        return;
    m_pPreviewsThread->m_bStop.store(true);
    m_pPreviewsThread->wait();
    delete m_pPreviewsThread;
    m_pPreviewsThread = nullptr;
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
    setStatus(tr("Bildersuche abgeschlossen"));
}
