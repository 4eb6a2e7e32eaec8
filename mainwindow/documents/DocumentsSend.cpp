// Saving the result for another program and starting it, or in filter
// mode handing the result back to the filter plug-in.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "SendFolder.h"

#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Only a regular file with execute permission passes; a folder or a missing path does not.
bool isExecutableFile(const QString& program)
{
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

}  // namespace

// Folder, name and ending of the file to send; false when there is none.
bool CDocuments::sendTarget(bool besideSource, QString* folder, QString* name, QString* ending)
{
    *name = m_pHost->proposedResultFileName();
    // An empty proposal falls back to the translated "MyImage".
    if (name->isEmpty()) {
        *name = SMainWindowText::tr("MyImage");
    }
    // Filter mode takes the folder and name from the job. The export path gets a "\" appended and
    // every "\" becomes "/", so the folder ends in "/". For "out.tif" the name is "out" and the
    // ending is ".tif". Without a dot, lastIndexOf gives -1: left(-1) keeps the whole name and the
    // ending is empty. This branch always returns true.
    if (m_pHost->isFilterPluginMode()) {
        const QString image = m_pHost->jobExportImage();
        const int dot = image.lastIndexOf('.');
        *folder = QString(m_pHost->jobExportPath() + "\\").replace('\\', '/');
        *name = image.left(dot);
        *ending = dot >= 0 ? image.mid(dot) : QString();
        return true;
    }
    // The folder is the source path up to and including its last "/". For "C:\img\a.tif" it is
    // "C:/img/". With no separator, lastIndexOf gives -1, left(0) is empty and the method returns
    // false.
    if (besideSource) {
        QString source = m_pHost->jobSourcePath();
        if (source.isEmpty()) {
            source = m_pHost->masterExposurePath();
        }
        source.replace('\\', '/');
        *folder = source.left(source.lastIndexOf('/') + 1);
        std::printf("MasterPath: %s\n", qPrintable(*folder));
        // Prefix and suffix are joined with "_". For example, "pre", "photo" and "suf" become
        // "pre_photo_suf".
        if (!m_pHost->exportPrefix().isEmpty()) {
            *name = m_pHost->exportPrefix() + "_" + *name;
        }
        if (!m_pHost->exportSuffix().isEmpty()) {
            *name = *name + "_" + m_pHost->exportSuffix();
        }
        return !folder->isEmpty();
    }
    *folder = privateExportFolder();
    // An empty private export folder means there is nowhere to send. Old exports are removed only
    // when a folder exists.
    if (folder->isEmpty()) {
        return false;
    }
    removeOldExports(*folder);
    return true;
}

// A filter job without an export folder can take nothing back: the window
// says so and still closes, because the filter plug-in waits for the
// program to end.
bool CDocuments::closeWithoutExport()
{
    std::printf("Filter plug-in job without ExportPath: nothing saved, closing\n");
    m_pHost->showWarning(SMainWindowText::tr("Warnung"),
                         SMainWindowText::tr("Der Auftrag des Filter-Plugins nennt keinen Exportordner. "
                                             "Es wird nichts gespeichert, und das Fenster wird geschlossen."));
    // The save prompt setting is turned off before the window closes. The method still returns
    // false, because nothing was saved.
    MP_SetSavePrompt(0);
    m_pHost->closeMainWindow();
    return false;
}

bool CDocuments::saveResultImageAndSendTo(const QString& program, bool besideSource, const QString& extension)
{
    QString folder, name, ending = extension;
    const bool filter = m_pHost->isFilterPluginMode();
    // This check must come before sendTarget: an empty export path plus "\" would become the
    // folder "/" and look valid.
    if (filter && m_pHost->jobExportPath().isEmpty()) {
        return closeWithoutExport();
    }
    const bool target = sendTarget(besideSource, &folder, &name, &ending);
    const QString path = target ? freeSendName(folder, name, ending, !filter) : QString();
    // Because of the short-circuit, saveResultImage never runs without a target.
    if (!target || !saveResultImage(path, true)) {
        // The message names the path, or the folder when no path could be made.
        m_pHost->showWarning(SMainWindowText::tr("Warnung"),
                             SMainWindowText::tr("Dateifehler:") + " " +
                                 (path.isEmpty() ? folder : path) + " " +
                                 SMainWindowText::tr("konnte nicht erstellt werden"));
        return false;
    }
    QString sent = path;
    // The program is handed the written path with ".tif32" replaced by ".tif".
    sent.replace(".tif32", ".tif");
    // The export is counted once the file is written, even if the program later fails to start.
    m_pHost->countUsage("m_iImagesExported");
    // In filter mode no program is started: the result stays in the export folder, and the window
    // closes with the save prompt off.
    if (filter) {
        MP_SetSavePrompt(0);
        m_pHost->closeMainWindow();
        return true;
    }
    // The program is checked only after the file is written, so a file is left behind even when
    // the program cannot run.
    if (!isExecutableFile(program)) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"),
                             SMainWindowText::tr("Programm nicht ausführbar:") + " " + program);
        return false;
    }
    if (!m_pHost->startDetached(QDir::toNativeSeparators(program), {QDir::toNativeSeparators(sent)})) {
        m_pHost->showWarning(
            SMainWindowText::tr("Warnung"),
            SMainWindowText::tr("Programm konnte nicht gestartet werden:") + " " + program);
        return false;
    }
    return true;
}
