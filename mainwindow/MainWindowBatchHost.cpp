#include "MainWindowBatchHost.h"

#include "HDRMainWindow.h"
#include "documents/ImageMetadata.h"
#include "documents/LastSaveSettings.h"
#include "textures/CTextureLoader.h"

#include "GUI/MainWindowLink.h"
#include "GUI/StyleSheet.h"
#include "model/CExposureSeries.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QCoreApplication>
#include <QSet>

#include <cstring>
#include <iostream>

namespace {

// Each neighbour that is not built yet is named once in the log.
void notBuiltYet(const char* what)
{
    static QSet<QString> logged;
    if (!logged.contains(QLatin1String(what))) {
        logged.insert(QLatin1String(what));
        std::cout << "CMainWindowBatchHost: " << what << " not available yet" << std::endl;
    }
}

}  // namespace

void HDRMainWindow::freeAllTextures() { m_pTextureLoader->FreeAllTextures(); }

CMainWindowBatchHost::CMainWindowBatchHost(HDRMainWindow* window)
    : QObject(window)
    , m_pWindow(window)
{
}

QString CMainWindowBatchHost::expandStyleSheet(const QString& styleSheet) const
{
    return ::expandStyleSheet(styleSheet);
}

QString CMainWindowBatchHost::readLastSaveSetting(const QString& key) const { return ::readLastSaveSetting(key); }

void CMainWindowBatchHost::writeLastSaveSetting(const QString& key, const QString& value)
{
    ::writeLastSaveSetting(value, key, false);
}

QString CMainWindowBatchHost::seriesPath() const
{
    return g_pOptionsWindow ? g_pOptionsWindow->seriesPath() : QString();
}

QString CMainWindowBatchHost::singlePath() const
{
    return g_pOptionsWindow ? g_pOptionsWindow->singlePath() : QString();
}

bool CMainWindowBatchHost::browserStartsInLastFolder() const
{
    return g_pOptionsWindow && g_pOptionsWindow->batchAutoLoadLastFolder();
}

bool CMainWindowBatchHost::browserIncludesSubfolders() const
{
    return g_pOptionsWindow && g_pOptionsWindow->batchIncludeSubfolders();
}

bool CMainWindowBatchHost::autoRotate() const
{
    notBuiltYet("import option for automatic rotation");
    return false;
}

FIBITMAP* CMainWindowBatchHost::applyExifOrientation(FIBITMAP* bitmap, bool autoRotate) const
{
    return ::applyExifOrientation(bitmap, autoRotate);
}

int CMainWindowBatchHost::structureType() const
{
    notBuiltYet("post-processing dock (structure type)");
    return m_iStructureType;
}

void CMainWindowBatchHost::setStructureType(int type) { m_iStructureType = type; }

void CMainWindowBatchHost::loadTextures()
{
    STextureGroups all;
    all.fill(true);
    m_pWindow->loadTextures(all);
}

void CMainWindowBatchHost::freeAllTextures() { m_pWindow->freeAllTextures(); }
bool CMainWindowBatchHost::hasDocument() const { return CExposureSeries::current() != nullptr; }

QString CMainWindowBatchHost::infoDockHtml() const
{
    return mainWindowLink() ? mainWindowLink()->infoDockHelpHtml() : QString();
}

void CMainWindowBatchHost::setInfoDockHtml(const QString& html)
{
    if (mainWindowLink())
        mainWindowLink()->setInfoDockHtml(html);
}

QString CMainWindowBatchHost::hdrKernelName() const
{
    notBuiltYet("HDR operator dock");
    return QString();
}

void CMainWindowBatchHost::hdrParameters(float (&parameters)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]) const
{
    std::memset(parameters, 0, sizeof(parameters));
}

QString CMainWindowBatchHost::isoPresetCaption() const
{
    return QCoreApplication::translate("HDRPresetsDockWidget", "Prozentual");
}

CPostProcessing* CMainWindowBatchHost::presetByTitle(const QString&) const
{
    notBuiltYet("presets dock");
    return nullptr;
}

float CMainWindowBatchHost::sourceIsoEquivalent() const
{
    notBuiltYet("post-processing dock (noise values)");
    return 0.0f;
}

float CMainWindowBatchHost::measuredResidualNoise() const { return 0.0f; }
