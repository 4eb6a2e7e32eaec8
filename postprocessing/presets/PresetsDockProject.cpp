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

// The selected preset by its own identity beside its place in the list
// ("PresetsDock/Selected"), which older projects hold alone.
const QLatin1String kSelectedFile("PresetsDock/SelectedFile");
const QLatin1String kSelectedTimeStamp("PresetsDock/SelectedTimeStamp");
const QLatin1String kSelectedName("PresetsDock/SelectedName");
const QLatin1String kSelectedCategory("PresetsDock/SelectedCategory");

QString fileNameOf(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

int storedTimeStamp(const QString& path)
{
    return QSettings(path, QSettings::IniFormat).value(QStringLiteral("TimeStamp")).toInt();
}

// Whether the tile is of the preset kind the file name gives and carries
// the preset's identity: its time stamp, or for a system preset (and a
// stamp of 0) its file name.
bool carriesIdentity(const HDRPresetGroupBox* tile, const QString& fileName, int timeStamp)
{
    const CPostProcessing& chain = *tile->m_pPostProcessing;
    const bool user = fileName.contains(QLatin1String("_vu_"));
    const bool addon = !user && fileName.contains(QLatin1String("_va_"));
    if (user && !tile->m_bUserPreset)
        return false;
    if ((user || addon) && timeStamp != 0)
        return chain.timeStamp == timeStamp;
    return (user || !tile->m_bUserPreset) && fileNameOf(chain.filePath) == fileName;
}

}  // namespace

HDRPresetGroupBox* HDRPresetsDockWidget::tileForPreset(const QString& fileName, int timeStamp) const
{
    HDRPresetGroupBox* first = nullptr;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        if (!carriesIdentity(tile, fileName, timeStamp))
            continue;
        if (fileNameOf(tile->m_pPostProcessing->filePath) == fileName)
            return tile;
        if (!first)
            first = tile;
    }
    return first;
}

bool HDRPresetsDockWidget::SaveProject(QSettings* settings, const QString& dataFolder, QString* unwritten)
{
    int selected = -1;
    for (int i = 0; i < m_lPresetGroupBoxes.size(); ++i)
        if (m_lPresetGroupBoxes[i]->isHighlighted())
            selected = i;
    settings->setValue(QStringLiteral("PresetsDock/Selected"), selected);
    const CPostProcessing* chain =
        selected >= 0 ? m_lPresetGroupBoxes[selected]->m_pPostProcessing.get() : nullptr;
    settings->setValue(kSelectedFile, chain ? fileNameOf(chain->filePath) : QString());
    settings->setValue(kSelectedTimeStamp, chain ? chain->timeStamp : 0);
    settings->setValue(kSelectedName, chain ? chain->displayName : QString());
    settings->setValue(kSelectedCategory, chain ? chain->category : QString());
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
    m_sGonePreset.clear();
    m_sGonePresetRestoredAs.clear();
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        tile->m_bApplied = false;
        tile->setHighlighted(false);
    }
    m_iScrollVerPos = settings->value(QStringLiteral("PresetsDock/ScrollVerPos"), 0).toInt();
    m_iScrollHorPos = settings->value(QStringLiteral("PresetsDock/ScrollHorPos"), 0).toInt();
    readPresetCopies(dataFolder);
    if (HDRPresetGroupBox* applied = projectPresetTile(settings, dataFolder))
        applied->m_bApplied = true;
    restoreFilterState(settings);
}

// Each changed preset's copy back into the tile of its preset; a copy
// without one is left.
void HDRPresetsDockWidget::readPresetCopies(const QString& dataFolder)
{
    const QDir folder(dataFolder);
    const QStringList files =
        folder.entryList({systemPresetPattern(), QStringLiteral("mirevalpp_vu_*.ini"),
                          QStringLiteral("*_va_*.ini")},
                         QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString path = folder.filePath(name);
        HDRPresetGroupBox* tile = tileForPreset(name, storedTimeStamp(path));
        if (!tile)
            continue;
        CPostProcessing& chain = *tile->m_pPostProcessing;
        const QString own = chain.filePath;
        chain.setFilePath(path);
        chain.readPreset();
        chain.setFilePath(own);
        tile->setResetEnabled(true);
        tile->setSaveEnabled(true);
    }
}

// The tile the project applies: its preset found by its identity, or by
// its place in the list in a project that names only the place. A preset no
// longer installed comes back from the project's copy where it can;
// otherwise it is noted as lost and no tile is applied.
HDRPresetGroupBox* HDRPresetsDockWidget::projectPresetTile(QSettings* settings,
                                                           const QString& dataFolder)
{
    if (!settings->contains(kSelectedFile))
        return presetGroupBoxAt(settings->value(QStringLiteral("PresetsDock/Selected"), 0).toInt());
    const QString file = settings->value(kSelectedFile).toString();
    if (file.isEmpty())
        return nullptr;
    if (HDRPresetGroupBox* tile = tileForPreset(file, settings->value(kSelectedTimeStamp).toInt()))
        return tile;
    CPostProcessing gone;
    gone.displayName = settings->value(kSelectedName).toString();
    gone.category = settings->value(kSelectedCategory).toString();
    m_sGonePreset = gone.categoryAndName();
    HDRPresetGroupBox* restored = restoreGonePreset(QDir(dataFolder).filePath(file));
    if (restored)
        m_sGonePresetRestoredAs = restored->title();
    return restored;
}

// The copy of a preset no longer installed as a user preset of its own,
// with its operators, name and time stamp; null when there is no copy, an
// operator of it is unknown here or the file cannot be written. A preset
// restored before from this copy is taken again.
HDRPresetGroupBox* HDRPresetsDockWidget::restoreGonePreset(const QString& copyPath)
{
    if (!QFileInfo(copyPath).isFile())
        return nullptr;
    CPostProcessing chain;
    chain.setFilePath(copyPath);
    if (!chain.readPreset())
        return nullptr;
    if (chain.timeStamp != 0)
        for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
            if (tile->m_bUserPreset && tile->m_pPostProcessing->timeStamp == chain.timeStamp &&
                tile->m_pPostProcessing->displayName == chain.displayName) {
                tile->m_pPostProcessing->operators = chain.operators;
                tile->setResetEnabled(true);
                tile->setSaveEnabled(true);
                return tile;
            }
    if (chain.timeStamp == 0)
        chain.timeStamp = uniqueTimeStamp();
    chain.setCategory(QStringLiteral("user"));
    const QString path = createNewPresetFilePath();
    if (!chain.writePresetTo(path, false)) {
        QFile::remove(path);
        return nullptr;
    }
    HDRPresetGroupBox* tile = createPresetGroupBox(path, true);
    EnableFilterButtons();
    FillFilterTagComboBoxFromPresets();
    return tile;
}

QString HDRPresetsDockWidget::takeProjectPresetNote()
{
    const QString gone = m_sGonePreset;
    const QString restoredAs = m_sGonePresetRestoredAs;
    m_sGonePreset.clear();
    m_sGonePresetRestoredAs.clear();
    if (gone.isEmpty())
        return QString();
    if (!restoredAs.isEmpty())
        return tr("Die Voreinstellung \"%1\", mit der dieses Projekt gespeichert wurde, ist nicht mehr "
                  "vorhanden. Sie wurde aus der Kopie im Projekt als Benutzer-Voreinstellung \"%2\" "
                  "wiederhergestellt.")
            .arg(gone, restoredAs);
    return tr("Die Voreinstellung \"%1\", mit der dieses Projekt gespeichert wurde, ist nicht mehr "
              "vorhanden (etwa, weil ihr Addon entfernt wurde). Das Bild sieht daher anders aus als "
              "beim Speichern.")
        .arg(gone);
}

// The category buttons as the project stored them, then the rules that keep
// a shown category from being empty.
void HDRPresetsDockWidget::restoreFilterState(QSettings* settings)
{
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
