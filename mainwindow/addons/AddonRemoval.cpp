/*
 * Deletes the files an installed add-on's list marks for removal, then the list itself, and
 * reports every file that stayed.
 */
#include "AddonRemoval.h"

#include "AddonInfo.h"
#include "AddonPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

SAddonRemovalResult removeAddonPackage(const QString& settingsPath, const QString& fileName)
{
    SAddonRemovalResult result;
    const QString name = QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only the file name counts: "x/foo.oraddon" gives the list "Addons/foo.ini".
    const QString listPath =
        addonFileListPath(addonFolder(settingsPath) + name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
    if (!QFileInfo(listPath).isFile())
        return result;
    {
        const QSettings list(listPath, QSettings::IniFormat);
        const int amount = list.value(QStringLiteral("Amount")).toInt();
        // A list without "Amount", or with zero entries, counts as not found, so nothing is
        // deleted and the list stays.
        result.fileListFound = list.contains(QStringLiteral("Amount")) && amount > 0;
        for (int d = 0; result.fileListFound && d < amount; ++d) {
            const QString path = list.value(QStringLiteral("name%1").arg(d)).toString();
            if (!list.value(QStringLiteral("remove%1").arg(d)).toBool() || path.isEmpty())
                continue;
            bool skipped = false;
            if (!deleteInstalledAddonFile(settingsPath, path, &skipped))
                result.failed.append(path);
        }
    }
    // The block above has ended the QSettings object before its file is removed.
    if (result.fileListFound && !QFile::remove(listPath))
        result.failed.append(listPath);
    return result;
}
