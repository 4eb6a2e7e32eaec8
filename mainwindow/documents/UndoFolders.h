// The per-user undo folders temp0 .. temp<highest> on disk: deleting one
// renumbers the later ones so that folder i always belongs to entry i.
#pragma once

#include <QString>
#include <QVariant>

class QDateTime;
class QLocale;

// Deletes temp<index> and renames temp<m + 1> to temp<m> for m = index ..
// highest - 1. Stops at the first failure and returns false with the
// folder that failed.
bool deleteUndoFolder(int index, int highest, QString* failed);
// How many of the oldest points are to go: -1 for none (see the rule in
// the timeline); usage and free space in GB, h the highest entry.
int undoPointsToPrune(double usage, double free, int h, int allowed, double minFree);
// Writes one key into an INI file ("undolevel" of a project's timeline.ini,
// "datetime" of an undo point, a save's generation), whole; false when the
// file could not be written, which then is as it was.
bool writeIniValue(const QString& path, const QString& key, const QVariant& value);
// An undo point's date and time as the locale writes them, with the day and
// month names short: "Mi., 16. Dez. 2026 - 04:15:25" in German, "Wed, 16 Dec
// 2026 - 04:15:25" in English; the time without its zone.
QString undoPointTimeText(const QDateTime& when, const QLocale& locale);
