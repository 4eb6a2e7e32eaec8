// The preset library's folders and file names: listing preset files, the
// next free user preset name, the favourites file and the dock's timing
// lines.
#pragma once

#include <QString>
#include <QStringList>

// "mirevalpp_v2_*.ini": the system preset pattern.
QString systemPresetPattern();
inline const char* const kUserPresetPattern = "mirevalpp_vu_*.ini";

// The largest a preset file can be: an operator holds at most 16 parameter
// groups, a geometry group 256 values, each in one or two keys of some 45
// bytes; 16 MiB holds a chain of 45 operators with every group a full
// geometry group, or hundreds as the operators have them. A project's copy
// of a preset that is larger is not read (engine/MP_NamedFile.h).
constexpr qint64 kMaxPresetFileBytes = 16 * 1024 * 1024;

// The names of the regular files in the folder that match the pattern,
// sorted by name.
QStringList presetFilesIn(const QString& folder, const QString& pattern);
// The next user preset path in the folder: the largest number among the
// "mirevalpp_vu_<number>.ini" names plus one (0 without any), skipping
// names that are taken by anything.
QString nextUserPresetPath(const QString& folder);

// Favourite marks: "favourites.ini" in the folder, one preset path a line.
bool isFavourite(const QString& folder, const QString& presetPath);
// On adds the path unless a line equals it ignoring case; off removes the
// lines equal to it ignoring case. False when the file cannot be written.
bool writeFavourite(const QString& folder, bool on, const QString& presetPath);

// A timing line: a blank, whole milliseconds and the label.
void printTimingLine(qint64 milliseconds, const char* label);
