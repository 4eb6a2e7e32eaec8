// The program's own small files written whole (engine/MP_WholeFile.h keeps
// the previous file when a write fails), and what is said when one could not
// be written: the user reads which file, for a write the user asked for; the
// log gets a line, for a write the program makes on its own.
#pragma once

#include "engine/MP_WholeFile.h"

#include <QString>

#include <functional>
#include <iosfwd>

class QSettings;

// MP_WriteIniWhole, with the file's folder made first when it is missing (as
// QSettings made it).
bool writeIniFile(const QString& path, const std::function<void(QSettings&)>& fill,
                  MP_IniStart start, QString* why = nullptr);
// The same for a file the program writes on its own: a failure is logged.
bool writeIniFileLogged(const QString& path, const std::function<void(QSettings&)>& fill,
                        MP_IniStart start, std::ostream& log);

// "Die Datei %1 konnte nicht geschrieben werden." and its log line: one form
// for every writer (GUI/UnwrittenFile.h).
QString fileNotWrittenText(const QString& path);
void logFileNotWritten(std::ostream& log, const QString& path, const QString& why);
