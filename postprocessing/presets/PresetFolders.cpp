/*
 * Lists preset files, picks the next free user preset name, and reads and rewrites the favourites
 * file, which is always read whole and written whole. Every path here is the folder joined to a
 * file name by plain concatenation, so the folder must already end with a separator.
 */
#include "PresetFolders.h"

#include "engine/MP_WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

QString systemPresetPattern() { return QStringLiteral("mirevalpp_v%1_*.ini").arg(2); }

QStringList presetFilesIn(const QString& folder, const QString& pattern)
{
    // Only regular files count, and QDir::Name sorts them by name, so callers see a stable order.
    return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
}

namespace {

// The number of a user preset name; false when the middle is no number.
bool userPresetNumber(QString name, qint64* number)
{
    // "mirevalpp_vu_000012.ini" becomes "000012" and reads as 12; a middle that is not a number,
    // or that is negative such as "-5", is rejected.
    name.remove(QStringLiteral("mirevalpp_vu_"));
    name.remove(QStringLiteral(".ini"));
    bool ok = false;
    *number = name.toLongLong(&ok);
    return ok && *number >= 0;
}

QString favouritesPath(const QString& folder) { return folder + QStringLiteral("favourites.ini"); }

QStringList favouriteLines(const QString& folder)
{
    QStringList lines;
    QFile file(favouritesPath(folder));
    // A missing or unreadable file gives an empty list, which means no favourites.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

}  // namespace

QString nextUserPresetPath(const QString& folder)
{
    // Starting at -1 makes an empty folder begin with number 0.
    qint64 largest = -1;
    for (const QString& name : presetFilesIn(folder, QLatin1String(kUserPresetPattern))) {
        qint64 number = 0;
        if (userPresetNumber(name, &number))
            largest = std::max(largest, number);
    }
    // With user presets numbered 3 and 7 the loop tries 8 first; if anything already holds that
    // name it moves on to 9, and so on. The six-digit padding only sets a minimum width, so larger
    // numbers keep all their digits.
    for (qint64 number = largest + 1;; ++number) {
        const QString path = folder + QString::asprintf("mirevalpp_vu_%06lld.ini", number);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool isFavourite(const QString& folder, const QString& presetPath)
{
    return favouriteLines(folder).contains(presetPath, Qt::CaseInsensitive);
}

bool writeFavourite(const QString& folder, bool on, const QString& presetPath)
{
    QStringList lines = favouriteLines(folder);
    // Adding a path that is already there leaves a single line for it.
    if (on && !lines.contains(presetPath, Qt::CaseInsensitive))
        lines.append(presetPath);
    if (!on)
        lines.removeIf([&](const QString& line) {
            return line.compare(presetPath, Qt::CaseInsensitive) == 0;
        });
    QByteArray text;
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    // The whole file is rewritten, untouched lines included; an empty list writes an empty file.
    return MP_WriteFileWhole(favouritesPath(folder), text);
}

void printTimingLine(qint64 milliseconds, const char* label)
{
    // Flushing makes the line appear at once even when stdout is buffered.
    std::printf(" %lld%s\n", static_cast<long long>(milliseconds), label);
    std::fflush(stdout);
}
