/*
 * Holds the program-wide table of project participants and broadcasts save, load and readability
 * checks to it. The constructor takes the first free slot, and withdrawFromProjects (called by the
 * destructor) clears every slot that holds this object. SaveAll, LoadAll and UnreadableFileAll
 * walk the slots in order and skip empty ones. Helpers recognise data folder names and check that
 * a written file is in place.
 */
#include "IProject.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

std::array<IProject*, IProject::kSlots> g_participants{};
bool g_loading = false;

}  // namespace

IProject::IProject()
{
    // When all eight slots are taken, the new object gets no slot and is never saved or loaded.
    for (IProject*& slot : g_participants)
        if (!slot) {
            slot = this;
            return;
        }
}

IProject::~IProject() { withdrawFromProjects(); }

void IProject::withdrawFromProjects()
{
    // Clears every slot equal to this object. A second call, such as from the destructor after an
    // explicit withdraw, finds nothing to clear.
    for (IProject*& slot : g_participants)
        if (slot == this)
            slot = nullptr;
}

bool IProject::SaveAll(QSettings* settings, const QString& dataFolder, QString* unwritten)
{
    QString failed;
    for (IProject* participant : g_participants)
        if (participant && !participant->Save(settings, dataFolder, &failed)) {
            if (unwritten)
                *unwritten = failed.isEmpty() ? dataFolder : failed;
            return false;
        }
    return true;
}

void IProject::LoadAll(QSettings* settings, const QString& dataFolder)
{
    // Participants can check isLoading during their Load to tell a restore from a live change.
    g_loading = true;
    for (IProject* participant : g_participants)
        if (participant)
            participant->Load(settings, dataFolder);
    g_loading = false;
}

QString IProject::UnreadableFileAll(QSettings* settings, const QString& dataFolder)
{
    for (IProject* participant : g_participants)
        if (participant) {
            const QString file = participant->UnreadableFile(settings, dataFolder);
            if (!file.isEmpty())
                return file;
        }
    return QString();
}

bool IProject::isLoading() { return g_loading; }

bool IProject::isDataFolder(const QString& folder)
{
    QString name = QDir::cleanPath(folder);
    // cleanPath drops a trailing slash. For example, "/x/P.mirevaldata.saving/" becomes
    // "/x/P.mirevaldata.saving", then "/x/P.mirevaldata", which matches the data ending.
    if (name.endsWith(QLatin1String(kStagingEnding)))
        name.chop(int(qstrlen(kStagingEnding)));
    const bool named =
        name.endsWith(QLatin1String(kDataFolderEnding)) || name.endsWith(QLatin1String(kLegacyDataFolderEnding));
    return named && QFileInfo(folder).isDir();
}

bool IProject::isWritten(const QString& path, qint64 size)
{
    const QFileInfo file(path);
    // A size of -1 accepts any size above 0. A symlink is refused even when it points to a regular
    // file.
    return file.isFile() && !file.isSymLink() && (size < 0 ? file.size() > 0 : file.size() == size);
}
