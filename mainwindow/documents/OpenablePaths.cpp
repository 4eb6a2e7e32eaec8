/*
 * Builds the user messages that say why a path cannot be opened; an empty string means it can. The
 * checks build on each other. unopenableFileText looks at the file system only,
 * unopenableImagesText adds a content check through the image loader, and unreadableProjectText
 * adds the settings file, its data folder and the files its exposures stored. projectSaveMode and
 * compatibleProject decide whether the settings are of a kind this program reads.
 * unreadableStagedFile applies that test, together with the generation, participant and undo
 * checks, to a staged project.
 */
#include "OpenablePaths.h"

#include "ProjectPaths.h"

#include "mainwindow/MainWindowText.h"
#include "model/CExposureSeries.h"
#include "model/IProject.h"
#include "model/ImageLoader.h"

#include <FreeImage.h>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The loader decides by content, then by name; a file whose type is known
// only by its name may still be no such image, so its header is decoded
// where the format can do that without the pixels.
bool isReadableImage(const QString& path)
{
    QFile file(path);
    // An empty file is refused before the loader is asked.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        return false;
    }
    file.close();
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = readableImageType(name);
    if (format == FIF_UNKNOWN) {
        return false;
    }
    // Formats that cannot load a header alone are accepted on their detected type.
    if (!FreeImage_FIFSupportsNoPixels(format)) {
        return true;
    }
    FIBITMAP* header = FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS);
    if (!header) {
        return false;
    }
    FreeImage_Unload(header);
    return true;
}

}  // namespace

QString unreadableFileText(const QString& path)
{
    return SMainWindowText::tr("Die Datei \"%1\" existiert nicht oder kann nicht gelesen werden.").arg(path);
}

QString unopenableFileText(const QString& path)
{
    if (path.isEmpty()) {
        return QString();
    }
    const QFileInfo info(path);
    if (info.isDir()) {
        return SMainWindowText::tr("\"%1\" ist ein Ordner. Bitte ein Bild oder eine Projektdatei angeben.")
            .arg(path);
    }
    // A missing path fails isFile, so it gets the same text as an unreadable one.
    if (!info.isFile() || !info.isReadable()) {
        return unreadableFileText(path);
    }
    return QString();
}

QString unopenableImagesText(const QStringList& paths)
{
    for (const QString& path : paths) {
        QString text = unopenableFileText(path);
        // Paths are checked in order, and the first failing one ends the loop. An empty path gives
        // no text and is skipped.
        if (text.isEmpty() && !path.isEmpty() && !isReadableImage(path)) {
            text = SMainWindowText::tr("Die Datei \"%1\" ist kein lesbares Bild.")
                       .arg(path);
        }
        if (!text.isEmpty()) {
            return text;
        }
    }
    return QString();
}

QString unreadableProjectText(const QString& projectPath)
{
    const QString unopenable = unopenableFileText(projectPath);
    if (!unopenable.isEmpty()) {
        return unopenable;
    }
    QSettings settings(projectPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError) {
        return SMainWindowText::tr("Die Projektdatei \"%1\" kann nicht gelesen werden.").arg(projectPath);
    }
    const SProjectPaths paths = projectPaths(projectPath);
    const QString data = readableDataFolder(paths);
    if (data.isEmpty()) {
        return SMainWindowText::tr("Der Datenordner \"%1\" fehlt.").arg(paths.dataFolder);
    }
    const QString file = CExposureSeries::unreadableStoredFile(&settings, data);
    if (!file.isEmpty()) {
        return SMainWindowText::tr("Die Datei \"%1\" fehlt oder ist unvollständig.").arg(file);
    }
    return QString();
}

int projectSaveMode(const QSettings& settings)
{
    if (!settings.contains("SaveMode")) {
        return 3;
    }
    bool ok = false;
    const int mode = settings.value("SaveMode").toInt(&ok);
    // E.g. "7" gives 7, while "16" or "abc" give -1.
    return ok && mode >= 0 && mode <= 15 ? mode : -1;
}

bool compatibleProject(const QSettings& settings)
{
    // A missing Version reads as 0 and passes; 201 and above fail.
    return projectSaveMode(settings) >= 0 && settings.value("Version", 0).toInt() <= 200;
}

namespace {

// The undo points the staged timeline gives, temp0 up to its level (-1 for
// none), all there: the reader restores as many as follow each other from
// temp0.
QString unreadableStagedTimeline(const QString& staging)
{
    const QString timeline = staging + "/timeline.ini";
    if (!QFileInfo::exists(timeline)) {
        return QString();
    }
    if (!isReadableStateFile(timeline)) {
        return timeline;
    }
    bool ok = false;
    const int level = QSettings(timeline, QSettings::IniFormat).value("undolevel").toInt(&ok);
    if (!ok || level < -1 || level >= kMaxUndoFolders) {
        return timeline;
    }
    const int present = lastConsecutiveUndoFolder(staging, level);
    // E.g. level 3 with undo folders 0 and 1 present but 2 missing gives 1, so folder 2 is named.
    // Level -1 needs no folder.
    return present == level ? QString() : undoFolderIn(staging, present + 1);
}

}  // namespace

QString unreadableStagedFile(const SProjectPaths& paths)
{
    const QString file = paths.stagedFile();
    QSettings settings(file, QSettings::IniFormat);
    // The generation is read before the file is known to exist. A missing file gives an empty
    // generation, and the file is named below either way.
    const QString generation = settings.value(kSaveGenerationKey).toString();
    if (!QFileInfo(file).isFile() || settings.status() != QSettings::NoError || generation.isEmpty() ||
        !compatibleProject(settings)) {
        return file;
    }
    // The data folder's generation must equal the one the settings file records; otherwise the
    // generation file is named.
    if (folderGeneration(paths.staging()) != generation) {
        return paths.staging() + "/" + kGenerationFileName;
    }
    const QString side = IProject::UnreadableFileAll(&settings, paths.staging());
    // The participants' files are checked before the timeline, so a missing side file is named
    // before any undo folder.
    return side.isEmpty() ? unreadableStagedTimeline(paths.staging()) : side;
}
