/*
 * Checks an add-on descriptor and copies its package into "Addons/" in four stages. First it
 * refuses incompatible, too new or unsafe descriptors. Then it plans every copy and refuses any
 * source or destination that leads outside its root. Next it copies each file to a ".importing"
 * name beside its destination and writes the file list the same way. Last it moves all of them
 * into place, keeping each replaced file as ".replaced" until every move has succeeded. Any
 * failure removes the staged files, and a failed move restores the files already moved.
 */
#include "AddonImport.h"

#include "AddonPaths.h"

#include "app/FileWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <vector>

namespace {

struct SCopy
{
    QString source;
    QString destination;
    bool checkSize = true;
    qint64 size = 0;
};

using Result = SAddonImportResult;

Result finish(Result result, Result::EKind kind, const QString& detail = QString())
{
    result.kind = kind;
    result.detail = detail;
    return result;
}

QString packageFolder(const QString& d, const QString& value)
{
    return value.isEmpty() ? d : d + value + QLatin1Char('/');
}

// The first descriptor value that is no bare name or no relative folder.
QString unsafeValue(const SAddonInfo& info)
{
    if (!isBareAddonFileName(info.strPPXml))
        return QStringLiteral("Addon/ppxml = ") + info.strPPXml;
    const std::pair<const char*, const QString*> folders[] = {
        {"Addon/xml", &info.strXml}, {"Addon/settings", &info.strSettings}, {"Addon/textures", &info.strTextures}};
    for (const auto& [key, value] : folders)
        if (!isRelativeAddonFolder(*value))
            return QLatin1String(key) + QStringLiteral(" = ") + *value;
    return QString();
}

void addFolderFiles(const QString& from, const QString& pattern, const QString& to, bool checkSize,
                    std::vector<SCopy>* copies)
{
    for (const QString& name : QDir(from).entryList({pattern}, QDir::Files, QDir::Name))
        copies->push_back({from + name, to + name, checkSize, 0});
}

std::vector<SCopy> plannedCopies(const QString& d, const QString& f, const SAddonInfo& info, const QString& a)
{
    std::vector<SCopy> copies;
    // The first two copies are the descriptor and the operator XML; stageFileList marks exactly
    // these two for removal, by index.
    copies.push_back({d + f, a + f, true, 0});
    copies.push_back({packageFolder(d, info.strXml) + info.strPPXml, a + QStringLiteral("xml/") + info.strPPXml,
                      true, 0});
    // Presets are listed with checkSize false; textures and the first two copies keep it true.
    addFolderFiles(packageFolder(d, info.strSettings), QStringLiteral("*.ini"), a + QStringLiteral("settings/"),
                   false, &copies);
    addFolderFiles(packageFolder(d, info.strTextures), QStringLiteral("*.dat"), a + QStringLiteral("textures/"),
                   true, &copies);
    return copies;
}

// The first existing source that lies outside the package (through a link).
QString sourceOutside(const std::vector<SCopy>& copies, const QString& d)
{
    // An empty package folder means the descriptor was named without a folder, so the current
    // directory is the root.
    const QString root = canonicalAddonPath(d.isEmpty() ? QStringLiteral(".") : d);
    for (const SCopy& copy : copies) {
        const QString canonical = canonicalAddonPath(copy.source);
        // Missing sources are passed over here; they fail later in stageCopy as unreadable.
        if (QFileInfo::exists(copy.source) && !liesInside(canonical, root))
            return copy.source;
    }
    return QString();
}

// Creates the destination folders; the first that lies outside "Addons/".
QString destinationOutside(const std::vector<SCopy>& copies, const QString& a)
{
    // Folders are created before the check because a canonical path exists only for an existing
    // folder. They stay when the import is then refused.
    QDir().mkpath(a);
    const QString root = canonicalAddonPath(a);
    for (const SCopy& copy : copies) {
        const QString folder = QFileInfo(copy.destination).absolutePath();
        QDir().mkpath(folder);
        if (!liesInside(canonicalAddonPath(folder), root))
            return copy.destination;
    }
    return QString();
}

QString stagingName(const QString& destination) { return destination + QStringLiteral(".importing"); }
QString backupName(const QString& destination) { return destination + QStringLiteral(".replaced"); }

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool renameEntry(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removeStaged(const std::vector<SCopy>& copies, const QString& fileList)
{
    for (const SCopy& copy : copies)
        QFile::remove(stagingName(copy.destination));
    QFile::remove(stagingName(fileList));
}

// Copies one file beside its destination, whole. False with `unwritten` set
// when the copy could not be written, without when the source cannot be read.
bool stageCopy(SCopy* copy, bool* unwritten)
{
    const QFileInfo source(copy->source);
    const QFileInfo destination(copy->destination);
    QFile readable(copy->source);
    // A destination that is a real folder is refused. A link in its place is later renamed aside
    // like a file.
    if (!source.isFile() || (destination.isDir() && !destination.isSymLink()) ||
        !readable.open(QIODevice::ReadOnly))
        return false;
    readable.close();
    *unwritten = !MP_CopyFileWhole(copy->source, stagingName(copy->destination));
    if (*unwritten)
        return false;
    copy->size = QFileInfo(stagingName(copy->destination)).size();
    return true;
}

bool stageFileList(const std::vector<SCopy>& copies, const QString& fileList)
{
    return writeIniFile(
        stagingName(fileList),
        [&copies](QSettings& list) {
            list.setValue(QStringLiteral("Amount"), int(copies.size()));
            for (size_t d = 0; d < copies.size(); ++d) {
                list.setValue(QStringLiteral("name%1").arg(d), copies[d].destination);
                list.setValue(QStringLiteral("size%1").arg(d), copies[d].size);
                // Only entries 0 and 1, the descriptor copy and the operator XML, get remove true;
                // removal later deletes just these.
                list.setValue(QStringLiteral("remove%1").arg(d), d < 2);
                list.setValue(QStringLiteral("checksize%1").arg(d), copies[d].checkSize);
            }
        },
        MP_IniReplace);
}

struct SMoved
{
    QString destination;
    bool hadOld = false;
};

void rollBack(const std::vector<SMoved>& moved)
{
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        QFile::remove(it->destination);
        if (it->hadOld)
            renameEntry(backupName(it->destination), it->destination);
    }
}

// Moves every staged file into place; on a failure the earlier files return.
QString commit(const QStringList& destinations)
{
    std::vector<SMoved> moved;
    for (const QString& destination : destinations) {
        SMoved step{destination, entryExists(destination)};
        // A backup left from an earlier run is removed first, so the old file can be renamed onto
        // that name.
        QFile::remove(backupName(destination));
        if (step.hadOld && !renameEntry(destination, backupName(destination))) {
            rollBack(moved);
            return destination;
        }
        if (!renameEntry(stagingName(destination), destination)) {
            if (step.hadOld)
                renameEntry(backupName(destination), destination);
            rollBack(moved);
            return destination;
        }
        moved.push_back(step);
    }
    // Backups are deleted only once every destination is in place; until then each one can be
    // restored.
    for (const SMoved& step : moved)
        if (step.hadOld)
            QFile::remove(backupName(step.destination));
    return QString();
}

}  // namespace

SAddonImportResult importAddonPackage(const QString& settingsPath, const QString& descriptorPath)
{
    Result result;
    if (descriptorPath.isEmpty())
        return result;
    const QString path = QString(descriptorPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The folder part keeps its trailing slash; with no slash, lastIndexOf gives -1 and d is
    // empty. Example: "C:\pkg\foo.oraddon" becomes "C:/pkg/foo.oraddon", with d "C:/pkg/" and file
    // name "foo.oraddon".
    const QString d = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    result.fileName = path.mid(d.size());
    readAddonInfo(path, &result.info);
    const SAddonInfo& info = result.info;
    // Both the family and the identifier must match before the version is looked at.
    if (info.iFamily != kAddonFamily || info.iHash != kAddonIdentifier)
        return finish(result, Result::eIncompatible);
    if (info.versionNumber() > kAddonProgramVersion)
        return finish(result, Result::eTooNew);
    QString badValue = unsafeValue(info);
    // A descriptor named like its own file list would be overwritten by it.
    if (badValue.isEmpty() && addonFileListPath(result.fileName) == result.fileName)
        badValue = result.fileName;
    if (!badValue.isEmpty())
        return finish(result, Result::eUnsafe, badValue);
    const QString a = addonFolder(settingsPath);
    std::vector<SCopy> copies = plannedCopies(d, result.fileName, info, a);
    // Sources are checked first; destination folders are created only when every source stays
    // inside the package.
    QString outside = sourceOutside(copies, d);
    if (outside.isEmpty())
        outside = destinationOutside(copies, a);
    if (!outside.isEmpty())
        return finish(result, Result::eUnsafe, outside);
    // The list lies next to the descriptor copy in "Addons/": "foo.oraddon" gives
    // "Addons/foo.ini".
    const QString fileList = addonFileListPath(a + result.fileName);
    QStringList destinations;
    for (SCopy& copy : copies) {
        bool unwritten = false;
        if (!stageCopy(&copy, &unwritten)) {
            // At this point only the copies before the failing one were staged; removing the
            // others finds nothing.
            removeStaged(copies, fileList);
            return unwritten ? finish(result, Result::eWriteFailed, copy.destination)
                             : finish(result, Result::eCopyFailed, copy.source);
        }
        destinations.append(copy.destination);
    }
    // The file list is the last destination, so it is moved into place only after every file it
    // names.
    destinations.append(fileList);
    if (!stageFileList(copies, fileList)) {
        removeStaged(copies, fileList);
        return finish(result, Result::eWriteFailed, fileList);
    }
    const QString failed = commit(destinations);
    if (!failed.isEmpty()) {
        // commit already put back what it had moved; this clears the staged files left after the
        // failing one.
        removeStaged(copies, fileList);
        return finish(result, Result::eWriteFailed, failed);
    }
    return finish(result, Result::eDone);
}
