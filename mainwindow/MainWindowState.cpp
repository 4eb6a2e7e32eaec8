// "window.ini" in the per-user folder: the window's geometry and dock state,
// two dock sizes and the check states of the dock actions.
#include "HDRMainWindow.h"

#include "GUI/UnwrittenFile.h"
#include "engine/MP_WholeFile.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>

namespace {

// Resizes the widget when both keys exist.
void restoreSize(QSettings& ini, const QString& prefix, QWidget* widget)
{
    // For example, prefix "infodock" gives the keys "infodock/width" and "infodock/height".
    const QString width = prefix + QStringLiteral("/width");
    const QString height = prefix + QStringLiteral("/height");
    if (ini.contains(width) && ini.contains(height))
        widget->resize(ini.value(width).toInt(), ini.value(height).toInt());
}

// A missing key leaves the action's current check state, so an absent or new file keeps the
// defaults.
void restoreCheck(QSettings& ini, const char* key, QAction* action)
{
    if (ini.contains(QLatin1String(key)))
        action->setChecked(ini.value(QLatin1String(key)).toBool());
}

}  // namespace

QString HDRMainWindow::windowStatePath() const
{
    // No separator is added, so m_sSettingsPath has to end in one for the file to sit inside the
    // folder.
    return m_sSettingsPath + QStringLiteral("window.ini");
}

// With save false it reads and always returns true; a missing file just has no keys, and every
// value keeps its default. With save true it writes the file through MP_WriteIniWhole; on failure
// it logs the reason and returns false.
bool HDRMainWindow::storeWindowState(bool save)
{
    const QString path = windowStatePath();
    if (!save) {
        QSettings ini(path, QSettings::IniFormat);
        readWindowState(ini);
        return true;
    }
    QString why;
    if (MP_WriteIniWhole(path, [this](QSettings& ini) { writeWindowState(ini); }, MP_IniKeep, &why))
        return true;
    logUnwrittenFile(path, why);
    return false;
}

void HDRMainWindow::writeWindowState(QSettings& ini) const
{
    ini.setValue(QStringLiteral("window/geometry"), saveGeometry());
    // The version 0 here must match the 0 passed to restoreState when reading.
    ini.setValue(QStringLiteral("window/state"), saveState(0));
    // Dock sizes are stored as width and height pairs, which restoreSize reads back only when both
    // keys exist.
    ini.setValue(QStringLiteral("presetsdock/width"), m_pPresetsDockWidget->width());
    ini.setValue(QStringLiteral("presetsdock/height"), m_pPresetsDockWidget->height());
    ini.setValue(QStringLiteral("infoact/checked"), infoAct->isChecked());
    ini.setValue(QStringLiteral("infodock/width"), m_pInfoDockWidget->width());
    ini.setValue(QStringLiteral("infodock/height"), m_pInfoDockWidget->height());
    ini.setValue(QStringLiteral("exifact/checked"), showExifAct->isChecked());
    ini.setValue(QStringLiteral("histogramact/checked"), showHistogramAct->isChecked());
    ini.setValue(QStringLiteral("framecoloract/checked"), frameColorAct->isChecked());
    ini.setValue(QStringLiteral("imagepreview/additional/checked"),
                 m_pImagePreview->additionalButton()->isChecked());
    ini.setValue(QStringLiteral("comparewindowact/checked"), compareWindowAct->isChecked());
    ini.setValue(QStringLiteral("timelinewindowact/checked"), timelineWindowAct->isChecked());
}

void HDRMainWindow::readWindowState(QSettings& ini)
{
    // A geometry or state that Qt rejects leaves the default layout.
    if (ini.contains(QStringLiteral("window/geometry")))
        restoreGeometry(ini.value(QStringLiteral("window/geometry")).toByteArray());
    if (ini.contains(QStringLiteral("window/state")))
        restoreState(ini.value(QStringLiteral("window/state")).toByteArray(), 0);
    restoreSize(ini, QStringLiteral("presetsdock"), m_pPresetsDockWidget);
    restoreCheck(ini, "infoact/checked", infoAct);
    restoreSize(ini, QStringLiteral("infodock"), m_pInfoDockWidget);
    restoreCheck(ini, "exifact/checked", showExifAct);
    restoreCheck(ini, "histogramact/checked", showHistogramAct);
    // Both histogram actions read the same key, so they come back in step.
    restoreCheck(ini, "histogramact/checked", showHistogramMenuAct);
    const QString frame = QStringLiteral("framecoloract/checked");
    // Toggled only when the stored value differs. For example, stored true with the action
    // unchecked switches it on, while stored false with it unchecked does nothing.
    if (ini.contains(frame) && ini.value(frame).toBool() != frameColorAct->isChecked())
        frameColorAct->toggle();
    const QString additional = QStringLiteral("imagepreview/additional/checked");
    if (ini.contains(additional))
        m_pImagePreview->additionalButton()->setChecked(ini.value(additional).toBool());
    // The info dock shows only if its action is both enabled and checked. While the action is
    // disabled, the start-page dock shows in its place.
    m_pInfoDockWidget->setVisible(infoAct->isEnabled() && infoAct->isChecked());
    m_pInfoDockWidgetStart->setVisible(!infoAct->isEnabled());
    restoreCheck(ini, "comparewindowact/checked", compareWindowAct);
    restoreCheck(ini, "timelinewindowact/checked", timelineWindowAct);
    // Runs last because it can override the stored timeline check: the action ends up checked
    // exactly when the timeline has entries.
    syncTimelineAction();
}
