#include "FolderTree.h"

#include "engine/MP_WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QDir::Filters kAll = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool copyEntry(const QFileInfo& entry, const QString& target, bool overwrite)
{
    if (entry.isSymLink()) {
        if (QFileInfo(target).isSymLink() || QFileInfo::exists(target)) {
            if (!overwrite || !QFile::remove(target)) {
                return false;
            }
        }
        return QFile::link(entry.symLinkTarget(), target);
    }
    if (entry.isDir()) {
        return QDir().mkpath(target) && copyDir(entry.filePath(), target, overwrite);
    }
    // A file is replaced whole, or stays; a link is removed first, so that
    // the copy is not written through it.
    const QFileInfo existing(target);
    if (existing.isSymLink() || existing.exists()) {
        if (!overwrite || (existing.isSymLink() && !QFile::remove(target))) {
            return false;
        }
    }
    return MP_CopyFileWhole(entry.filePath(), target);
}

}  // namespace

bool copyDir(const QString& source, const QString& target, bool overwrite)
{
    const QFileInfo info(source);
    if (!info.isDir() || info.isSymLink()) {
        return false;
    }
    if (!QDir().mkpath(target)) {
        return false;
    }
    bool ok = true;
    const QFileInfoList entries = QDir(source).entryInfoList(kAll, QDir::DirsFirst | QDir::Name);
    for (const QFileInfo& entry : entries) {
        ok = copyEntry(entry, target + "/" + entry.fileName(), overwrite) && ok;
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
