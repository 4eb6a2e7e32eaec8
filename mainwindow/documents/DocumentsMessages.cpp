// Messages from outside (arguments, second starts), drops and plug-in job
// files: at most one load per message, none while a progress window runs.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "JobFileReader.h"
#include "MessagePlan.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// Why the message's paths cannot be opened (a folder, a missing or
// unreadable file), empty when they can or when it names no path.
QString unusablePathText(const QString& message, const SMessagePlan& plan)
{
    QStringList paths = plan.paths;
    if (plan.kind == EMessageKind::Nothing) {
        QString path = message;
        path.remove(QLatin1String("-rawdevelopment ")).replace('\\', '/');
        paths << path.trimmed();
    }
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (path.isEmpty()) {
            continue;
        }
        if (info.isDir()) {
            return SMainWindowText::tr(
                       "\"%1\" ist ein Ordner. Bitte ein Bild oder eine Projektdatei angeben.")
                .arg(path);
        }
        if (!info.isFile() || !info.isReadable()) {
            return SMainWindowText::tr(
                       "Die Datei \"%1\" existiert nicht oder kann nicht gelesen werden.")
                .arg(path);
        }
    }
    return QString();
}

}  // namespace

void CDocuments::loadJobFile(const QString& path, bool fromStartup)
{
    std::printf("%s\nOpen .lif File: %s\n", qPrintable(QString(63, '-')), qPrintable(path));
    if (!m_pHost->showImportPreparation()) {
        m_pHost->restoreRawGroupStates();
    }
    SJobFile job;
    QString error;
    if (!readJobFile(path, &job, &error)) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), error);
        return;
    }
    m_pHost->bringToFront();
    if (job.pluginType == QLatin1String("FILTER") && !fromStartup) {
        m_pHost->showPluginModeMessage(4);
        return;
    }
    m_pHost->countUsage("m_iLIFImports");
    m_pHost->countUsage("m_iLIFImagesLoaded", int(job.images.size()));
    loadExposureLatitude(job.images, true);
    const QString application = hostApplicationName(job.sourceApplication);
    m_pHost->setPluginState(job.pluginType, job.sourcePath, job.exportImage, job.importPath,
                            job.exportPath, application);
    setImportApplication(application, job.pluginType);
    m_pHost->updateWindowTitle();
}

void CDocuments::runMessagePlan(const SMessagePlan& plan, bool fromStartup)
{
    switch (plan.kind) {
    case EMessageKind::Project:
        MP_SetSavePrompt(1);
        std::printf("OpenProject: %s\n", qPrintable(plan.paths.first()));
        m_pHost->bringToFront();
        openProject(plan.paths.first());
        break;
    case EMessageKind::JobFile: loadJobFile(plan.paths.first(), fromStartup); break;
    case EMessageKind::OneImage:
        m_pHost->bringToFront();
        loadImage(plan.paths.first(), true);
        if (plan.fromPlugin) {
            m_pHost->countUsage("m_iImagesFromPlugin");
        }
        break;
    case EMessageKind::Images:
        if (!m_pHost->showImportPreparation()) {
            m_pHost->restoreRawGroupStates();
        }
        m_pHost->bringToFront();
        loadExposureLatitude(plan.paths, true);
        break;
    case EMessageKind::Nothing: break;
    }
}

void CDocuments::interpretReceivedMessage(const QString& message, bool fromStartup)
{
    if (currentProgress()) {
        m_pHost->showLoadRefused();
        return;
    }
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    const SMessagePlan plan = planMessage(message);
    const QString unusable = unusablePathText(message, plan);
    if (!unusable.isEmpty()) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), unusable);
        return;
    }
    const int raw = MP_GetRawDevelopmentMode();
    const int prompt = MP_GetSavePrompt();
    MP_SetSavePrompt(0);
    bool restoreGroups = false;
    if (!message.isEmpty()) {
        const bool preparation = m_pHost->showImportPreparation();
        if (!preparation) {
            m_pHost->saveRawGroupStates();
        }
        MP_SetRawDevelopmentMode(plan.rawDevelopment || preparation ? 1 : 0);
        if (!plan.rawDevelopment && !preparation) {
            m_pHost->uncheckAllRawGroups();
            restoreGroups = true;
        }
        std::printf("Command Line Load:%s\n", qPrintable(message));
        runMessagePlan(plan, fromStartup);
    }
    if (restoreGroups) {
        m_pHost->restoreRawGroupStates();
    }
    MP_SetSavePrompt(prompt);
    MP_SetRawDevelopmentMode(raw);
}

void CDocuments::dropPaths(const QStringList& paths)
{
    if (m_pHost->isFilterPluginMode()) {
        m_pHost->showPluginModeMessage(1);
        return;
    }
    if (currentProgress()) {
        m_pHost->showLoadRefused();
        return;
    }
    if (paths.isEmpty()) {
        return;
    }
    m_pHost->bringToFront();
    if (paths.size() >= 2) {
        m_pHost->countUsage("m_iDragDropLoadSeries");
        m_pHost->countUsage("m_iExposureSeriesImagesLoaded", int(paths.size()));
        m_pHost->countUsage("m_iSeriesHighestImageAmount", int(paths.size()));
        loadExposureLatitude(paths, true);
        return;
    }
    const QString& path = paths.first();
    std::printf("%s\n", qPrintable(path));
    if (isProjectPath(path)) {
        m_pHost->countUsage("m_iDragDropLoadProject");
        openProject(path);
    } else if (path.endsWith(QLatin1String(".lif"))) {
        interpretReceivedMessage(path, false);
    } else if (QFileInfo(path).isDir()) {
        m_pHost->countUsage("m_iDragDropLoadFolder");
        m_pHost->browseFolderLater(path);
    } else {
        m_pHost->countUsage("m_iDragDropLoadImage");
        loadImage(path, true);
    }
}
