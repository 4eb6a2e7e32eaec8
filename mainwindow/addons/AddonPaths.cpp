/*
 * Checks descriptor values and paths against the add-on folders. Bare names and relative folders
 * are judged by their text, and containment by comparing canonical paths. Deletion is limited to
 * entries whose own folder lies in "Addons/".
 */
#include "AddonPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

bool isBareAddonFileName(const QString& value)
{
    return !value.isEmpty() && !value.contains(QLatin1Char('/')) && !value.contains(QLatin1Char('\\')) &&
           value != QLatin1String(".") && value != QLatin1String("..");
}

bool isRelativeAddonFolder(const QString& value)
{
    if (value.isEmpty())
        return true;
    // A root on either kind of separator, a drive ("C:") or a resource path.
    static const QRegularExpression root(QStringLiteral("^([/\\\\:]|[A-Za-z]:)"));
    // "C:tex", "/tex", "\tex" and ":/tex" are refused; "tex/sub" passes.
    if (root.match(value).hasMatch())
        return false;
    const QStringList parts = value.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    // Only a whole ".." part is refused: "tex/../x" fails, "tex/..x" passes.
    return !parts.contains(QStringLiteral(".."));
}

QString canonicalAddonPath(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

bool liesInside(const QString& canonicalPath, const QString& canonicalRoot)
{
    if (canonicalPath.isEmpty() || canonicalRoot.isEmpty())
        return false;
    if (canonicalPath == canonicalRoot)
        return true;
    // The trailing slash keeps a sibling with a longer name out: "/s/Addons2/x" does not lie
    // inside "/s/Addons".
    const QString root = canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot
                                                                  : canonicalRoot + QLatin1Char('/');
    return canonicalPath.startsWith(root);
}

QString addonFolder(const QString& settingsPath) { return settingsPath + QStringLiteral("Addons/"); }

bool deleteInstalledAddonFile(const QString& settingsPath, const QString& path, bool* skipped)
{
    *skipped = true;
    const QFileInfo info(path);
    // The folder is made canonical, not the entry, so a link is judged by the folder it sits in
    // and not by its target.
    const QString folder = canonicalAddonPath(info.absolutePath());
    if (!liesInside(folder, canonicalAddonPath(addonFolder(settingsPath))))
        return true;
    // The entry itself: a link counts as there even when it leads nowhere.
    if (!info.isSymLink() && !info.exists())
        return true;
    if (info.isDir() && !info.isSymLink())
        return true;
    *skipped = false;
    const QString entry = folder + QLatin1Char('/') + info.fileName();
    if (QFile::remove(entry))
        return true;
    const QFileInfo after(entry);
    // A failed remove still counts as success when the entry is gone anyway.
    return !after.exists() && !after.isSymLink();
}
