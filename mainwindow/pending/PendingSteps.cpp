// Steps of the main window whose content is not part of the build yet: the
// documents. Each does nothing (or the least
// its callers rely on) until its real version replaces it.
#include "HDRMainWindow.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include <QCloseEvent>

bool HDRMainWindow::InterpretReceivedMessage(const QString&, bool) { return false; }
// Closing: the window state is stored once the close goes ahead.
void HDRMainWindow::closeEvent(QCloseEvent* event)
{
    storeWindowState(true);
    if (m_pPostProcessingDockWidget)
        m_pPostProcessingDockWidget->saveCollapsibleStateIfIdle();
    event->accept();
}

bool HDRMainWindow::saveProjectTo(const QString&) { return false; }

// Slots of the documents, image commands, web pages and family programs.
void HDRMainWindow::newProjectFromAction() {}
void HDRMainWindow::openProjectFromAction() {}
void HDRMainWindow::exampleProject() {}
void HDRMainWindow::saveProject() {}
void HDRMainWindow::saveProjectAs() {}
void HDRMainWindow::loadImageFromAction() {}
void HDRMainWindow::exposureSeriesBrowse() {}
void HDRMainWindow::saveResultImage() {}
void HDRMainWindow::sendResultImageTo() {}
void HDRMainWindow::sendResultImageToNo1() {}
void HDRMainWindow::sendResultImageToNo2() {}
void HDRMainWindow::sendResultImageToNo3() {}
void HDRMainWindow::sendResultImageToNo4() {}
void HDRMainWindow::setUndo() {}
void HDRMainWindow::getUndo() {}
void HDRMainWindow::rawDevelopment() {}
void HDRMainWindow::sendResultImageToOrvik() {}
QString HDRMainWindow::editorName(int) const { return QString(); }

// Not built yet in this window: stage, dock and style slots.
void HDRMainWindow::postProcessing() {}
