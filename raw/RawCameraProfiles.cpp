/*
 * Stores camera profiles as INI files named after the camera. Each header holds a hash of the
 * file's own name, so a renamed or foreign file fails validation. A scan reads every valid file,
 * creates and saves the camera's profile when none names it, and lists the profiles in sorted
 * combo rows.
 */
#include "RawCameraProfiles.h"

#include "RawHost.h"

#include "engine/MP_WholeFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSettings>
#include <QTextStream>

#include <algorithm>

namespace {

// Mixed into every name hash so that only this program's profiles are valid.
const char kProfileHashSuffix[] = "Mr7v#Pq2";
// sizeof counts the terminating null, so 9 means eight characters. Changing the suffix changes
// every hash and invalidates all existing profiles.
static_assert(sizeof(kProfileHashSuffix) == 9, "the suffix is 8 characters");

const char kProfileExtension[] = ".prf";

}  // namespace

QString cameraProfileFolder()
{
    return rawHost().homeFolder() + "/" + "Orvik Series" + "/" + "Camera Profiles" + "/";
}

QString rawProfileNameHash(const QString& fileName)
{
    const QByteArray text = (fileName + QString::fromLatin1(kProfileHashSuffix)).toUtf8();
    // The extension is part of the hashed name, so the hash follows the exact file name.
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

bool saveRawProfile(const QString& folder, const SRawModuleProfile& profile)
{
    // An unnamed profile writes nothing and still reports success.
    if (profile.strFileName.isEmpty() || !profile.hasName())
        return true;
    // A failed mkpath shows up as a failed write below.
    QDir().mkpath(folder);
    return MP_WriteIniWhole(folder + profile.strFileName,
                            [&profile](QSettings& settings) { profile.data.Store(&settings); });
}

int findRawProfile(const QVector<SRawModuleProfile>& profiles, const QString& key)
{
    for (int i = 0; i < profiles.size(); ++i)
        if (profiles[i].data.strName == key)
            return i;
    return -1;
}

SRawProfileScan scanRawProfiles(const QString& folder, const QString& camera,
                                const SRawModuleData& defaults)
{
    SRawProfileScan scan;
    const QStringList files = QDir(folder).entryList(
        QStringList() << QString("*") + kProfileExtension, QDir::Files, QDir::Unsorted);
    for (const QString& file : files) {
        QSettings settings(folder + file, QSettings::IniFormat);
        SRawModuleProfile profile;
        profile.data.Restore(&settings, &defaults);
        // Checked against the hash of the file's actual name; files that fail are logged and
        // skipped.
        if (profile.data.validateHeader(rawProfileNameHash(file))) {
            profile.strFileName = file;
            scan.profiles.append(profile);
        } else {
            QTextStream(stdout) << "Profile isn't valid: " << file << Qt::endl;
        }
    }
    // The new profile is appended even when saving fails; failedFile then holds its path for the
    // caller.
    if (findRawProfile(scan.profiles, camera) < 0) {
        SRawModuleProfile own;
        own.strFileName = camera + kProfileExtension;
        own.data = defaults;
        own.data.strName = camera;
        own.data.strHash = rawProfileNameHash(own.strFileName);
        if (!saveRawProfile(folder, own))
            scan.failedFile = folder + own.strFileName;
        scan.profiles.append(own);
    }
    QStringList names;
    for (const SRawModuleProfile& p : scan.profiles)
        names << p.data.strName;
    // Sorted case-sensitively. Duplicate names give rows that all point at the first matching
    // profile, and autoProfileRow takes the last of them.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    for (const QString& name : names) {
        const int index = findRawProfile(scan.profiles, name);
        if (index < 0)
            continue;
        if (name == camera)
            scan.autoProfileRow = int(scan.rowNames.size());
        scan.rowNames << name;
        scan.rowIndices << index;
    }
    return scan;
}
