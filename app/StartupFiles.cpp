/*
 * Writes the files other programs read at start: a family descriptor in the home folder,
 * "plugin.ini" in the per-user folder, a copy of the photo-manager module, and the installer's
 * language choice. Each writer logs a line and returns false when its file cannot be written. The
 * argument helpers at the end join arguments for hand-over messages and make relative paths
 * absolute.
 */
#include "StartupFiles.h"

#include "FileWrites.h"
#include "ProgramInfo.h"
#include "SessionState.h"

#include "GUI/Helpers.h"
#include "platform/PlatformFacts.h"

#include <QDir>
#include <QSettings>

#include <ostream>

QString familyIniPath()
{
    // Lives under the home folder, not the per-user program folder.
    return QDir::homePath() + QStringLiteral("/Orvik Series/Mireval standard.ini");
}

namespace {

void fillFamilyIni(QSettings& ini)
{
    const QString folder = Program::programFolderPath();
    ini.setValue(QStringLiteral("Path"), folder);
    // Every executable writes the same two keys, so the last one listed that is not skipped wins.
    for (const QString& name : Platform::executableFiles(folder)) {
        // Probe and uninstaller executables are skipped, case-insensitively.
        if (name.contains(QStringLiteral("gpuprobe"), Qt::CaseInsensitive) ||
            name.contains(QStringLiteral("unins"), Qt::CaseInsensitive))
            continue;
        QString displayName = name;
        // The suffix is dropped case-insensitively, so "Mireval.EXE" shows as "Mireval".
        if (displayName.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
            displayName.chop(4);
        ini.setValue(QStringLiteral("Display_Name"), displayName);
        ini.setValue(QStringLiteral("Application"), folder + QLatin1Char('/') + name);
    }
    ini.setValue(QStringLiteral("Version_Family"), Program::kVersionFamily);
    ini.setValue(QStringLiteral("Version_Version"), Program::kVersionLine);
    ini.setValue(QStringLiteral("Version_Major"), Program::kVersionMajor);
    ini.setValue(QStringLiteral("Version_Minor"), Program::kVersionMinor);
    ini.setValue(QStringLiteral("Version_Build"), Program::kVersionBuild);
}

}  // namespace

bool writeFamilyIni(std::ostream& log)
{
    return writeIniFileLogged(familyIniPath(), fillFamilyIni, MP_IniKeep, log);
}

QString pluginIniPath() { return Program::settingsFolderPath() + QStringLiteral("plugin.ini"); }

bool writePluginIni(std::ostream& log)
{
    return writeIniFileLogged(
        pluginIniPath(),
        [](QSettings& ini) {
            ini.setValue(QStringLiteral("ApplicationPath"), Program::programFolderPath());
            ini.setValue(QStringLiteral("MaxImages"), 3);
        },
        MP_IniKeep, log);
}

bool copyPhotoManagerModule(std::ostream& log)
{
    const QString module = Program::programFolderPath() + QStringLiteral("/LightroomPlugin");
    const QString host = appDataFolderPath() + QStringLiteral("/Adobe/Lightroom");
    // A missing app-data path, module folder or host folder is not treated as an error: nothing is
    // copied and the result is true.
    if (appDataFolderPath().isEmpty() || !QDir(module).exists() || !QDir(host).exists())
        return true;
    QString failed;
    // On failure, failed receives the path that the log line then names.
    if (copyDirectory(module, host + QStringLiteral("/Modules"), true, &failed))
        return true;
    logFileNotWritten(log, failed, QStringLiteral("the module could not be copied"));
    return false;
}

QString installerLocale(const QStringList& arguments)
{
    // Needs the program, "-InitializeAndExit" and a language flag at index 2.
    if (arguments.size() < 3)
        return QString();
    const QString& choice = arguments.at(2);
    if (choice == QStringLiteral("-Lang_DE"))
        return QStringLiteral("de_DE");
    if (choice == QStringLiteral("-Lang_EN"))
        return QStringLiteral("en_GB");
    if (choice == QStringLiteral("-Lang_FR"))
        return QStringLiteral("fr_FR");
    // Any other flag gives an empty locale, and nothing is written.
    return QString();
}

bool writeInstallerLocale(const QStringList& arguments, std::ostream& log)
{
    const QString locale = installerLocale(arguments);
    // Having no language flag counts as success.
    if (locale.isEmpty())
        return true;
    return writeIniFileLogged(
        CSessionState::languageFilePath(),
        [&locale](QSettings& ini) { ini.setValue(QStringLiteral("locale"), locale); }, MP_IniKeep,
        log);
}

QString joinedArguments(const QStringList& arguments)
{
    // The program path at index 0 is dropped and the rest joined with single spaces, without
    // quoting. For example, prog a.jpg b.jpg gives "a.jpg b.jpg".
    return arguments.mid(1).join(QLatin1Char(' '));
}

QStringList absoluteArguments(const QStringList& arguments, const QString& workingFolder)
{
    QStringList result = arguments;
    const QDir folder(workingFolder);
    // Starts at 1, so the program path at index 0 stays as given.
    for (int i = 1; i < result.size(); ++i) {
        const QString& argument = result.at(i);
        // Options starting with "-" and empty arguments stay as they are. For example,
        // "pics/../a.jpg" with "/home/u" gives "/home/u/a.jpg", since cleanPath folds the "..".
        if (!argument.isEmpty() && !argument.startsWith(QLatin1Char('-')) &&
            QDir::isRelativePath(argument))
            result[i] = QDir::cleanPath(folder.absoluteFilePath(argument));
    }
    return result;
}
