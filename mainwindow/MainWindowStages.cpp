// The docks of each workflow stage, the empty workspace and the mode that
// hides the interface around the picture.
#include "HDRMainWindow.h"

#include "views/CCompareDockWidget.h"
#include "views/HDRExposureDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "documents/HDRTimelineDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>

// Maps a stage to the docks it needs. Stages 1 and 2 show the series and operator docks, stages 3
// and 4 show presets and post-processing, and any other value hides all four. If one of the docks
// doesn't exist yet, nothing changes.
void HDRMainWindow::showWorkflowDocks(int stage)
{
    if (!m_pExposureSeriesDock || !m_pHDROperatorDock || !m_pPresetsDockWidget ||
        !m_pPostProcessingDockWidget)
        return;
    const bool series = stage == 1 || stage == 2;
    const bool chain = stage == 3 || stage == 4;
    {
        // Blocks the four docks' signals while their visibility flips. Otherwise a dock that
        // becomes visible could report itself to dockVisibilityChanged and re-enter this method
        // halfway through.
        const QSignalBlocker b1(m_pExposureSeriesDock), b2(m_pHDROperatorDock),
            b3(m_pPresetsDockWidget), b4(m_pPostProcessingDockWidget);
        m_pExposureSeriesDock->setVisible(series);
        m_pHDROperatorDock->setVisible(series);
        m_pPresetsDockWidget->setVisible(chain);
        m_pPostProcessingDockWidget->setVisible(chain);
        // Stage 1 shows the same two docks as stage 2, but only stage 2 brings the operator dock
        // to the front.
        if (stage == 2)
            m_pHDROperatorDock->raise();
        m_pPresetsDockWidget->setActive(stage == 3);
        if (stage == 3)
            m_pPresetsDockWidget->raise();
        m_pPostProcessingDockWidget->setActive(stage == 4);
        if (stage == 4)
            m_pPostProcessingDockWidget->raise();
        // Only the docks are blocked, so this action still emits its own signals.
        postProcessingAct->setChecked(chain);
    }
    // Runs after the blockers are released, once the final visibility is set.
    m_pHDROperatorDock->updateDynamicRangeLabel();
}

// A dock that becomes visible picks its stage by its place in the array. For example, the presets
// dock at index 2 gives stage 3. Hide events and unknown senders change nothing.
void HDRMainWindow::dockVisibilityChanged(bool visible)
{
    if (!visible)
        return;
    const QObject* dock = sender();
    const QObject* docks[] = {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
                              m_pPostProcessingDockWidget};
    for (int i = 0; i < 4; ++i)
        if (dock && dock == docks[i])
            showWorkflowDocks(i + 1);
}

void HDRMainWindow::hideWorkspaceDocks()
{
    // Each dock is raised before it is hidden, on both sides of the workspace.
    m_pExposureSeriesDock->raise();
    m_pExposureSeriesDock->hide();
    m_pHDROperatorDock->hide();
    {
        // The operator reset runs with that dock's signals blocked, so the reset emits nothing.
        const QSignalBlocker blocker(m_pHDROperatorDock);
        m_pHDROperatorDock->resetAllOperators();
    }
    m_pPresetsDockWidget->raise();
    m_pPresetsDockWidget->hide();
    m_pPostProcessingDockWidget->hide();
    // Forgets the current post-processing, since the workspace no longer shows one.
    m_pCurrentPostProcessing = nullptr;
    for (QWidget* widget : {static_cast<QWidget*>(m_pExifDock), static_cast<QWidget*>(m_pHistogramDock),
                            static_cast<QWidget*>(m_pImagePreview), static_cast<QWidget*>(toolBarImage),
                            static_cast<QWidget*>(m_pCompareDock), static_cast<QWidget*>(m_pTimelineDock)})
        widget->hide();
}

// The nine widgets the interface-hidden mode hides and restores.
QList<QWidget*> HDRMainWindow::interfaceWidgets() const
{
    return {m_pExposureSeriesDock, m_pHDROperatorDock, m_pPresetsDockWidget,
            m_pPostProcessingDockWidget, m_pHistogramDock, m_pExifDock, m_pInfoDockWidget,
            toolBar, m_pTimelineDock};
}

// Entering records the normal geometry, the maximized flag and each interface widget's visibility,
// then hides them all. Leaving restores them in the same order.
void HDRMainWindow::showFullscreenClicked()
{
    const QList<QAction*> actions = {postProcessingAct, editExposureLatitudeAct, infoAct, showExifAct,
                                     showHistogramAct, showHistogramMenuAct, restoreDefaultWindowStateAct};
    const QList<QWidget*> widgets = interfaceWidgets();
    if (showFullscreenAct->isChecked()) {
        m_NormalGeometry = geometry();
        m_bWasMaximized = isMaximized();
        showFullScreen();
        // Fit is switched on only when it is off, because toggling an already checked button would
        // switch it off.
        if (!m_pImagePreview->fitButton()->isChecked())
            m_pImagePreview->fitButton()->toggle();
        // Cleared first so that repeated entries don't stack up old states.
        m_InterfaceVisible.clear();
        for (QWidget* widget : widgets) {
            m_InterfaceVisible.append(widget->isVisible());
            widget->hide();
        }
    } else {
        setGeometry(m_NormalGeometry);
        if (m_bWasMaximized)
            showMaximized();
        else
            showNormal();
        // Leaving full screen always returns to actual size, whatever zoom was in use before.
        m_pImagePreview->actualSizeButton()->click();
        // Pairs each widget with the state recorded at the same index, so interfaceWidgets must
        // keep its order. Bounded by both sizes: leaving without having entered restores nothing.
        for (int i = 0; i < widgets.size() && i < m_InterfaceVisible.size(); ++i)
            widgets[i]->setVisible(m_InterfaceVisible[i]);
    }
    // The listed actions stay disabled for as long as full screen is checked.
    for (QAction* action : actions)
        action->setEnabled(!showFullscreenAct->isChecked());
}
