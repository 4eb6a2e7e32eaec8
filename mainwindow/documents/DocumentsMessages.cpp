// Messages from outside (arguments, second starts), drops and plug-in job
// files: at most one load per message, none while a progress window runs.
#include "CDocuments.h"

#include "IDocumentHost.h"
#include "JobFileReader.h"
#include "MessagePlan.h"
#include "OpenablePaths.h"

#include "GUI/Progress.h"
#include "engine/MP_State.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

namespace {

// Why the message cannot be loaded: a named image that cannot be read, a
// project or job file that cannot be opened; empty when it can. A message of
// no known kind is checked as one path, so that a mistyped path is named.
QString unusableMessageText(const QString& message, const SMessagePlan& plan)
{
    switch (plan.kind) {
    case EMessageKind::OneImage:
    case EMessageKind::Images: return unopenableImagesText(plan.paths);
    case EMessageKind::Project:
    case EMessageKind::JobFile: return unopenableFileText(plan.paths.first());
    case EMessageKind::Nothing: break;
    }
    QString path = message;
    path.remove(QLatin1String("-rawdevelopment ")).replace('\\', '/');
    return unopenableFileText(path.trimmed());
}

}  // namespace

// Reads the job and refuses it while nothing is touched: an unreadable or
// unsafe job, a filter job from a second start, and with a document open a
// job whose images cannot be read.
bool CDocuments::acceptJobFile(const QString& path, bool fromStartup, SJobFile* job)
{
    std::printf("%s\nOpen .lif File: %s\n", qPrintable(QString(63, '-')), qPrintable(path));
    QString error;
    if (!readJobFile(path, job, &error)) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), error);
        return false;
    }
    m_pHost->bringToFront();
    if (job->pluginType == QLatin1String("FILTER") && !fromStartup) {
        m_pHost->showPluginModeMessage(4);
        return false;
    }
    const QString unusable = m_pHost->hasSeries() ? unopenableImagesText(job->images) : QString();
    if (!unusable.isEmpty()) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), unusable);
        return false;
    }
    return true;
}

void CDocuments::loadJobFile(const SJobFile& job)
{
    if (!m_pHost->showImportPreparation()) {
        m_pHost->restoreRawGroupStates();
    }
    m_pHost->countUsage("m_iLIFImports");
    m_pHost->countUsage("m_iLIFImagesLoaded", int(job.images.size()));
    // A load that failed or was cancelled at the save question leaves the
    // open document, and its plug-in state, as they were.
    if (!loadExposureLatitude(job.images, true)) {
        return;
    }
    const QString application = hostApplicationName(job.sourceApplication);
    m_pHost->setPluginState(job.pluginType, job.sourcePath, job.exportImage, job.importPath,
                            job.exportPath, application);
    setImportApplication(application, job.pluginType);
    m_pHost->updateWindowTitle();
}

// Everything the message may still be refused for, before the open document
// is touched; a job file is read into *job.
bool CDocuments::acceptMessage(const QString& message, const SMessagePlan& plan, bool fromStartup,
                               SJobFile* job)
{
    const QString unusable = unusableMessageText(message, plan);
    if (!unusable.isEmpty()) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), unusable);
        return false;
    }
    return plan.kind != EMessageKind::JobFile || acceptJobFile(plan.paths.first(), fromStartup, job);
}

void CDocuments::runMessagePlan(const SMessagePlan& plan, const SJobFile& job)
{
    switch (plan.kind) {
    case EMessageKind::Project:
        MP_SetSavePrompt(1);
        std::printf("OpenProject: %s\n", qPrintable(plan.paths.first()));
        m_pHost->bringToFront();
        openProject(plan.paths.first());
        break;
    case EMessageKind::JobFile: loadJobFile(job); break;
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
    SJobFile job;
    if (!acceptMessage(message, plan, fromStartup, &job)) {
        return;
    }
    // The save prompt stays as it is: a load closes the open document only
    // once its pictures are read, after the save question of the open
    // commands; a project asks its own.
    const int raw = MP_GetRawDevelopmentMode();
    const int prompt = MP_GetSavePrompt();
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
        runMessagePlan(plan, job);
    }
    if (restoreGroups) {
        m_pHost->restoreRawGroupStates();
    }
    MP_SetSavePrompt(prompt);
    MP_SetRawDevelopmentMode(raw);
}

// Dropped images are refused, like a message's, while the open document is
// untouched; the load then asks the save question when it closes it.
bool CDocuments::acceptDroppedImages(const QStringList& paths)
{
    const QString unusable = unopenableImagesText(paths);
    if (!unusable.isEmpty()) {
        m_pHost->showWarning(SMainWindowText::tr("Warnung"), unusable);
    }
    return unusable.isEmpty();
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
        if (!acceptDroppedImages(paths)) {
            return;
        }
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
    } else if (acceptDroppedImages({path})) {
        m_pHost->countUsage("m_iDragDropLoadImage");
        loadImage(path, true);
    }
}
