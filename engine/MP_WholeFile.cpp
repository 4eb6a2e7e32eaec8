#include "MP_WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSettings>
#include <QVariant>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

// A symbolic link is written through to the file it names, as QSaveFile does.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.symLinkTarget();
    return target.isEmpty() ? path : target;
}

// A new, empty file beside `target` that no other writer uses; -1 when the
// folder takes no file.
int createTemporary(const QString& target, QString* name, int* error)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            target + QStringLiteral(".") + QString::number(QRandomGenerator::global()->generate(), 36);
        const int fd = ::open(nativePath(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            *error = errno;
            return -1;
        }
    }
    *error = EEXIST;
    return -1;
}

bool statPath(const QString& path, struct stat* info)
{
    return ::stat(nativePath(path).constData(), info) == 0;
}

int64_t milliseconds(const struct timespec& t) { return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000; }

bool setModified(const QString& path, int64_t ms)
{
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = time_t(ms / 1000);
    times[1].tv_nsec = long(ms % 1000) * 1000000;
    return ::utimensat(AT_FDCWD, nativePath(path).constData(), times, 0) == 0;
}

// QSettings keeps what it read of a file and reads it again only when its
// size or modification time (in milliseconds) changed. A file replaced by
// one of the same size within the same millisecond is given a later time
// (the next millisecond, or the next second or two where the file system
// keeps coarser times), so a reader never keeps the previous contents.
void markReplaced(const QString& target, bool hadPrevious, const struct stat& previous)
{
    struct stat now {};
    if (!hadPrevious || !statPath(target, &now) || now.st_size != previous.st_size)
        return;
    const int64_t before = milliseconds(previous.st_mtim);
    for (const int64_t step : {int64_t(1), int64_t(1000), int64_t(2000)}) {
        if (milliseconds(now.st_mtim) > before)
            return;
        if (!setModified(target, before + step) || !statPath(target, &now))
            return;
    }
}

// Renames `temporary` over `target` and checks the size the target then has.
bool replaceTarget(const QString& temporary, const QString& target, int64_t size, QString* error)
{
    struct stat previous {};
    const bool hadPrevious = statPath(target, &previous);
    if (::rename(nativePath(temporary).constData(), nativePath(target).constData()) != 0) {
        *error = systemError(errno);
        return false;
    }
    struct stat written {};
    if (!statPath(target, &written) || int64_t(written.st_size) != size) {
        *error = QStringLiteral("the file on disk is not the size written");
        return false;
    }
    markReplaced(target, hadPrevious, previous);
    return true;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

MP_WholeFile::MP_WholeFile(const QString& path) : m_sPath(path) {}

MP_WholeFile::~MP_WholeFile() { cancel(); }

bool MP_WholeFile::fail(const QString& why)
{
    if (!m_bFailed)
        m_sError = why;
    m_bFailed = true;
    return false;
}

bool MP_WholeFile::open()
{
    cancel();
    m_iPos = m_iSize = 0;
    m_bFailed = false;
    m_sError.clear();
    if (m_sPath.isEmpty())
        return fail(QStringLiteral("no file name"));
    m_sTarget = resolvedTarget(m_sPath);
    int error = 0;
    m_iFd = createTemporary(m_sTarget, &m_sTemporary, &error);
    return m_iFd >= 0 || fail(systemError(error));
}

bool MP_WholeFile::write(const void* data, int64_t size)
{
    if (size < 0 || (size > 0 && !data))
        return fail(QStringLiteral("invalid write"));
    const int64_t start = m_iPos;
    m_iPos += size;
    m_iSize = std::max(m_iSize, m_iPos);
    if (m_bFailed || m_iFd < 0)
        return fail(QStringLiteral("the file is not open"));
    const char* bytes = static_cast<const char*>(data);
    for (int64_t done = 0; done < size;) {
        const ssize_t n = ::pwrite(m_iFd, bytes + done, size_t(size - done), off_t(start + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(systemError(n < 0 ? errno : ENOSPC));
        done += n;
    }
    return true;
}

bool MP_WholeFile::write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }

bool MP_WholeFile::seek(int64_t position)
{
    if (position < 0)
        return false;
    m_iPos = position;
    return true;
}

// Everything written is on disk and the file has the size written.
bool MP_WholeFile::finishTemporary()
{
    if (m_iFd < 0)
        return fail(QStringLiteral("the file is not open"));
    struct stat info {};
    const bool synced = ::fsync(m_iFd) == 0 || errno == EINVAL;
    const int syncError = errno;
    const bool sized = ::fstat(m_iFd, &info) == 0 && int64_t(info.st_size) == m_iSize;
    const bool closed = ::close(m_iFd) == 0;
    m_iFd = -1;
    if (!synced)
        return fail(systemError(syncError));
    if (!sized)
        return fail(QStringLiteral("the file on disk is not the size written"));
    return closed || fail(QStringLiteral("the file could not be closed"));
}

bool MP_WholeFile::commit()
{
    if (m_bFailed || !finishTemporary()) {
        cancel();
        return false;
    }
    QString why;
    if (!replaceTarget(m_sTemporary, m_sTarget, m_iSize, &why)) {
        fail(why);
        cancel();
        return false;
    }
    m_sTemporary.clear();
    return true;
}

void MP_WholeFile::cancel()
{
    if (m_iFd >= 0) {
        ::close(m_iFd);
        m_iFd = -1;
    }
    if (!m_sTemporary.isEmpty()) {
        ::unlink(nativePath(m_sTemporary).constData());
        m_sTemporary.clear();
    }
}

bool MP_WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    MP_WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    setError(error, file.errorString());
    return false;
}

bool MP_CopyFileWhole(const QString& source, const QString& target, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, in.errorString());
        return false;
    }
    MP_WholeFile out(target);
    if (!out.open()) {
        setError(error, out.errorString());
        return false;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n < 0) {
            setError(error, in.errorString());
            return false;
        }
        if (n == 0)
            break;
        if (!out.write(block.constData(), n))
            break;
    }
    // A source that changed size while it was read is not copied whole.
    if (!out.failed() && out.size() != in.size()) {
        setError(error, QStringLiteral("the source changed while it was copied"));
        return false;
    }
    if (out.commit())
        return true;
    setError(error, out.errorString());
    return false;
}

namespace {

bool readAll(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError && int64_t(bytes->size()) == file.size();
}

// QSettings writes one "key=value" line per key, each ending in a newline,
// under "[section]" lines, with empty lines between the sections. A file
// cut short lacks its last newline or some of its keys.
bool holdsEveryKey(const QByteArray& text, qsizetype keys)
{
    if (text.isEmpty())
        return keys == 0;
    if (!text.endsWith('\n'))
        return false;
    qsizetype lines = 0;
    for (const QByteArray& line : text.split('\n'))
        if (!line.isEmpty() && !line.startsWith('['))
            ++lines;
    return lines == keys;
}

// Every key of the settings with its value.
QMap<QString, QVariant> keyValues(const QSettings& settings)
{
    QMap<QString, QVariant> values;
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

// The settings `fill` makes on the file at `temporary`; false when QSettings
// reports a failure or the file lacks a key the settings hold. A full disk
// can leave QSettings an empty or cut file that it renames into place and
// reports as written, so a file with the bytes it started from is taken
// only when the settings are the ones read from it; otherwise the file
// must hold every key.
bool fillTemporary(const QString& temporary, const QByteArray& before,
                   const std::function<void(QSettings&)>& fill, QByteArray* written)
{
    qsizetype keys = 0;
    bool unchanged = false;
    {
        QSettings settings(temporary, QSettings::IniFormat);
        const QMap<QString, QVariant> read = keyValues(settings);
        fill(settings);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
        keys = settings.allKeys().size();
        unchanged = keyValues(settings) == read;
    }
    if (!readAll(temporary, written))
        return false;
    return holdsEveryKey(*written, keys) || (unchanged && *written == before);
}

// The start of the temporary INI file: the target's bytes, or none.
bool startTemporary(const QString& target, MP_IniStart start, const QString& temporary, QByteArray* before)
{
    if (start == MP_IniStart::Keep && QFileInfo::exists(target)) {
        if (!readAll(target, before))
            return false;
    }
    return MP_WriteFileWhole(temporary, *before);
}

// QSettings tells no cause when it cannot write: a page written into the
// same file by the writer above finds the system's (a full disk, say); the
// general text stays when that write goes through.
QString settingsWriteCause(const QString& temporary)
{
    QString cause;
    if (MP_WriteFileWhole(temporary, QByteArray(4096, '\n'), &cause) || cause.isEmpty())
        return QStringLiteral("the settings could not be written whole");
    return cause;
}

}  // namespace

bool MP_WriteIniWhole(const QString& path, const std::function<void(QSettings&)>& fill, MP_IniStart start,
                      QString* error)
{
    const QString target = resolvedTarget(path);
    QString temporary;
    int code = 0;
    const int fd = path.isEmpty() ? -1 : createTemporary(target, &temporary, &code);
    if (fd < 0) {
        setError(error, path.isEmpty() ? QStringLiteral("no file name") : systemError(code));
        return false;
    }
    ::close(fd);
    QByteArray before, written;
    QString why;
    const bool filled =
        startTemporary(target, start, temporary, &before) && fillTemporary(temporary, before, fill, &written);
    const bool ok = filled && replaceTarget(temporary, target, written.size(), &why);
    if (!ok) {
        if (!filled)
            why = settingsWriteCause(temporary);
        ::unlink(nativePath(temporary).constData());
        setError(error, why);
    }
    return ok;
}
