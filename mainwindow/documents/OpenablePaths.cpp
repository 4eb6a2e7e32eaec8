#include "OpenablePaths.h"

#include "ProjectPaths.h"

#include "mainwindow/MainWindowText.h"
#include "model/CExposureSeries.h"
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
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        return false;
    }
    file.close();
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = readableImageType(name);
    if (format == FIF_UNKNOWN) {
        return false;
    }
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
    if (!info.isFile() || !info.isReadable()) {
        return SMainWindowText::tr("Die Datei \"%1\" existiert nicht oder kann nicht gelesen werden.")
            .arg(path);
    }
    return QString();
}

QString unopenableImagesText(const QStringList& paths)
{
    for (const QString& path : paths) {
        QString text = unopenableFileText(path);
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
