// Camera profiles: one INI file per camera text ("<camera>.prf") in the
// profile folder below the home folder, a header whose name hash ties the
// file to its own name, and one key per active value.
#pragma once

#include "SRawModuleData.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct SRawModuleProfile {
    QString strFileName = QString::fromLatin1(kRawEmptyName);
    SRawModuleData data;

    void reset()
    {
        strFileName = QString::fromLatin1(kRawEmptyName);
        data.reset();
    }
    bool hasName() const { return strFileName != QLatin1String(kRawEmptyName); }
};

// "<home>/Orvik Series/Camera Profiles/".
QString cameraProfileFolder();
// MD5 of the file name (with ".prf") and the program's suffix, in lower-case
// hexadecimal.
QString rawProfileNameHash(const QString& fileName);

// Writes the profile into folder + its file name (the folder is made when
// missing). True when written or when the profile has no name; false when
// the file could not be written.
bool saveRawProfile(const QString& folder, const SRawModuleProfile& profile);

// The profile list and combo rows rebuilt from a folder for a camera.
struct SRawProfileScan {
    QVector<SRawModuleProfile> profiles;
    // Combo rows in sorted order: the camera text and its list index.
    QStringList rowNames;
    QVector<int> rowIndices;
    int autoProfileRow = -1;
    // The camera's new profile file that could not be written (empty: fine).
    QString failedFile;
};

int findRawProfile(const QVector<SRawModuleProfile>& profiles, const QString& key);
// Reads every valid "*.prf" of the folder; creates and writes the camera's
// profile from the defaults when none exists.
SRawProfileScan scanRawProfiles(const QString& folder, const QString& camera,
                                const SRawModuleData& defaults);
