// The offer to reopen the project saved automatically after a crash.
#include "HDRMainWindow.h"

#include "documents/CDocuments.h"
#include "documents/ProjectPaths.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

QString recoveryProjectPath(const QString& settingsPath)
{
    return settingsPath + QStringLiteral("Recover.mirevalProject");
}

// The project file and every folder a save of it leaves beside it.
void removeRecoveryFiles(const QString& project)
{
    const SProjectPaths paths = projectPaths(project);
    QFile::remove(project);
    QFile::remove(paths.stagedFile());
    for (const QString& folder : {paths.dataFolder, paths.aside(), paths.staging(), paths.discarded()})
        QDir(folder).removeRecursively();
}

}  // namespace

void HDRMainWindow::offerRecovery(const QString& arguments)
{
    const QString project = recoveryProjectPath(m_sSettingsPath);
    const bool asked = arguments.isEmpty() && QFile::exists(project);
    const bool accepted =
        asked && askQuestion(tr("Automatisch gespeichertes Projekt"),
                             tr("Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen "
                                "Sie dieses einladen?"));
    const bool loaded = InterpretReceivedMessage(accepted ? project : arguments, true);
    if (!asked)
        return;
    // A recovery project that failed to load stays for a later try.
    if (accepted && !loaded)
        return;
    // The loaded document holds everything it read; it is saved under a new
    // name, never over the recovery files.
    removeRecoveryFiles(project);
    if (accepted) {
        m_pDocuments->setProjectPath(QString());
        m_sProjectPath.clear();
        updateWindowTitle();
        saveProjectAct->setEnabled(true);
    }
}
