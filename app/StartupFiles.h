// The files start-up writes for other programs: the family descriptor read
// by sibling programs, "plugin.ini" read by the host plug-ins, the locale of
// an installer start, and the photo-manager module copied for the user.
#pragma once

#include <QString>
#include <QStringList>

// "<home>/Orvik Series/Mireval standard.ini".
QString familyIniPath();
// Writes the descriptor: program folder, the program's executable (the last
// executable in name order that is neither the probe nor an uninstaller)
// and the version numbers.
void writeFamilyIni();

// "plugin.ini" in the per-user program folder: "ApplicationPath" and
// "MaxImages" = 3.
QString pluginIniPath();
void writePluginIni();

// Copies the program's "LightroomPlugin" folder into "Adobe/Lightroom/Modules"
// of the application-data folder when both exist.
void copyPhotoManagerModule();

// The locale an installer start asks for ("-Lang_DE", "-Lang_EN", "-Lang_FR"
// as the second argument), empty otherwise.
QString installerLocale(const QStringList& arguments);
// Runs an installer start: writes the locale into "language.ini" when given.
void writeInstallerLocale(const QStringList& arguments);

// The arguments after the program name, joined by single blanks.
QString joinedArguments(const QStringList& arguments);
// The arguments with every relative path (an argument not starting with
// "-") made absolute against the caller's working folder, before start-up
// enters the program folder and before a second start hands them over.
QStringList absoluteArguments(const QStringList& arguments, const QString& workingFolder);
