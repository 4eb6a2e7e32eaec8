// Copying and deleting folder trees for projects and undo points. Links are
// never followed: a link inside a tree is copied as a link, removed as a
// link, and its target is left alone. What is neither a folder, a link nor
// a regular file (a named pipe, a device) is never read: a copy passes it
// over, as it does a file larger than its bound, with a line in the log.
#pragma once

#include "engine/MP_NamedFile.h"

#include <QString>

#include <cstdint>

// False when the source is missing or any entry failed; the copy goes on
// after a failure. `failed`, when given and empty, takes the first path not
// copied (the target itself when it could not be made).
bool copyDir(const QString& source, const QString& target, bool overwrite, QString* failed = nullptr,
             int64_t maxFileBytes = MP_kAnyFileSize);
// True for a missing folder; false at the first entry that cannot go.
bool removeDir(const QString& path);
