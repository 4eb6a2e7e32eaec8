// Writing a project all or nothing: the participants write into a fresh
// staging data folder and the project file into a staged file, both checked
// whole; then both move into place (ProjectCommit.h).
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"
#include "ProjectCommit.h"
#include "ProjectPaths.h"
#include "UndoFolders.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "engine/MP_WholeFile.h"
#include "mainwindow/MainWindowText.h"
#include "model/ExposureTexts.h"
#include "model/IProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

void reportFileError(const QString& path)
{
    progressText(9,
                 SMainWindowText::tr("Dateifehler:") + " " + path + " " +
                     SMainWindowText::tr("konnte nicht erstellt werden"),
                 2);
}

// A path in the staging places under the name it gets in the project.
QString shownPath(const SProjectPaths& p, const QString& path)
{
    if (path == p.stagedFile()) {
        return p.file;
    }
    return path.startsWith(p.staging()) ? p.dataFolder + path.mid(p.staging().size()) : path;
}

// The user's undo points and the level of the newest.
QString stageUserUndoPoints(const QString& staging, int undoLevel)
{
    for (int i = 0; i <= undoLevel; ++i) {
        const QString target = undoFolderIn(staging, i);
        std::printf("copyDir: %s -> %s\n", qPrintable(userUndoFolder(i)), qPrintable(target));
        QString failed;
        if (!copyDir(userUndoFolder(i), target, true, &failed)) {
            return failed;
        }
        progressFraction(9, 0.75f + 0.25f * float(i + 1) / float(undoLevel + 1));
    }
    const QString timeline = staging + "/timeline.ini";
    return writeIniValue(timeline, "undolevel", undoLevel) ? QString() : timeline;
}

// The undo points the previous save carried, as they are.
QString carryUndoPoints(const QString& staging, const QString& previous)
{
    const int last = lastConsecutiveUndoFolder(previous, kMaxUndoFolders - 1);
    for (int i = 0; i <= last; ++i) {
        QString failed;
        if (!copyDir(undoFolderIn(previous, i), undoFolderIn(staging, i), true, &failed, largestUndoFileBytes())) {
            return failed;
        }
    }
    const QString timeline = previous + "/timeline.ini";
    if (hasStoredTimeline(previous) && !MP_CopyFileWhole(timeline, staging + "/timeline.ini")) {
        return staging + "/timeline.ini";
    }
    return QString();
}

// The undo points of the user (switch on) or those of the previous save;
// the first folder or file that could not be copied, empty when all are.
QString stageUndoPoints(const QString& staging, const QString& previous, int undoLevel)
{
    if (MP_GetUndoSave()) {
        return stageUserUndoPoints(staging, undoLevel);
    }
    return previous.isEmpty() ? QString() : carryUndoPoints(staging, previous);
}

// What a save stopped inside a write left beside the project: the staged
// file's temporary files, the settings writer's own and its lock file, all
// named after the staged file.
void removeStagedLeftovers(const SProjectPaths& p)
{
    const QString prefix = QFileInfo(p.stagedFile()).fileName() + ".";
    const QDir folder(p.folder);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix)) {
            QFile::remove(folder.filePath(name));
        }
    }
}

}  // namespace

bool CDocuments::writeProjectFile(QString* unwritten)
{
    m_iSaveMode = kProjectSaveMode;
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(9, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
    progressFraction(9, 0.001f);
    QString failed;
    const bool ok = writeProjectStaged(&failed);
    if (ok) {
        progressText(9, SExposureSeriesText::tr("Projekt gespeichert"), 0);
    } else if (unwritten) {
        *unwritten = failed;
    }
    progressFraction(9, 1.0f);
    if (ok) {
        m_pHost->setProjectSaveEnabled(false);
    }
    m_pHost->updateWindowTitle();
    m_pHost->closeProgressWindow();
    return ok;
}

bool CDocuments::saveProjectFile()
{
    QString unwritten;
    if (writeProjectFile(&unwritten)) {
        return true;
    }
    m_pHost->showWarning(SMainWindowText::tr("Warnung"),
                         SMainWindowText::tr("Die Datei %1 konnte nicht geschrieben werden. Das zuletzt "
                                             "gespeicherte Projekt ist unverändert.")
                             .arg(QDir::toNativeSeparators(unwritten)));
    return false;
}

bool CDocuments::writeProjectStaged(QString* unwritten)
{
    const SProjectPaths p = projectPaths(m_sProjectPath);
    *unwritten = m_sProjectPath;
    if (!QDir().mkpath(p.folder) || QFileInfo(m_sProjectPath).isSymLink() || QFileInfo(p.dataFolder).isSymLink()) {
        reportFileError(m_sProjectPath);
        return false;
    }
    const QString previous = readableDataFolder(p);
    QFile::remove(p.stagedFile());
    removeDir(p.staging());
    if (!QDir().mkdir(p.staging())) {
        *unwritten = p.dataFolder;
        reportFileError(p.folder);
        return false;
    }
    QString failed = writeStagedProject(p, previous);
    if (failed.isEmpty()) {
        const SProjectCommit commit = commitProject(p);
        if (commit.stopped) {
            return false;  // everything stays as a killed program leaves it
        }
        failed = commit.failed;
    }
    if (failed.isEmpty()) {
        removeStagedLeftovers(p);
        return true;
    }
    *unwritten = shownPath(p, failed);
    reportFileError(*unwritten);
    removeDir(p.staging());
    QFile::remove(p.stagedFile());
    return false;
}

// The project file, the participants' files, the undo points and the save's
// generation in the staging places; the first file that could not be
// written, empty when all are.
QString CDocuments::writeStagedProject(const SProjectPaths& p, const QString& previous)
{
    const QString generation = newSaveGeneration();
    QString failed;
    bool saved = false;
    const bool fileWritten = MP_WriteIniWhole(
        p.stagedFile(),
        [&](QSettings& settings) {
            settings.setValue("Version", 200);
            settings.setValue("PostProcessing", !m_pHost->exposureDockVisible());
            settings.setValue("SaveMode", m_iSaveMode);
            settings.setValue("IsActualProjectUndo", m_bIsActualProjectUndo);
            settings.setValue(kSaveGenerationKey, generation);
            saved = IProject::SaveAll(&settings, p.staging(), &failed);
        },
        MP_IniReplace);
    if (!saved) {
        return failed;
    }
    if (!fileWritten) {
        return p.file;
    }
    failed = stageUndoPoints(p.staging(), previous, m_iUndoLevel);
    if (!failed.isEmpty()) {
        return failed;
    }
    const QString generationFile = p.staging() + "/" + kGenerationFileName;
    return writeIniValue(generationFile, kSaveGenerationKey, generation) ? QString() : generationFile;
}
