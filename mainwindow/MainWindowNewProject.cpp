// A new project as the window's neighbours see it: each neighbour's reset in
// one function, all called from resetForNewProject in the order a new
// project takes; then the window of no document.
#include "MainWindowDocumentHost.h"

#include "HDRMainWindow.h"

#include "app/SessionState.h"
#include "documents/HDRTimelineDockWidget.h"
#include "engine/MP_State.h"
#include "model/CExposureSeries.h"
#include "model/EngineRunLock.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/CCompareDockWidget.h"
#include "views/CCropWindow.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"
#include "views/HDRPanoramaView.h"
#include "views/tools/CSequencePlayer.h"
#include "views/tools/CStencilPainter.h"

#include <QAction>
#include <QElapsedTimer>

#include <iostream>

void CMainWindowDocumentHost::resetForNewProject()
{
    resetNoiseArea();
    m_pWindow->freeAllTextures();
    releaseSeries();
    resetPresetsDock();
    resetPostProcessingDockTools();
    resetOperatorDock();
    resetViewDocks();
    resetToolWindows();
    m_pWindow->m_pTimelineDock->clearEntries();
}

// The noise analysis of the old photo goes; the next automatic denoise
// searches its level again.
void CMainWindowDocumentHost::resetNoiseArea()
{
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    dock->resetNoiseAnalysis();
    dock->resetDenoiseView();
    dock->resetDenoiseAutoLevel();
    dock->resetDenoiseRgbButtons();
    dock->armDenoiseAutoLevelSearch();
}

void CMainWindowDocumentHost::releaseSeries()
{
    HDRMainWindow& w = *m_pWindow;
    {
        // A preset preview's chain may still be running on its thread: it
        // looks at its stop only between operators, and the stop's wait
        // gives up after a while. The series and the engine's buffers go
        // once that run has left the engine.
        const CEngineRunGuard engine(&engineRunLock());
        w.m_pExposureSeriesDock->releaseExposures();
        deleteSeries();
        CPostProcessing::FreeBuffers();
    }
    w.editExposureLatitude();
    w.updateExposureView(false, true, false);
    w.hideWorkspaceDocks();
    {
        const CEngineRunGuard engine(&engineRunLock());
        MP_FreeScratchBuffer();
    }
    CSessionState::instance()->reset();
    w.m_pImagePreview->resetModeButtons();
    w.frameColorAct->setEnabled(false);
}

// Every tile re-read from its file, without highlight, applied flag or
// picture, the search filter empty.
void CMainWindowDocumentHost::resetPresetsDock()
{
    HDRPresetsDockWidget* presets = m_pWindow->m_pPresetsDockWidget;
    presets->clearSearchFilter();
    QElapsedTimer timer;
    timer.start();
    presets->ResetAllPresets();
    std::cout << "m_pPresetsDockWidget->ResetAllPresets() -> " << timer.elapsed() << " ms"
              << std::endl;
    presets->resetCalculatedStates();
    presets->resetLabelHighlights();
    presets->clearPreviews();
    presets->scrollToTop();
}

void CMainWindowDocumentHost::resetPostProcessingDockTools()
{
    HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    dock->clickFilterButton();
    dock->resetRadar();
    dock->clearRadarImage();
}

void CMainWindowDocumentHost::resetOperatorDock() { m_pWindow->m_pHDROperatorDock->resetForNewProject(); }

void CMainWindowDocumentHost::resetViewDocks()
{
    HDRMainWindow& w = *m_pWindow;
    w.m_pExposureSeriesDock->ResetPresetToIndex(1);
    w.m_pExifDock->resetSections();
    w.m_pPanoramaView->resetClicked();
    w.m_pCropWindow->Reset();
    w.m_pCropWindowSeries->Reset();
    w.m_pCompareDock->Reset();
}

void CMainWindowDocumentHost::resetToolWindows()
{
    m_pWindow->m_pStencilPainter->reset();
    m_pWindow->m_pSequencePlayer->reset();
}

void CMainWindowDocumentHost::showEmptyDocument()
{
    HDRMainWindow& w = *m_pWindow;
    w.saveProjectAct->setEnabled(false);
    w.saveProjectAsAct->setEnabled(false);
    w.syncTimelineAction();
    for (QAction* action : {w.setUndoAct, w.getUndoAct, w.timelineWindowAct})
        action->setEnabled(false);
    w.updateToolActions();
    w.rebuildToolBar(false);
    w.showWorkflowDocks(0);
    w.m_pInfoDockWidget->setSizeFixed(false);
    w.m_pInfoDockWidget->hide();
    w.m_pInfoDockWidget->setHtml(w.startPageHtml());
    w.infoAct->setEnabled(false);
    w.m_pInfoDockWidgetStart->setHtml(w.startPageHtml());
    w.m_pInfoDockWidgetStart->show();
    updateWindowTitle();
}
