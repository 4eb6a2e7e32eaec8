#include "BrowserFiles.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>
#include <array>

namespace Browser {
namespace {

struct SGroup
{
    int bit;
    std::initializer_list<const char*> extensions;
};

// In comparison order.
const std::array<SGroup, 6> kGroups{{
    {eGROUP_JPEG, {".jpg", ".jpeg", ".jif"}},
    {eGROUP_TIFF, {".tif", ".tiff", ".tif32"}},
    {eGROUP_PNG, {".png"}},
    {eGROUP_OTHER, {".jp2", ".bmp", ".psd", ".pcx", ".tga", ".pcd", ".ppm", ".koa", ".iff", ".lbm", ".pict", ".pct",
                    ".pic", ".sgi"}},
    {eGROUP_HDR, {".exr", ".hdr", ".pfm"}},
    {eGROUP_RAW, {".dng", ".cr2", ".crw", ".raf", ".fff", ".3fr", ".iiq", ".kdc", ".dcr", ".mrw", ".nef", ".nrw",
                  ".nrf", ".orf", ".rw2", ".raw", ".rwl", ".pef", ".x3f", ".srw", ".sr2", ".srf", ".arw"}},
}};

bool cancelled(const std::atomic_bool* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

}  // namespace

bool hasImageExtension(const QString& path, int groupMask)
{
    for (const SGroup& group : kGroups) {
        if (!(groupMask & group.bit))
            continue;
        for (const char* extension : group.extensions) {
            if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
                return true;
        }
    }
    return false;
}

bool matchesTextFilter(const QString& path, const QString& filter)
{
    if (filter.isEmpty())
        return true;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return QStringView(path).mid(slash < 0 ? 0 : slash).contains(filter, Qt::CaseInsensitive);
}

QStringList listSourceFiles(const QString& folder, bool recursive, const std::atomic_bool* cancel)
{
    QStringList paths;
    if (folder.isEmpty())
        return paths;
    if (recursive) {
        QDirIterator it(QDir(folder).absolutePath(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext() && !cancelled(cancel)) {
            it.next();
            if (!it.fileInfo().isDir())
                paths.append(it.filePath());
        }
    } else {
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.*")}, QDir::Files | QDir::Hidden,
                                                         QDir::Name);
        paths.reserve(names.size());
        for (const QString& name : names)
            paths.append(folder + QLatin1Char('/') + name);
    }
    return paths;
}

void sortDescending(QStringList& paths)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i)
        keys.emplace_back(paths[i].toLower(), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const auto& key : keys)
        sorted.append(paths[key.second]);
    paths.swap(sorted);
}

QStringList filterFiles(const QStringList& paths, int groupMask, const QString& filter)
{
    QStringList kept;
    for (const QString& path : paths) {
        if (hasImageExtension(path, groupMask) && matchesTextFilter(path, filter))
            kept.append(path);
    }
    return kept;
}

SScanResult scanFolder(const SScanRequest& request, const std::atomic_bool* cancel)
{
    SScanResult result;
    QStringList paths = listSourceFiles(request.folder, request.recursive, cancel);
    sortDescending(paths);
    result.listedCount = int(paths.size());
    result.files = filterFiles(paths, request.groupMask, request.filter);
    result.cancelled = cancelled(cancel);
    return result;
}

}  // namespace Browser
