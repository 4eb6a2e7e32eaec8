/*
 * Fills the fixed table from the add-on descriptors in name order and checks each one; the queries
 * below only read what load left there. load resets every entry first, marks an incompatible
 * descriptor with state 1, and hands a compatible one to checkFiles. checkFiles puts the entry in
 * use (bLoaded, state 0) only when its file list has a positive Amount and every size-checked file
 * matches; the first mismatch gives state 2. The index queries guard against out-of-range numbers,
 * and the count and texture-group queries are derived from bLoaded and iState.
 */
#include "CAddonTable.h"

#include "AddonPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <ostream>

namespace {

// The separator line written after the last add-on line of the start-up log.
const char* const kRule = "_____________________________________________________________";

bool validIndex(int n) { return n >= 0 && n < kAddonTableSize; }

}  // namespace

QStringList installedAddonDescriptors(const QString& settingsPath)
{
    // Only files are listed, sorted by name, so the table index of an add-on follows this name
    // order.
    return QDir(addonFolder(settingsPath))
        .entryList({QStringLiteral("*.oraddon")}, QDir::Files, QDir::Name);
}

void CAddonTable::load(const QString& settingsPath, std::ostream& out)
{
    out << "Loading Addons..." << std::endl;
    // Resetting every entry keeps a second load from leaving entries of an earlier, longer list
    // behind.
    for (SAddonInfo& info : m_entries)
        info.reset();
    const QString folder = addonFolder(settingsPath);
    const QStringList descriptors = installedAddonDescriptors(settingsPath);
    // Descriptors past kAddonTableSize are ignored and get no log line.
    for (int i = 0; i < descriptors.size() && i < kAddonTableSize; ++i) {
        SAddonInfo& info = m_entries[size_t(i)];
        // The descriptor name is appended to the folder without a separator, so addonFolder's
        // result is used as a prefix.
        readAddonInfo(folder + descriptors[i], &info);
        // An incompatible add-on gets no file check.
        if (!info.isCompatible())
            info.iState = 1;
        else
            checkFiles(addonFileListPath(folder + descriptors[i]), &info, out);
        // A compatible add-on whose file list is missing or has no positive Amount keeps its reset
        // values, because checkFiles returns before touching it.
        out << " Addon '" << info.strName.toStdString() << (info.bLoaded ? "' accepted" : "' rejected")
            << std::endl;
    }
    out << kRule << std::endl;
}

// A checked file that is missing, or whose size differs from the recorded
// one (or has none recorded), takes the add-on out of use.
void CAddonTable::checkFiles(const QString& fileListPath, SAddonInfo* info, std::ostream& out) const
{
    if (!QFileInfo(fileListPath).isFile())
        return;
    const QSettings list(fileListPath, QSettings::IniFormat);
    const int amount = list.value(QStringLiteral("Amount")).toInt();
    if (!list.contains(QStringLiteral("Amount")) || amount <= 0)
        return;
    // The add-on counts as in use until a checked file fails. For example, with Amount 3,
    // checksize1 true and size1 2048, a 2000-byte file gives state 2 and the log line "wrong size:
    // 2048/2000". Entry 2 is then never looked at.
    info->iState = 0;
    info->bLoaded = true;
    for (int d = 0; d < amount; ++d) {
        // An entry without checksize is skipped even when its file is gone.
        if (!list.value(QStringLiteral("checksize%1").arg(d)).toBool())
            continue;
        const QString path = list.value(QStringLiteral("name%1").arg(d)).toString();
        const QString sizeKey = QStringLiteral("size%1").arg(d);
        // A missing size key becomes -1, which no opened file's size equals, so a checked file
        // without a recorded size always fails.
        const qint64 expected = list.contains(sizeKey) ? list.value(sizeKey).toLongLong() : -1;
        QFile file(path);
        // An empty name or a file that cannot be opened is treated as size 0 and fails.
        const bool opened = !path.isEmpty() && file.open(QIODevice::ReadOnly);
        const qint64 actual = opened ? file.size() : 0;
        if (opened && actual == expected)
            continue;
        info->bLoaded = false;
        info->iState = 2;
        out << " Addon File " << path.toStdString() << " -> wrong size: " << expected << "/" << actual
            << std::endl;
        return;
    }
}

bool CAddonTable::isAddonLoaded(int n) const { return validIndex(n) && entry(n).bLoaded; }

QString CAddonTable::addonOperatorXml(int n) const
{
    return validIndex(n) ? entry(n).strPPXml : QString();
}

QString CAddonTable::addonPresetFolder(int n) const
{
    return validIndex(n) ? entry(n).strPresets : QString();
}

int CAddonTable::listedCount() const
{
    // State 1 (incompatible) and state 2 (changed) are counted even though they are not in use.
    int count = 0;
    for (const SAddonInfo& info : m_entries)
        if (info.bLoaded || info.iState != 0)
            ++count;
    return count;
}

STextureGroups CAddonTable::requestedTextureGroups() const
{
    // All groups start out false and are ORed across the in-use entries. If one entry asks for
    // group 0 and another for group 2, both come out true.
    STextureGroups requested{};
    for (const SAddonInfo& info : m_entries) {
        if (!info.bLoaded)
            continue;
        const STextureGroups groups = info.textureGroups();
        for (size_t g = 0; g < requested.size(); ++g)
            requested[g] = requested[g] || groups[g];
    }
    return requested;
}
