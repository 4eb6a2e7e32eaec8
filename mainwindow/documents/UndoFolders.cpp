/*
 * Manages the numbered undo folders and the values kept beside them. A folder is deleted and the
 * later ones are renumbered to close the gap. The pruning count is worked out from disk use and
 * limits. Single INI keys are written whole, and a point's time is formatted for display.
 */
#include "UndoFolders.h"

#include "FolderTree.h"
#include "ProjectPaths.h"

#include "engine/MP_WholeFile.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

bool deleteUndoFolder(int index, int highest, QString* failed)
{
    // If the removal fails, all folder numbers stay as they were.
    if (!removeDir(userUndoFolder(index))) {
        *failed = userUndoFolder(index);
        return false;
    }
    // Renames run upward, so each target name is already free: deleting temp2 with highest 4 moves
    // temp3 to temp2, then temp4 to temp3.
    for (int m = index; m < highest; ++m) {
        if (!QDir().rename(userUndoFolder(m + 1), userUndoFolder(m))) {
            *failed = userUndoFolder(m + 1);
            return false;
        }
    }
    return true;
}

int undoPointsToPrune(double usage, double free, int h, int allowed, double minFree)
{
    // -1 also covers zero usage, no free space reading, or no entry above 0.
    if (!(usage > 0 && free > 0 && (free < minFree || h >= allowed) && h >= 1)) {
        return -1;
    }
    const int excess = h >= allowed ? h - allowed + 1 : 0;
    if (free < minFree) {
        // usage 10 GB over h + 1 = 5 points is 2 GB each. With free 1 and minFree 5, (5 - 1) / 2
        // gives 2. h = 12 with allowed 10 gives an excess of 3.
        return std::max(excess, int((minFree - free) / (usage / double(h + 1))));
    }
    return excess;
}

bool writeIniValue(const QString& path, const QString& key, const QVariant& value)
{
    return MP_WriteIniWhole(path, [&](QSettings& settings) { settings.setValue(key, value); });
}

QString undoPointTimeText(const QDateTime& when, const QLocale& locale)
{
    QString date = locale.dateFormat(QLocale::LongFormat);
    // "dddd" and "MMMM" are the full day and month names. Their three-letter forms give the short
    // ones.
    date.replace(QStringLiteral("dddd"), QStringLiteral("ddd")).replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    // Matches a time-zone field ("t", "tt", ...) together with the space before it.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    const QString time = locale.timeFormat(QLocale::LongFormat).remove(zone).trimmed();
    return locale.toString(when.date(), date) + QStringLiteral(" - ") + locale.toString(when.time(), time);
}
