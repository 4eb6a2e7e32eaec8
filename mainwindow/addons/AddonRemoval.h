// Removes an installed add-on: the files its list marks for removal (the
// descriptor copy and the operator XML) and the list itself. Its presets
// and textures go at the next start's clean-up.
#pragma once

#include <QString>
#include <QStringList>

struct SAddonRemovalResult
{
    bool fileListFound = false;
    // Files that are there, may be deleted and stayed.
    QStringList failed;
    bool succeeded() const { return fileListFound && failed.isEmpty(); }
};

// fileName: the descriptor copy's name in S + "Addons/" (a folder part is
// ignored).
SAddonRemovalResult removeAddonPackage(const QString& settingsPath, const QString& fileName);
