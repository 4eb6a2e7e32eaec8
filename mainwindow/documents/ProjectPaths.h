// Where a project's parts live: the project file, its data folder beside it
// and the per-user undo point folders.
#pragma once

#include <QString>

#include <cstdint>

struct SProjectPaths
{
    QString file;        // the project file
    QString folder;      // of the project file
    QString base;        // file name up to its last "."
    QString dataFolder;  // <folder>/<base>.mirevaldata (legacy: <base>UNUSED_STRING)
    // The folder and project file a save fills before they take the places
    // of the data folder and the project file.
    QString staging() const;
    QString stagedFile() const;
    // The data folder of the last save while the next one moves into place.
    QString aside() const { return dataFolder + ".old"; }
    // Where a folder no project file belongs to goes before it is deleted.
    QString discarded() const { return dataFolder + ".discarded"; }
};

extern const char* const kLegacyProjectEnding;  // "UNUSED_STRING"
constexpr int kMaxUndoFolders = 50000;          // temp0 .. temp49999

SProjectPaths projectPaths(const QString& projectPath);

// Every save writes one new generation into its project file and its data
// folder, so that a project file is read only with the data folder the same
// save wrote. Projects of earlier builds carry none: their file goes with a
// folder that carries none either.
QString newSaveGeneration();
// The generation of a project file or a data folder; empty when it has none.
QString fileGeneration(const QString& projectFile);
QString folderGeneration(const QString& dataFolder);
// The project file's key and the data folder's file holding the generation.
extern const char* const kSaveGenerationKey;
extern const char* const kGenerationFileName;

// The small settings files of a data folder and of an undo folder
// (generation.ini, timeline.ini, datetime.ini) hold a key or two; a file
// larger than this is none of them.
constexpr int64_t kMaxStateFileBytes = 64 * 1024;
// Whether such a file may be read (engine/MP_NamedFile.h).
bool isReadableStateFile(const QString& path);
// The largest file an undo folder holds: a side file of the largest picture.
int64_t largestUndoFileBytes();

// The data folder the project file was saved with: the data folder, or the
// one set aside by a save that was interrupted before its project file took
// its place. Empty when neither belongs to the project file.
QString readableDataFolder(const SProjectPaths& paths);
// The per-user undo folder temp<index>.
QString userUndoFolder(int index);
QString undoFolderIn(const QString& folder, int index);
// The highest n such that temp0 .. temp<n> all exist in the folder (at most
// limit), -1 when temp0 is missing.
int lastConsecutiveUndoFolder(const QString& folder, int limit);
