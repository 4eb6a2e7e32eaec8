#include "BrowserFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QHash>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// Every extension holds exactly one dot, its first character, so a path ends
// with one of them exactly when its part from the last dot on is one of them.
// That part, lower-cased, is packed into a number (7 bits a character) and
// looked up once per path; a part outside ASCII (which case folding may still
// match) takes the letter-by-letter comparison.
constexpr qsizetype kLongestExtension = 6;  // ".tif32", ".pict"
constexpr quint64 kNotAscii = ~quint64(0);

quint64 extensionKey(QStringView extension)
{
    quint64 key = 0;
    for (const QChar c : extension) {
        const char16_t u = c.unicode();
        if (u >= 128)
            return kNotAscii;
        key = (key << 7) | quint64(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
    }
    return key;
}

const QHash<quint64, int>& extensionGroups()
{
    static const QHash<quint64, int> table = [] {
        QHash<quint64, int> groups;
        for (const SGroup& group : kGroups) {
            for (const char* extension : group.extensions)
                groups.insert(extensionKey(QString::fromLatin1(extension)), group.bit);
        }
        return groups;
    }();
    return table;
}

}  // namespace

bool hasImageExtension(const QString& path, int groupMask)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || path.size() - dot > kLongestExtension)
        return false;
    const quint64 key = extensionKey(QStringView(path).mid(dot));
    if (key != kNotAscii)
        return (extensionGroups().value(key, 0) & groupMask) != 0;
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
    // Files only: the walk then needs no further look at each entry (the
    // folder listing tells files from folders), and the subfolders are
    // entered all the same. The order is left to the sort that follows.
    // Hidden entries stay out: the "._" side files other systems leave next
    // to each photo carry the photo's extension but hold no image.
    const QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (recursive) {
        QDirIterator it(QDir(folder).absolutePath(), filters, QDirIterator::Subdirectories);
        while (it.hasNext() && !cancelled(cancel))
            paths.append(it.next());
    } else {
        // The names with a dot (the name filter "*.*").
        // Each path is the folder, "/" and the name; the walk builds it so
        // unless the folder ends with a "/".
        const bool ownPaths = folder.endsWith(QLatin1Char('/'));
        const QString prefix = folder + QLatin1Char('/');
        QDirIterator it(folder, filters);
        while (it.hasNext() && !cancelled(cancel)) {
            const QString path = it.next();
            const QStringView name = QStringView(path).sliced(path.lastIndexOf(QLatin1Char('/')) + 1);
            if (name.contains(QLatin1Char('.')))
                paths.append(ownPaths ? prefix + name.toString() : path);
        }
    }
    return paths;
}

namespace {

// Length of the beginning, up to and including a "/", that all paths share.
qsizetype sharedFolderLength(const QStringList& paths)
{
    if (paths.isEmpty())
        return 0;
    const QString& first = paths.front();
    qsizetype common = first.size();
    for (const QString& path : paths) {
        common = std::min(common, path.size());
        qsizetype i = 0;
        while (i < common && path[i] == first[i])
            ++i;
        common = i;
    }
    return QStringView(first).first(common).lastIndexOf(QLatin1Char('/')) + 1;
}

// Appends the lower-cased text; ASCII directly, anything else through
// QString's case mapping.
void appendLowerCase(std::u16string& out, QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128) {
            const QString lower = text.toString().toLower();
            out.append(reinterpret_cast<const char16_t*>(lower.constData()), size_t(lower.size()));
            return;
        }
    }
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        out.push_back(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
    }
}

}  // namespace

void sortDescending(QStringList& paths)
{
    // The paths of one folder share their beginning up to a "/": only the
    // rest is lower-cased (once, into one buffer) and compared.
    const qsizetype shared = sharedFolderLength(paths);
    std::u16string text;
    std::vector<size_t> starts;
    starts.reserve(size_t(paths.size()) + 1);
    for (const QString& path : paths) {
        starts.push_back(text.size());
        appendLowerCase(text, QStringView(path).sliced(shared));
    }
    starts.push_back(text.size());
    const auto key = [&](qsizetype i) {
        return std::u16string_view(text).substr(starts[size_t(i)], starts[size_t(i) + 1] - starts[size_t(i)]);
    };
    std::vector<qsizetype> order(size_t(paths.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    // Paths equal but for letter case keep the ascending order of their own
    // text, as a listing sorted by name hands them over.
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int difference = key(a).compare(key(b));
        if (difference != 0)
            return difference > 0;
        return paths[a] < paths[b];
    });
    QStringList sorted;
    sorted.reserve(paths.size());
    for (const qsizetype i : order)
        sorted.append(paths[i]);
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
    const QStringList paths = listSourceFiles(request.folder, request.recursive, cancel);
    result.listedCount = int(paths.size());
    // Filtering keeps the order, so only what passes needs sorting.
    result.files = filterFiles(paths, request.groupMask, request.filter);
    sortDescending(result.files);
    result.cancelled = cancelled(cancel);
    return result;
}

}  // namespace Browser
