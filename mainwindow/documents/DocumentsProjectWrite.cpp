// Writing a project all or nothing: the participants write into a fresh
// staging data folder and the INI into a temporary file; both then move into
// place, the old data folder set aside until the INI is committed.
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"
#include "ProjectPaths.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"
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

void writeUndoLevel(const QString& dataFolder, int level)
{
    QSettings timeline(dataFolder + "/timeline.ini", QSettings::IniFormat);
    timeline.setValue("undolevel", level);
}

// The undo points of the user (switch on) or those of the previous save.
bool stageUndoPoints(const QString& staging, const QString& previous, int undoLevel)
{
    bool ok = true;
    if (MP_GetUndoSave()) {
        for (int i = 0; i <= undoLevel; ++i) {
            std::printf("copyDir: %s -> %s\n", qPrintable(userUndoFolder(i)), qPrintable(undoFolderIn(staging, i)));
            ok = copyDir(userUndoFolder(i), undoFolderIn(staging, i), true) && ok;
            progressFraction(9, 0.75f + 0.25f * float(i + 1) / float(undoLevel + 1));
        }
        writeUndoLevel(staging, undoLevel);
        return ok;
    }
    const int last = lastConsecutiveUndoFolder(previous, kMaxUndoFolders - 1);
    for (int i = 0; i <= last; ++i) {
        ok = copyDir(undoFolderIn(previous, i), undoFolderIn(staging, i), true) && ok;
    }
    const QString timeline = previous + "/timeline.ini";
    if (QFileInfo::exists(timeline)) {
        ok = QFile::copy(timeline, staging + "/timeline.ini") && ok;
    }
    return ok;
}

// Moves the staged folder and INI into place; the old folder is set aside
// and removed only after the INI is committed.
bool commitProject(const SProjectPaths& p, const QString& stagedIni, const QString& projectPath)
{
    const bool hadData = QFileInfo(p.dataFolder).isDir();
    removeDir(p.aside());
    if (hadData && !QDir().rename(p.dataFolder, p.aside())) {
        return false;
    }
    if (!QDir().rename(p.staging(), p.dataFolder)) {
        if (hadData) {
            QDir().rename(p.aside(), p.dataFolder);
        }
        return false;
    }
    if (std::rename(QFile::encodeName(stagedIni).constData(), QFile::encodeName(projectPath).constData()) != 0) {
        removeDir(p.dataFolder);
        if (hadData) {
            QDir().rename(p.aside(), p.dataFolder);
        }
        return false;
    }
    removeDir(p.aside());
    return true;
}

}  // namespace

bool CDocuments::writeProjectFile()
{
    m_iSaveMode = kProjectSaveMode;
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(9, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt speichern"));
    progressFraction(9, 0.001f);
    const bool ok = writeProjectStaged();
    progressFraction(9, 1.0f);
    if (ok) {
        m_pHost->setProjectSaveEnabled(false);
    }
    m_pHost->updateWindowTitle();
    m_pHost->closeProgressWindow();
    return ok;
}

bool CDocuments::writeProjectStaged()
{
    const SProjectPaths p = projectPaths(m_sProjectPath);
    const QString stagedIni = m_sProjectPath + ".saving";
    if (!QDir().mkpath(p.folder) || QFileInfo(m_sProjectPath).isSymLink() || QFileInfo(p.dataFolder).isSymLink()) {
        reportFileError(m_sProjectPath);
        return false;
    }
    const QString previous = readableDataFolder(p);
    QFile::remove(stagedIni);
    removeDir(p.staging());
    if (!QDir().mkdir(p.staging())) {
        reportFileError(p.folder);
        return false;
    }
    bool ok = true;
    {
        QSettings settings(stagedIni, QSettings::IniFormat);
        settings.clear();
        settings.setValue("Version", 200);
        settings.setValue("PostProcessing", !m_pHost->exposureDockVisible());
        settings.setValue("SaveMode", m_iSaveMode);
        settings.setValue("IsActualProjectUndo", m_bIsActualProjectUndo);
        IProject::SaveAll(&settings, p.staging());
        ok = stageUndoPoints(p.staging(), previous, m_iUndoLevel);
        settings.sync();
        ok = ok && settings.status() == QSettings::NoError && QFileInfo(stagedIni).isFile();
    }
    if (!ok || !commitProject(p, stagedIni, m_sProjectPath)) {
        reportFileError(m_sProjectPath);
        removeDir(p.staging());
        QFile::remove(stagedIni);
        return false;
    }
    return true;
}
