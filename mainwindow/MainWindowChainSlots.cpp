// The slots of the post-processing stage: a preset tile chosen, a value of
// the current chain changed, the stage entered, preview mode switched, the
// recalculate button, and the geometry changes that invalidate the chain.
#include "HDRMainWindow.h"

#include "ProcessingRun.h"

#include "documents/CDocuments.h"

#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "model/CExposureSeries.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/CPostProcessing.h"
#include "views/CCropWindow.h"
#include "views/CGeometryPainter.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRImagePreview.h"

#include <QAction>

namespace {

// Dereferences the session singleton without a null check.
CSessionState& session() { return *CSessionState::instance(); }

}  // namespace

// Does nothing if the tile, chain or source is missing. Otherwise the chain processes the source
// into the static CPostProcessing buffer at the tile's preview-label size, and the tile pixmap
// changes only on MP_SUCCESS.
void HDRMainWindow::renderTileThumbnail(CPostProcessing* chain, HDRPresetGroupBox* tile,
                                        const uint16_t* source, int width, int height)
{
    if (!tile || !chain || !source)
        return;
    chain->setExposureSeries(m_pExposureSeries);
    if (!CPostProcessing::InitBuffer(source, QSize(width, height), tile->previewLabel()->size(), true))
        return;
    if (chain->Process(width, height, true) == MP_SUCCESS)
        tile->updatePreviewPixmap();
}

void HDRMainWindow::enableTileButtons(HDRPresetGroupBox* tile)
{
    if (!tile)
        return;
    // The reset button is always enabled. The save button is enabled only when the tile has one.
    tile->resetButton()->setEnabled(true);
    if (tile->saveButton())
        tile->saveButton()->setEnabled(true);
}

void HDRMainWindow::updatePresetPreviews()
{
    m_pPresetsDockWidget->updatePresetPreviews(true);
    // The presets dock hands over its highlighted chain; without one the
    // default chain is shown.
    if (!m_pCurrentPostProcessing && m_pDefaultPostProcessing && m_pExposureSeries)
        updatePostProcessing(m_pDefaultPostProcessing.get(), nullptr, false);
}

// Switches to stage 4. In non-real-time mode it only enables Refresh and the tile buttons, and
// returns before clearing transientChange. In real-time mode a chain is dirty if changed or
// refreshRequested. The thumbnail is rendered only when animation mode is 0 and a tile is
// selected. The main render needs both a dirty chain and a source image.
void HDRMainWindow::updateCurrentPostProcessing()
{
    const CThumbnailPause pause;
    setStage(4);
    CPostProcessing* chain = m_pCurrentPostProcessing;
    HDRPresetGroupBox* tile = m_pPresetsDockWidget->selectedPresetGroupBox();
    if (!session().m_bRealTimeMode) {
        setRefreshEnabled(true);
        if (tile && chain && !chain->transientChange)
            enableTileButtons(tile);
        return;
    }
    if (!chain)
        return;
    int width = 0, height = 0;
    const uint16_t* source = seriesImage(width, height);
    const bool dirty = chain->changed || chain->refreshRequested;
    if (MP_GetAnimMode() == 0 && tile) {
        if (dirty)
            renderTileThumbnail(chain, tile, source, width, height);
        if (chain->changed && !chain->transientChange)
            enableTileButtons(tile);
    }
    if (dirty && source) {
        // The progress run lives only for this block, so it ends before the refresh and geometry
        // update below.
        const CProgressRun run(1, progressWindowDelay());
        CProgressRun::beginChainLevel();
        ++m_iProgressRuns;
        renderMain(chain);
    }
    refreshAfterChainRun();
    if (m_pGeometryPainter)
        m_pGeometryPainter->UpdateIfVisible();
    chain->transientChange = false;
}

// Outside real-time mode this forces refreshRequested, so the three-argument overload renders the
// chosen chain right away.
void HDRMainWindow::updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile)
{
    const CThumbnailPause pause;
    setStage(3);
    setRefreshEnabled(false);
    if (!chain)
        return;
    {
        const CProgressRun run(1, progressWindowDelay());
        CProgressRun::beginChainLevel();
        ++m_iProgressRuns;
        if (!session().m_bRealTimeMode)
            chain->refreshRequested = true;
        updatePostProcessing(chain, tile, false);
    }
}

// thumbnailOnly switches the source to the series' preview image. The chain reruns only when it
// differs from the current chain or a refresh is requested. Choosing the current chain again
// without a refresh keeps rendered true and just marks the tile applied.
void HDRMainWindow::updatePostProcessing(CPostProcessing* chain, HDRPresetGroupBox* tile, bool thumbnailOnly)
{
    const CThumbnailPause pause;
    if (chain && m_pExposureSeries) {
        int width = 0, height = 0;
        const uint16_t* source = seriesImage(width, height);
        if (thumbnailOnly) {
            source = m_pExposureSeries->m_pPreviewImage;
            width = m_pExposureSeries->m_iPreviewWidth;
            height = m_pExposureSeries->m_iPreviewHeight;
        }
        if (thumbnailOnly || chain->refreshRequested)
            renderTileThumbnail(chain, tile, source, width, height);
        // This starts true so that the bookkeeping below also runs when no rerun was needed.
        bool rendered = true;
        if (!thumbnailOnly || chain->refreshRequested) {
            m_pPostProcessingDockWidget->setPostProcessing(chain);
            if (chain != m_pCurrentPostProcessing || chain->refreshRequested) {
                rendered = runChain(chain, source, width, height, thumbnailOnly);
                showSelectedResult(chain, rendered, thumbnailOnly);
            }
            if (rendered) {
                m_pPresetsDockWidget->resetCalculatedStates();
                if (tile)
                    tile->m_bApplied = true;
                m_pCurrentPostProcessing = chain;
            }
        }
        refreshAfterChainRun();
        // A failed run leaves the previous picture in the fitted preview.
        if (!thumbnailOnly && rendered && m_bChainResultComplete && !m_bResultDisplayHeld &&
            m_pImagePreview->isFitted() && m_pCurrentPostProcessing == chain)
            m_pImagePreview->setPixmap(CPostProcessing::resultPixmap(true, false));
        // Cleared on every path that had a chain and a series, so one request causes at most one
        // forced run.
        chain->refreshRequested = false;
    }
    // Label highlights are reset even when there is no chain or series.
    if (m_pExposureSeriesDock)
        m_pExposureSeriesDock->resetLabelHighlights();
}

// Returns true when there is nothing to ensure: the series stage is shown, there is no image, or
// there is no chain. A result is complete when the static buffer exists and matches the series
// size, for example 4000 by 3000 against 4000 by 3000. If it is not complete, the current or
// default chain is forced to refresh, and the check is repeated.
bool HDRMainWindow::ensureChainResult()
{
    int width = 0, height = 0;
    if (seriesStageShown() || !seriesImage(width, height))
        return true;
    const auto complete = [&] {
        return m_pCurrentPostProcessing && m_bChainResultComplete && CPostProcessing::buffer() &&
               CPostProcessing::bufferSize() == QSize(width, height);
    };
    if (complete())
        return true;
    CPostProcessing* chain =
        m_pCurrentPostProcessing ? m_pCurrentPostProcessing : defaultPostProcessing();
    if (!chain)
        return true;
    chain->refreshRequested = true;
    updatePostProcessing(chain, nullptr);
    return complete() && m_pCurrentPostProcessing == chain;
}

void HDRMainWindow::postProcessing()
{
    // triggered() flips the checked state before the slot runs. A click on the already checked
    // action therefore arrives unchecked, gets rechecked, and stays on stage 3.
    if (sender() == postProcessingAct && !postProcessingAct->isChecked()) {
        setStage(3);
        postProcessingAct->setChecked(true);
        return;
    }
    MP_SetEditMode(0);
    // Outside real-time mode, a pending series recalculation is run first, so the chains start
    // from current data.
    if (!session().m_bRealTimeMode && seriesStageShown())
        refreshClicked();
    {
        const CProgressRun run(1, progressWindowDelay());
        CProgressRun::beginChainLevel();
        ++m_iProgressRuns;
        updatePresetPreviews();
        setRefreshEnabled(false);
        if (m_pExposureSeries)
            m_pExifDock->setExposure(m_pExposureSeries->m_pMaster);
        setStage(3);
        refreshAfterChainRun();
    }
}

// The series is always recalculated. The chain reruns only on the post-processing stage, which
// adds a second progress level. If that run fails, neither the result nor the series view is
// redrawn.
void HDRMainWindow::previewModeToggled(bool on)
{
    const CThumbnailPause pause;
    session().m_bPreviewMode = on;
    if (!hasExposures())
        return;
    CPostProcessing* chain = m_pCurrentPostProcessing;
    const bool chainRun = chain && !seriesStageShown();
    bool rendered = false;
    {
        const CProgressRun run(chainRun ? 2 : 1, progressWindowDelay());
        ++m_iProgressRuns;
        m_pExposureSeries->StateChanged(true);
        recalculate(false);
        if (chainRun) {
            CProgressRun::beginChainLevel();
            int width = 0, height = 0;
            const uint16_t* source = seriesImage(width, height);
            rendered = runChain(chain, source, width, height, false);
            refreshAfterChainRun();
        }
    }
    if (rendered)
        showMainResult(false);
    else if (!chainRun)
        updateExposureView(true, true, true);
    setRefreshEnabled(false);
    m_pImagePreview->actualSizeClicked();
    m_pHDROperatorDock->updateDynamicRangeLabel();
}

void HDRMainWindow::refreshClicked()
{
    if (seriesStageShown()) {
        if (hasExposures() && m_pImagePreview->isRefreshEnabled()) {
            {
                const CProgressRun run(1, progressWindowDelay());
                ++m_iProgressRuns;
                recalculate(false);
            }
            updateExposureView(true, true, true);
        }
    } else {
        // Real-time mode is forced only for this call, so updateCurrentPostProcessing renders. The
        // previous mode and a cleared refreshRequested are restored afterwards.
        const bool realTime = session().m_bRealTimeMode;
        session().m_bRealTimeMode = true;
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->refreshRequested = true;
        updateCurrentPostProcessing();
        session().m_bRealTimeMode = realTime;
        if (m_pCurrentPostProcessing)
            m_pCurrentPostProcessing->refreshRequested = false;
    }
    m_pImagePreview->setRefreshLocked(false);
    setRefreshEnabled(false);
}

void HDRMainWindow::realTimeModeToggled(bool on)
{
    if (m_pDocuments)
        m_pDocuments->realTimeModeToggled(on);
}

void HDRMainWindow::showLimitsClicked()
{
    if (!m_pExposureSeries)
        return;
    const bool seriesStage = seriesStageShown();
    updateExposureView(true, seriesStage, false);
    if (seriesStage)
        return;
    const CProgressRun run(1, progressWindowDelay());
    CProgressRun::beginChainLevel();
    ++m_iProgressRuns;
    // Forgetting the chain lets updatePresetPreviews take the highlighted one from the presets
    // dock, or fall back to the default chain.
    m_pCurrentPostProcessing = nullptr;
    updatePresetPreviews();
    setRefreshEnabled(false);
}

void HDRMainWindow::geometryClicked()
{
    if (!m_pExposureSeries)
        return;
    // Both crop windows are reset before recalculate(true). The post-processing stage needs a
    // second progress level for the chain run.
    m_pCropWindow->Reset();
    m_pCropWindowSeries->Reset();
    const bool seriesStage = seriesStageShown();
    const CProgressRun run(seriesStage ? 1 : 2, progressWindowDelay());
    ++m_iProgressRuns;
    m_pExposureSeries->StateChanged(true);
    recalculate(true);
    m_pExposureSeries->SetDenoiseSourceValue();
    updateExposureView(true, seriesStage, true);
    if (seriesStage)
        return;
    CProgressRun::beginChainLevel();
    m_pCurrentPostProcessing = nullptr;
    updatePresetPreviews();
    setRefreshEnabled(false);
}
