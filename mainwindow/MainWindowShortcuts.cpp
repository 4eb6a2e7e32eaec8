// The keys of the main window's actions and its four window-wide shortcuts,
// all from the shortcut file; the same reader is then lent to the windows
// with keys of their own and to the shortcut overview.
#include "HDRMainWindow.h"

#include "GUI/ShortcutSettings.h"
#include "app/windows/HDRShortcutWindow.h"
#include "raw/CRawModule.h"
#include "views/tools/HDRAlgorithmBrowser.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"
#include "views/CCropWindow.h"
#include "views/CGeometryPainter.h"
#include "views/HDRImagePreview.h"

#include <QAction>
#include <QShortcut>

// Looks the key up under whatever group the shared reader has selected, always at index 0. An
// empty sequence leaves the action's current shortcut as it is. It reads through
// m_pShortcutSettings, which is non-null only while createShortCuts runs, so it must only be
// reached from there.
void HDRMainWindow::applyShortcut(QAction* action, const QString& key)
{
    const QKeySequence sequence = m_pShortcutSettings->keySequence(key, 0);
    if (!sequence.isEmpty())
        action->setShortcut(sequence);
}

void HDRMainWindow::createShortCuts()
{
    // The reader lives on this stack frame. m_pShortcutSettings borrows it only until the last
    // line clears the pointer, so the helpers called below must not run outside this method.
    CShortcutSettings reader(CShortcutSettings::defaultPath());
    m_pShortcutSettings = &reader;
    // Order matters. The menu keys set the group "Menu", then the window-wide shortcuts switch it
    // to "Other", and the reader is lent to the other windows with "Other" still selected.
    applyMenuShortcuts();
    createOtherShortcuts();
    m_pGeometryPainter->SetupShortcuts(&reader);
    m_pRawModule->setShortcuts(&reader);
    m_pAlgorithmBrowser->setShortcuts(&reader);
    m_pCropWindow->SetupShortcuts(&reader);
    m_pCropWindowSeries->SetupShortcuts(&reader);
    // The shortcut overview is optional; when the window is absent, no overview text is built.
    if (m_pShortcutWindow)
        m_pShortcutWindow->buildShortcutHtml(&reader);
    // Cleared so that no pointer to the destroyed stack reader outlives this call.
    m_pShortcutSettings = nullptr;
}

void HDRMainWindow::applyMenuShortcuts()
{
    m_pShortcutSettings->setGroup(QStringLiteral("Menu"));
    // Each row pairs an action with its key name in the "Menu" group. A new menu shortcut needs
    // only a new row here.
    const std::pair<QAction*, const char*> keys[] = {
        {newProjectAct, "newProjectAct"},
        {openProjectAct, "openProjectAct"},
        {saveProjectAct, "saveProjectAct"},
        {saveProjectAsAct, "saveProjectAsAct"},
        {loadImageAct, "loadImageAct"},
        {saveResultImageAct, "saveResultImageAct"},
        {sendResultImageToAct, "sendResultImageToAct"},
        {setUndoAct, "setUndoAct"},
        {getUndoAct, "getUndoAct"},
        {timelineWindowAct, "timelineWindowAct"},
        {exitAct, "exitAct"},
        {postProcessingAct, "postProcessingAct"},
        {rawDevelopmentAct, "rawDevelopmentAct"},
        {restoreDefaultWindowStateAct, "restoreDefaultWindowStateAct"},
        {propertiesAct, "propertiesAct"},
        {homepageAct, "homepageAct"},
        {helpAct, "helpAct"},
        {aboutAct, "aboutAct"},
        {showExifAct, "showExifAct"},
        {showHistogramMenuAct, "showHistogramMenuAct"},
        {showFullscreenAct, "showFullscreenAct"},
        {frameColorAct, "frameColorAct"},
    };
    // Actions whose key is empty or missing keep whatever shortcut they already had.
    for (const auto& [action, key] : keys)
        applyShortcut(action, QLatin1String(key));
    // Read for the shortcut overview only: these keys trigger nothing.
    for (const char* key : {"loadExposureLatitudeAct", "exportExposureSeriesAct", "getUndoAct"})
        m_pShortcutSettings->keySequence(QLatin1String(key), 0);
}

// A key without a value gives no shortcut and no connection.
template <class Receiver, class Slot>
static QShortcut* otherShortcut(CShortcutSettings* reader, QWidget* window, const char* key,
                                Receiver* receiver, Slot slot)
{
    // A null result means the key has no value, and the caller stores that null.
    QShortcut* shortcut = reader->createShortcut(window, QLatin1String(key), 0);
    if (shortcut) {
        // Fires only while focus is inside the main window or one of its children.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, receiver, slot);
    }
    return shortcut;
}

void HDRMainWindow::createOtherShortcuts()
{
    CShortcutSettings* reader = m_pShortcutSettings;
    reader->setGroup(QStringLiteral("Other"));
    // Any of these four members can end up null when its key is unset in the "Other" group.
    zoomInShortcut = otherShortcut(reader, this, "zoomIn", m_pImagePreview, &HDRImagePreview::zoomInClicked);
    zoomOutShortcut = otherShortcut(reader, this, "zoomOut", m_pImagePreview, &HDRImagePreview::zoomOutClicked);
    zoomActualSizeShortcut = otherShortcut(reader, this, "zoomActualSize", m_pImagePreview, &HDRImagePreview::actualSizeClicked);
    magnifierLockShortcut = otherShortcut(reader, this, "magnifierLock", m_pPostProcessingDockWidget, &HDRPostProcessingDockWidget::OnRadarLock);
}
