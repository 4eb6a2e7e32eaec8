/*
 * Reads a page address from a link file below the current folder and opens it in the browser on
 * the first two counted starts. The count is kept under "loaded" in "oem.ini" in the per-user
 * folder, and it only goes up on starts where the link file names an address.
 */
#include "LinkPage.h"

#include "FileWrites.h"
#include "ProgramInfo.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

#include <iostream>

namespace {

QString linkFilePath()
{
    // Resolved against the folder that is current at call time.
    return QDir::currentPath() + QStringLiteral("/settings/link_mireval.ini");
}
QString oemIniPath() { return Program::settingsFolderPath() + QStringLiteral("oem.ini"); }

}  // namespace

QString linkPageAddress()
{
    if (!QFile::exists(linkFilePath()))
        return QString();
    return QSettings(linkFilePath(), QSettings::IniFormat)
        .value(QStringLiteral("openbrowserpage"))
        .toString();
}

bool countLinkPageStart()
{
    // A missing key reads as 0, so the first counted start gives 1.
    const uint loaded =
        QSettings(oemIniPath(), QSettings::IniFormat).value(QStringLiteral("loaded"), 0u).toUInt() +
        1;
    writeIniFileLogged(
        oemIniPath(), [loaded](QSettings& oem) { oem.setValue(QStringLiteral("loaded"), loaded); },
        MP_IniKeep, std::cout);
    // For example, a stored 1 becomes 2 and opens the page; a stored 2 becomes 3 and does not.
    return loaded <= 2;
}

void openLinkPage()
{
    const QString address = linkPageAddress();
    if (address.isEmpty())
        return;
    const QUrl url(address);
    // The count is taken first, so a start also counts when the address is not a web page.
    if (countLinkPageStart() && isWebUrl(url))
        openExternalUrl(url);
}
