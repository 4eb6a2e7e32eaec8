/*
 * Copies and deletes folder trees entry by entry. copyDir lists a folder's entries, folders first,
 * and hands each to copyEntry, which recurses into real folders, recreates links, passes over
 * refused files and copies the rest whole; noted records only the first failure. removeDir works
 * depth first and stops at the first entry that cannot go.
 */
#include "FolderTree.h"

#include "engine/MP_WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Hidden and system entries are included so no entry is left behind; . and .. are left out so a
// walk never returns to itself or its parent.
constexpr QDir::Filters kAll = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Notes the first path not copied.
bool noted(bool ok, const QString& path, QString* failed)
{
    if (!ok && failed && failed->isEmpty()) {
        *failed = path;
    }
    return ok;
}

bool copyLink(const QFileInfo& entry, const QString& target, bool overwrite)
{
    // isSymLink is asked as well because exists follows a link and is false for a dangling one.
    if (QFileInfo(target).isSymLink() || QFileInfo::exists(target)) {
        if (!overwrite || !QFile::remove(target)) {
            return false;
        }
    }
    return QFile::link(entry.symLinkTarget(), target);
}

// A file is replaced whole, or stays; a link is removed first, so that the
// copy is not written through it.
bool copyFile(const QFileInfo& entry, const QString& target, bool overwrite)
{
    const QFileInfo existing(target);
    if (existing.isSymLink() || existing.exists()) {
        if (!overwrite || (existing.isSymLink() && !QFile::remove(target))) {
            return false;
        }
    }
    return MP_CopyFileWhole(entry.filePath(), target);
}

bool copyEntry(const QFileInfo& entry, const QString& target, bool overwrite, QString* failed,
               int64_t maxFileBytes)
{
    if (entry.isDir() && !entry.isSymLink()) {
        return copyDir(entry.filePath(), target, overwrite, failed, maxFileBytes);
    }
    if (entry.isSymLink()) {
        return noted(copyLink(entry, target, overwrite), target, failed);
    }
    // Returning true keeps a refused file from making the whole copy fail.
    if (MP_IsRefusedNamedFile(entry.filePath(), maxFileBytes)) {
        return true;  // passed over, as if it were not there
    }
    return noted(copyFile(entry, target, overwrite), target, failed);
}

}  // namespace

bool copyDir(const QString& source, const QString& target, bool overwrite, QString* failed, int64_t maxFileBytes)
{
    const QFileInfo info(source);
    if (!info.isDir() || info.isSymLink() || !QDir().mkpath(target)) {
        return noted(false, target, failed);
    }
    bool ok = true;
    const QFileInfoList entries = QDir(source).entryInfoList(kAll, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The call comes before && ok so that later entries are still copied after a failure.
        ok = copyEntry(entry, target + "/" + entry.fileName(), overwrite, failed, maxFileBytes) && ok;
    }
    return ok;
}

bool removeDir(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        return QFile::remove(path);
    }
    if (!info.exists()) {
        return true;
    }
    const QFileInfoList entries = QDir(path).entryInfoList(kAll, QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        const bool ok = entry.isDir() && !entry.isSymLink() ? removeDir(entry.filePath())
                                                            : QFile::remove(entry.filePath());
        if (!ok) {
            return false;
        }
    }
    return QDir().rmdir(path);
}
