// The dock's part of a project: the selected tile, the scroll position, the
// category buttons and copies of the changed presets in the data folder.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetFolders.h"

#include "model/IProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

namespace {

enum { kAll = 0, kUser = 1 };

QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

int storedTimeStamp(const QString& path)
{
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("TimeStamp")).toInt();
}

}  // namespace

bool HDRPresetsDockWidget::SaveProject(QSettings* settings, const QString& dataFolder, QString* unwritten)
{
    int selected = -1;
    for (int i = 0; i < m_lPresetGroupBoxes.size(); ++i)
        if (m_lPresetGroupBoxes[i]->isHighlighted())
            selected = i;
    settings->setValue(QStringLiteral("PresetsDock/Selected"), selected);
    settings->setValue(QStringLiteral("PresetsDock/ScrollVerPos"),
                       m_pScrollArea->verticalScrollBar()->value());
    settings->setValue(QStringLiteral("PresetsDock/ScrollHorPos"),
                       m_pScrollArea->horizontalScrollBar()->value());
    for (int i = 0; i < m_lFilterButtons.size(); ++i)
        settings->setValue(QStringLiteral("Filter/Button%1").arg(i), m_lFilterButtons[i]->isChecked());
    const QString failed = writePresetCopies(dataFolder);
    if (!failed.isEmpty() && unwritten)
        *unwritten = failed;
    return failed.isEmpty();
}

// Replaces the copies of changed presets in the data folder; the first copy
// that could not be written, or the folder when it is no data folder.
QString HDRPresetsDockWidget::writePresetCopies(const QString& dataFolder)
{
    if (!IProject::isDataFolder(dataFolder)) {
        qWarning("Presets not copied: %s is no project data folder", qPrintable(dataFolder));
        return dataFolder;
    }
    const QDir folder(dataFolder);
    for (const QFileInfo& file :
         folder.entryInfoList({QStringLiteral("mirevalpp_*.ini")}, QDir::Files | QDir::NoSymLinks))
        QFile::remove(file.absoluteFilePath());
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        if (!tile->isResetEnabled())
            continue;
        CPostProcessing& chain = *tile->m_pPostProcessing;
        const QString copy = folder.filePath(fileNameOf(chain.filePath));
        if (!chain.writePresetTo(copy, false) || !IProject::isWritten(copy)) {
            qWarning("Could not write %s", qPrintable(copy));
            return copy;
        }
    }
    return QString();
}

void HDRPresetsDockWidget::LoadProject(QSettings* settings, const QString& dataFolder)
{
    const int selected = settings->value(QStringLiteral("PresetsDock/Selected"), 0).toInt();
    for (int i = 0; i < m_lPresetGroupBoxes.size(); ++i) {
        m_lPresetGroupBoxes[i]->m_bApplied = i == selected;
        m_lPresetGroupBoxes[i]->setHighlighted(false);
    }
    m_iScrollVerPos = settings->value(QStringLiteral("PresetsDock/ScrollVerPos"), 0).toInt();
    m_iScrollHorPos = settings->value(QStringLiteral("PresetsDock/ScrollHorPos"), 0).toInt();
    const QDir folder(dataFolder);
    const QStringList files =
        folder.entryList({systemPresetPattern(), QStringLiteral("mirevalpp_vu_*.ini"),
                          QStringLiteral("*_va_*.ini")},
                         QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString path = folder.filePath(name);
        const bool user = name.contains(QLatin1String("_vu_"));
        const bool addon = !user && name.contains(QLatin1String("_va_"));
        const int stamp = user || addon ? storedTimeStamp(path) : 0;
        for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
            CPostProcessing& chain = *tile->m_pPostProcessing;
            const bool fits = user    ? tile->m_bUserPreset && chain.timeStamp == stamp
                              : addon ? chain.timeStamp == stamp
                                      : !tile->m_bUserPreset && fileNameOf(chain.filePath) == name;
            if (!fits)
                continue;
            const QString own = chain.filePath;
            chain.setFilePath(path);
            chain.readPreset();
            chain.setFilePath(own);
            tile->setResetEnabled(true);
            tile->setSaveEnabled(true);
            break;
        }
    }
    for (int i = 0; i < m_lFilterButtons.size(); ++i)
        m_lFilterButtons[i]->setChecked(
            settings->value(QStringLiteral("Filter/Button%1").arg(i), false).toBool());
    EnableFilterButtons();
    _QPushButton* favourites = filterButton(m_iFavouriteButtonIndex);
    bool toAll = !favourites->isEnabled() && favourites->isChecked();
    if (favourites->isEnabled() && favourites->isChecked())
        for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
            if (tile->m_bApplied && !tile->readFavourite(tile->m_pPostProcessing->filePath))
                toAll = true;
    if (toAll) {
        favourites->setChecked(false);
        m_lFilterButtons[kAll]->setChecked(true);
        m_lFilterButtons[kUser]->setChecked(false);
    }
    if (!m_lFilterButtons[kUser]->isEnabled() && m_lFilterButtons[kUser]->isChecked()) {
        m_lFilterButtons[kAll]->setChecked(true);
        m_lFilterButtons[kUser]->setChecked(false);
    }
    bool anyChecked = false;
    for (const _QPushButton* button : m_lFilterButtons)
        anyChecked = anyChecked || button->isChecked();
    if (!anyChecked)
        m_lFilterButtons[kAll]->setChecked(true);
    filterButtonClicked();
}
