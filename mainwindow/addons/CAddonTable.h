// The installed add-ons, read once per program run: 128 entries in the
// name order of the descriptor copies in the per-user "Addons/" folder,
// each checked for compatibility and for unchanged files.
#pragma once

#include "AddonInfo.h"

#include <QString>

#include <array>
#include <iosfwd>

class CAddonTable
{
public:
    // Resets every entry, then reads the descriptors of S + "Addons/" and
    // checks them, writing the start-up log lines to out.
    void load(const QString& settingsPath, std::ostream& out);

    const SAddonInfo& entry(int n) const { return m_entries[size_t(n)]; }
    // Entries outside 0..127 give false or an empty text.
    bool isAddonLoaded(int n) const;
    QString addonOperatorXml(int n) const;
    QString addonPresetFolder(int n) const;
    // In use, incompatible or changed: the entries the user is told about.
    int listedCount() const;
    // Every group that at least one entry in use asks for.
    STextureGroups requestedTextureGroups() const;

private:
    void checkFiles(const QString& fileListPath, SAddonInfo* info, std::ostream& out) const;

    std::array<SAddonInfo, kAddonTableSize> m_entries;
};

// The start-up clean-up: deletes the add-on textures and presets that no
// file list names any more, then the add-on folders left empty.
void removeUnusedAddonFiles(const QString& settingsPath, std::ostream& out);

// The descriptor copies of S + "Addons/" in name order.
QStringList installedAddonDescriptors(const QString& settingsPath);
