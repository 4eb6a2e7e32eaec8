// Files written whole, or not at all.
//
// The installed Qt's QSaveFile::commit() does not check the last buffered
// write before it renames the file into place, and QSettings::sync() reports
// no error for an INI file cut short, so a full disk replaces a good file
// with its first few kilobytes. Every file the program writes goes through
// here instead: the bytes are written to a new file beside the target and
// counted, the file is flushed to disk and its size checked before it
// replaces the previous file, and the size on disk is compared after the
// rename. Whatever fails, the previous file stays as it was.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class QSettings;

// A file written in pieces, as encoders write: sequential writes, seeks back
// into what was written, then commit(). After the first failed write the
// file is lost: later writes still advance pos() and size() (an encoder
// that is never told of the failure finishes its work as on a good disk)
// but write nothing, and commit() fails.
class MP_WholeFile {
public:
    explicit MP_WholeFile(const QString& path);
    ~MP_WholeFile();  // an uncommitted file is removed
    MP_WholeFile(const MP_WholeFile&) = delete;
    MP_WholeFile& operator=(const MP_WholeFile&) = delete;

    // Creates the new file beside the target (a symbolic link is written
    // through to the file it names). False when the folder takes no file.
    bool open();
    // True when every byte was written; false from the first failure on.
    bool write(const void* data, int64_t size);
    bool write(const QByteArray& bytes);
    bool seek(int64_t position);
    int64_t pos() const { return m_iPos; }
    int64_t size() const { return m_iSize; }
    bool failed() const { return m_bFailed; }
    // Flushes, checks the size, replaces the target and checks it again.
    bool commit();
    void cancel();

    const QString& path() const { return m_sPath; }
    // Why the last step failed (the system's words), empty when none did.
    const QString& errorString() const { return m_sError; }

private:
    bool fail(const QString& why);
    bool finishTemporary();

    QString m_sPath;
    QString m_sTarget;
    QString m_sTemporary;
    int m_iFd = -1;
    int64_t m_iPos = 0;
    int64_t m_iSize = 0;
    bool m_bFailed = false;
    QString m_sError;
};

// The whole of `bytes` as the file at `path`, or false and the previous
// file unchanged.
bool MP_WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// A copy of `source` at `target`, whole, or false and the previous target
// unchanged (also when `source` cannot be read to its end).
bool MP_CopyFileWhole(const QString& source, const QString& target, QString* error = nullptr);

// An INI file written through QSettings. `fill` sets and removes keys on a
// QSettings over a copy of the current file (MP_IniKeep) or over an empty
// one (MP_IniReplace); its result is checked to hold every key before it
// replaces the file, so the key order and the text QSettings writes stay
// as they were. False when the file could not be written whole; the
// previous file is then unchanged.
enum class MP_IniStart { Keep, Replace };
constexpr MP_IniStart MP_IniKeep = MP_IniStart::Keep;
constexpr MP_IniStart MP_IniReplace = MP_IniStart::Replace;
bool MP_WriteIniWhole(const QString& path, const std::function<void(QSettings&)>& fill,
                      MP_IniStart start = MP_IniKeep, QString* error = nullptr);
