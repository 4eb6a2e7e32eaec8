// Registers the project file type for the current user, so project files
// show their description and open the program with the file as argument.
#pragma once

#include <QString>

namespace Platform {
struct SXdgFileType;
}

// The project type as registered: mime type, pattern, description and the
// running program as the opener.
Platform::SXdgFileType projectFileType();

// Writes the registration; a failed write is shown in one warning naming the
// file, and the registration stops there. True on success.
bool registerProjectFileType();

// Shows the warning: by default a message box without parent with one OK
// button. Tests install a function that receives title and text instead.
using RegistrationWarningHook = void (*)(const QString& title, const QString& text);
void setRegistrationWarningHook(RegistrationWarningHook hook);
