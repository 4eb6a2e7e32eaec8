/*
 * Deletes add-on presets and textures that no installed file list names, then the add-on folders
 * left empty. Every file in "Addons/textures/" and "Addons/settings/" starts as a candidate. Each
 * "*.ini" list lying directly in "Addons/" strikes out the paths it names. What remains is deleted
 * through deleteInstalledAddonFile, whose folder check applies.
 */
#include "AddonPaths.h"
#include "CAddonTable.h"

#include <QDir>
#include <QSettings>

#include <ostream>

namespace {

void addCandidates(const QString& folder, QStringList* candidates)
{
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.*")}, QDir::Files, QDir::Name))
        candidates->append(folder + name);
}

// Every candidate that a file list names stays.
void keepListed(const QString& fileListPath, QStringList* candidates)
{
    const QSettings list(fileListPath, QSettings::IniFormat);
    if (!list.contains(QStringLiteral("Amount")))
        return;
    const int amount = list.value(QStringLiteral("Amount")).toInt();
    // Names are compared as whole strings. A list entry protects a file only when it spells the
    // same path the candidate was built from, which is the folder plus the file name.
    for (int d = 0; d < amount; ++d) {
        const QString name = list.value(QStringLiteral("name%1").arg(d)).toString();
        if (!name.isEmpty())
            candidates->removeAll(name);
    }
}

void removeIfEmpty(const QString& folder, std::ostream& out)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.entryList({QStringLiteral("*.*")}, QDir::Files).isEmpty())
        return;
    // A folder that still holds sub-folders stays.
    if (QDir().rmdir(folder))
        out << folder.toStdString() << std::endl;
}

}  // namespace

void removeUnusedAddonFiles(const QString& settingsPath, std::ostream& out)
{
    const QString folder = addonFolder(settingsPath);
    const QString textures = folder + QStringLiteral("textures/");
    const QString settings = folder + QStringLiteral("settings/");
    const QStringList lists =
        QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name);
    QStringList candidates;
    addCandidates(textures, &candidates);
    addCandidates(settings, &candidates);
    out << "Removing unused Addon files..." << std::endl;
    for (const QString& list : lists)
        keepListed(folder + list, &candidates);
    for (const QString& candidate : candidates) {
        out << " Removing: " << candidate.toStdString() << std::endl;
        bool skipped = false;
        deleteInstalledAddonFile(settingsPath, candidate, &skipped);
    }
    out << "Removing unused Addon directories..." << std::endl;
    // The sub-folders come before "Addons/" itself, so the parent can be removed once they are
    // gone. rmdir fails on any folder that still holds an entry.
    for (const QString& dir : {textures, settings, folder + QStringLiteral("xml/"), folder})
        removeIfEmpty(dir, out);
    out << "_____________________________________________________________" << std::endl;
}
