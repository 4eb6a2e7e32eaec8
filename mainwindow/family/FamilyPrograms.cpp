/*
 * Finds the family's other installed programs by reading the INI descriptor files in one folder.
 * The usable ones are ordered and the list is written to a log stream. The name the user picked is
 * kept in its own INI file. startProgramDetached checks the file and then starts it, through the
 * test starter if one is set or otherwise through QProcess.
 */
#include "FamilyPrograms.h"

#include "app/FileWrites.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>

#include <ostream>

namespace {

const char* const kRule = "_____________________________________________________________";

// An empty std::function here means the real QProcess start is used.
ProgramStarter& starter()
{
    static ProgramStarter s;
    return s;
}

struct SDescriptor
{
    SFamilyProgram entry;
    // True only when every check in readDescriptor passes. Descriptors that are not usable are
    // read but never listed.
    bool usable = false;
};

// The program file Path + "/" + Display_Name, kept when it is executable and
// "Application" names the same file.
SDescriptor readDescriptor(const QString& path)
{
    const QSettings ini(path, QSettings::IniFormat);
    SDescriptor d;
    d.entry.name = ini.value(QStringLiteral("Display_Name")).toString();
    d.entry.family = ini.value(QStringLiteral("Version_Family"), 0).toInt();
    d.entry.rank = ini.value(QStringLiteral("Version_Version"), 0).toInt();
    const QString program = ini.value(QStringLiteral("Path")).toString() + QLatin1Char('/') + d.entry.name;
    const QString application = ini.value(QStringLiteral("Application")).toString();
    // canonicalFilePath resolves links and gives "" for a missing file. Both paths must therefore
    // resolve to the same existing file; a nonexistent "Application" never matches.
    const QString canonical = QFileInfo(program).canonicalFilePath();
    d.usable = !d.entry.name.isEmpty() && isExecutableProgram(program) && !application.isEmpty() &&
               QFileInfo(application).canonicalFilePath() == canonical;
    d.entry.program = canonical;
    return d;
}

}  // namespace

bool isExecutableProgram(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.isExecutable();
}

std::vector<SFamilyProgram> scanFamilyPrograms(const QString& folder, std::ostream& out)
{
    std::vector<SDescriptor> all;
    int highest = 0;
    // Files come sorted by name, so "file order" below is alphabetical.
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name)) {
        all.push_back(readDescriptor(folder + file));
        // The highest family bounds the outer loop. A descriptor with a negative family is never
        // listed.
        highest = std::max(highest, all.back().entry.family);
    }
    std::vector<SFamilyProgram> listed;
    // The order is family ascending, then rank from 4 down to 0, then file order. Ranks outside
    // 0..4 are never listed.
    for (int family = 0; family <= highest; ++family)
        for (int rank = 4; rank >= 0; --rank)
            for (const SDescriptor& d : all)
                if (d.usable && d.entry.family == family && d.entry.rank == rank && !(family == 5 && rank == 2))
                    listed.push_back(d.entry);
    out << kRule << "\nLooking for installed Orvik products\n";
    for (const SFamilyProgram& p : listed)
        out << p.name.toStdString() << "\n";
    // std::endl flushes, so the list appears at once.
    out << kRule << std::endl;
    return listed;
}

QString selectedExternalPath(const QString& settingsPath)
{
    return settingsPath + QStringLiteral("selectedexternal.ini");
}

QString readSelectedExternal(const QString& settingsPath)
{
    return QSettings(selectedExternalPath(settingsPath), QSettings::IniFormat)
        .value(QStringLiteral("Selected"))
        .toString();
}

bool writeSelectedExternal(const QString& settingsPath, const QString& name)
{
    return writeIniFile(
        selectedExternalPath(settingsPath),
        [&name](QSettings& ini) { ini.setValue(QStringLiteral("Selected"), name); }, MP_IniKeep);
}

void setProgramStarter(ProgramStarter s) { starter() = std::move(s); }

bool startProgramDetached(const QString& program, const QStringList& arguments)
{
    // The check comes first, so a test starter never receives a path that is not an executable
    // file.
    if (!isExecutableProgram(program))
        return false;
    // A set starter replaces the process start entirely.
    if (starter())
        return starter()(program, arguments);
    return QProcess::startDetached(program, arguments);
}
