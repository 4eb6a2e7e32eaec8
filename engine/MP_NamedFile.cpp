#include "MP_NamedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether `real` (a path without links) lies below `folder` (the same).
bool liesInside(const QString& real, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return real.startsWith(prefix);
}

const char* reasonText(MP_NamedFileState state)
{
    switch (state) {
    case MP_NamedFileState::NotRegular: return "not a regular file";
    case MP_NamedFileState::OutsideFolder: return "it leads out of its folder";
    case MP_NamedFileState::TooLarge: return "larger than such a file can be";
    default: return "";
    }
}

void logPassedOver(const QString& path, const char* why)
{
    std::cout << "File passed over: " << QDir::toNativeSeparators(path).toStdString() << " (" << why << ")"
              << std::endl;
}

// The handle of a file that passed the check by its name, opened without
// waiting and checked once more: -1 when it is no longer a regular file
// within the bound.
int openChecked(const QString& path, int64_t maxBytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || int64_t(info.st_size) > maxBytes ||
        ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        logPassedOver(path, "it changed while it was opened");
        return -1;
    }
    return fd;
}

}  // namespace

MP_NamedFileState MP_NamedFileStateOf(const QString& path, int64_t maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        return MP_NamedFileState::Missing;
    if (!info.isFile())
        return MP_NamedFileState::NotRegular;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!liesInside(info.canonicalFilePath(), folder))
        return MP_NamedFileState::OutsideFolder;
    return int64_t(info.size()) > maxBytes ? MP_NamedFileState::TooLarge : MP_NamedFileState::Readable;
}

bool MP_IsReadableNamedFile(const QString& path, int64_t maxBytes)
{
    const MP_NamedFileState state = MP_NamedFileStateOf(path, maxBytes);
    if (state != MP_NamedFileState::Readable && state != MP_NamedFileState::Missing)
        logPassedOver(path, reasonText(state));
    return state == MP_NamedFileState::Readable;
}

bool MP_IsRefusedNamedFile(const QString& path, int64_t maxBytes)
{
    return QFileInfo::exists(path) && !MP_IsReadableNamedFile(path, maxBytes);
}

bool MP_OpenNamedFile(const QString& path, int64_t maxBytes, QFile* file)
{
    file->close();
    if (!MP_IsReadableNamedFile(path, maxBytes))
        return false;
    const int fd = openChecked(path, maxBytes);
    if (fd < 0)
        return false;
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool MP_ReadNamedFile(const QString& path, int64_t maxBytes, QByteArray* bytes)
{
    bytes->clear();
    QFile file;
    if (!MP_OpenNamedFile(path, maxBytes, &file))
        return false;
    // At most one byte more than the size checked when it was opened: a file
    // that grew since is not taken, and is not read on and on.
    const qint64 size = file.size();
    *bytes = file.read(size + 1);
    if (file.error() == QFileDevice::NoError && bytes->size() <= size)
        return true;
    bytes->clear();
    return false;
}

bool MP_IsRegularFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return true;
    if (info.exists() && !info.isDir())
        logPassedOver(path, reasonText(MP_NamedFileState::NotRegular));
    return false;
}
