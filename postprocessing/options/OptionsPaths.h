// Whether a chosen program is the running program itself. The rules by
// which stored folders and editors are answered are the option accessors'
// (app/windows/OptionAccessors.h).
#pragma once

#include <QString>

// Whether path names the running program itself (programPath, usually
// QCoreApplication::applicationFilePath), links resolved.
bool isOwnProgram(const QString& path, const QString& programPath);
