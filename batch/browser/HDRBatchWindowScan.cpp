// Choosing and listing the source folder, turning loaded images into series,
// the series list and the hand-over of a series to the main window.
#include "HDRBatchWindow.h"

#include "BatchGlobals.h"
#include "BatchThreads.h"
#include "BrowserGeometry.h"
#include "HDRBatchExposureWidget.h"
#include "HDRBatchSeriesList.h"
#include "IBatchWindowHost.h"
#include "PacedUpdate.h"

#include "GUI/Controls.h"
#include "model/CExposureBatch.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <iostream>

void HDRBatchWindow::selectSource()
{
    QString start = m_pSourcePathLineEdit->text();
    const QString seriesFolder = m_pHost ? m_pHost->seriesPath() : QString();
    if (start.isEmpty()) {
        start = m_pHost ? m_pHost->readLastSaveSetting(QStringLiteral("lastDialogPath")) : QString();
        if (!seriesFolder.isEmpty())
            start = seriesFolder;
    }
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Quellpfad auswählen"), start,
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    if (seriesFolder.isEmpty() && m_pHost)
        m_pHost->writeLastSaveSetting(QStringLiteral("lastDialogPath"), chosen);
    // Through the empty text, so that the folder shown already is listed again.
    m_pSourcePathLineEdit->setText(QString());
    m_pSourcePathLineEdit->setText(chosen);
}

void HDRBatchWindow::pathChanged(const QString&)
{
    const QString text = m_pSourcePathLineEdit->text();
    const QDir folder(text);
    if (text.isEmpty() || folder.isRelative() || !folder.exists()) {
        cancelScan();
        stopLoadThreads();
        stopPreviews();
        m_SourcePath.clear();
        clearSeries();
        setStatus(tr("Bitte gültigen Quell & Zielordner wählen..."));
        return;
    }
    // Another folder: the photos of the one listed before go.
    if (text != m_SourcePath) {
        m_SourcePath = text;
        rescan();
    }
}

void HDRBatchWindow::filterTextChanged()
{
    if (m_pTextFilterLineEdit->text() == m_FilterText)
        return;
    m_FilterText = m_pTextFilterLineEdit->text();
    rescan();
}

void HDRBatchWindow::resetFilterClicked()
{
    m_pTextFilterLineEdit->setText(QString());
    filterTextChanged();
}

void HDRBatchWindow::extensionSelected(int) { rescan(); }
void HDRBatchWindow::recursiveClicked() { rescan(); }
void HDRBatchWindow::matchModeSelected(int) { rescan(); }

void HDRBatchWindow::rescan()
{
    stopLoadThreads();
    stopPreviews();
    clearSeries();
    scanSourceFolder();
}

void HDRBatchWindow::cancelScan()
{
    if (m_pScanCancel)
        m_pScanCancel->store(true);
    m_pScanCancel.reset();
    ++m_uScanGeneration;
    m_bScanning = false;
}

void HDRBatchWindow::scanSourceFolder()
{
    stopLoadThreads();
    cancelScan();
    setStatus(tr("Der Quellordner wird nach Dateien durchsucht."));
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::cout << "LoadPath: " << m_SourcePath.toStdString() << std::endl;
    if (m_SourcePath.isEmpty()) {
        scanFinished(m_uScanGeneration, Browser::SScanResult());
        return;
    }

    Browser::SScanRequest request;
    request.folder = m_SourcePath;
    request.recursive = m_pRecursiveCheckBox->isChecked();
    request.groupMask = m_pExtensionComboBox->currentData().toInt();
    request.filter = m_pTextFilterLineEdit->text();
    auto cancel = std::make_shared<std::atomic_bool>(false);
    m_pScanCancel = cancel;
    const quint64 generation = m_uScanGeneration;
    m_bScanning = true;
    auto* watcher = new QFutureWatcher<Browser::SScanResult>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        scanFinished(generation, watcher->result());
    });
    watcher->setFuture(QtConcurrent::run([request, cancel] { return Browser::scanFolder(request, cancel.get()); }));
}

void HDRBatchWindow::scanFinished(quint64 generation, const Browser::SScanResult& result)
{
    // A cancelled scan's late result is dropped.
    if (generation != m_uScanGeneration || result.cancelled)
        return;
    m_bScanning = false;
    m_pScanCancel.reset();
    std::cout << "Batchfiles before Extension Filter: " << result.listedCount << std::endl;
    std::cout << "Batchfiles after Extension Filter: " << result.files.size() << std::endl;
    if (result.files.isEmpty()) {
        setStatus(tr("Der Quellordner enthält keine Bilddateien."));
        return;
    }
    const bool autoRotate = m_pHost && m_pHost->autoRotate();
    const quint64 loadGeneration = m_uLoadGeneration;
    for (const QString& path : result.files) {
        auto* thread = new HDRBatchLoadThread(path, loadGeneration, m_pHost, autoRotate);
        connect(thread, &QThread::finished, this,
                [this, thread, loadGeneration] { loadThreadFinished(thread, loadGeneration); });
        m_LoadThreads.append(thread);
    }
    setStatus(tr("Order wird nach Bildmaterial durchsucht..."));
    m_bLoading = startNextLoadThreads();
    if (m_bLoading) {
        m_pProgressBar->setValue(0);
        m_pProgressBar->setEnabled(true);
    }
}

void HDRBatchWindow::loadThreadFinished(HDRBatchLoadThread* thread, quint64 generation)
{
    QMutexLocker lock(&m_Mutex);
    // A report of a stopped run: its thread may be gone, so it is not touched.
    if (!m_bLoading || generation != m_uLoadGeneration)
        return;
    // The conversion may run the event loop (progress messages) while the
    // next file is already loading: its report then waits until this one's
    // series exists, so the series keep the file order.
    if (m_bTakingImage) {
        QTimer::singleShot(0, this, [this, thread, generation] { loadThreadFinished(thread, generation); });
        return;
    }
    FIBITMAP* bitmap = nullptr;
    QString path;
    if (m_LoadThreads.contains(thread)) {
        path = thread->m_Path;
        bitmap = thread->takeBitmap();
        if (!bitmap)
            noteLeftOut(path, thread->m_eLeftOut);
        ++m_iLoadedCount;
        m_pProgressBar->setValue(Browser::loadProgress(m_pProgressBar->maximum(), m_iLoadedCount,
                                                       int(m_LoadThreads.size())));
        --m_iRunningLoadThreads;
    }
    // The next file decodes on its thread while this one is converted here.
    const bool more = m_iRunningLoadThreads != 0 || startNextLoadThreads();
    if (bitmap) {
        m_bTakingImage = true;
        takeLoadedImage(path, bitmap, thread->m_fPreviewLuminance, generation);
        m_bTakingImage = false;
        FreeImage_Unload(bitmap);
        // Loading may have been stopped meanwhile.
        if (generation != m_uLoadGeneration)
            return;
    }
    if (!more) {
        flushPendingSeries();
        m_pProgressBar->setValue(int(float(m_pProgressBar->maximum()) * 0.8f));
        m_bLoading = false;
        for (HDRBatchExposureWidget* widget : m_SeriesWidgets)
            widget->m_bInteractive = true;
        startPreviews();
    }
}

void HDRBatchWindow::takeLoadedImage(const QString& path, FIBITMAP* bitmap, float previewLuminance,
                                     quint64 generation)
{
    auto* exposure = new CExposureBatch;
    const bool converted =
        exposure->SetImage(path, bitmap) && exposure->Load(bitmap, previewLuminance);
    // The conversion may run the event loop: a folder listed since then does
    // not take this picture.
    if (generation != m_uLoadGeneration) {
        delete exposure;
        return;
    }
    if (!converted) {
        delete exposure;
        // Besides the size, only a picture above the size limit or a failed
        // allocation is refused.
        const bool small =
            CExposureBatch::IsTooSmall(FreeImage_GetWidth(bitmap), FreeImage_GetHeight(bitmap));
        noteLeftOut(path, small ? Browser::ELeftOut::eTOO_SMALL : Browser::ELeftOut::eUNREADABLE);
        return;
    }
    if (m_pMatchModeComboBox->currentData().toInt() != 1) {
        // Only single images are grouped here; nothing else takes it.
        delete exposure;
        return;
    }
    HDRBatchExposureWidget* widget = addSeriesWidget(exposure);
    // Every earlier series dropped its full-size buffers when it was made
    // (nothing allocates them again while loading), so only the new one can
    // hold any.
    for (CExposure* member : widget->series()->m_Exposures) {
        if (auto* batch = dynamic_cast<CExposureBatch*>(member))
            batch->FreeFullBuffer();
    }
}

void HDRBatchWindow::noteLeftOut(const QString& path, Browser::ELeftOut why)
{
    m_LeftOut.add(why);
    std::cout << "Left out (" << Browser::leftOutLogName(why) << "): " << path.toStdString()
              << std::endl;
}

HDRBatchExposureWidget* HDRBatchWindow::addSeriesWidget(CExposureBatch* exposure)
{
    auto* widget = new HDRBatchExposureWidget(m_iBrowserMode, m_pHost);
    // Hidden before it joins the list: hiding a child of the shown list
    // would ask the list to lay itself out again for every new series.
    widget->hide();
    widget->setParent(m_pSeriesList);
    m_PendingSeries.append(widget);
    if (!m_pLayoutTimer->isActive())
        m_pLayoutTimer->start();
    m_SeriesWidgets.append(widget);
    if (!widget->addExposure(exposure))
        delete exposure;
    // Every series of the browser is shown: the list's length is the count.
    m_pTitleUpdate->request();
    connect(widget, &HDRBatchExposureWidget::openSeriesAsProject, this,
            &HDRBatchWindow::contextMenuOpenSeriesAsProject);
    hideHoverPreview();
    return widget;
}

void HDRBatchWindow::flushPendingSeries()
{
    m_pLayoutTimer->stop();
    m_pTitleUpdate->flush();
    if (m_PendingSeries.isEmpty())
        return;
    QVector<QWidget*> rows;
    rows.reserve(m_PendingSeries.size());
    for (HDRBatchExposureWidget* widget : m_PendingSeries) {
        widget->setListed(true);
        rows.append(widget);
    }
    m_pSeriesList->appendRows(rows);
    m_PendingSeries.clear();
}

void HDRBatchWindow::clearSeries()
{
    m_pLayoutTimer->stop();
    m_PendingSeries.clear();
    m_pSeriesList->removeAllRows();
    for (int i = int(m_SeriesWidgets.size()) - 1; i >= 0; --i)
        delete m_SeriesWidgets[i];
    m_SeriesWidgets.clear();
    m_pTitleUpdate->drop();
    updateSeriesTitle(-1);
    hideHoverPreview();
}

int HDRBatchWindow::visibleSeriesCount() const
{
    int count = 0;
    for (const HDRBatchExposureWidget* widget : m_SeriesWidgets)
        count += widget->isListed() ? 1 : 0;
    return count;
}

void HDRBatchWindow::contextMenuOpenSeriesAsProject()
{
    for (HDRBatchExposureWidget* widget : m_SeriesWidgets) {
        if (widget == sender()) {
            widget->collectFiles();
            m_ProjectFiles = widget->files();
            break;
        }
    }
    QTimer::singleShot(5, this, &HDRBatchWindow::close);
}
