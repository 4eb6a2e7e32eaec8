// Steps of the main window whose content is not part of the build yet: the
// family programs, link settings, add-ons, style, shortcuts, window title,
// window state, downloads and the documents. Each does nothing (or the least
// its callers rely on) until its real version replaces it.
#include "HDRMainWindow.h"

#include "pending/HDRStatistic.h"

void HDRMainWindow::LoadAllOrvikSeriesIniInformation() {}
void HDRMainWindow::LoadAllLinkIniInformation() {}
void HDRMainWindow::removeUnusedAddonFiles() {}
void HDRMainWindow::AddonLoadAllInformation() {}
void HDRMainWindow::applyStartStyle() {}
void HDRMainWindow::createShortCuts() {}
void HDRMainWindow::updateWindowTitle() { setWindowTitle(QStringLiteral("Mireval")); }

void HDRMainWindow::restoreDefaultWindowState()
{
    // A reset of the layout counts as one.
    m_pHDRStatistic->add(QStringLiteral("m_iWindowsResetted"), 1);
    resize(640, 480);
}

void HDRMainWindow::restoreWindowState() {}
void HDRMainWindow::hideWorkspaceDocks() {}
void HDRMainWindow::startDownload(const char*) {}

bool HDRMainWindow::InterpretReceivedMessage(const QString&, bool) { return false; }
bool HDRMainWindow::saveProjectTo(const QString&) { return false; }
