// The dock's part of a project: the selected tile, the scroll position, the
// category buttons and copies of the changed presets in the data folder.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetFolders.h"

#include "GUI/UnwrittenFile.h"
#include "engine/MP_NamedFile.h"
#include "engine/MP_WholeFile.h"
#include "model/IProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>

#include <cstdio>
#include <utility>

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

// A user preset made from a project's copy of the preset: it stands for
// that preset whatever its own file, stamp and name became.
bool restoredFrom(const HDRPresetGroupBox* tile, const QString& fileName, int timeStamp)
{
    const CPostProcessing& chain = *tile->m_pPostProcessing;
    return tile->m_bUserPreset && chain.restoredFrom == fileName &&
           chain.restoredFromTimeStamp == timeStamp;
}

// The title a preset has under this name and category.
QString presetTitle(const QString& name, const QString& category)
{
    CPostProcessing chain;
    chain.displayName = name;
    chain.category = category;
    return chain.categoryAndName();
}

// The project's copy of a preset in its data folder; empty for a name that
// is no plain file name, which could point out of the folder.
QString copyInProject(const QString& dataFolder, const QString& fileName)
{
    const bool plain = !fileName.contains(QLatin1Char('/')) && !fileName.contains(QLatin1Char('\\')) &&
                       fileName != QLatin1String(".") && fileName != QLatin1String("..");
    return plain ? QDir(dataFolder).filePath(fileName) : QString();
}

// What the user reads of the project's preset that is not installed: the
// user preset it came back as, or the file it could not be written to and
// why, or that it is missing.
QString gonePresetNote(const QString& gone, const HDRPresetGroupBox* restored, const QString& unwritten,
                       const QString& why)
{
    if (restored)
        return HDRPresetsDockWidget::tr(
                   "Die Voreinstellung \"%1\", mit der dieses Projekt gespeichert wurde, ist nicht mehr "
                   "vorhanden. Sie wurde aus der Kopie im Projekt als Benutzer-Voreinstellung \"%2\" "
                   "wiederhergestellt.")
            .arg(gone, restored->title());
    if (!unwritten.isEmpty())
        return HDRPresetsDockWidget::tr(
                   "Die Voreinstellung \"%1\", mit der dieses Projekt gespeichert wurde, ist nicht mehr "
                   "vorhanden und konnte nicht als Benutzer-Voreinstellung wiederhergestellt werden: Die "
                   "Datei %2 konnte nicht geschrieben werden (%3). Das Projekt behält seine Kopie der "
                   "Voreinstellung, auch beim Speichern, und stellt sie beim nächsten Öffnen wieder her.")
            .arg(gone, QDir::toNativeSeparators(unwritten), why);
    return HDRPresetsDockWidget::tr(
               "Die Voreinstellung \"%1\", mit der dieses Projekt gespeichert wurde, ist nicht mehr "
               "vorhanden (etwa, weil ihr Addon entfernt wurde). Das Bild sieht daher anders aus als "
               "beim Speichern.")
        .arg(gone);
}

}  // namespace

HDRPresetGroupBox* HDRPresetsDockWidget::tileForPreset(const QString& fileName, int timeStamp) const
{
    HDRPresetGroupBox* first = nullptr;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes) {
        if (!carriesIdentity(tile, fileName, timeStamp) && !restoredFrom(tile, fileName, timeStamp))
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
    writeSelectedPreset(settings);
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

// The selected tile by its place and its identity; while the project still
// shows a preset not installed here, that preset's identity.
void HDRPresetsDockWidget::writeSelectedPreset(QSettings* settings) const
{
    int selected = -1;
    for (int i = 0; i < m_lPresetGroupBoxes.size(); ++i)
        if (m_lPresetGroupBoxes[i]->isHighlighted())
            selected = i;
    settings->setValue(QStringLiteral("PresetsDock/Selected"), selected);
    if (m_gonePreset && m_gonePreset->shown) {
        settings->setValue(kSelectedFile, m_gonePreset->file);
        settings->setValue(kSelectedTimeStamp, m_gonePreset->timeStamp);
        settings->setValue(kSelectedName, m_gonePreset->name);
        settings->setValue(kSelectedCategory, m_gonePreset->category);
        return;
    }
    const CPostProcessing* chain =
        selected >= 0 ? m_lPresetGroupBoxes[selected]->m_pPostProcessing.get() : nullptr;
    settings->setValue(kSelectedFile, chain ? fileNameOf(chain->filePath) : QString());
    settings->setValue(kSelectedTimeStamp, chain ? chain->timeStamp : 0);
    settings->setValue(kSelectedName, chain ? chain->displayName : QString());
    settings->setValue(kSelectedCategory, chain ? chain->category : QString());
}

// Replaces the copies of changed presets in the data folder and keeps the
// copy of a preset the project holds while it is not installed; the first
// copy that could not be written, or the folder when it is no data folder.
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
    QString unwritten;
    return writeGonePresetCopy(dataFolder, &unwritten) ? QString() : unwritten;
}

// The project's copy of its preset not installed here, as it was read or
// with the user's changes to its shown chain.
bool HDRPresetsDockWidget::writeGonePresetCopy(const QString& dataFolder, QString* unwritten) const
{
    if (!m_gonePreset || m_gonePreset->copy.isEmpty())
        return true;
    const QString copy = QDir(dataFolder).filePath(m_gonePreset->file);
    for (const HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->isResetEnabled() && fileNameOf(tile->m_pPostProcessing->filePath) == m_gonePreset->file) {
            std::printf("Copy of the preset not installed left out: a changed preset's copy is %s\n",
                        qPrintable(copy));
            return true;
        }
    QString why;
    if (writeGoneCopyFile(copy, &why))
        return true;
    logUnwrittenFile(copy, why);
    *unwritten = copy;
    return false;
}

// The copy byte for byte, unless the window shows its chain and the user
// changed the operators: then those operators under the copy's own header
// (file name, name, category, time stamp, the preset a restored one stands
// for), so that the next opening restores or keeps it as before.
bool HDRPresetsDockWidget::writeGoneCopyFile(const QString& path, QString* why) const
{
    const CPostProcessing* shown = shownGoneChain();
    if (!shown || !m_pGoneCopy || sameStoredOperators(shown->operators, m_pGoneCopy->operators))
        return MP_WriteFileWhole(path, m_gonePreset->copy, why) &&
               IProject::isWritten(path, m_gonePreset->copy.size());
    CPostProcessing edited(*m_pGoneCopy);
    edited.operators = shown->operators;
    return edited.writePresetTo(path, false, why) && IProject::isWritten(path);
}

void HDRPresetsDockWidget::LoadProject(QSettings* settings, const QString& dataFolder)
{
    m_gonePreset.reset();
    m_bGoneChainKept = false;
    m_sProjectPresetNote.clear();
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
        if (!MP_IsReadableNamedFile(path, kMaxPresetFileBytes))
            continue;
        const int timeStamp = storedTimeStamp(path);
        HDRPresetGroupBox* tile = tileForPreset(name, timeStamp);
        if (!tile)
            continue;
        CPostProcessing& chain = *tile->m_pPostProcessing;
        if (restoredFrom(tile, name, timeStamp)) {
            // The preset restored from this copy keeps its own name and
            // identity.
            chain.operators.clear();
            chain.readOperators(path);
        } else {
            const QString own = chain.filePath;
            chain.setFilePath(path);
            chain.readPreset();
            chain.setFilePath(own);
        }
        tile->setResetEnabled(true);
        tile->setSaveEnabled(true);
    }
}

// The tile the project applies: its preset found by its identity, or by
// its place in the list in a project that names only the place. A preset no
// longer installed comes back from the project's copy where it can;
// otherwise the project keeps it, with its copy, and no tile is applied.
HDRPresetGroupBox* HDRPresetsDockWidget::projectPresetTile(QSettings* settings,
                                                           const QString& dataFolder)
{
    if (!settings->contains(kSelectedFile))
        return presetGroupBoxAt(settings->value(QStringLiteral("PresetsDock/Selected"), 0).toInt());
    SGonePreset gone;
    gone.file = settings->value(kSelectedFile).toString();
    if (gone.file.isEmpty())
        return nullptr;
    gone.timeStamp = settings->value(kSelectedTimeStamp).toInt();
    if (HDRPresetGroupBox* tile = tileForPreset(gone.file, gone.timeStamp))
        return tile;
    gone.name = settings->value(kSelectedName).toString();
    gone.category = settings->value(kSelectedCategory).toString();
    const QString copy = copyInProject(dataFolder, gone.file);
    QString unwritten, why;
    HDRPresetGroupBox* restored = restoreGonePreset(copy, gone.timeStamp, &unwritten, &why);
    m_sProjectPresetNote = gonePresetNote(presetTitle(gone.name, gone.category), restored, unwritten, why);
    if (restored)
        return restored;
    if (!copy.isEmpty())
        MP_ReadNamedFile(copy, kMaxPresetFileBytes, &gone.copy);
    m_gonePreset = gone;
    return nullptr;
}

// The copy of a preset no longer installed as a user preset of its own,
// with its operators, name and time stamp (a new one for a stamp of 0),
// which remembers the preset it stands for; null when there is no copy, an
// operator of it is unknown here or the file cannot be written (named in
// *unwritten, why in *why; the chain it would have held is kept to be
// shown). A preset restored before from this copy is taken again.
HDRPresetGroupBox* HDRPresetsDockWidget::restoreGonePreset(const QString& copyPath, int timeStamp,
                                                           QString* unwritten, QString* why)
{
    if (copyPath.isEmpty() || !MP_IsReadableNamedFile(copyPath, kMaxPresetFileBytes))
        return nullptr;
    CPostProcessing chain;
    chain.setFilePath(copyPath);
    if (!chain.readPreset())
        return nullptr;
    if (HDRPresetGroupBox* tile = earlierRestore(chain)) {
        tile->m_pPostProcessing->operators = chain.operators;
        tile->setResetEnabled(true);
        tile->setSaveEnabled(true);
        return tile;
    }
    const CPostProcessing copy = chain;
    chain.restoredFrom = fileNameOf(copyPath);
    chain.restoredFromTimeStamp = timeStamp;
    if (chain.timeStamp == 0)
        chain.timeStamp = uniqueTimeStamp();
    chain.translateName = chain.translateName || chain.category != QLatin1String("user");
    chain.setCategory(QStringLiteral("user"));
    const QString path = createNewPresetFilePath();
    if (!chain.writePresetTo(path, false, why)) {
        logUnwrittenFile(path, *why);
        *unwritten = path;
        keepGoneChain(copy, chain);
        return nullptr;
    }
    HDRPresetGroupBox* tile = createPresetGroupBox(path, true);
    EnableFilterButtons();
    FillFilterTagComboBoxFromPresets();
    return tile;
}

// A user preset an earlier version restored from this copy: it kept the
// copy's time stamp and name, not the preset it stands for.
HDRPresetGroupBox* HDRPresetsDockWidget::earlierRestore(const CPostProcessing& copy) const
{
    if (copy.timeStamp == 0)
        return nullptr;
    for (HDRPresetGroupBox* tile : m_lPresetGroupBoxes)
        if (tile->m_bUserPreset && tile->m_pPostProcessing->timeStamp == copy.timeStamp &&
            tile->m_pPostProcessing->displayName == copy.displayName)
            return tile;
    return nullptr;
}

void HDRPresetsDockWidget::keepGoneChain(const CPostProcessing& copy, const CPostProcessing& chain)
{
    if (!m_pGoneChain)
        m_pGoneChain = std::make_unique<CPostProcessing>();
    *m_pGoneChain = chain;
    m_pGoneCopy = std::make_unique<CPostProcessing>(copy);
    m_bGoneChainKept = true;
}

// The kept chain while the project still shows its preset; null once the
// user applied another or a new document began.
CPostProcessing* HDRPresetsDockWidget::shownGoneChain() const
{
    return m_bGoneChainKept && m_gonePreset && m_gonePreset->shown ? m_pGoneChain.get() : nullptr;
}

QString HDRPresetsDockWidget::takeProjectPresetNote() { return std::exchange(m_sProjectPresetNote, QString()); }

void HDRPresetsDockWidget::presetChosen()
{
    if (m_gonePreset)
        m_gonePreset->shown = false;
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
