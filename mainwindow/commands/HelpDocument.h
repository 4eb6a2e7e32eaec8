// The help document of a locale in the program folder's "help/".
#pragma once

#include <QString>

// programFolder + "/help/mirevalhelp2_<locale>.pdf"; the English document
// when the locale has none.
QString helpDocumentPath(const QString& programFolder, const QString& locale);

// Writes "Öffne: " and the path to standard output and hands the file to
// the desktop's viewer; false when no program could show it.
bool openHelpDocument(const QString& programFolder, const QString& locale);
