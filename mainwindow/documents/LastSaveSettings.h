// The small per-user INI stores shared by the file dialogs:
// "lastsaveformat.ini" (last dialog folder, last result format) and
// "lastfilefilter.ini" (last filter of the image open dialog).
#pragma once

#include <QString>
#include <QStringList>

// "\" becomes "/"; with folderOnly only the part before the last "/" is kept.
void writeLastSaveSetting(const QString& value, const QString& key, bool folderOnly);
// Empty when the file or the key is missing.
QString readLastSaveSetting(const QString& key);
void writeLastFileFilter(const QString& filter);
QString readLastFileFilter();

// "lastSavedFormat": 1 without the file, 0 with the file but no key.
unsigned readLastSavedFormat();
// The code of the path's ending (exact, case-sensitive); -1 outside the table.
int savedFormatCode(const QString& path);
void writeLastSavedFormat(unsigned code);
// The save dialog's filter for a format code; empty for an unknown code.
QString savedFormatFilter(unsigned code);
// The six filters the save dialog offers, in order.
QStringList resultFileFilters();
