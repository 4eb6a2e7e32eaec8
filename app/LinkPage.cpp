#include "LinkPage.h"

#include "ProgramInfo.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

namespace {

UrlOpenHook g_urlOpenHook = nullptr;

QString linkFilePath() { return QDir::currentPath() + QStringLiteral("/settings/link_mireval.ini"); }
QString oemIniPath() { return Program::settingsFolderPath() + QStringLiteral("oem.ini"); }

void openUrl(const QString& address)
{
    if (g_urlOpenHook) {
        g_urlOpenHook(address);
        return;
    }
    QDesktopServices::openUrl(QUrl(address));
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address);
    return url.isValid() && (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
}

}  // namespace

QString linkPageAddress()
{
    if (!QFile::exists(linkFilePath()))
        return QString();
    return QSettings(linkFilePath(), QSettings::IniFormat).value(QStringLiteral("openbrowserpage")).toString();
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
    if (countLinkPageStart() && isWebAddress(address))
        openUrl(address);
}

void setUrlOpenHook(UrlOpenHook hook) { g_urlOpenHook = hook; }
