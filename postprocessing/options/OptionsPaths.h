// The rules by which stored folder and program paths are answered to the
// rest of the program.
#pragma once

#include <QString>

// A standard folder's text as it is answered: empty stays empty, an existing
// folder is returned as written, anything else gives the current directory.
QString standardFolderPath(const QString& text);

// An external editor's path as it is answered: the text when it names an
// existing regular file the user may execute, else an empty string.
QString usableEditorPath(const QString& text);

// Whether path names the running program itself (programPath, usually
// QCoreApplication::applicationFilePath), links resolved.
bool isOwnProgram(const QString& path, const QString& programPath);
