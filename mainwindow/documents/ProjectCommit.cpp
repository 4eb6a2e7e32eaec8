#include "ProjectCommit.h"

#include "FolderTree.h"
#include "OpenablePaths.h"
#include "ProjectPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

FProjectCommitStop g_stop;

bool stopsAfter(EProjectCommitStep step) { return g_stop && g_stop(step); }

// A folder leaves the names a reader looks at in one rename before it is
// deleted, so that a half-deleted folder is never taken for a data folder.
// Anything else at the name is removed as it is.
bool discardFolder(const SProjectPaths& p, const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink()) {
        return removeDir(folder);
    }
    if (!removeDir(p.discarded()) || !QDir().rename(folder, p.discarded())) {
        return false;
    }
    removeDir(p.discarded());  // what stays is removed by the next save
    return true;
}

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A failed move of the project file: the new data folder goes and the last
// save's folder takes its name again.
SProjectCommit undoMoves(const SProjectPaths& p, bool hadPrevious)
{
    if (discardFolder(p, p.dataFolder) && hadPrevious) {
        QDir().rename(p.aside(), p.dataFolder);
    }
    return {p.file};
}

}  // namespace

void setProjectCommitStop(FProjectCommitStop stop) { g_stop = std::move(stop); }

SProjectCommit commitProject(const SProjectPaths& p)
{
    // Only a project the reader takes replaces the last save.
    const QString unreadable = unreadableStagedFile(p);
    if (!unreadable.isEmpty()) {
        return {unreadable};
    }
    const QString current = QFileInfo(p.file).isFile() ? readableDataFolder(p) : QString();
    for (const QString& folder : {p.dataFolder, p.aside()}) {
        if (folder != current && !discardFolder(p, folder)) {
            return {p.dataFolder};
        }
    }
    if (stopsAfter(EProjectCommitStep::eStaleDiscarded)) {
        return {QString(), true};
    }
    if (current == p.dataFolder && !QDir().rename(p.dataFolder, p.aside())) {
        return {p.dataFolder};
    }
    if (stopsAfter(EProjectCommitStep::eDataSetAside)) {
        return {QString(), true};
    }
    if (!QDir().rename(p.staging(), p.dataFolder)) {
        if (current == p.dataFolder) {
            QDir().rename(p.aside(), p.dataFolder);
        }
        return {p.dataFolder};
    }
    if (stopsAfter(EProjectCommitStep::eStagingInPlace)) {
        return {QString(), true};
    }
    if (!renameFile(p.stagedFile(), p.file)) {
        return undoMoves(p, !current.isEmpty());
    }
    if (stopsAfter(EProjectCommitStep::eFileInPlace)) {
        return {QString(), true};
    }
    // The new project file does not read the aside folder, whole or not.
    discardFolder(p, p.aside());
    if (stopsAfter(EProjectCommitStep::eAsideDiscarded)) {
        return {QString(), true};
    }
    return {};
}
