// The slots of the series stage: exposures switched, removed, shown alone,
// weighted and re-exposed, the HDR operator changed, and the series created
// on demand. Each ends in stage 1, the operator slots in stage 2.
#include "HDRMainWindow.h"

#include "MainWindowModelHost.h"
#include "ProcessingRun.h"

#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "model/CExposureSeries.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/ClickLabel.h"

#include "GUI/Progress.h"

#include <QAction>
#include <QCoreApplication>

namespace {

// Read afresh on every call from the session state.
bool realTime() { return CSessionState::instance()->m_bRealTimeMode; }

}  // namespace

// A new series in RAW development mode first shows the RAW development
// window when the user asked for it always; once it was shown, the load
// depends on its confirmation. The loader threads read the import options as
// they stand now.
bool HDRMainWindow::ensureExposureSeries()
{
    // Stays true when a series already exists or the RAW development window is not shown.
    bool developed = true;
    if (!m_pExposureSeries) {
        if (MP_GetRawDevelopmentMode() == 1 && m_pRAWDevelopmentWindow &&
            m_pRAWDevelopmentWindow->isShowAlwaysChecked())
            developed = runRawDevelopmentWindow();
        // The dock copies the de-ghosting settings only when a new series is created, after the
        // RAW window may have run.
        m_pHDROperatorDock->takeDeghostSettingsFromRawDevelopment();
        m_pExposureSeries = new CExposureSeries;
    }
    // The import snapshot is taken on every call, whether or not the series is new.
    m_pModelHost->takeImportSnapshot();
    const QString kernel = m_pHDROperatorDock->currentKernelName();
    // An empty kernel name keeps the series' previous kernel and merge parameters.
    if (!kernel.isEmpty()) {
        m_pExposureSeries->m_sKernelName = kernel;
        m_pHDROperatorDock->getCurrentParameters(m_pExposureSeries->m_MergeParameters);
    }
    return developed;
}

// True unless the RAW development window was shown and closed without
// confirming.
bool HDRMainWindow::runRawDevelopmentWindow()
{
    HDRRAWDevelopmentWindow* raw = m_pRAWDevelopmentWindow;
    bool shown = false;
    // The lambda sets a local variable by reference, so the connection is cut before the function
    // returns.
    const QMetaObject::Connection closed =
        connect(raw, &HDRRAWDevelopmentWindow::closed, this, [&shown] { shown = true; });
    rawDevelopment();
    disconnect(closed);
    // Never shown gives true; once shown, the window's confirmation decides.
    return !shown || raw->isConfirmed();
}

// Progress levels that the RAW development window's import steps add: the
// alignment with one of its passes, the exposure optimisation, the
// de-ghosting.
int HDRMainWindow::rawImportStepLevels() const
{
    const HDRRAWDevelopmentWindow* raw = m_pRAWDevelopmentWindow;
    if (!raw)
        return 0;
    // Alignment adds one level if enabled with any of its three passes; for example, alignment
    // with detail, optimisation off and de-ghosting on gives 1 + 0 + 1 = 2.
    const bool align = raw->isAlignmentEnabled() && (raw->isAlignDisplacementChecked() ||
                                                     raw->isAlignDetailChecked() || raw->isAlignMicroDetailsChecked());
    return int(align) + int(raw->isOptimizeEnabled()) + int(raw->isDeGhostEnabled());
}

// The real-time gate around a recalculation in a progress run of one level:
// with real-time mode off only the recalculate button is enabled. True when
// the series computed.
bool HDRMainWindow::gatedRecalculation(bool forced)
{
    // With real-time mode off, false tells the caller to leave the views as they are.
    if (!realTime()) {
        setRefreshEnabled(true);
        return false;
    }
    // The run object lives until return, so the recalculation happens inside its one progress
    // level.
    const CProgressRun run(1, progressWindowDelay());
    ++m_iProgressRuns;
    return recalculate(forced);
}

void HDRMainWindow::selectSeriesPicture(CExposure* exposure, bool colour)
{
    // A different exposure, or a switch between colour and weight map, shows that picture; picking
    // the same view again goes back to the result image.
    if (exposure && (m_pSelectedExposure != exposure || m_bSelectedExposureColour != colour)) {
        m_pImagePreview->setPixmap(colour ? exposure->Pixmap(-1, -1) : exposure->PlanesPixmap(-1, -1));
        drawDockHistogram(exposure, false);
        m_pSelectedExposure = exposure;
        m_bSelectedExposureColour = colour;
        m_pExifDock->setExposure(exposure);
    } else if (exposure) {
        showResultImage();
    }
    setStage(1);
}

void HDRMainWindow::displayExposureColour(CExposure* exposure) { selectSeriesPicture(exposure, true); }
void HDRMainWindow::displayExposureWeightmap(CExposure* exposure) { selectSeriesPicture(exposure, false); }

void HDRMainWindow::activateExposure(CExposure* exposure, bool active)
{
    if (m_pExposureSeries && exposure) {
        // Snapshot before the change, so later checks compare against the old state.
        m_pExposureSeries->TakeStateSnapshot();
        exposure->Active = active;
        if (gatedRecalculation(false))
            updateExposureView(false, true, false);
    }
    setStage(1);
}

void HDRMainWindow::deleteExposure(CExposure* exposure)
{
    if (m_pExposureSeries && exposure) {
        {
            const CProgressRun run(1, progressWindowDelay());
            ++m_iProgressRuns;
            // Cleared before removal, so the selection never points at the removed exposure.
            if (m_pSelectedExposure == exposure)
                m_pSelectedExposure = nullptr;
            m_pExposureSeries->RemoveExposure(exposure, true, false);
        }
        updateExposureView(false, true, false);
        // Runs after the progress block has closed, once the view shows the shortened series.
        setRefreshEnabled(false);
    }
    setStage(1);
}

void HDRMainWindow::globalWeightChanged(CExposure* exposure, float weight)
{
    if (m_pExposureSeries && exposure) {
        // When the exposure already had its own weight (anything but -1), the dock's preset goes
        // back to index 0.
        if (exposure->GlobalWeight != -1.0f)
            m_pExposureSeriesDock->ResetPresetToIndex(0);
        m_pExposureSeries->TakeStateSnapshot();
        exposure->GlobalWeight = weight;
        // Recomputes only when the new weight actually changed the series state.
        if (m_pExposureSeries->StateChanged(false)) {
            if (gatedRecalculation(false))
                updateExposureView(true, true, true);
        }
    }
    setStage(1);
}

void HDRMainWindow::synExposureValueChanged(CExposure* exposure, float value)
{
    // A missing series or exposure, or an unchanged value, skips all work but still sets stage 1.
    if (!m_pExposureSeries || !exposure || exposure->ExposureValue == value) {
        setStage(1);
        return;
    }
    m_pExposureSeries->TakeStateSnapshot();
    bool computed = false;
    {
        // Two levels: the re-exposure and the optional recalculation.
        const CProgressRun run(2, progressWindowDelay());
        ++m_iProgressRuns;
        // A synthetic exposure is derived from the master; a real one re-exposes itself, and if it
        // is the master the synthetic ones are rebuilt from it.
        if (exposure->Synthetic) {
            exposure->ReExposeFrom(m_pExposureSeries->m_pMaster, value);
        } else {
            exposure->ReExpose(value);
            if (exposure == m_pExposureSeries->m_pMaster)
                m_pExposureSeries->RebuildSyntheticExposures();
        }
        if (realTime())
            computed = recalculate(false);
    }
    // Views update when real-time mode is off or the recalculation succeeded.
    if (!realTime() || computed)
        updateExposureView(true, true, true);
    if (m_pSelectedExposure)
        updateHistogram();
    if (!realTime())
        setRefreshEnabled(true);
    setStage(1);
}

void HDRMainWindow::syntheticExposure(CExposure* exposure)
{
    if (!m_pExposureSeries || !exposure) {
        setStage(1);
        return;
    }
    const size_t before = m_pExposureSeries->m_Exposures.size();
    // A synthetic exposure with a file name goes through the import preprocessing and a
    // recalculation.
    const bool developed = exposure->Synthetic && !exposure->FileName().isEmpty();
    {
        // The developed case uses 2 levels plus the RAW import steps with no delay; for example,
        // alignment and de-ghosting on give 4 levels.
        const CProgressRun run(developed ? 2 + rawImportStepLevels() : 1, developed ? 0 : progressWindowDelay());
        ++m_iProgressRuns;
        m_pExposureSeries->AddSyntheticExposure(exposure, -1.0f, true, true);
        if (developed) {
            m_pExposureSeries->RunImportPreprocessing(exposure);
            recalculate(false);
        }
    }
    // Comparing counts tells whether an exposure was added; the result steers the view update and
    // the refresh button.
    const bool sameCount = m_pExposureSeries->m_Exposures.size() == before;
    updateExposureView(sameCount, true, false);
    if (!realTime() && !sameCount)
        setRefreshEnabled(true);
    setStage(1);
}

void HDRMainWindow::operatorUpdated()
{
    if (m_pExposureSeries) {
        m_pExposureSeries->TakeStateSnapshot();
        // Pulls the dock's current kernel and parameters into the series after the snapshot, so
        // StateChanged can see the difference.
        ensureExposureSeries();
        if (m_pExposureSeries->StateChanged(false)) {
            if (gatedRecalculation(false))
                updateExposureView(!m_bSelectedExposureColour, true, true);
        }
    }
    setStage(2);
}

void HDRMainWindow::operatorUpdatedForced()
{
    if (m_pExposureSeries) {
        m_pExposureSeries->TakeStateSnapshot();
        ensureExposureSeries();
        // The forced variant skips the StateChanged check and always requests a forced
        // recalculation.
        if (gatedRecalculation(true))
            updateExposureView(!m_bSelectedExposureColour, true, true);
    }
    setStage(2);
}

void HDRMainWindow::recalculateSeries(bool showStage)
{
    if (!m_pExposureSeries)
        return;
    {
        const CProgressRun run(1, progressWindowDelay());
        ++m_iProgressRuns;
        recalculate(true);
    }
    if (showStage) {
        updateExposureView(false, true, false);
        setStage(1);
    }
}

void HDRMainWindow::updateOperatorWithProgress()
{
    if (!m_pExposureSeries)
        return;
    // An outer run with no delay wraps the inner progress run of the forced update.
    const CProgressRun run(1, 0);
    ++m_iProgressRuns;
    operatorUpdatedForced();
}

void HDRMainWindow::recalculateDeghosting(bool thenUpdate) { redoDeghosting(true, thenUpdate); }
void HDRMainWindow::clearDeghosting(bool thenUpdate) { redoDeghosting(false, thenUpdate); }

// The automatic de-ghosting runs with the RAW development window's
// "Schärfe", which the operator dock's controls have just been copied to.
void HDRMainWindow::redoDeghosting(bool automatic, bool thenUpdate)
{
    if (!m_pExposureSeries)
        return;
    // Two levels, for clearing the correction maps and the de-ghosting.
    const CProgressRun run(2, 0);
    ++m_iProgressRuns;
    m_pExposureSeries->ClearCorrectionMaps();
    if (automatic)
        m_pExposureSeries->AutoDeghost(m_pRAWDevelopmentWindow ? m_pRAWDevelopmentWindow->getDeGhostStrength() : 0.5f);
    if (thenUpdate)
        operatorUpdatedForced();
}

void HDRMainWindow::developRawSeries(const SRawValueBlock& values)
{
    if (!m_pExposureSeries)
        return;
    {
        const CProgressRun run(1, 0);
        ++m_iProgressRuns;
        // The level and title are set before DevelopRaw, so its progress shows under that title.
        beginProgressLevel(22, false);
        setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "RAW-Entwicklung"));
        progressFraction(22, 0.0f);
        m_pExposureSeries->DevelopRaw(values);
    }
    // Runs after the progress block has closed.
    geometryClicked();
}

void HDRMainWindow::editExposureLatitude()
{
    // The edit mode is set before the view update, which then draws for that mode.
    MP_SetEditMode(1);
    updateExposureView(false, true, false);
    if (!m_pExposureSeriesDock->isVisible())
        showResultImage();
    // Clearing the current chain means no post-processing chain is current while stage 1 is
    // active.
    m_pCurrentPostProcessing = nullptr;
    setStage(1);
    refreshCompareDock();
}

void HDRMainWindow::editWeightMaps()
{
    MP_SetEditMode(1);
    updateExposureView(false, true, false);
    refreshCompareDock();
}

void HDRMainWindow::showHeatmapClicked()
{
    if (!m_pExposureSeries)
        return;
    {
        // Uses half the usual delay before the progress window shows.
        const CProgressRun run(1, progressWindowDelay() / 2);
        ++m_iProgressRuns;
        m_pExposureSeries->StateChanged(true);
        recalculate(false);
    }
    // The second argument is true while the series stage or the fullscreen action is active.
    updateExposureView(true, seriesStageShown() || showFullscreenAct->isChecked(), true);
}
