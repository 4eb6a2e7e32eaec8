#include "MainWindowModelHost.h"

#include "HDRMainWindow.h"

#include "app/SessionState.h"
#include "documents/CDocuments.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QAction>
#include <QMessageBox>
#include <QThread>

#include <iostream>

CMainWindowModelHost::CMainWindowModelHost(HDRMainWindow* window)
    : m_pWindow(window)
{
    setModelHost(this);
}

CMainWindowModelHost::~CMainWindowModelHost()
{
    if (&modelHost() == this)
        setModelHost(nullptr);
}

bool CMainWindowModelHost::previewMode() const { return CSessionState::instance()->m_bPreviewMode; }

void CMainWindowModelHost::setPreviewMode(bool on) { CSessionState::instance()->m_bPreviewMode = on; }

bool CMainWindowModelHost::realTimeMode() const { return CSessionState::instance()->m_bRealTimeMode; }

int CMainWindowModelHost::saveModeFlags() const
{
    return m_pWindow->documents() ? m_pWindow->documents()->saveModeFlags() : kProjectSaveMode;
}

// The documents module's loader is not wired here yet: the model's own
// image loader serves every load of the program meanwhile.
FIBITMAP* CMainWindowModelHost::loadImageToFiBitmap(const QString& path, float* rawPreviewLuminance)
{
    if (rawPreviewLuminance)
        *rawPreviewLuminance = -1.0f;
    std::cout << "loadImageToFiBitmap not available: " << path.toStdString() << std::endl;
    return nullptr;
}

void CMainWindowModelHost::writeJpeg8(const QString& path, const uint16_t*, int, int, int)
{
    std::cout << "writeJpeg8 not available: " << path.toStdString() << std::endl;
}

void CMainWindowModelHost::documentChanged() { m_pWindow->saveProjectAct->setEnabled(true); }

void CMainWindowModelHost::refreshCompareDock() { m_pWindow->refreshCompareDock(); }

bool CMainWindowModelHost::postProcessingVisible() const
{
    return m_pWindow->m_pPostProcessingDockWidget && m_pWindow->m_pPostProcessingDockWidget->isVisible();
}

void CMainWindowModelHost::criticalMessage(const QString& title, const QString& text)
{
    QMessageBox::critical(m_pWindow, title, text);
}

// The options' sliders are read on the GUI thread only; loader threads keep
// the weights the GUI thread handed to the engine last.
void CMainWindowModelHost::applyLuminanceWeights()
{
    if (m_pWindow->m_pOptionsWindow && QThread::currentThread() == m_pWindow->thread())
        m_pWindow->m_pOptionsWindow->applyLuminanceWeights();
}
