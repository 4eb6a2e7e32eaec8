/*
 * Prepares the per-user folder that results are written to before another program gets them,
 * clears old exports from it and picks file names that are still free there. privateExportFolder
 * returns "" when the folder cannot be used, so callers have to check it before they build names
 * on it. Its result ends with a slash, which freeSendName and removeOldExports rely on when they
 * join a name directly to it.
 */
#include "SendFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

QString privateExportFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/MirevalExport";
    QDir().mkpath(folder);
    const QByteArray path = QFile::encodeName(folder);
    struct stat st {};
    // lstat does not follow links, so a link at this path fails the S_ISDIR test. The folder must
    // also belong to the effective user.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        return {};
    }
    // The mode is changed only when the permission bits differ, so 0755 becomes 0700. A failed
    // chmod gives "".
    if ((st.st_mode & 0777) != 0700 && ::chmod(path.constData(), 0700) != 0) {
        return {};
    }
    return folder + "/";
}

void removeOldExports(const QString& folder)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.ti*", "*.jp*"}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        // A matching link is skipped, so the file it points to is never deleted.
        if (!file.isSymLink() && file.isFile()) {
            std::printf("Remove File: %s\n", qPrintable(file.filePath()));
            QFile::remove(file.filePath());
        }
    }
}

QString freeSendName(const QString& folder, const QString& name, const QString& ending, bool dated)
{
    // For a ".tif32" ending, existence is checked against the ".tif" name, while the returned name
    // keeps ".tif32".
    const QString written = ending == QLatin1String(".tif32") ? QString(".tif") : ending;
    // exists() follows links and is false for a dangling one, so isSymLink also counts such a link
    // as taken.
    auto taken = [&](const QString& base) { return QFileInfo(folder + base + written).exists() ||
                                                   QFileInfo(folder + base + written).isSymLink(); };
    // Without dating, the plain name is returned even when that file exists.
    if (!dated || !taken(name)) {
        return folder + name + ending;
    }
    const QString stamp = QDateTime::currentDateTime().toString("_yyyyMMdd_HHmmss");
    QString base = name + stamp;
    // "x" taken gives "x<stamp>"; if that is taken too, "x<stamp>_2", then "_3".
    for (int n = 2; taken(base); ++n) {
        base = name + stamp + "_" + QString::number(n);
    }
    return folder + base + ending;
}
