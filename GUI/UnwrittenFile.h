// A file the program could not write whole. The writers leave the previous
// file as it was (engine/MP_WholeFile.h); here the failure is told: to the
// user in a warning box that names the file, where the user asked for the
// write, and in the program's log where the program writes on its own.
#pragma once

#include <QString>

#include <iosfwd>

class QWidget;

// "Die Datei %1 konnte nicht geschrieben werden." naming the file in the
// system's notation.
QString unwrittenFileText(const QString& path);

// The warning box in the program's style with that text and "Ok".
void warnUnwrittenFile(QWidget* parent, const QString& path);

// One line in the program's log (standard output unless another stream is
// given): "File not written: <path> (<why>); the previous file is kept".
void logUnwrittenFile(const QString& path, const QString& why);
void logUnwrittenFile(std::ostream& log, const QString& path, const QString& why);
