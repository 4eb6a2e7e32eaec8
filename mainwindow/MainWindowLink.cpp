#include "MainWindowLink.h"

#include "HDRMainWindow.h"

#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>

CMainWindowLink::CMainWindowLink(HDRMainWindow* window) : m_pWindow(window)
{
    setMainWindowLink(this);
}

CMainWindowLink::~CMainWindowLink()
{
    if (mainWindowLink() == this)
        setMainWindowLink(nullptr);
}

QWidget* CMainWindowLink::mainWidget() { return m_pWindow; }

// The docks and actions exist only once the window is built; before that the
// link answers as if the toggle were off and the dock empty.
bool CMainWindowLink::isInfoWindowChecked() const
{
    return m_pWindow->infoAct && m_pWindow->infoAct->isChecked();
}

void CMainWindowLink::setInfoWindowChecked(bool checked)
{
    if (m_pWindow->infoAct && m_pWindow->m_pInfoDockWidget)
        m_pWindow->setInfoWindowChecked(checked);
}

QString CMainWindowLink::infoDockHelpHtml() const
{
    return m_pWindow->m_pInfoDockWidget ? m_pWindow->m_pInfoDockWidget->helpHtml() : QString();
}

void CMainWindowLink::setInfoDockHtml(const QString& html)
{
    if (m_pWindow->m_pInfoDockWidget)
        m_pWindow->m_pInfoDockWidget->setHtml(html);
}

void CMainWindowLink::hideInfoDock()
{
    if (m_pWindow->m_pInfoDockWidget)
        m_pWindow->m_pInfoDockWidget->hide();
}

void CMainWindowLink::setPreviewSubCaption(const QString& text)
{
    if (m_pWindow->m_pImagePreview)
        m_pWindow->m_pImagePreview->setSubCaption(text);
}
