// The user's own preset files: new paths, new tiles, copies, deletion,
// moving and favourite changes.
#include "HDRPresetsDockWidget.h"

#include "HDRPresetGroupBox.h"
#include "PresetFolders.h"
#include "PresetsHost.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>

#include <cstdio>

namespace {

enum { kAll = 0, kUser = 1 };

// System, add-on or user preset, by file and flags.
int presetKind(const HDRPresetGroupBox* tile)
{
    return tile->m_bUserPreset ? 2 : (tile->m_bEditable ? 1 : 0);
}

// Each chain takes the other's file. Both are written beside their new
// files first and only then moved into place, so that a write the disk
// cannot take changes neither file; failed names the file not written.
bool swapPresetFiles(CPostProcessing& a, CPostProcessing& b, QString* failed)
{
    const QString aStaged = b.filePath + QStringLiteral(".moving");
    const QString bStaged = a.filePath + QStringLiteral(".moving");
    if (!a.writePresetTo(aStaged, false)) {
        *failed = b.filePath;
        return false;
    }
    if (!b.writePresetTo(bStaged, false)) {
        QFile::remove(aStaged);
        *failed = a.filePath;
        return false;
    }
    const bool placed =
        std::rename(QFile::encodeName(aStaged).constData(), QFile::encodeName(b.filePath).constData()) == 0 &&
        std::rename(QFile::encodeName(bStaged).constData(), QFile::encodeName(a.filePath).constData()) == 0;
    QFile::remove(aStaged);
    QFile::remove(bStaged);
    if (!placed) {
        *failed = a.filePath;
        return false;
    }
    std::swap(a.filePath, b.filePath);
    return true;
}

}  // namespace

QString HDRPresetsDockWidget::createNewPresetFilePath()
{
    return nextUserPresetPath(presetsHost().settingsPath());
}

void HDRPresetsDockWidget::createNewPresetFromFilePath(const QString& path)
{
    HDRPresetGroupBox* tile = createPresetGroupBox(path, true);
    EnableFilterButtons();
    if (isFilterButtonChecked(kAll) || isFilterButtonChecked(kUser)) {
        relayoutPresetGroupBoxes();
    } else {
        m_bAutoActivate = false;
        clickFilterButton(kUser);
        m_bAutoActivate = true;
    }
    tile->reloadClicked(true, false);
    scrollToEnd();
}

void HDRPresetsDockWidget::reportFileError(const QString& text)
{
    presetsHost().showInformation(this, tr("Voreinstellungen"), text, tr("Ok"));
}

void HDRPresetsDockWidget::copyPresetClicked(HDRPresetGroupBox* tile, const QString& name)
{
    const QString path = createNewPresetFilePath();
    CPostProcessing copy(*tile->m_pPostProcessing);
    copy.timeStamp = uniqueTimeStamp();
    copy.setDisplayName(name);
    copy.setCategory(QStringLiteral("user"));
    // A preset of its own, under the name the user gave it.
    copy.translateName = false;
    copy.restoredFrom.clear();
    copy.restoredFromTimeStamp = 0;
    if (!copy.writePresetTo(path, false)) {
        QFile::remove(path);
        reportFileError(tr("Die Datei \"%1\" konnte nicht geschrieben werden.")
                            .arg(path.toHtmlEscaped()));
        return;
    }
    presetsHost().countUsage("m_iPresetCreated");
    createNewPresetFromFilePath(path);
}

void HDRPresetsDockWidget::deletePresetClicked(HDRPresetGroupBox* tile)
{
    const int index = m_lPresetGroupBoxes.indexOf(tile);
    if (index < 0)
        return;
    const QString path = tile->m_pPostProcessing->filePath;
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        reportFileError(tr("Die Datei \"%1\" konnte nicht gelöscht werden.")
                            .arg(path.toHtmlEscaped()));
        return;
    }
    presetsHost().countUsage("m_iPresetDeleted");
    const bool wasHighlighted = tile->isHighlighted();
    m_lPresetGroupBoxes.removeAt(index);
    // The tile's own delete button is still signalling: it goes once that returns.
    m_pGridLayout->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
    EnableFilterButtons();
    const bool favouritesGone = !filterButton(m_iFavouriteButtonIndex)->isEnabled() &&
                                isFilterButtonChecked(m_iFavouriteButtonIndex);
    const bool userGone = !filterButton(kUser)->isEnabled() && isFilterButtonChecked(kUser);
    if (favouritesGone || userGone) {
        clickFilterButton(kAll);
    } else {
        relayoutPresetGroupBoxes();
        if (wasHighlighted)
            activateFirstVisiblePreset();
    }
    FillFilterTagComboBoxFromPresets();
}

void HDRPresetsDockWidget::movePresetUpClicked(HDRPresetGroupBox* tile) { movePreset(tile, -1); }

void HDRPresetsDockWidget::movePresetDownClicked(HDRPresetGroupBox* tile) { movePreset(tile, 1); }

// Swaps the tile with its neighbour and the two preset files' contents, only
// between presets of the same kind and category and never for system files.
void HDRPresetsDockWidget::movePreset(HDRPresetGroupBox* tile, int direction)
{
    const int i = m_lPresetGroupBoxes.indexOf(tile);
    const int j = i + direction;
    if (i < 0 || j < 0 || j >= m_lPresetGroupBoxes.size())
        return;
    HDRPresetGroupBox* other = m_lPresetGroupBoxes[j];
    CPostProcessing& a = *tile->m_pPostProcessing;
    CPostProcessing& b = *other->m_pPostProcessing;
    if (presetKind(tile) == 0 || presetKind(tile) != presetKind(other) || a.category != b.category)
        return;
    QString failed;
    if (!swapPresetFiles(a, b, &failed)) {
        reportFileError(tr("Die Datei \"%1\" konnte nicht geschrieben werden.")
                            .arg(failed.toHtmlEscaped()));
        return;
    }
    m_lPresetGroupBoxes.swapItemsAt(i, j);
    relayoutPresetGroupBoxes();
}

void HDRPresetsDockWidget::favouritePresetClicked(HDRPresetGroupBox*)
{
    EnableFilterButtons();
    _QPushButton* favourites = filterButton(m_iFavouriteButtonIndex);
    if (!favourites->isEnabled() && favourites->isChecked()) {
        clickFilterButton(kAll);
    } else if (favourites->isChecked() && favourites->isEnabled()) {
        favourites->setChecked(false);
        favourites->click();
    }
}
