// Fixed facts of the program: its single-instance key, its version and the
// per-user and program folders every part of the program agrees on.
#pragma once

#include <QString>

namespace Program {

constexpr int kVersionFamily = 5;
constexpr int kVersionLine = 2;
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 21;
constexpr int kVersionBuild = 2653;

// "MIREVAL_1_2_FBC348A0": names the single-instance channel and the log.
QString singleInstanceKey();
// "1.21.2653" as logged at start.
QString versionNumberText();
// "V1.21.02653", shown in the about and shortcut windows.
QString versionText();
// "V1.21.02653 (64-Bit)", the client version of reports.
QString clientVersionText();

// The per-user program folder in the home folder, ending with "/".
QString settingsFolderPath();
// Creates the per-user program folder (with its parents) when missing.
bool ensureSettingsFolder();
// The folder of the executable, with "/" separators.
QString programFolderPath();

}  // namespace Program
