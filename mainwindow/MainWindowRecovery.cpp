// The offer to reopen the project saved automatically after a crash.
#include "HDRMainWindow.h"

#include "documents/CDocuments.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

QString recoveryProjectPath(const QString& settingsPath)
{
    return settingsPath + QStringLiteral("Recover.mirevalProject");
}

void removeRecoveryFiles(const QString& project)
{
    QFile::remove(project);
    QDir(project + QStringLiteral(".mirevaldata")).removeRecursively();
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
