// The small per-user INI stores shared by the file dialogs:
// "lastsaveformat.ini" (last dialog folder, last result format) and
// "lastfilefilter.ini" (last filter of the image open dialog). They are
// written whole or not at all; a store that cannot be written keeps its
// previous file and the failure is logged (the dialogs go on without it).
#pragma once

#include <QString>
#include <QStringList>

// "\" becomes "/"; with folderOnly only the part before the last "/" is kept.
// False (logged) when the store could not be written.
bool writeLastSaveSetting(const QString& value, const QString& key, bool folderOnly);
// Empty when the file or the key is missing.
QString readLastSaveSetting(const QString& key);
bool writeLastFileFilter(const QString& filter);
QString readLastFileFilter();

// "lastSavedFormat": 1 without the file, 0 with the file but no key.
unsigned readLastSavedFormat();
bool writeLastSavedFormat(unsigned code);

// The format codes of "lastSavedFormat" (0 "TIF 8-Bit" .. 9 "PPM 16-Bit").
constexpr unsigned kSavedFormatCodes = 10;
// The code of the path's ending, compared without regard to case; -1
// outside the table.
int savedFormatCode(const QString& path);
// The ending that stores the code (".tiff" for 2); empty for an unknown code.
QString savedFormatEnding(unsigned code);
// The save dialog's file type for a code, translated; empty for an unknown code.
QString savedFormatFilter(unsigned code);
// The code of a file type as the dialog offered it (translated or not); -1
// for any other text.
int savedFormatCodeOfFilter(const QString& filter);
// The six file types the save dialog offers, in order, translated.
QStringList resultFileFilters();
