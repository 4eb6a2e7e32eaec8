// Undo points: written as complete projects into the per-user folders
// temp<N> with a preview picture, a thumbnail and their date; read back
// without losing the history.
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"
#include "ProjectPaths.h"
#include "UndoCanvas.h"
#include "UndoFolders.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "engine/MP_State.h"
#include "engine/MP_WholeFile.h"
#include "mainwindow/MainWindowText.h"
#include "model/IProject.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSettings>

#include <algorithm>
#include <cstring>

namespace {

// The per-user folder without its closing "/".
QString undoParentFolder()
{
    QString folder = Program::settingsFolderPath();
    folder.chop(1);
    return folder;
}

QByteArray rgb48Bytes(const std::vector<uint16_t>& pixels)
{
    // Two bytes per 16-bit sample, copied in machine byte order; 3 samples give 6 bytes.
    QByteArray bytes(int(pixels.size() * 2), 0);
    std::memcpy(bytes.data(), pixels.data(), size_t(bytes.size()));
    return bytes;
}

// A file just written is there (of `size` bytes, any above 0 for -1); else
// it goes to *unwritten.
bool inPlace(bool written, const QString& path, qint64 size, QString* unwritten)
{
    if (written && IProject::isWritten(path, size)) {
        return true;
    }
    *unwritten = path;
    return false;
}

}  // namespace

void CDocuments::setUndoLevel(int level)
{
    // Any negative level becomes -1, the value getUndo treats as having no point to take back.
    m_iUndoLevel = level < 0 ? -1 : level;
    m_pHost->showUndoLevel(m_iUndoLevel);
}

// Only a loaded document changes; the views' resets without one do not.
void CDocuments::recordChange()
{
    if (!m_pHost->hasSeries()) {
        return;
    }
    m_pHost->setProjectSaveEnabled(true);
    // writeUndoPoint sets the counter to 2, so the first change after a point (2 to 3) already
    // clears the timeline selection.
    if (++m_iChangesSinceUndo > 2) {
        m_pHost->clearTimelineSelection();
    }
    m_pHost->updateWindowTitle();
}

bool CDocuments::writeUndoProject(int level, QString* unwritten)
{
    // writeProjectFile writes to m_sProjectPath, so the path points into the level's folder;
    // writeUndoPoint restores the user's path afterwards.
    m_sProjectPath = userUndoFolder(level) + "/undo.mirevalProject";
    const int compression = MP_GetSideFileCompression();
    const int threads = MP_GetMultithreading();
    // Compression and multithreading are forced to 1 for this write and restored afterwards,
    // whether or not it succeeded.
    MP_SetSideFileCompression(1);
    MP_SetMultithreading(1);
    const bool written = writeProjectFile(unwritten);
    MP_SetSideFileCompression(compression);
    MP_SetMultithreading(threads);
    return written;
}

// The point's picture, thumbnail and date, and only then its timeline entry.
bool CDocuments::writeUndoPictures(int level, QString* unwritten)
{
    const SResultSource image = m_pHost->currentImage();
    // Without an image no pictures are written, and the point still counts as written.
    if (!image.image || image.width <= 0 || image.height <= 0) {
        return true;
    }
    const QString folder = userUndoFolder(level);
    const SUndoCanvas layout = undoCanvasLayout(m_pHost->screenWidth(), image.width, image.height);
    const std::vector<uint16_t> canvas = renderUndoCanvas(layout, image.image, image.width, image.height);
    const bool picture = writeResultImage(folder + "/undo.pn8", canvas.data(), 98, false, layout.width,
                                          layout.height, QString(), nullptr);
    if (!inPlace(picture, folder + "/undo.png", -1, unwritten)) {
        return false;
    }
    const QByteArray thumbnail = rgb48Bytes(undoThumbnailOf(canvas, layout));
    const QString thumbnailFile = folder + "/undo.dat";
    // The thumbnail must have exactly the number of bytes handed to the writer.
    if (!inPlace(MP_WriteFileWhole(thumbnailFile, thumbnail), thumbnailFile, thumbnail.size(), unwritten)) {
        return false;
    }
    const QString when = undoPointTimeText(QDateTime::currentDateTime(), CSessionState::instance()->locale());
    const QString dateFile = folder + "/datetime.ini";
    if (!inPlace(writeIniValue(dateFile, "datetime", when), dateFile, -1, unwritten)) {
        return false;
    }
    // The timeline entry is added only once all three files are in place.
    m_pHost->addTimelineEntry(thumbnail, kUndoThumbWidth, kUndoThumbHeight, level, when, true);
    return true;
}

bool CDocuments::writeUndoSnapshot()
{
    if (!writeUndoPoint()) {
        return false;
    }
    m_pHost->countUsage("m_iUndoSaved");
    return true;
}

bool CDocuments::writeUndoPoint()
{
    const QString projectPath = m_sProjectPath;
    const bool saveEnabled = m_pHost->isProjectSaveEnabled();
    const int undoSave = MP_GetUndoSave();
    const int highest = m_iHighestUndoLevel;
    const int changes = m_iChangesSinceUndo;
    // Undo saving is off while the point is written, so stageUndoPoints does not copy the user's
    // undo points into the point itself.
    MP_SetUndoSave(0);
    // The level is raised first, because writeUndoProject and writeUndoPictures use m_iUndoLevel
    // as the folder number.
    setUndoLevel(m_iUndoLevel + 1);
    m_iHighestUndoLevel = std::max(m_iHighestUndoLevel, m_iUndoLevel);
    m_iChangesSinceUndo = 2;
    // This flag is written into the point's file as IsActualProjectUndo.
    m_bIsActualProjectUndo = true;
    QString unwritten;
    bool written = writeUndoProject(m_iUndoLevel, &unwritten);
    // writeProjectFile switches saving off on success; restoring the earlier state keeps the
    // user's document marked as unsaved.
    m_pHost->setProjectSaveEnabledState(saveEnabled);
    written = written && writeUndoPictures(m_iUndoLevel, &unwritten);
    // On failure the highest level and the change count return to their earlier values;
    // dropUnwrittenUndoPoint lowers the level.
    if (!written) {
        m_iHighestUndoLevel = highest;
        m_iChangesSinceUndo = changes;
        dropUnwrittenUndoPoint(unwritten);
    }
    m_bIsActualProjectUndo = false;
    MP_SetUndoSave(undoSave);
    m_sProjectPath = projectPath;
    m_pHost->updateWindowTitle();
    m_pHost->syncTimelineAction();
    return written;
}

// A point that could not be written completely leaves nothing behind: its
// folder goes, the level is the one before, and the user is told.
void CDocuments::dropUnwrittenUndoPoint(const QString& unwritten)
{
    removeDir(userUndoFolder(m_iUndoLevel));
    setUndoLevel(m_iUndoLevel - 1);
    m_pHost->showWarning(SMainWindowText::tr("Warnung"),
                         SMainWindowText::tr("Der Undo-Punkt konnte nicht gesetzt werden: Die Datei %1 konnte "
                                             "nicht geschrieben werden.")
                             .arg(QDir::toNativeSeparators(unwritten)));
}

void CDocuments::setUndo()
{
    writeUndoSnapshot();
    // Undo space is checked whether or not the point was written.
    m_pHost->checkUndoSpace(true);
}

bool CDocuments::readUndoSnapshot(int level)
{
    // The second argument is true once more than three changes have been made since the last
    // point; a counter of 4 gives true.
    return takeBackUndoPoint(level, m_iChangesSinceUndo > 3);
}

void CDocuments::getUndo()
{
    const int level = m_iUndoLevel;
    // Only the newest level is taken back, and it is deleted only if taking it back succeeded; a
    // level of -1 does nothing.
    if (level >= 0 && takeBackUndoPoint(level, false)) {
        deleteUndoPoint(level);
    }
}

bool CDocuments::deleteUndoPoint(int index)
{
    QString failed;
    if (!deleteUndoFolder(index, m_iUndoLevel, &failed)) {
        m_pHost->showWarning(QCoreApplication::translate("HDRMainWindow", "Warnung"),
                             QCoreApplication::translate("HDRMainWindow", "Dateifehler:") + " " + failed);
        // After a failed delete, the level and timeline are rebuilt from the folders on disk
        // instead of the in-memory list.
        rebuildTimelineFromDisk();
        return false;
    }
    m_pHost->removeTimelineEntry(index);
    // The level drops by one whichever index was deleted.
    setUndoLevel(m_iUndoLevel - 1);
    m_pHost->updateTimelineTitle();
    m_pHost->syncTimelineAction();
    return true;
}

void CDocuments::rebuildTimelineFromDisk()
{
    // The level becomes the last of the consecutively numbered folders, up to kMaxUndoFolders - 1.
    setUndoLevel(lastConsecutiveUndoFolder(undoParentFolder(), kMaxUndoFolders - 1));
    listUndoPoints();
}
