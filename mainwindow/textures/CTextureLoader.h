// Fills the engine's texture table from the raw texture files of the
// requested groups: looked up first in the user's add-on texture folder, then
// in the program's own texture folder; halved and reduced to 8 bits as the
// texture list says. Owned by the main window.
#pragma once

#include "TextureList.h"

#include <QString>

#include <array>
#include <iosfwd>

using STextureGroups = std::array<bool, kTextureGroupCount>;

class CTextureLoader
{
public:
    // settingsPath: the per-user settings folder, ending with a slash (its
    // "Addons/textures/" is searched first); programFolder: the folder whose
    // "textures/" holds the program's own files.
    CTextureLoader(const QString& settingsPath, const QString& programFolder);

    // Where the log lines go (standard output unless set).
    void setLogStream(std::ostream* stream) { m_pLog = stream; }

    // Loads every needed texture of every requested group, freeing and
    // reloading slots already held; sets m_bTexturesLoaded.
    void LoadAllTextures(const STextureGroups& requested);
    // Frees every slot (needed flags stay) and clears m_bTexturesLoaded.
    void FreeAllTextures();
    // Loads one list entry into its slot when the slot is needed. A file that
    // is missing, unreadable or shorter than its size leaves the slot as it
    // was and writes a log line. Returns true when the slot was filled.
    bool loadTextureFile(const QString& fileName, int slot, int width, int height, int bytesPerPixel,
                         int displayMode, bool halve, bool toRGB24);

    // The file a name resolves to, or an empty string when neither folder has it.
    QString resolveTextureFile(const QString& fileName) const;

    bool m_bTexturesLoaded = false;

private:
    std::ostream& log() const;

    QString m_settingsPath;
    QString m_programFolder;
    std::ostream* m_pLog = nullptr;
};
