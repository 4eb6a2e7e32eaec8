#include "ProjectPaths.h"

#include "app/ProgramInfo.h"
#include "model/IProject.h"

#include <QFileInfo>

const char* const kLegacyProjectEnding = IProject::kLegacyDataFolderEnding;

SProjectPaths projectPaths(const QString& projectPath)
{
    SProjectPaths p;
    const int slash = projectPath.lastIndexOf('/');
    p.folder = projectPath.left(slash);
    const QString name = projectPath.mid(slash + 1);
    const int dot = name.lastIndexOf('.');
    p.base = dot >= 0 ? name.left(dot) : name;
    const bool legacy = projectPath.contains(QLatin1String(kLegacyProjectEnding));
    p.dataFolder = p.folder + "/" + p.base +
                   QLatin1String(legacy ? IProject::kLegacyDataFolderEnding : IProject::kDataFolderEnding);
    return p;
}

QString SProjectPaths::staging() const { return dataFolder + QLatin1String(IProject::kStagingEnding); }

QString readableDataFolder(const SProjectPaths& paths)
{
    if (!QFileInfo(paths.dataFolder).isDir() && QFileInfo(paths.aside()).isDir()) {
        return paths.aside();
    }
    return paths.dataFolder;
}

QString undoFolderIn(const QString& folder, int index) { return folder + QString("/temp%1").arg(index); }

QString userUndoFolder(int index)
{
    return Program::settingsFolderPath() + QString("temp%1").arg(index);
}

int lastConsecutiveUndoFolder(const QString& folder, int limit)
{
    int n = -1;
    while (n + 1 <= limit && n + 1 < kMaxUndoFolders && QFileInfo(undoFolderIn(folder, n + 1)).isDir()) {
        ++n;
    }
    return n;
}
