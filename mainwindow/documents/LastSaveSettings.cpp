/*
 * Keeps the file dialogs' last folder, filter and result format in two INI files of the settings
 * folder, and maps the result format codes to file endings and dialog filters. Reads go through
 * readStore, which returns an empty string for a missing file. Writes go through writeStore, which
 * creates the settings folder, rewrites the file whole with the one key set and logs a failure.
 * The format code is the index shared by kFormatFilters and kFormatEndings, so both tables must
 * keep the same order.
 */
#include "LastSaveSettings.h"

#include "app/ProgramInfo.h"
#include "GUI/UnwrittenFile.h"
#include "engine/MP_WholeFile.h"
#include "mainwindow/MainWindowText.h"

#include <QFileInfo>
#include <QSettings>

namespace {

// The file types by format code; German names as the program shows them,
// translated in the context "HDRMainWindow".
const char* const kFormatFilters[kSavedFormatCodes] = {
    QT_TRANSLATE_NOOP("HDRMainWindow", "TIF 8-Bit (*.tif)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "Jpeg 8-Bit (*.jpg)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "TIFF 16-Bit (*.tiff)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "Radiance RGBE (*.hdr)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "Open EXR (*.exr)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "TIFF 32-Bit (*.tif32 *.tif)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "Portable Floatmap 32-Bit (*.pfm)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "PNG 16-Bit (*.png)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "Jpeg 16-Bit (*.jp2)"),
    QT_TRANSLATE_NOOP("HDRMainWindow", "PPM 16-Bit (*.ppm)"),
};
// Each ending is matched only at the end of a path, so ".tif" does not claim "x.tiff" or
// "x.tif32".
const char* const kFormatEndings[kSavedFormatCodes] = {".tif",   ".jpg", ".tiff", ".hdr", ".exr",
                                                       ".tif32", ".pfm", ".png",  ".jp2", ".ppm"};
// The codes the save dialog offers, in its order.
const unsigned kOfferedCodes[] = {0, 1, 2, 7, 9, 8};

QString storePath(const char* name) { return Program::settingsFolderPath() + QLatin1String(name); }

QString readStore(const char* name, const QString& key)
{
    const QString path = storePath(name);
    if (!QFileInfo::exists(path)) {
        return {};
    }
    return QSettings(path, QSettings::IniFormat).value(key).toString();
}

// The folder is created first so that the write has a place to go. MP_WriteIniWhole writes the
// file with only this key set by the lambda. On failure the path and the error are logged and
// false is returned.
bool writeStore(const char* name, const QString& key, const QVariant& value)
{
    Program::ensureSettingsFolder();
    QString error;
    if (MP_WriteIniWhole(
            storePath(name), [&](QSettings& settings) { settings.setValue(key, value); },
            MP_IniKeep, &error)) {
        return true;
    }
    logUnwrittenFile(storePath(name), error);
    return false;
}

}  // namespace

bool writeLastSaveSetting(const QString& value, const QString& key, bool folderOnly)
{
    QString text = value;
    text.replace('\\', '/');
    // E.g. "C:\pics\a.jpg" with folderOnly becomes "C:/pics"; a value without any slash is stored
    // whole.
    const int slash = text.lastIndexOf('/');
    if (folderOnly && slash >= 0) {
        text = text.left(slash);
    }
    return writeStore("lastsaveformat.ini", key, text);
}

QString readLastSaveSetting(const QString& key) { return readStore("lastsaveformat.ini", key); }

bool writeLastFileFilter(const QString& filter)
{
    return writeStore("lastfilefilter.ini", "FileFilter", filter);
}

QString readLastFileFilter() { return readStore("lastfilefilter.ini", "FileFilter"); }

unsigned readLastSavedFormat()
{
    const QString path = storePath("lastsaveformat.ini");
    if (!QFileInfo::exists(path)) {
        // Without the file the default is 1, the Jpeg 8-Bit code.
        return 1;
    }
    return QSettings(path, QSettings::IniFormat).value("lastSavedFormat", 0).toUInt();
}

bool writeLastSavedFormat(unsigned code)
{
    return writeStore("lastsaveformat.ini", "lastSavedFormat", code);
}

int savedFormatCode(const QString& path)
{
    for (unsigned i = 0; i < kSavedFormatCodes; ++i) {
        // Case is ignored: "shot.TIFF" gives 2 and "shot.Tif" gives 0.
        if (path.endsWith(QLatin1String(kFormatEndings[i]), Qt::CaseInsensitive)) {
            return int(i);
        }
    }
    return -1;
}

QString savedFormatEnding(unsigned code)
{
    return code < kSavedFormatCodes ? QString::fromLatin1(kFormatEndings[code]) : QString();
}

QString savedFormatFilter(unsigned code)
{
    return code < kSavedFormatCodes ? SMainWindowText::tr(kFormatFilters[code]) : QString();
}

int savedFormatCodeOfFilter(const QString& filter)
{
    for (unsigned i = 0; i < kSavedFormatCodes; ++i) {
        // Codes are tried in order and the first match wins, whether the text came from the dialog
        // translated or untranslated.
        if (filter == QLatin1String(kFormatFilters[i]) || filter == savedFormatFilter(i)) {
            return int(i);
        }
    }
    return -1;
}

QStringList resultFileFilters()
{
    QStringList filters;
    for (const unsigned code : kOfferedCodes) {
        filters << savedFormatFilter(code);
    }
    return filters;
}
