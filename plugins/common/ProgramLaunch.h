#pragma once
// Finding the program through its settings file and starting it with one
// path argument.

#include <string>

#include "common/HostInterface.h"

class CIniFile;

// File name of the program's executable inside its folder.
extern const char* const kProgramFileName;

// The full path of the program's executable; false when the settings do not
// name a usable folder or the path is too long.
bool findMainProgram(CIniFile& reader, std::string& program);

// Starts the program with the path and returns at once: 0, or -30901 when the
// program is not found or did not start.
HostResult launchMainProgram(CIniFile& reader, const std::string& argumentPath);

// Starts the program with the path as a child; -30901 when that fails.
HostResult startMainProgram(CIniFile& reader, const std::string& argumentPath, int& processId);
