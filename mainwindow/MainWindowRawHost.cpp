/*
 * Forwards the RAW development interface to the main window. The constructor installs it as the
 * global RAW host, and the destructor clears that slot only while it still points here.
 */
#include "MainWindowRawHost.h"

#include "HDRMainWindow.h"

#include "postprocessing/operators/HDROperatorDockWidget.h"


CMainWindowRawHost::CMainWindowRawHost(HDRMainWindow* window) : m_pWindow(window)
{
    setRawHost(this);
}

CMainWindowRawHost::~CMainWindowRawHost()
{
    if (&rawHost() == this)
        setRawHost(nullptr);
}

QString CMainWindowRawHost::homeFolder() const { return m_pWindow->homeFolder(); }

QString CMainWindowRawHost::settingsPath() const { return m_pWindow->settingsPath(); }

void CMainWindowRawHost::developRawSeries(SRawValueBlock values) { m_pWindow->developRawSeries(values); }

void CMainWindowRawHost::takeDeghostSettingsFromRawDevelopment()
{
    // Does nothing when the window has no operator dock among its children.
    if (auto* dock = m_pWindow->findChild<HDROperatorDockWidget*>())
        dock->takeDeghostSettingsFromRawDevelopment();
}
