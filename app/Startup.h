// The program's start-up and shut-down, step by step. Each step is its own
// function so the tests can run it alone.
#pragma once

#include <QString>
#include <QStringList>

#include <iosfwd>
#include <memory>

class HDRApplication;
class QSplashScreen;

// The whole run: returns the process exit code (the event loop's result, 0
// for an installer start and for a start that handed over to a running one).
int runProgram(int argc, char** argv);

// True when the first argument is "-InitializeAndExit".
bool isInstallerStart(const QStringList& arguments);
// Start files for other programs: the family descriptor and "plugin.ini"
// always, the photo-manager module without arguments or for the installer.
// A file that cannot be written stays as it was; the log gets its line.
void writeStartFiles(const QStringList& arguments, std::ostream& log);
// Log lines 1 and 2: the program's key and version.
void logProgramIdentity();
// When another start runs: logs, hands the joined arguments over and
// returns true (this start then ends with 0).
bool handOverToRunningInstance(HDRApplication& application, const QStringList& arguments);
// The per-user folder exists and the program folder is the current folder.
void enterProgramFolder();
// Chooses and installs the interface language.
void installLanguage(HDRApplication& application);
// The splash screen with its message, painted once.
std::unique_ptr<QSplashScreen> showSplashScreen();
// Engine, OpenCL on the given device kind, FreeImage messages and the kernel
// decisions; returns the OpenCL status.
int initCalculation(int deviceMode);
// Log line 9.
void logArguments(const QStringList& arguments);
