// Files that a project, an undo point or a job file names. Such folders
// travel between people, and archives carry named pipes, device files and
// links: a named file is read only when, after following links, it is a
// regular file inside the folder its name is in, and no larger than the
// reader's bound for its kind (what the program itself writes there, with
// room to spare). Anything else is passed over as if it were missing, with
// a line in the log. No check opens what it looks at, so nothing waits on a
// pipe; the readers below open a file only once it passed, and check what
// they opened again.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <limits>

class QFile;

// No bound of its own (a photo the user chose).
constexpr int64_t MP_kAnyFileSize = std::numeric_limits<int64_t>::max();

enum class MP_NamedFileState { Readable, Missing, NotRegular, OutsideFolder, TooLarge };

// What the file at `path` is to a reader with this bound; a link that leads
// nowhere is missing.
MP_NamedFileState MP_NamedFileStateOf(const QString& path, int64_t maxBytes);
// True when the file may be read; a file there that may not is logged.
bool MP_IsReadableNamedFile(const QString& path, int64_t maxBytes);
// True when something is there that may not be read (logged); false for a
// file that may be read and for nothing there.
bool MP_IsRefusedNamedFile(const QString& path, int64_t maxBytes);
// The file opened for reading when it may be read (its handle checked to be
// a regular file within the bound); false, and `file` closed, otherwise.
bool MP_OpenNamedFile(const QString& path, int64_t maxBytes, QFile* file);
// The whole file when it may be read; false and `bytes` empty otherwise.
bool MP_ReadNamedFile(const QString& path, int64_t maxBytes, QByteArray* bytes);

// A file that may lie anywhere (a photo the project names, which the user
// chose wherever it is): true when, after following links, it is a regular
// file; something else there is logged.
bool MP_IsRegularFile(const QString& path);
