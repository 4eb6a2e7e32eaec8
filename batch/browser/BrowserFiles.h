// The image browser's file list: walking the source folder, the file-type
// groups and the text filter, and the order in which files are loaded. Runs
// off the GUI thread; a cancel flag ends a walk early.
#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

namespace Browser {

// Bit masks of the file-type groups.
enum EFileGroup : int
{
    eGROUP_JPEG = 1,
    eGROUP_TIFF = 2,
    eGROUP_HDR = 4,
    eGROUP_RAW = 8,
    eGROUP_PNG = 16,
    eGROUP_OTHER = 32,
    eGROUP_ALL = 63,
};

// Whether the path ends, in any letter case, with an extension of a group in
// the mask.
bool hasImageExtension(const QString& path, int groupMask);
// Whether the file's part of the path (from its last "/" on) contains the
// filter text in any letter case; an empty filter matches everything.
bool matchesTextFilter(const QString& path, const QString& filter);

// The folder's files (with subfolders: every file of all of them; without:
// the names with a dot), in no particular order. Stops early, with what it
// has, once cancel is set.
QStringList listSourceFiles(const QString& folder, bool recursive, const std::atomic_bool* cancel = nullptr);
// Sorts paths by their lower-cased text, code unit by code unit, descending;
// paths equal but for letter case in ascending order of their own text.
void sortDescending(QStringList& paths);
// The paths that pass both filters, in list order.
QStringList filterFiles(const QStringList& paths, int groupMask, const QString& filter);

struct SScanRequest
{
    QString folder;
    bool recursive = false;
    int groupMask = eGROUP_ALL;
    QString filter;
};

struct SScanResult
{
    int listedCount = 0;
    QStringList files;
    bool cancelled = false;
};

// Lists, sorts and filters; the whole scan of one source folder.
SScanResult scanFolder(const SScanRequest& request, const std::atomic_bool* cancel = nullptr);

}  // namespace Browser
