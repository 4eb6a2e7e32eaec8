#include "LinkPage.h"

#include "ProgramInfo.h"
#include "UrlOpener.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

namespace {

QString linkFilePath()
{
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
    QSettings oem(oemIniPath(), QSettings::IniFormat);
    const uint loaded = oem.value(QStringLiteral("loaded"), 0u).toUInt() + 1;
    oem.setValue(QStringLiteral("loaded"), loaded);
    return loaded <= 2;
}

void openLinkPage()
{
    const QString address = linkPageAddress();
    if (address.isEmpty())
        return;
    const QUrl url(address);
    if (countLinkPageStart() && isWebUrl(url))
        openExternalUrl(url);
}
