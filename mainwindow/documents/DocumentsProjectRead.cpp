// Reading a project into a new series, with the undo history stored in it.
#include "CDocuments.h"

#include "FolderTree.h"
#include "IDocumentHost.h"
#include "OpenablePaths.h"
#include "ProjectPaths.h"

#include "GUI/Progress.h"
#include "mainwindow/MainWindowText.h"
#include "model/IProject.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>


// Shows the warning and clears the project path so the title no longer names the refused project;
// it returns false so callers can end with its result.
bool CDocuments::refuseProject(const QString& text)
{
    m_pHost->showWarning(SMainWindowText::tr("Warnung"), text);
    m_sProjectPath.clear();
    m_pHost->updateWindowTitle();
    return false;
}

QString CDocuments::incompatibleProjectText(const QString& path)
{
    // The project file and its data folder are checked first, so the settings are read only when
    // both exist; an empty result means the project can be loaded.
    if (!QFileInfo(path).isFile() || !QFileInfo(readableDataFolder(projectPaths(path))).isDir()) {
        return SMainWindowText::tr("Projektdateien unvollständig.");
    }
    const QSettings settings(path, QSettings::IniFormat);
    if (!compatibleProject(settings)) {
        return SMainWindowText::tr("Projektdateien sind nicht kompatibel.");
    }
    return QString();
}

// The document no longer shows what was saved (or names a preset that is
// now another): saving it again is the user's choice, and closing asks.
void CDocuments::tellGoneProjectPreset()
{
    const QString note = m_pHost->takeProjectPresetNote();
    m_bProjectPresetGone = !note.isEmpty();
    if (!m_bProjectPresetGone) {
        return;
    }
    m_pHost->showWarning(SMainWindowText::tr("Hinweis"), note);
    m_pHost->setProjectSaveEnabled(true);
}

bool CDocuments::readProjectFile()
{
    // Reset first so that a refused or empty project does not keep the previous project's flag.
    m_bProjectPresetGone = false;
    const QString refused = incompatibleProjectText(m_sProjectPath);
    if (!refused.isEmpty()) {
        return refuseProject(refused);
    }
    const QString data = readableDataFolder(projectPaths(m_sProjectPath));
    QSettings settings(m_sProjectPath, QSettings::IniFormat);
    const int mode = projectSaveMode(settings);
    std::printf("Loading with Mode: %d\n", mode);
    m_iSaveMode = mode;
    m_pHost->createProjectSeries();
    m_pHost->openProgressWindow(1, 0);
    beginProgressLevel(10, false);
    setProgressTitle(QCoreApplication::translate("ProgressWindowTitle", "Projekt laden"));
    progressFraction(10, 0.001f);
    IProject::LoadAll(&settings, data);
    m_pHost->closeProgressWindow();
    m_pHost->applyOperatorToSeries();
    // With no exposures loaded, a fresh project replaces the half-made series and the read counts
    // as failed.
    if (m_pHost->seriesExposureCount() <= 0) {
        m_pHost->newProject();
        return false;
    }
    m_pHost->recomputeSeries();
    afterImagesLoaded(true, settings.value("PostProcessing", false).toBool(), false);
    // Save is switched off before tellGoneProjectPreset, which may switch it on again; the reverse
    // order would lose that.
    m_pHost->setProjectSaveEnabled(false);
    tellGoneProjectPreset();
    // The undo history is recovered only when the data folder holds a stored timeline.
    if (hasStoredTimeline(data)) {
        recoverUndo(data);
    }
    // The legacy ending becomes ".mirevalProject", so the next save uses the current ending; the
    // title is refreshed to show it.
    m_sProjectPath.replace(QLatin1String(kLegacyProjectEnding), QLatin1String(".mirevalProject"));
    m_pHost->updateWindowTitle();
    return true;
}
