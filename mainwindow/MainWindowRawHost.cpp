#include "MainWindowRawHost.h"

#include "HDRMainWindow.h"

#include "model/CExposureSeries.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"

#include <QTextStream>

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

void CMainWindowRawHost::developRawSeries(SRawValueBlock values)
{
    CExposureSeries* series = CExposureSeries::current();
    if (!series)
        return;
    series->DevelopRaw(values);
    // The result is recomputed by the processing runs once they are wired.
    QTextStream(stdout) << "CMainWindowRawHost::developRawSeries() -> Result not recomputed yet."
                        << Qt::endl;
}

void CMainWindowRawHost::takeDeghostSettingsFromRawDevelopment()
{
    if (auto* dock = m_pWindow->findChild<HDROperatorDockWidget*>())
        dock->takeDeghostSettingsFromRawDevelopment();
}
