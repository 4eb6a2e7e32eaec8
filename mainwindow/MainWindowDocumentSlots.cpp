// The document commands of the window, forwarded to the documents module,
// and the services the window installs for the layers below it.
#include "HDRMainWindow.h"

#include "DefaultChain.h"
#include "MainWindowDocumentHost.h"
#include "MainWindowModelHost.h"
#include "MainWindowPostProcessingHost.h"

#include "documents/CDocuments.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/CPostProcessing.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"

#include <QAction>
#include <QCloseEvent>

#include <iostream>

// Order matters: the document host must exist before CDocuments, which is handed a raw pointer to
// it; the window keeps ownership of every host through its unique_ptr members, so each host must
// outlive the CDocuments that uses it.
void HDRMainWindow::createDocumentServices()
{
    m_pModelHost = std::make_unique<CMainWindowModelHost>(this);
    m_pPostProcessingHost = std::make_unique<CMainWindowPostProcessingHost>(this);
    m_pDocumentHost = std::make_unique<CMainWindowDocumentHost>(this);
    // CDocuments receives only the raw pointer; ownership stays with m_pDocumentHost.
    m_pDocuments = std::make_unique<CDocuments>(m_pDocumentHost.get());
    m_pDefaultPostProcessing = makeDefaultPostProcessing();
}

// The docks and the preview must already be built: Qt refuses a connection from a null sender, and
// this function does not check for one.
void HDRMainWindow::connectWorkflowSignals()
{
    using W = HDRMainWindow;
    using Presets = HDRPresetsDockWidget;
    // updatePostProcessing is overloaded on both the presets dock and the window, so qOverload
    // picks the two-argument form here and the three-argument form with the bool in the next
    // connection; each pair is wired separately.
    connect(m_pPresetsDockWidget, qOverload<CPostProcessing*, HDRPresetGroupBox*>(&Presets::updatePostProcessing),
            this, qOverload<CPostProcessing*, HDRPresetGroupBox*>(&W::updatePostProcessing));
    connect(m_pPresetsDockWidget,
            qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&Presets::updatePostProcessing), this,
            qOverload<CPostProcessing*, HDRPresetGroupBox*, bool>(&W::updatePostProcessing));
    connect(m_pPresetsDockWidget, &Presets::combineClicked, this, &W::presetCombineClicked);
    connect(m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::updateCurrentPostProcessing, this,
            &W::updateCurrentPostProcessing);
    connect(m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdated, this, &W::operatorUpdated);
    connect(m_pHDROperatorDock, &HDROperatorDockWidget::operatorUpdatedForced, this, &W::operatorUpdatedForced);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::updateHistogram, this, &W::updateHistogram);
    connect(m_pHistogramDock, &HDRHistogramDockWidget::showHistogram, this, &W::showHistogram);
    connect(m_pImagePreview, &HDRImagePreview::showLimitsClicked, this, &W::showLimitsClicked);
    connect(m_pImagePreview, &HDRImagePreview::geometryClicked, this, &W::geometryClicked);
    connect(m_pImagePreview, &HDRImagePreview::showHeatmapClicked, this, &W::showHeatmapClicked);
    connect(m_pImagePreview, &HDRImagePreview::weightSliderUpdated, this, &W::weightSliderUpdated);
}

// An empty message is rejected at once and CDocuments never sees it. Otherwise the result is not
// whether the message was understood but whether a series exists afterwards: a message that loads
// images returns true, while one that leaves no series returns false.
bool HDRMainWindow::InterpretReceivedMessage(const QString& text, bool atStart)
{
    if (text.isEmpty())
        return false;
    m_pDocuments->interpretReceivedMessage(text, atStart);
    return m_pExposureSeries != nullptr;
}

bool HDRMainWindow::saveProjectTo(const QString& path) { return m_pDocuments->saveProjectTo(path); }

// CDocuments decides whether the window may close, for instance after a save question; on false
// the event is ignored and the window stays open.
void HDRMainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_pDocuments->closeEvent()) {
        event->ignore();
        return;
    }
    // The collapsible state is saved only once the close goes ahead, and only if the
    // post-processing dock exists.
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->saveCollapsibleStateIfIdle();
    event->accept();
}

// Each menu and tool-bar slot below hands the command to CDocuments unchanged.
void HDRMainWindow::newProjectFromAction() { m_pDocuments->newProjectFromAction(); }
void HDRMainWindow::openProjectFromAction() { m_pDocuments->openProjectFromAction(); }
void HDRMainWindow::saveProject() { m_pDocuments->saveProject(); }
void HDRMainWindow::saveProjectAs() { m_pDocuments->saveProjectAs(); }
void HDRMainWindow::loadImageFromAction() { m_pDocuments->loadImageFromAction(); }
void HDRMainWindow::loadExposureLatitudeFromAction() { m_pDocuments->loadExposureLatitudeFromAction(); }
void HDRMainWindow::exposureSeriesBrowse() { m_pDocuments->exposureSeriesBrowse(); }
void HDRMainWindow::saveResultImage() { m_pDocuments->saveResultImage(); }
void HDRMainWindow::setUndo() { m_pDocuments->setUndo(); }
void HDRMainWindow::getUndo() { m_pDocuments->getUndo(); }

void HDRMainWindow::exampleProject()
{
    // sender() identifies the action that fired. example3Act gives 3, example2Act gives 2, and any
    // other sender, including null when the slot is called directly, gives 1.
    const QObject* from = sender();
    const int number = from == example3Act ? 3 : from == example2Act ? 2 : 1;
    m_pDocuments->exampleProject(number);
}
