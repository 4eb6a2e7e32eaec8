// The building blocks of the processing runs: which image is current, how
// long a progress window waits, the main render of a chain and what is
// refreshed after it.
#include "HDRMainWindow.h"

#include "ProcessingRun.h"

#include "app/SessionState.h"
#include "documents/CDocuments.h"
#include "engine/MP_State.h"
#include "model/CExposureSeries.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/PostProcessingTypes.h"
#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"

#include <QAction>

#include <iostream>
#include <utility>

namespace {

// Read afresh on every call; true means the reduced preview buffers and sizes are used.
bool previewMode() { return CSessionState::instance()->m_bPreviewMode; }

}  // namespace

bool HDRMainWindow::hasExposures() const
{
    return m_pExposureSeries && !m_pExposureSeries->m_Exposures.empty();
}

bool HDRMainWindow::seriesStageShown() const
{
    return m_pExposureSeriesDock && m_pExposureSeriesDock->isVisible();
}

const uint16_t* HDRMainWindow::seriesImage(int& width, int& height) const
{
    // Zeroed first, so callers get 0 by 0 together with a null pointer.
    width = 0;
    height = 0;
    if (!m_pExposureSeries)
        return nullptr;
    const bool reduced = previewMode();
    // Preview or full size as the mode says, clamped at 0 so a negative size never reaches
    // callers.
    width = std::max(reduced ? m_pExposureSeries->m_iPreviewWidth : m_pExposureSeries->m_iWidth, 0);
    height = std::max(reduced ? m_pExposureSeries->m_iPreviewHeight : m_pExposureSeries->m_iHeight, 0);
    return reduced ? m_pExposureSeries->m_pPreviewImage : m_pExposureSeries->m_pImage;
}

const uint16_t* HDRMainWindow::currentImage(int& width, int& height) const
{
    // The sizes always come from the series, even when the post-processing buffer is returned
    // below.
    const uint16_t* series = seriesImage(width, height);
    // Without a series or while the series stage is visible, the series picture is current;
    // otherwise the chain's result buffer is.
    if (!m_pExposureSeries || seriesStageShown())
        return series;
    return CPostProcessing::buffer();
}

const uint16_t* HDRMainWindow::masterExposureImage(int& width, int& height) const
{
    // Called only for the sizes; the master's picture is taken to match the series' current
    // resolution.
    seriesImage(width, height);
    const CExposure* master = m_pExposureSeries ? m_pExposureSeries->m_pMaster : nullptr;
    if (!master) {
        width = 0;
        height = 0;
        return nullptr;
    }
    return previewMode() ? master->m_pPreviewImage : master->m_pImage;
}

int HDRMainWindow::progressWindowDelay() const
{
    int width = 0, height = 0;
    // 0 only when there is neither a buffer nor a series.
    if (!seriesImage(width, height) && !m_pExposureSeries)
        return 0;
    const double megapixels = double(width) * double(height) / 1000000.0;
    // For example, 1920 by 1080 gives about 2.07 megapixels; at or below the engine's preview
    // megapixel value the delay is 500, above it 0.
    return megapixels <= double(MP_GetPreviewMegapixels()) ? 500 : 0;
}

void HDRMainWindow::setRefreshEnabled(bool on)
{
    if (m_pImagePreview)
        m_pImagePreview->setRefreshEnabled(on);
}

// InitBuffer and Process of the chain over the source into the main or the
// thumbnail buffer; false when either failed (the callers then leave the
// views, the tiles and the current chain as they were).
bool HDRMainWindow::runChain(CPostProcessing* chain, const uint16_t* source, int width, int height,
                             bool thumbnail)
{
    // Rejects a missing chain or source and any empty size before any state is touched.
    if (!chain || !source || width <= 0 || height <= 0)
        return false;
    // The chain learns its series before the buffer is set up and processed.
    chain->setExposureSeries(m_pExposureSeries);
    const QSize size(width, height);
    // Cleared before a main run and set again only after success, so a failed run leaves the flag
    // false; thumbnail runs never touch it.
    if (!thumbnail)
        m_bChainResultComplete = false;
    // The same size is passed twice, so the chain works at the source's own resolution.
    if (!CPostProcessing::InitBuffer(source, size, size, thumbnail))
        return false;
    const int32_t result = chain->Process(width, height, thumbnail);
    if (result != MP_SUCCESS) {
        std::cout << "Post processing failed: " << result << std::endl;
        return false;
    }
    if (!thumbnail)
        m_bChainResultComplete = true;
    return true;
}

bool HDRMainWindow::renderMain(CPostProcessing* chain)
{
    int width = 0, height = 0;
    const uint16_t* source = seriesImage(width, height);
    if (!runChain(chain, source, width, height, false))
        return false;
    showMainResult(false);
    return true;
}

void HDRMainWindow::showMainResult(bool thumbnail)
{
    m_pImagePreview->setPixmap(CPostProcessing::resultPixmap(true, thumbnail));
    drawDockHistogram(nullptr, true);
    m_pDocuments->applyPendingFit();
    emit chainResultShown();
}

void HDRMainWindow::showSelectedResult(CPostProcessing* chain, bool rendered, bool thumbnail)
{
    // While the display is held, a main result is only parked, with the latest one winning and
    // null after a failed render; thumbnails and unheld results show at once when rendered.
    if (m_bResultDisplayHeld && !thumbnail)
        m_pHeldResult = rendered ? chain : nullptr;
    else if (rendered)
        showMainResult(thumbnail);
}

void HDRMainWindow::showHeldResult()
{
    // Takes and clears the parked chain in one step, so a second call does nothing.
    CPostProcessing* chain = std::exchange(m_pHeldResult, nullptr);
    // Skips a chain that is already on screen.
    if (!chain || chain == m_pHeldResultShown)
        return;
    m_pHeldResultShown = chain;
    showMainResult(false);
    if (m_pImagePreview->isFitted())
        m_pImagePreview->setPixmap(CPostProcessing::resultPixmap(true, false));
}

void HDRMainWindow::holdResultDisplay(bool on)
{
    // Releasing the hold first shows the parked result; both directions then reset the parked and
    // shown chains.
    if (!on)
        showHeldResult();
    m_bResultDisplayHeld = on;
    m_pHeldResult = nullptr;
    m_pHeldResultShown = nullptr;
}

void HDRMainWindow::refreshCompareDock()
{
    // The compare dock is refreshed only while the operator dock or the post-processing dock is
    // visible.
    const bool stage = (m_pHDROperatorDock && m_pHDROperatorDock->isVisible()) ||
                       (m_pPostProcessingDockWidget && m_pPostProcessingDockWidget->isVisible());
    if (stage && m_pCompareDock && m_pCompareDock->UpdateIfVisible())
        std::cout << "m_pCompareDock->Refresh()" << std::endl;
}

void HDRMainWindow::refreshAfterChainRun()
{
    refreshCompareDock();
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->updateRadar(-1.0f, -1.0f);
}

bool HDRMainWindow::recalculate(bool forced)
{
    // False without a series; otherwise the series decides, with forced passed through.
    return m_pExposureSeries && m_pExposureSeries->CalcHDR(forced);
}
