/*
 * Works out a project's paths from its file path and pairs a project file with a data folder by
 * matching save generations. The project file's generation is read with QSettings in INI form, and
 * a data folder's generation comes from a small INI file inside it. Undo folders are named
 * temp<n>, either inside a given folder or in the user's settings folder.
 */
#include "ProjectPaths.h"

#include "app/ProgramInfo.h"
#include "engine/MP_NamedFile.h"
#include "model/IProject.h"
#include "model/PictureSizeLimit.h"
#include "model/SideFiles.h"

#include <QFileInfo>
#include <QSettings>
#include <QUuid>

#include <limits>

const char* const kLegacyProjectEnding = IProject::kLegacyDataFolderEnding;
const char* const kSaveGenerationKey = "SaveGeneration";
const char* const kGenerationFileName = "generation.ini";

SProjectPaths projectPaths(const QString& projectPath)
{
    SProjectPaths p;
    p.file = projectPath;
    // For "/a/b/Shot.v2.proj" the folder is "/a/b" and the base is "Shot.v2", because both splits
    // use the last separator.
    const int slash = projectPath.lastIndexOf('/');
    p.folder = projectPath.left(slash);
    const QString name = projectPath.mid(slash + 1);
    const int dot = name.lastIndexOf('.');
    p.base = dot >= 0 ? name.left(dot) : name;
    // The legacy test looks for the legacy ending anywhere in the path, not only at its end.
    const bool legacy = projectPath.contains(QLatin1String(kLegacyProjectEnding));
    p.dataFolder = p.folder + "/" + p.base +
                   QLatin1String(legacy ? IProject::kLegacyDataFolderEnding : IProject::kDataFolderEnding);
    return p;
}

QString SProjectPaths::staging() const { return dataFolder + QLatin1String(IProject::kStagingEnding); }

QString SProjectPaths::stagedFile() const { return file + QLatin1String(IProject::kStagingEnding); }

QString newSaveGeneration() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString fileGeneration(const QString& projectFile)
{
    // A missing key gives an empty string, so a project file without a generation pairs with a
    // folder that has none.
    return QSettings(projectFile, QSettings::IniFormat).value(kSaveGenerationKey).toString();
}

QString folderGeneration(const QString& dataFolder)
{
    const QString file = dataFolder + "/" + kGenerationFileName;
    // A generation file that fails the size check counts as no generation.
    return isReadableStateFile(file) ? fileGeneration(file) : QString();
}

bool isReadableStateFile(const QString& path) { return MP_IsReadableNamedFile(path, kMaxStateFileBytes); }

int64_t largestUndoFileBytes()
{
    const int64_t pixels = maxPicturePixels();
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    // The product is capped at the int64 maximum instead of overflowing.
    return sideFileBound(pixels > kMost / 6 ? kMost : pixels * 6);
}

// A staging folder is never a candidate: its project file is the staged one
// until the folder has taken the data folder's place.
QString readableDataFolder(const SProjectPaths& paths)
{
    const QString generation = QFileInfo(paths.file).isFile() ? fileGeneration(paths.file) : QString();
    // The data folder is tried before the aside folder, so it wins when both carry the file's
    // generation.
    for (const QString& folder : {paths.dataFolder, paths.aside()}) {
        if (QFileInfo(folder).isDir() && folderGeneration(folder) == generation) {
            return folder;
        }
    }
    return QString();
}

QString undoFolderIn(const QString& folder, int index) { return folder + QString("/temp%1").arg(index); }

QString userUndoFolder(int index)
{
    return Program::settingsFolderPath() + QString("temp%1").arg(index);
}

int lastConsecutiveUndoFolder(const QString& folder, int limit)
{
    int n = -1;
    // The count stops at the first gap: with temp0, temp1 and temp3 present and limit 10, the
    // result is 1. It also never exceeds kMaxUndoFolders - 1.
    while (n + 1 <= limit && n + 1 < kMaxUndoFolders && QFileInfo(undoFolderIn(folder, n + 1)).isDir()) {
        ++n;
    }
    return n;
}
