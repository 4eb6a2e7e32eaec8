/*
 * Implements the IBatchWindowHost interface for the batch browser, on top of the main window. Each
 * override either forwards to a free function with the same name, reads the global options window,
 * or reaches a dock or window through m_pWindow. Most lookups test their pointer first and return
 * an empty string, false, 0 or nullptr when it is absent. The host is a QObject child of the
 * window it serves.
 */
#include "MainWindowBatchHost.h"

#include "HDRMainWindow.h"
#include "documents/ImageMetadata.h"
#include "documents/LastSaveSettings.h"
#include "textures/CTextureLoader.h"

#include "GUI/MainWindowLink.h"
#include "GUI/StyleSheet.h"
#include "model/CExposureSeries.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "postprocessing/operators/HDROperatorDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "postprocessing/presets/HDRPresetGroupBox.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "raw/HDRRAWDevelopmentWindow.h"

#include <QCheckBox>

#include <cstring>

void HDRMainWindow::freeAllTextures() { m_pTextureLoader->FreeAllTextures(); }

// The same window is both the QObject parent and m_pWindow, so the host never outlives the pointer
// it keeps.
CMainWindowBatchHost::CMainWindowBatchHost(HDRMainWindow* window)
    : QObject(window)
    , m_pWindow(window)
{
}

QString CMainWindowBatchHost::expandStyleSheet(const QString& styleSheet) const
{
    // The leading :: selects the global function. Without it the call would resolve to this member
    // and recurse.
    return ::expandStyleSheet(styleSheet);
}

QString CMainWindowBatchHost::readLastSaveSetting(const QString& key) const { return ::readLastSaveSetting(key); }

// The global function takes the value before the key, so the two arguments are swapped here.
void CMainWindowBatchHost::writeLastSaveSetting(const QString& key, const QString& value)
{
    ::writeLastSaveSetting(value, key, false);
}

QString CMainWindowBatchHost::seriesPath() const
{
    // Returns an empty path while g_pOptionsWindow is null. singlePath behaves the same way.
    return g_pOptionsWindow ? g_pOptionsWindow->seriesPath() : QString();
}

QString CMainWindowBatchHost::singlePath() const
{
    return g_pOptionsWindow ? g_pOptionsWindow->singlePath() : QString();
}

bool CMainWindowBatchHost::browserStartsInLastFolder() const
{
    // Returns false with no options window, so the browser then neither starts in the last folder
    // nor includes subfolders.
    return g_pOptionsWindow && g_pOptionsWindow->batchAutoLoadLastFolder();
}

bool CMainWindowBatchHost::browserIncludesSubfolders() const
{
    return g_pOptionsWindow && g_pOptionsWindow->batchIncludeSubfolders();
}

// The RAW development window's "automatische Drehung".
bool CMainWindowBatchHost::autoRotate() const
{
    const HDRRAWDevelopmentWindow* raw = m_pWindow->m_pRAWDevelopmentWindow;
    // Returns false when no RAW development window exists. When one exists, its orientation check
    // box is read without a null test.
    return raw && raw->m_pOrientationCheckBox->isChecked();
}

FIBITMAP* CMainWindowBatchHost::applyExifOrientation(FIBITMAP* bitmap, bool autoRotate) const
{
    return ::applyExifOrientation(bitmap, autoRotate);
}

int CMainWindowBatchHost::structureType() const
{
    const HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    // Returns type 0 without a post-processing dock. The setter below then does nothing.
    return dock ? dock->m_iStructureType : 0;
}

void CMainWindowBatchHost::setStructureType(int type)
{
    if (HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget)
        dock->m_iStructureType = type;
}

// The groups the add-ons in use ask for, as after loading images.
void CMainWindowBatchHost::loadTextures() { m_pWindow->LoadAllTextures(); }

void CMainWindowBatchHost::freeAllTextures() { m_pWindow->freeAllTextures(); }
// A document counts as present exactly when an exposure series is current.
bool CMainWindowBatchHost::hasDocument() const { return CExposureSeries::current() != nullptr; }

QString CMainWindowBatchHost::infoDockHtml() const
{
    // Returns an empty string when mainWindowLink() returns null, and setInfoDockHtml then writes
    // nothing.
    return mainWindowLink() ? mainWindowLink()->infoDockHelpHtml() : QString();
}

void CMainWindowBatchHost::setInfoDockHtml(const QString& html)
{
    if (mainWindowLink())
        mainWindowLink()->setInfoDockHtml(html);
}

QString CMainWindowBatchHost::hdrKernelName() const
{
    const HDROperatorDockWidget* dock = m_pWindow->m_pHDROperatorDock;
    return dock ? dock->currentKernelName() : QString();
}

void CMainWindowBatchHost::hdrParameters(float (&parameters)[MP_MAX_PARAMETER][MP_MAX_PARAMETERSETS]) const
{
    // The whole array is zeroed first, so without an operator dock the caller reads only zeros.
    std::memset(parameters, 0, sizeof(parameters));
    if (const HDROperatorDockWidget* dock = m_pWindow->m_pHDROperatorDock)
        dock->getCurrentParameters(parameters);
}

// The caption of the presets dock's third category button, as the dock
// titles its per-ISO presets.
QString CMainWindowBatchHost::isoPresetCaption() const
{
    const HDRPresetsDockWidget* presets = m_pWindow->m_pPresetsDockWidget;
    return presets ? presets->filterButtonCaption(2) : QString();
}

// The chain of the presets dock's tile with exactly this title.
CPostProcessing* CMainWindowBatchHost::presetByTitle(const QString& title) const
{
    const HDRPresetsDockWidget* presets = m_pWindow->m_pPresetsDockWidget;
    const HDRPresetGroupBox* tile = presets ? presets->findPresetGroupBoxByTitle(title) : nullptr;
    // The returned chain stays owned by the tile. It is nullptr when there is no dock or no tile
    // with that title.
    return tile ? tile->m_pPostProcessing.get() : nullptr;
}

float CMainWindowBatchHost::sourceIsoEquivalent() const
{
    const HDRPostProcessingDockWidget* dock = m_pWindow->m_pPostProcessingDockWidget;
    // Returns 0.0f when there is no post-processing dock.
    return dock ? dock->m_fDeNoiseBeforeIso : 0.0f;
}
