// Where a project's parts live: the project file, its data folder beside it
// and the per-user undo point folders.
#pragma once

#include <QString>

struct SProjectPaths
{
    QString folder;      // of the project file
    QString base;        // file name up to its last "."
    QString dataFolder;  // <folder>/<base>.mirevaldata (legacy: <base>UNUSED_STRING)
    // The folder a save fills before it takes the data folder's place.
    QString staging() const;
    QString aside() const { return dataFolder + ".old"; }
};

extern const char* const kLegacyProjectEnding;  // "UNUSED_STRING"
constexpr int kMaxUndoFolders = 50000;          // temp0 .. temp49999

SProjectPaths projectPaths(const QString& projectPath);
// The data folder to read: the aside copy of an interrupted save when the
// data folder itself is missing.
QString readableDataFolder(const SProjectPaths& paths);
// The per-user undo folder temp<index>.
QString userUndoFolder(int index);
QString undoFolderIn(const QString& folder, int index);
// The highest n such that temp0 .. temp<n> all exist in the folder (at most
// limit), -1 when temp0 is missing.
int lastConsecutiveUndoFolder(const QString& folder, int limit);
