// The other installed programs of the family, found through the descriptor
// files each of them leaves in "Orvik Series" in the home folder, and the
// start of a program with an argument list (no shell between).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <iosfwd>
#include <vector>

struct SFamilyProgram
{
    QString name;     // "Display_Name"
    QString program;  // the verified absolute program file
    int family = 0;   // "Version_Family"
    int rank = 0;     // "Version_Version"
};

// The descriptors of folder, listed when their program file is an existing
// executable regular file that "Application" names too; older families
// first, higher ranks first, then file order; never this program's own
// (family 5, rank 2). Writes the list's log lines to out.
std::vector<SFamilyProgram> scanFamilyPrograms(const QString& folder, std::ostream& out);

// An existing regular file (links followed) that the user may execute.
bool isExecutableProgram(const QString& path);

// "selectedexternal.ini" in the settings folder: the remembered name
// (empty without the key) and its store, false when the file could not be
// written (it then stays as it was).
QString selectedExternalPath(const QString& settingsPath);
QString readSelectedExternal(const QString& settingsPath);
[[nodiscard]] bool writeSelectedExternal(const QString& settingsPath, const QString& name);

// Starts program with the arguments as an independent process, each
// argument handed over as it is; false for a path that is no executable
// file or a start that failed.
bool startProgramDetached(const QString& program, const QStringList& arguments);

// Tests put their own starter here (null: the real one).
using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
void setProgramStarter(ProgramStarter starter);
