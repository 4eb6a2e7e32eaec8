#include "MainWindowOperatorDockHost.h"

#include "HDRMainWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "raw/HDRRAWDevelopmentWindow.h"

#include "GUI/StyleSheet.h"

#include <QSet>

#include <cstdio>

namespace {

// Requests whose receiving side is not part of the program yet: one log
// line each, the first time.
void notConnected(const char* request)
{
    static QSet<QByteArray> logged;
    if (logged.contains(request))
        return;
    logged.insert(request);
    std::printf("HDR operator dock: %s is not connected yet\n", request);
    std::fflush(stdout);
}

} // namespace

CMainWindowOperatorDockHost::CMainWindowOperatorDockHost(HDRMainWindow* window)
    : QObject(window), m_pWindow(window)
{
    setOperatorDockHost(this);
}

CMainWindowOperatorDockHost::~CMainWindowOperatorDockHost()
{
    if (&operatorDockHost() == this)
        setOperatorDockHost(nullptr);
}

void CMainWindowOperatorDockHost::syncDeghostFromOperatorDock() { notConnected("syncDeghostFromOperatorDock"); }

SRawDeghostState CMainWindowOperatorDockHost::rawDeghostState() const
{
    const HDRRAWDevelopmentWindow* raw = g_pRawDevelopmentWindow;
    if (!raw)
        return {};
    return {raw->isDeGhostEnabled(), raw->isDeGhostLocalChecked(), raw->getDeGhostLocalMethod(),
            raw->getDeGhostBlend(),  raw->getDeGhostStrength(),     raw->isDeGhostPanoramaChecked()};
}

void CMainWindowOperatorDockHost::recalculateDeghosting(bool) { notConnected("recalculateDeghosting"); }
void CMainWindowOperatorDockHost::clearDeghosting(bool) { notConnected("clearDeghosting"); }
void CMainWindowOperatorDockHost::updateOperatorWithProgress() { notConnected("updateOperatorWithProgress"); }
void CMainWindowOperatorDockHost::saveDepthMap() { notConnected("saveDepthMap"); }

const uint16_t* CMainWindowOperatorDockHost::seriesImage(int* width, int* height)
{
    notConnected("seriesImage");
    *width = *height = 0;
    return nullptr;
}

bool CMainWindowOperatorDockHost::seriesDynamicRange(float*) const
{
    notConnected("seriesDynamicRange");
    return false;
}

bool CMainWindowOperatorDockHost::previewModeButtonShown() const
{
    notConnected("previewModeButtonShown");
    return false;
}

void CMainWindowOperatorDockHost::togglePreviewMode() { notConnected("togglePreviewMode"); }
void CMainWindowOperatorDockHost::exportToHostApplication() { notConnected("exportToHostApplication"); }

void CMainWindowOperatorDockHost::closeMainWindow() { m_pWindow->close(); }

void CMainWindowOperatorDockHost::countUsage(const QString& counter)
{
    if (HDRStatistic* statistic = m_pWindow->hdrStatistic())
        statistic->add(counter, 1);
}

void CMainWindowOperatorDockHost::setGreenButtonStyle(QPushButton* button) { m_pWindow->setGreenButtonStyle(button); }
void CMainWindowOperatorDockHost::setRedButtonStyle(QPushButton* button) { m_pWindow->setRedButtonStyle(button); }

QString CMainWindowOperatorDockHost::expandStyleSheet(const QString& sheet) const { return ::expandStyleSheet(sheet); }

bool CMainWindowOperatorDockHost::ask(QWidget* parent, const QString& title, const QString& text)
{
    return askOperatorDockQuestion(parent, title, text);
}
