/*
 * Serves the document code's requests through the main window. Each method either reads or changes
 * the window's members (the exposure series, docks, options window, image preview, timeline dock)
 * or forwards to a window method, and file dialogs and message boxes open with the window as
 * parent. The host keeps only a few things of its own: the progress run, a mutex-guarded snapshot
 * of the image write options, and the preview and real-time flags that rememberViewModes saves for
 * restoreViewModes. Many methods dereference window members without checks, so the docks and
 * windows must be created before documents call in. deleteSeries and createProjectSeries delete
 * and replace the series.
 */
#include "MainWindowDocumentHost.h"

#include "HDRMainWindow.h"
#include "ProcessingRun.h"

#include "app/SessionState.h"
#include "batch/browser/HDRBatchWindow.h"
#include "documents/CDocuments.h"
#include "engine/MP_State.h"
#include "engine/analysis/masks/MP_WeightMaps.h"
#include "model/CExposureSeries.h"
#include "model/DisplayPictures.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "documents/HDRTimelineDockWidget.h"
#include "postprocessing/CPostProcessing.h"
#include "views/CCompareDockWidget.h"
#include "views/CCropWindow.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <iostream>

// Only the window pointer is stored; the host does not own the window.
CMainWindowDocumentHost::CMainWindowDocumentHost(HDRMainWindow* window)
    : m_pWindow(window)
{
}

// The defaulted destructor destroys any progress run still held in m_pProgress.
CMainWindowDocumentHost::~CMainWindowDocumentHost() = default;

// Returns 0 when there is no series or no master exposure; otherwise returns the master's
// horizontal resolution.
int CMainWindowDocumentHost::masterExposureDpi() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    return series && series->m_pMaster ? series->m_pMaster->m_iResolutionX : 0;
}

// Also returns 0 when there is no series or master.
int CMainWindowDocumentHost::masterFileOrientation() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    return series && series->m_pMaster ? series->m_pMaster->m_iFileOrientation : 0;
}

void CMainWindowDocumentHost::paintSubtitle(QPainter* painter, const SCropData* data)
{
    // There is no null check, so the result crop window must already exist.
    m_pWindow->m_pCropWindow->PaintSubtitle(painter, data);
}

// The float formats blend the real exposures: the active ones in series
// order (at most three), in preview or full size as the session's preview
// mode says; the master image is the master exposure's, else the active one
// whose average luminance lies nearest to 0.5.
bool CMainWindowDocumentHost::fillExposureBlendSet(SExposureBlendSet* set)
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    // When this returns false early, the set is left untouched.
    if (!set || !series)
        return false;
    *set = SExposureBlendSet{};
    set->width = series->currentWidth();
    set->height = series->currentHeight();
    const CExposure* nearest = nullptr;
    int k = 0;
    for (CExposure* e : series->m_Exposures) {
        // An exposure is skipped once three are taken, or when it is null, inactive, or its
        // current size differs from the series size. For example, with four active exposures of
        // matching size, the fourth is skipped.
        if (k == 3 || !e || !e->Active || e->currentWidth() != set->width ||
            e->currentHeight() != set->height)
            continue;
        set->images[k] = e->currentImage();
        set->weightMaps[k] = e->currentWeightMap();
        set->correctionMaps[k] = e->currentCorrectionMap();
        set->meanLuminance[k] = e->AvgLuminance;
        // Take luminances 0.2, 0.45 and 0.7: the distances to 0.5 are 0.3, 0.05 and 0.2, so 0.45
        // becomes nearest. Because the comparison is strict, a tie keeps the earlier exposure.
        if (!nearest || std::fabs(e->AvgLuminance - 0.5f) < std::fabs(nearest->AvgLuminance - 0.5f))
            nearest = e;
        ++k;
    }
    // When no exposure was taken, nearest stays null, so an inactive or missing master leaves
    // masterImage null.
    const CExposure* master = series->m_pMaster && series->m_pMaster->Active ? series->m_pMaster : nearest;
    set->masterImage = master ? master->currentImage() : nullptr;
    // Without the operator dock, the weight curve falls back to 0.5.
    set->weightCurve = m_pWindow->m_pHDROperatorDock ? m_pWindow->m_pHDROperatorDock->sigmoidPosition() : 0.5f;
    // Returns true only if at least one exposure went into the set.
    return k > 0;
}

bool CMainWindowDocumentHost::postProcessingDockVisible() const
{
    // Assumes the post-processing dock exists.
    return m_pWindow->m_pPostProcessingDockWidget->isVisible();
}

void CMainWindowDocumentHost::closeToolWindows() { m_pWindow->closeToolWindows(); }

SCropResult CMainWindowDocumentHost::showResultCropWindow() { return m_pWindow->m_pCropWindow->Show(); }

QString CMainWindowDocumentHost::askSaveFileName(const QString& title, const QString& startFile,
                                                 const QString& filters, QString* filter)
{
    // QFileDialog returns an empty string when the user cancels. The chosen filter is written
    // through filter.
    return QFileDialog::getSaveFileName(m_pWindow, title, startFile, filters, filter);
}

QString CMainWindowDocumentHost::proposedResultFileName() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    // Returns an empty name when there is no series.
    return series ? series->ProposeResultFileName(200) : QString();
}

bool CMainWindowDocumentHost::previewMode() const { return CSessionState::instance()->m_bPreviewMode; }

bool CMainWindowDocumentHost::askYesNo(const QString& title, const QString& text)
{
    return m_pWindow->askQuestion(title, text);
}

// toggle() emits toggled, so the button's slots run just as they would on a click.
void CMainWindowDocumentHost::togglePreviewModeButton() { m_pWindow->m_pImagePreview->previewModeButton()->toggle(); }

// The merged series image in the series stage; otherwise the chain's result,
// run first when there is none of the current size; no image when that run
// failed (the run said why).
SResultSource CMainWindowDocumentHost::resultSource()
{
    // An empty source (no image) means the chain run failed.
    if (!m_pWindow->ensureChainResult())
        return {};
    SResultSource source = currentImage();
    // blend marks a source taken in the series stage.
    source.blend = m_pWindow->seriesStageShown();
    return source;
}

SResultSource CMainWindowDocumentHost::currentImage()
{
    SResultSource source;
    // Outside the series stage, the chain's result buffer is preferred. If it is null, the merged
    // series image is used instead; both calls fill width and height.
    if (!m_pWindow->seriesStageShown() && m_pWindow->m_pCurrentPostProcessing) {
        source.image = m_pWindow->resultImageBuffer(source.width, source.height);
        if (source.image)
            return source;
    }
    source.image = m_pWindow->seriesImage(source.width, source.height);
    return source;
}

QString CMainWindowDocumentHost::masterExposurePath() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    return series && series->m_pMaster ? series->m_pMaster->m_sFilePath : QString();
}

std::optional<SFloatRange> CMainWindowDocumentHost::masterFloatRange() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    // Returns nullopt when there is no series or master.
    return series && series->m_pMaster ? series->m_pMaster->m_FloatRange : std::nullopt;
}

void CMainWindowDocumentHost::countUsage(const char* counter, int amount)
{
    // Nothing is counted when the window has no statistic.
    if (m_pWindow->hdrStatistic())
        m_pWindow->hdrStatistic()->add(QLatin1String(counter), amount);
}

void CMainWindowDocumentHost::openProgressWindow(int levels, int showDelayMs)
{
    // The old run is destroyed before the new one is built, so two progress runs never exist at
    // once; plain assignment would build the new one first.
    m_pProgress.reset();
    m_pProgress = std::make_unique<CProgressRun>(levels, showDelayMs);
}

// Closing the progress window means destroying the run.
void CMainWindowDocumentHost::closeProgressWindow() { m_pProgress.reset(); }

bool CMainWindowDocumentHost::hasSeries() const { return m_pWindow->m_pExposureSeries != nullptr; }

bool CMainWindowDocumentHost::newProject() { return m_pWindow->m_pDocuments->newProject(); }

QString CMainWindowDocumentHost::askOpenFileName(const QString& title, const QString& folder,
                                                 const QString& filters, QString* filter)
{
    return QFileDialog::getOpenFileName(m_pWindow, title, folder, filters, filter);
}

QStringList CMainWindowDocumentHost::askOpenFileNames(const QString& title, const QString& folder,
                                                      const QString& filters, QString* filter)
{
    return QFileDialog::getOpenFileNames(m_pWindow, title, folder, filters, filter);
}

QString CMainWindowDocumentHost::askCurveFileName(bool save, const QString& title, const QString& folder,
                                                  const QString& filters)
{
    // save chooses between the save and open dialogs; neither reports a filter back.
    return save ? QFileDialog::getSaveFileName(m_pWindow, title, folder, filters)
                : QFileDialog::getOpenFileName(m_pWindow, title, folder, filters);
}

void CMainWindowDocumentHost::showWarning(const QString& title, const QString& text)
{
    m_pWindow->informUser(QMessageBox::Warning, title, text);
}

void CMainWindowDocumentHost::showInformation(const QString& title, const QString& text)
{
    m_pWindow->informUser(QMessageBox::Information, title, text);
}

void CMainWindowDocumentHost::showLoadRefused()
{
    // The same text serves as title and message.
    m_pWindow->informUser(QMessageBox::Warning, HDRMainWindow::tr("Ladevorgang abgelehnt"),
                          HDRMainWindow::tr("Ladevorgang abgelehnt"));
}

bool CMainWindowDocumentHost::ensureExposureSeries() { return m_pWindow->ensureExposureSeries(); }

// Returns 0 without a series.
int CMainWindowDocumentHost::loadIntoSeries(VecSExp& images)
{
    CExposureSeries* series = m_pWindow->m_pExposureSeries;
    if (!series)
        return 0;
    // The state snapshot is taken before the images are added. The count returned is the total
    // number of exposures after the load, not just the new ones.
    series->TakeStateSnapshot();
    series->LoadImages(images);
    return int(series->m_Exposures.size());
}

QString CMainWindowDocumentHost::pictureReductionNote() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    // Returns empty text unless a load reduction was set.
    if (!series || !series->m_LoadReduction.isSet())
        return QString();
    return pictureReductionText(series->m_LoadReduction);
}

// The selected exposure and current post-processing are cleared together with the series. The
// pointer is nulled after delete, so hasSeries then reports false.
void CMainWindowDocumentHost::deleteSeries()
{
    m_pWindow->m_pSelectedExposure = nullptr;
    m_pWindow->m_pCurrentPostProcessing = nullptr;
    delete m_pWindow->m_pExposureSeries;
    m_pWindow->m_pExposureSeries = nullptr;
}

// The views of a loaded series, before its stage is entered.
void CMainWindowDocumentHost::showLoadedSeries(bool mergeStage)
{
    HDRMainWindow& w = *m_pWindow;
    w.updateExposureView(false, true, false);
    // A series must exist here, because its master is dereferenced without a check.
    w.m_pExifDock->setExposure(w.m_pExposureSeries->m_pMaster);
    w.showWorkflowDocks(mergeStage ? 1 : 3);
    // The Exif and histogram docks follow the checked state of their menu actions.
    w.m_pExifDock->setVisible(w.showExifAct->isChecked());
    w.m_pHistogramDock->setVisible(w.showHistogramAct->isChecked());
    // With no current post-processing, currentImage returns the series image.
    w.m_pCurrentPostProcessing = nullptr;
    w.m_pImagePreview->show();
    w.toolBarImage->show();
    w.m_pImagePreview->hidePreviewModeButton();
    // When StateChanged(true) returns true, the refresh button is disabled.
    if (w.m_pExposureSeries->StateChanged(true))
        w.m_pImagePreview->setRefreshEnabled(false);
    w.m_pExposureSeriesDock->scrollToTop();
    w.m_pInfoDockWidget->setSizeFixed(true);
    w.m_pInfoDockWidget->setVisible(w.infoAct->isChecked());
    w.infoAct->setEnabled(true);
    // The start info dock makes way for the main info dock shown just above.
    w.m_pInfoDockWidgetStart->hide();
    // These actions stay disabled until a series has been loaded.
    for (QAction* action : {w.saveProjectAsAct, w.frameColorAct, w.setUndoAct, w.timelineWindowAct})
        action->setEnabled(true);
    w.updateToolActions();
    w.rebuildToolBar(true);
    // The texture table is filled once, with the first loaded document.
    if (!w.m_pTextureLoader->m_bTexturesLoaded)
        w.LoadAllTextures();
}

void CMainWindowDocumentHost::estimateSourceNoise()
{
    // Does nothing without a series.
    if (m_pWindow->m_pExposureSeries)
        m_pWindow->m_pExposureSeries->SetDenoiseSourceValue();
}

void CMainWindowDocumentHost::resetDenoiseArea() { m_pWindow->m_pPostProcessingDockWidget->clickDenoiseDefaultButton(); }

// A project read in the merge stage gets back its chosen tile and chain as
// well: the post-processing stage is entered first, as the user had done
// before leaving it for the merge stage, and then left the way the user
// left it ("Belichtungsreihe bearbeiten"), so the stage is the same one.
void CMainWindowDocumentHost::enterStage(bool mergeStage)
{
    HDRMainWindow& w = *m_pWindow;
    w.postProcessing();
    if (mergeStage)
        w.editExposureLatitude();
    // The compare and timeline docks follow their actions once the stage is entered.
    w.m_pCompareDock->setVisible(w.compareWindowAct->isChecked());
    w.m_pTimelineDock->setVisible(w.timelineWindowAct->isChecked());
}

void CMainWindowDocumentHost::setProjectSaveEnabled(bool on) { m_pWindow->saveProjectAct->setEnabled(on); }
// Does the same as setProjectSaveEnabled.
void CMainWindowDocumentHost::setProjectSaveEnabledState(bool on) { setProjectSaveEnabled(on); }
void CMainWindowDocumentHost::setRealTimeMode(bool on) { CSessionState::instance()->m_bRealTimeMode = on; }
void CMainWindowDocumentHost::refreshClicked() { m_pWindow->refreshClicked(); }
void CMainWindowDocumentHost::setRefreshEnabled(bool on) { m_pWindow->m_pImagePreview->setRefreshEnabled(on); }

bool CMainWindowDocumentHost::fitPreviewToScreen()
{
    // Returns false when the preview has not been created.
    if (!m_pWindow->m_pImagePreview)
        return false;
    m_pWindow->m_pImagePreview->enableFitToScreen();
    return true;
}

bool CMainWindowDocumentHost::exposureDockVisible() const { return m_pWindow->seriesStageShown(); }
// The title names the documents' project.
void CMainWindowDocumentHost::updateWindowTitle()
{
    // The path is copied before the title is updated, so the title uses the current project path.
    m_pWindow->m_sProjectPath = m_pWindow->m_pDocuments->projectPath();
    m_pWindow->updateWindowTitle();
}

void CMainWindowDocumentHost::createProjectSeries()
{
    // deleteSeries runs first, so the old series is freed and the pointers cleared before an empty
    // series takes its place.
    deleteSeries();
    m_pWindow->m_pExposureSeries = new CExposureSeries;
}

// Only makes sure a series exists.
void CMainWindowDocumentHost::applyOperatorToSeries() { m_pWindow->ensureExposureSeries(); }

int CMainWindowDocumentHost::seriesExposureCount() const
{
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    return series ? int(series->m_Exposures.size()) : 0;
}

void CMainWindowDocumentHost::recomputeSeries()
{
    if (!m_pWindow->m_pExposureSeries)
        return;
    // The state is marked changed before CalcHDR recomputes the merge.
    m_pWindow->m_pExposureSeries->StateChanged(true);
    m_pWindow->m_pExposureSeries->CalcHDR(true);
}

QString CMainWindowDocumentHost::takeProjectPresetNote()
{
    return m_pWindow->m_pPresetsDockWidget->takeProjectPresetNote();
}

void CMainWindowDocumentHost::stopPresetPreviews() { m_pWindow->stopThumbnails(); }
void CMainWindowDocumentHost::restartPresetPreviews() { m_pWindow->restartThumbnails(); }
void CMainWindowDocumentHost::checkUndoSpace(bool ask) { m_pWindow->checkUndoSpace(ask); }

int CMainWindowDocumentHost::askSaveQuestion() { return m_pWindow->askSaveQuestion(); }

bool CMainWindowDocumentHost::isProjectSaveEnabled() const { return m_pWindow->saveProjectAct->isEnabled(); }
bool CMainWindowDocumentHost::isProjectSaveAsEnabled() const { return m_pWindow->saveProjectAsAct->isEnabled(); }

void CMainWindowDocumentHost::prepareNewProject()
{
    // Order: the luminance weights are applied, edit mode 0 is set, and then the deghost settings
    // are taken over from the RAW development window.
    m_pWindow->m_pOptionsWindow->applyLuminanceWeights();
    MP_SetEditMode(0);
    m_pWindow->m_pHDROperatorDock->takeDeghostSettingsFromRawDevelopment();
}

QString CMainWindowDocumentHost::askProjectFileName(bool save, const QString& title, const QString& start,
                                                    const QString& filter)
{
    return save ? QFileDialog::getSaveFileName(m_pWindow, title, start, filter)
                : QFileDialog::getOpenFileName(m_pWindow, title, start, filter);
}

// The collapsible sections are stored once the close is accepted.
void CMainWindowDocumentHost::prepareClose()
{
    // Thumbnails stop before the interface is shown again.
    m_pWindow->stopThumbnails();
    m_pWindow->showInterfaceAgain();
}
void CMainWindowDocumentHost::storeWindowState() { m_pWindow->storeWindowState(true); }

int CMainWindowDocumentHost::screenWidth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Returns 0 when there is no primary screen.
    return screen ? screen->geometry().width() : 0;
}

void CMainWindowDocumentHost::showUndoLevel(int level) { m_pWindow->showUndoLevel(level); }
void CMainWindowDocumentHost::clearTimelineSelection()
{
    m_pWindow->m_pTimelineDock->clearSelection();
}
void CMainWindowDocumentHost::syncTimelineAction() { m_pWindow->syncTimelineAction(); }

bool CMainWindowDocumentHost::startDetached(const QString& program, const QStringList& arguments)
{
    return m_pWindow->startProgramDetached(program, arguments);
}

bool CMainWindowDocumentHost::isFilterPluginMode() const { return m_pWindow->isFilterPluginMode(); }
void CMainWindowDocumentHost::showPluginModeMessage(int kind) { m_pWindow->showPluginModeMessage(kind); }

// The title follows the import application ("FILTER" hides the document);
// the docks show the export buttons of the host and the plug-in type.
void CMainWindowDocumentHost::showImportApplication(const QString& application, const QString& pluginType)
{
    m_pWindow->showImportApplication(application, pluginType);
    if (m_pWindow->m_pHDROperatorDock)
        m_pWindow->m_pHDROperatorDock->setImportApplication(application, pluginType);
    if (m_pWindow->m_pPostProcessingDockWidget)
        m_pWindow->m_pPostProcessingDockWidget->setupExportButtons(application, pluginType);
}

void CMainWindowDocumentHost::closeMainWindow() { m_pWindow->close(); }

void CMainWindowDocumentHost::bringToFront()
{
    m_pWindow->raise();
    m_pWindow->activateWindow();
}

int CMainWindowDocumentHost::importStepLevels() const { return m_pWindow->rawImportStepLevels(); }

int CMainWindowDocumentHost::rawMotifType() const
{
    return m_pWindow->m_pRAWDevelopmentWindow ? m_pWindow->m_pRAWDevelopmentWindow->getImageType() : 0;
}

// The batch window as image browser, without 32-bit output, while the open
// document stays; the series the user chose to open in it, if any.
bool CMainWindowDocumentHost::runImageBrowser(VecSExp* chosen)
{
    HDRBatchWindow* browser = m_pWindow->m_pBatchWindow;
    // chosen is cleared first, so every false return leaves it empty.
    chosen->clear();
    if (!browser)
        return false;
    browser->setBrowserMode(1);
    browser->setHdr32Mode(false);
    // The browser computes its previews in preview mode and leaves it off;
    // the open document goes on in the mode its button shows. It measures
    // each series it lists through the dock's noise rows, which then show
    // the open document's values again; the engine-wide values its series
    // set (the preview scaling factor, the noise grid, the luminance
    // weights) and the preview's backdrop are the document's again too.
    const bool previewMode = CSessionState::instance()->m_bPreviewMode;
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    const SNoiseReadouts noise = dock->noiseReadouts();
    // The engine state is captured on construction and put back by restore() after exec returns.
    // The backdrop and noise readouts are kept and restored the same way around the modal run.
    const MP_KeptState engine;
    uint8_t backdrop[3] = {};
    displayBackdrop(&backdrop[0], &backdrop[1], &backdrop[2]);
    browser->exec();
    engine.restore();
    setDisplayBackdrop(backdrop[0], backdrop[1], backdrop[2]);
    dock->restoreNoiseReadouts(noise);
    // The preview mode is written back only while a series is open.
    if (hasSeries())
        CSessionState::instance()->m_bPreviewMode = previewMode;
    *chosen = browser->m_ProjectFiles;
    return !chosen->empty();
}

// The browser starts on the folder once the drop has been handled.
void CMainWindowDocumentHost::browseFolderLater(const QString& folder)
{
    // Without the batch window, the call does nothing.
    if (!m_pWindow->m_pBatchWindow)
        return;
    m_pWindow->m_pBatchWindow->setStartFolder(folder);
    // The 10 ms single shot defers the browse to the event loop, so the current event finishes
    // first.
    QTimer::singleShot(10, m_pWindow, &HDRMainWindow::exposureSeriesBrowse);
}

SResultSource CMainWindowDocumentHost::seriesDepthMap()
{
    SResultSource map;
    const CExposureSeries* series = m_pWindow->m_pExposureSeries;
    // The depth map is read as 16-bit values. Without one, the source stays empty.
    if (series && series->m_pDepthMap) {
        map.image = static_cast<const uint16_t*>(series->m_pDepthMap);
        map.width = series->m_iDepthMapWidth;
        map.height = series->m_iDepthMapHeight;
    }
    return map;
}

void CMainWindowDocumentHost::openTimeline()
{
    // Triggering a checkable action toggles it, so it is only triggered when unchecked; an open
    // timeline would otherwise close.
    if (!m_pWindow->timelineWindowAct->isChecked())
        m_pWindow->timelineWindowAct->trigger();
}

void CMainWindowDocumentHost::clearTimeline() { m_pWindow->m_pTimelineDock->clearEntries(); }

// The last entry of a batch (the current one) refreshes the dock's title.
void CMainWindowDocumentHost::addTimelineEntry(const QByteArray& thumbnail, int width, int height, int index,
                                               const QString& text, bool current)
{
    // Assumes the timeline dock exists, as do the timeline calls below.
    m_pWindow->m_pTimelineDock->addEntry(thumbnail, width, height, index, text, current);
}

void CMainWindowDocumentHost::keepTimelineEntries() { m_pWindow->m_pTimelineDock->keepEntries(); }
int CMainWindowDocumentHost::timelineHighestEntry() const { return m_pWindow->m_pTimelineDock->highestEntry(); }
void CMainWindowDocumentHost::setTimelineHighestEntry(int entry) { m_pWindow->m_pTimelineDock->setHighestEntry(entry); }
void CMainWindowDocumentHost::removeTimelineEntry(int index) { m_pWindow->m_pTimelineDock->removeEntry(index); }
void CMainWindowDocumentHost::updateTimelineTitle() { m_pWindow->m_pTimelineDock->updateTitle(); }
// Read from the options window on the GUI thread; other threads get the
// last snapshot.
SImageWriteOptions CMainWindowDocumentHost::imageWriteOptions() const
{
    // The mutex guards the snapshot, which both refreshes and reads share.
    QMutexLocker lock(&m_OptionsMutex);
    const HDROptionsWindow* options = m_pWindow->m_pOptionsWindow;
    // The snapshot is refreshed only on the window's thread and only when the options window
    // exists. Before the first such call, other threads get its initial values.
    if (options && QThread::currentThread() == m_pWindow->thread()) {
        m_WriteOptions.jpegQuality = options->jpgQuality();
        m_WriteOptions.jpegProgressive = options->jpgProgressive();
        m_WriteOptions.jpegOptimize = options->jpgOptimize();
        m_WriteOptions.tiffCompression = options->tifCompression();
        m_WriteOptions.pngCompression = options->pngCompression();
        m_WriteOptions.pngInterlace = options->pngInterlace();
    }
    return m_WriteOptions;
}

// These folder getters assume the options window exists.
QString CMainWindowDocumentHost::resultsFolder() const { return m_pWindow->m_pOptionsWindow->resultsPath(); }
QString CMainWindowDocumentHost::singleImageFolder() const { return m_pWindow->m_pOptionsWindow->singlePath(); }
QString CMainWindowDocumentHost::seriesFolder() const { return m_pWindow->m_pOptionsWindow->seriesPath(); }
QString CMainWindowDocumentHost::presetsFolder() const { return m_pWindow->m_pOptionsWindow->presetsPath(); }
QString CMainWindowDocumentHost::projectsFolder() const { return m_pWindow->m_pOptionsWindow->projectsPath(); }
QString CMainWindowDocumentHost::exportPrefix() const { return m_pWindow->m_pOptionsWindow->exportPrefix(); }
QString CMainWindowDocumentHost::exportSuffix() const { return m_pWindow->m_pOptionsWindow->exportSuffix(); }

bool CMainWindowDocumentHost::showImportPreparation() const
{
    return m_pWindow->m_pOptionsWindow->showImagePreparationOnImport();
}

void CMainWindowDocumentHost::saveRawGroupStates() { m_pWindow->m_pRAWDevelopmentWindow->saveGroupStates(); }
void CMainWindowDocumentHost::restoreRawGroupStates() { m_pWindow->m_pRAWDevelopmentWindow->restoreGroupStates(); }
void CMainWindowDocumentHost::uncheckAllRawGroups() { m_pWindow->m_pRAWDevelopmentWindow->uncheckAllGroups(); }

// The job's texts, stored after its images were loaded (the load's new
// project clears them).
void CMainWindowDocumentHost::setPluginState(const QString& pluginType, const QString& sourcePath,
                                             const QString& exportImage, const QString& importPath,
                                             const QString& exportPath, const QString& application)
{
    // Aggregate initialisation follows the member order of SPluginTexts, not the parameter order
    // here: type, application, source, export image, import path, export path.
    m_pWindow->m_PluginTexts = {pluginType,  application, sourcePath,
                                exportImage, importPath,  exportPath};
}

// Resets all plugin texts to empty.
void CMainWindowDocumentHost::clearPluginTexts() { m_pWindow->m_PluginTexts = SPluginTexts{}; }
void CMainWindowDocumentHost::rememberPluginTexts()
{
    // A copy is kept, so restorePluginTexts can bring back texts cleared in between.
    m_pWindow->m_RememberedPluginTexts = m_pWindow->m_PluginTexts;
}
void CMainWindowDocumentHost::restorePluginTexts()
{
    m_pWindow->m_PluginTexts = m_pWindow->m_RememberedPluginTexts;
}
void CMainWindowDocumentHost::rememberViewModes()
{
    const CSessionState* session = CSessionState::instance();
    // Saves both session flags for restoreViewModes.
    m_bKeptPreviewMode = session->m_bPreviewMode;
    m_bKeptRealTimeMode = session->m_bRealTimeMode;
}
// Runs without a document: the buttons' slots then only take the flags.
void CMainWindowDocumentHost::restoreViewModes()
{
    CSessionState* session = CSessionState::instance();
    session->m_bPreviewMode = m_bKeptPreviewMode;
    session->m_bRealTimeMode = m_bKeptRealTimeMode;
    // Resets the mode buttons after the flags have been written back.
    m_pWindow->m_pImagePreview->resetModeButtons();
}
QString CMainWindowDocumentHost::jobSourcePath() const
{
    // These job getters read the plugin texts stored by setPluginState.
    return m_pWindow->m_PluginTexts.sourcePath;
}
QString CMainWindowDocumentHost::jobExportPath() const
{
    return m_pWindow->m_PluginTexts.exportPath;
}
QString CMainWindowDocumentHost::jobExportImage() const
{
    return m_pWindow->m_PluginTexts.exportImage;
}
