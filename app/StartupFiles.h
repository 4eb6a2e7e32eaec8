// The files start-up writes for other programs: the family descriptor read
// by sibling programs, "plugin.ini" read by the host plug-ins, the locale of
// an installer start, and the photo-manager module copied for the user. Each
// is written whole or not at all; a failure keeps the previous file, goes to
// the log given and makes the writer return false.
#pragma once

#include <QString>
#include <QStringList>

#include <iosfwd>

// "<home>/Orvik Series/Mireval standard.ini".
QString familyIniPath();
// Writes the descriptor: program folder, the program's executable (the last
// executable in name order that is neither the probe nor an uninstaller)
// and the version numbers.
bool writeFamilyIni(std::ostream& log);

// "plugin.ini" in the per-user program folder: "ApplicationPath" and
// "MaxImages" = 3.
QString pluginIniPath();
bool writePluginIni(std::ostream& log);

// Copies the program's "LightroomPlugin" folder into "Adobe/Lightroom/Modules"
// of the application-data folder when both exist.
bool copyPhotoManagerModule(std::ostream& log);

// The locale an installer start asks for ("-Lang_DE", "-Lang_EN", "-Lang_FR"
// as the second argument), empty otherwise.
QString installerLocale(const QStringList& arguments);
// Runs an installer start: writes the locale into "language.ini" when given.
bool writeInstallerLocale(const QStringList& arguments, std::ostream& log);

// The arguments after the program name, joined by single blanks.
QString joinedArguments(const QStringList& arguments);
// The arguments with every relative path (an argument not starting with
// "-") made absolute against the caller's working folder, before start-up
// enters the program folder and before a second start hands them over.
QStringList absoluteArguments(const QStringList& arguments, const QString& workingFolder);
