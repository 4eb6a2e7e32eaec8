// The project commands: new, open, example, save, save as, the save
// question and closing the window.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "LastSaveSettings.h"
#include "OpenablePaths.h"

#include "GUI/Progress.h"
#include "app/ProgramInfo.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>

namespace {

const char* const kProjectEnding = ".mirevalProject";

QString projectFilter()
{
    return SMainWindowText::tr("Mireval Projektdatei") + "(*" + kProjectEnding + ")";
}

}  // namespace

int CDocuments::askSaveProject()
{
    if (m_bExampleProject) {
        return 0;
    }
    const int answer = m_pHost->askSaveQuestion();
    if (answer == 1) {
        return saveProject() ? 1 : -1;
    }
    return answer == 0 ? 0 : -1;
}

bool CDocuments::newProjectFromAction()
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return false;
    }
    return newProject();
}

bool CDocuments::newProject()
{
    m_pHost->closeToolWindows();
    if (!m_pHost->hasSeries()) {
        return true;
    }
    m_pHost->prepareNewProject();
    if (MP_GetSavePrompt() && m_pHost->isProjectSaveEnabled() && askSaveProject() == -1) {
        return false;
    }
    m_pHost->stopPresetPreviews();
    m_bExampleProject = false;
    m_pHost->clearPluginTexts();
    setImportApplication("none", QString());
    m_bFitPending = true;
    m_pHost->resetForNewProject();
    m_sProjectPath.clear();
    setUndoLevel(-1);
    m_iChangesSinceUndo = 0;
    m_pHost->showEmptyDocument();
    return true;
}

// The remembered folder, or the options' projects folder when set.
QString CDocuments::projectStartFolder() const
{
    const QString options = m_pHost->projectsFolder();
    return options.isEmpty() ? readLastSaveSetting("lastDialogPath") : options;
}

void CDocuments::openProjectFromAction(const QString& path)
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    openProject(path);
}

QString CDocuments::askProjectPath()
{
    const QString path = m_pHost->askProjectFileName(false, SMainWindowText::tr("Projekt laden"),
                                                     projectStartFolder(), projectFilter());
    if (path.isEmpty()) {
        return path;
    }
    if (m_pHost->projectsFolder().isEmpty()) {
        writeLastSaveSetting(path, "lastDialogPath", true);
    }
    // Only a project the user chose here counts; a cancelled dialog does not.
    m_pHost->countUsage("m_iProjectsLoaded");
    return path;
}

// The open document stays when the project cannot be read or the user
// cancels the save question. Besides what the reader refuses, the project is
// checked as an undo point is (its keys and every side file they name), so
// that a read failing after the save question cannot cost the document.
bool CDocuments::closeForProject(const QString& path)
{
    if (!m_pHost->hasSeries()) {
        return true;
    }
    QString unusable = unopenableFileText(path);
    if (unusable.isEmpty()) {
        unusable = incompatibleProjectText(path);
    }
    if (unusable.isEmpty()) {
        unusable = unreadableProjectText(path);
    }
    return !refuseChosenFile(unusable) && newProject();
}

bool CDocuments::openProject(const QString& givenPath)
{
    const QString path = givenPath.isEmpty() ? askProjectPath() : givenPath;
    if (path.isEmpty() || !closeForProject(path)) {
        return false;
    }
    m_sProjectPath = path;
    return readProjectFile();
}

void CDocuments::exampleProject(int number)
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    const QString path = Program::programFolderPath() + "/examples/mireval/" +
                         QString::number(number) + kProjectEnding;
    if (!closeForProject(path)) {
        return;
    }
    m_bExampleProject = true;
    openProject(path);
}

bool CDocuments::saveProject()
{
    if (m_sProjectPath.isEmpty()) {
        return saveProjectAs();
    }
    if (m_bExampleProject) {
        m_pHost->showInformation(
            SMainWindowText::tr("Projekt überschreiben nicht nöglich"),
            SMainWindowText::tr("Beispielprojekte können nicht überschrieben werden."));
        return false;
    }
    return saveProjectFile();
}

bool CDocuments::saveProjectAs()
{
    QString name = m_pHost->proposedResultFileName();
    if (name.isEmpty()) {
        name = SMainWindowText::tr("MyProject");
    }
    QString path =
        m_pHost->askProjectFileName(true, SMainWindowText::tr("Projekt speichern"),
                                    saveStartFile(projectStartFolder(), name), projectFilter());
    if (path.isEmpty()) {
        return false;
    }
    if (m_pHost->projectsFolder().isEmpty()) {
        writeLastSaveSetting(path, "lastDialogPath", true);
    }
    if (!path.endsWith(QLatin1String(kProjectEnding), Qt::CaseSensitive)) {
        path += kProjectEnding;
    }
    const QString previousPath = m_sProjectPath;
    m_sProjectPath = path;
    if (saveProjectFile()) {
        m_pHost->countUsage("m_iProjectsSaved");  // only a project written
        return true;
    }
    // The document still belongs to its last saved project, if any.
    m_sProjectPath = previousPath;
    m_pHost->updateWindowTitle();
    return false;
}

bool CDocuments::saveProjectTo(const QString& path)
{
    if (!m_pHost->isProjectSaveAsEnabled()) {
        return false;
    }
    m_sProjectPath = path;
    return saveProject();
}

bool CDocuments::closeEvent()
{
    if (MP_GetAnimMode() == 1 || MP_GetBusy() == 1) {
        return false;
    }
    m_pHost->prepareClose();
    if (!m_pHost->isFilterPluginMode() && MP_GetSavePrompt() && m_pHost->isProjectSaveEnabled() &&
        askSaveProject() == -1) {
        return false;
    }
    clearUndo();
    finishCurrentProgress();
    m_pHost->storeWindowState();
    return true;
}
