#include "LastSaveSettings.h"

#include "app/ProgramInfo.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const char* const kFormatFilters[] = {
    "TIF 8-Bit (*.tif)",           "Jpeg 8-Bit (*.jpg)",    "TIFF 16-Bit (*.tiff)",
    "Radiance RGBE (*.hdr)",       "Open EXR (*.exr)",      "TIFF 32-Bit (*.tif32 *.tif)",
    "Portable Floatmap 32-Bit (*.pfm)", "PNG 16-Bit (*.png)", "Jpeg 16-Bit (*.jp2)",
    "PPM 16-Bit (*.ppm)",
};
const char* const kFormatEndings[] = {".tif", ".jpg", ".tiff", ".hdr", ".exr",
                                      ".tif32", ".pfm", ".png", ".jp2", ".ppm"};

QString storePath(const char* name) { return Program::settingsFolderPath() + QLatin1String(name); }

QString readStore(const char* name, const QString& key)
{
    const QString path = storePath(name);
    if (!QFileInfo::exists(path)) {
        return {};
    }
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

void writeStore(const char* name, const QString& key, const QVariant& value)
{
    Program::ensureSettingsFolder();
    QSettings settings(storePath(name), QSettings::IniFormat);
    settings.setValue(key, value);
    settings.sync();
}

}  // namespace

void writeLastSaveSetting(const QString& value, const QString& key, bool folderOnly)
{
    QString text = value;
    text.replace('\\', '/');
    const int slash = text.lastIndexOf('/');
    if (folderOnly && slash >= 0) {
        text = text.left(slash);
    }
    writeStore("lastsaveformat.ini", key, text);
}

QString readLastSaveSetting(const QString& key) { return readStore("lastsaveformat.ini", key); }

void writeLastFileFilter(const QString& filter) { writeStore("lastfilefilter.ini", "FileFilter", filter); }

QString readLastFileFilter() { return readStore("lastfilefilter.ini", "FileFilter"); }

unsigned readLastSavedFormat()
{
    const QString path = storePath("lastsaveformat.ini");
    if (!QFileInfo::exists(path)) {
        return 1;
    }
    return QSettings(path, QSettings::IniFormat).value("lastSavedFormat", 0).toUInt();
}

int savedFormatCode(const QString& path)
{
    for (int i = 0; i < 10; ++i) {
        if (path.endsWith(QLatin1String(kFormatEndings[i]), Qt::CaseSensitive)) {
            return i;
        }
    }
    return -1;
}

void writeLastSavedFormat(unsigned code) { writeStore("lastsaveformat.ini", "lastSavedFormat", code); }

QString savedFormatFilter(unsigned code) { return code < 10 ? QString(kFormatFilters[code]) : QString(); }

QStringList resultFileFilters()
{
    return {kFormatFilters[0], kFormatFilters[1], kFormatFilters[2],
            kFormatFilters[7], kFormatFilters[9], kFormatFilters[8]};
}
