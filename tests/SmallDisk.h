// A real small disk: a tmpfs mounted over a new folder while the object
// lives, which a filler file leaves with exactly the room a test asks for.
// Unlike a file-size limit, every file on it (lock files, temporary files,
// folders' files) takes its pages from the same room, as on a full disk.
// Mounting needs root; elsewhere mounted() is false and whyNot() says why.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class CSmallDisk {
public:
    static constexpr int64_t kPage = 4096;

    explicit CSmallDisk(int64_t bytes)
    {
        if (!m_Folder.isValid()) {
            m_sWhyNot = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(qlonglong(bytes)) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(m_Folder.path()).constData(), "tmpfs", 0, options.constData()) != 0) {
            m_sWhyNot = QStringLiteral("a tmpfs cannot be mounted here (%1); the test needs root")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_bMounted = true;
    }
    ~CSmallDisk()
    {
        if (!m_sHeld.isEmpty())
            ::umount2(QFile::encodeName(m_sHeld).constData(), MNT_DETACH);
        if (m_bMounted)
            ::umount2(QFile::encodeName(m_Folder.path()).constData(), MNT_DETACH);
    }
    CSmallDisk(const CSmallDisk&) = delete;
    CSmallDisk& operator=(const CSmallDisk&) = delete;

    bool mounted() const { return m_bMounted; }
    const QString& whyNot() const { return m_sWhyNot; }
    // The disk's root; the filler lives here, so tests work in a folder of
    // their own below it.
    QString path() const { return m_Folder.path(); }
    QString filePath(const QString& name) const { return m_Folder.filePath(name); }

    int64_t freeBytes() const
    {
        struct statvfs info {};
        if (::statvfs(QFile::encodeName(path()).constData(), &info) != 0)
            return -1;
        return int64_t(info.f_bavail) * int64_t(info.f_frsize);
    }

    // Puts an existing folder on the disk while the object lives: its files
    // and folders are copied onto the disk, which is then mounted over it,
    // so that whatever is written there takes its room from the disk. False
    // when the folder cannot be copied or mounted over.
    bool holdFolder(const QString& folder)
    {
        const QString copy = filePath(QStringLiteral("held"));
        if (!m_bMounted || !m_sHeld.isEmpty() || !copyTree(folder, copy))
            return false;
        if (::mount(QFile::encodeName(copy).constData(), QFile::encodeName(folder).constData(), nullptr, MS_BIND,
                    nullptr) != 0)
            return false;
        m_sHeld = folder;
        return true;
    }

    // Grows or shrinks the filler until exactly `bytes` (whole pages) are
    // free; false when the disk cannot hold that room.
    bool leaveFree(int64_t bytes)
    {
        const QByteArray filler = fillerPath();
        ::unlink(filler.constData());
        const int64_t room = freeBytes() - bytes;
        if (room < 0)
            return false;
        if (room > 0) {
            const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const bool grown = fd >= 0 && ::posix_fallocate(fd, 0, off_t(room)) == 0;
            if (fd >= 0)
                ::close(fd);
            if (!grown)
                return false;
        }
        return freeBytes() == bytes;
    }
    // All the room the disk's files leave.
    void removeFiller() { ::unlink(fillerPath().constData()); }

private:
    QByteArray fillerPath() const { return QFile::encodeName(filePath(QStringLiteral(".filler"))); }
    static bool copyTree(const QString& from, const QString& to)
    {
        const QDir source(from), target(to);
        if (!QDir().mkpath(to))
            return false;
        QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString copy = target.filePath(source.relativeFilePath(path));
            const bool copied = it.fileInfo().isDir() ? QDir().mkpath(copy) : QFile::copy(path, copy);
            if (!copied)
                return false;
        }
        return true;
    }

    QTemporaryDir m_Folder;
    bool m_bMounted = false;
    QString m_sHeld;
    QString m_sWhyNot;
};
