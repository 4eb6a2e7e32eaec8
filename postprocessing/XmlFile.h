// Opening and parsing the program's small XML files with the one error line
// they all print.
#pragma once

#include <QDomDocument>
#include <QString>

enum class EXmlRead { Missing, ParseError, Parsed };

// Reads and parses the file into document. A file that cannot be opened
// gives Missing silently; one that does not parse prints
// "ERROR in <label>: <message> at line <l> column <c>" to standard output.
EXmlRead readXmlFile(const QString& path, const QString& label, QDomDocument* document);
