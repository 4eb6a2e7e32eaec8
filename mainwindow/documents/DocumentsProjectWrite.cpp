// Writing a project all or nothing: the participants write into a fresh
// staging data folder and the INI into a temporary file; both then move into
// place, the old data folder set aside until the INI is committed.
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"
#include "ProjectPaths.h"
#include "UndoFolders.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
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

// A path in the staging folder under the name it gets in the data folder.
QString shownPath(const SProjectPaths& p, const QString& path)
{
    return path.startsWith(p.staging()) ? p.dataFolder + path.mid(p.staging().size()) : path;
}

// The undo points of the user (switch on) or those of the previous save;
// the first folder or file that could not be copied, empty when all are.
QString stageUndoPoints(const QString& staging, const QString& previous, int undoLevel)
{
    if (MP_GetUndoSave()) {
        for (int i = 0; i <= undoLevel; ++i) {
            const QString target = undoFolderIn(staging, i);
            std::printf("copyDir: %s -> %s\n", qPrintable(userUndoFolder(i)), qPrintable(target));
            if (!copyDir(userUndoFolder(i), target, true)) {
                return target;
            }
            progressFraction(9, 0.75f + 0.25f * float(i + 1) / float(undoLevel + 1));
        }
        const QString timeline = staging + "/timeline.ini";
        return writeIniValue(timeline, "undolevel", undoLevel) ? QString() : timeline;
    }
    const int last = lastConsecutiveUndoFolder(previous, kMaxUndoFolders - 1);
    for (int i = 0; i <= last; ++i) {
        if (!copyDir(undoFolderIn(previous, i), undoFolderIn(staging, i), true)) {
            return undoFolderIn(staging, i);
        }
    }
    const QString timeline = previous + "/timeline.ini";
    if (QFileInfo::exists(timeline) && !QFile::copy(timeline, staging + "/timeline.ini")) {
        return staging + "/timeline.ini";
    }
    return QString();
}

// Moves the staged folder and INI into place; the old folder is set aside
// and removed only after the INI is committed. The path that could not be
// moved, empty on success; the previous project is then as it was.
QString commitProject(const SProjectPaths& p, const QString& stagedIni, const QString& projectPath)
{
    const bool hadData = QFileInfo(p.dataFolder).isDir();
    removeDir(p.aside());
    if (hadData && !QDir().rename(p.dataFolder, p.aside())) {
        return p.dataFolder;
    }
    if (!QDir().rename(p.staging(), p.dataFolder)) {
        if (hadData) {
            QDir().rename(p.aside(), p.dataFolder);
        }
        return p.dataFolder;
    }
    if (std::rename(QFile::encodeName(stagedIni).constData(), QFile::encodeName(projectPath).constData()) != 0) {
        removeDir(p.dataFolder);
        if (hadData) {
            QDir().rename(p.aside(), p.dataFolder);
        }
        return projectPath;
    }
    removeDir(p.aside());
    return QString();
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
    const QString stagedIni = m_sProjectPath + ".saving";
    *unwritten = m_sProjectPath;
    if (!QDir().mkpath(p.folder) || QFileInfo(m_sProjectPath).isSymLink() || QFileInfo(p.dataFolder).isSymLink()) {
        reportFileError(m_sProjectPath);
        return false;
    }
    const QString previous = readableDataFolder(p);
    QFile::remove(stagedIni);
    removeDir(p.staging());
    if (!QDir().mkdir(p.staging())) {
        *unwritten = p.dataFolder;
        reportFileError(p.folder);
        return false;
    }
    QString failed = writeStagedProject(p, stagedIni, previous);
    if (failed.isEmpty()) {
        failed = commitProject(p, stagedIni, m_sProjectPath);
    }
    if (failed.isEmpty()) {
        return true;
    }
    *unwritten = shownPath(p, failed);
    reportFileError(*unwritten);
    removeDir(p.staging());
    QFile::remove(stagedIni);
    return false;
}

// The INI, the participants' files and the undo points in the staging
// places; the first file that could not be written, empty when all are.
QString CDocuments::writeStagedProject(const SProjectPaths& p, const QString& stagedIni, const QString& previous)
{
    QSettings settings(stagedIni, QSettings::IniFormat);
    settings.clear();
    settings.setValue("Version", 200);
    settings.setValue("PostProcessing", !m_pHost->exposureDockVisible());
    settings.setValue("SaveMode", m_iSaveMode);
    settings.setValue("IsActualProjectUndo", m_bIsActualProjectUndo);
    QString failed;
    if (!IProject::SaveAll(&settings, p.staging(), &failed)) {
        return failed;
    }
    failed = stageUndoPoints(p.staging(), previous, m_iUndoLevel);
    if (!failed.isEmpty()) {
        return failed;
    }
    settings.sync();
    return settings.status() == QSettings::NoError && IProject::isWritten(stagedIni) ? QString() : m_sProjectPath;
}
