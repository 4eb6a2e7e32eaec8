#include "WebTexts.h"
#include "engine/MP_WholeFile.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QSettings>

namespace {

bool isHttpsWithHost(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

}  // namespace

SLinkSettings readLinkSettings(const QString& programFolder)
{
    SLinkSettings link;
    const QString path = programFolder + QStringLiteral("/settings/link_mireval.ini");
    if (!QFileInfo(path).isFile())
        return link;
    const QSettings ini(path, QSettings::IniFormat);
    const QString caption = ini.value(QStringLiteral("captiontext")).toString();
    if (!caption.isEmpty())
        link.caption = QStringLiteral(" - ") + caption;
    link.downloadBase = ini.value(QStringLiteral("downloadbase")).toString().trimmed();
    return link;
}

QUrl downloadUrl(const QString& base, const QString& path)
{
    QUrl url(base, QUrl::StrictMode);
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    if (base.isEmpty() || !web)
        return QUrl();
    QString folder = url.path();
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    url.setPath(folder + path);
    return url;
}

QString welcomeDownloadPath(const QString& locale)
{
    return QStringLiteral("/orvik/int/welcome_mireval_") + locale + QStringLiteral(".html");
}

QString versionsDownloadPath() { return QStringLiteral("/orvik/int/versions.ini"); }

QString statDownloadPath(const QString& name, const QString& edition)
{
    return QStringLiteral("/orvik/int/stat/") + name + QLatin1Char(' ') + edition + QStringLiteral("_Windows") +
           QStringLiteral(" 32-Bit") + QStringLiteral(".txt");
}

bool isDownloadInTime(double elapsedMs) { return elapsedMs <= 2000.0; }

QString versionPrefix()
{
    return QCoreApplication::translate("Program", "VERSION_NAME MIREVAL") + QLatin1Char(' ') +
           QCoreApplication::translate("Program", "MIREVAL VERSION_NORMAL");
}

SVersionNotice readVersionFile(const QString& path, const QString& prefix, const QString& locale)
{
    SVersionNotice notice;
    if (!QFileInfo(path).isFile())
        return notice;
    const QSettings ini(path, QSettings::IniFormat);
    notice.major = ini.value(prefix + QStringLiteral("_major"), 0).toInt();
    notice.minor = ini.value(prefix + QStringLiteral("_minor"), 0).toInt();
    notice.build = ini.value(prefix + QStringLiteral("_build"), 0).toInt();
    notice.address = ini.value(prefix + QStringLiteral("_win_url")).toString();
    const QString language = locale == QLatin1String("de_DE") || locale == QLatin1String("fr_FR")
                                 ? locale
                                 : QStringLiteral("en_GB");
    notice.news = ini.value(prefix + QLatin1Char('_') + language).toString();
    return notice;
}

QString updateInformationHtml(const SVersionNotice& notice, const QString& prefix)
{
    if (notice.number() <= kOwnVersionNumber)
        return QString();
    QString html = QStringLiteral("<center><p><font size=\"5\" color=\"#001f00\"><b>") +
                   SMainWindowText::tr("Eine neue Version ist verfügbar") +
                   QStringLiteral("</b><br/>") + prefix.toHtmlEscaped() +
                   QString::asprintf(" V%d.%02d.%05d", notice.major, notice.minor, notice.build) +
                   QStringLiteral("<br/><br/>");
    const QUrl address(notice.address, QUrl::StrictMode);
    if (isHttpsWithHost(address)) {
        const QString shown = notice.address.toHtmlEscaped();
        html += SMainWindowText::tr("Zum Download bitte den Link anklicken") +
                QStringLiteral("</font><br/><font size=\"5\" color=\"#1f0000\"><a href=\"") +
                address.toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\">") +
                shown + QStringLiteral("</a></font><br/>");
    } else {
        html += QStringLiteral("</font><br/>");
    }
    return html + QStringLiteral("</p></center>");
}

bool storeVersionText(const QString& path, const QByteArray& body, QString* why)
{
    return MP_WriteFileWhole(path, (QString::fromUtf8(body) + QLatin1Char('\n')).toUtf8(), why);
}

QString welcomeHash(const QByteArray& page)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QString::fromUtf8(page).toUtf8(), QCryptographicHash::Md5).toHex());
}

QString startPageHtml(uint32_t background)
{
    return QStringLiteral("<html><body bgcolor=\"#") +
           QStringLiteral("%1").arg(background & 0xFFFFFFu, 6, 16, QLatin1Char('0')) +
           QStringLiteral("\"><center> <p><img src=\"images/") + QStringLiteral("mireval") +
           QStringLiteral("back") + QStringLiteral(".png\" ></p></center>");
}

QString webPageAddress(const QString& urlTemplate, const QString& placeholder, const QString& code)
{
    QString text = urlTemplate;
    text.replace(placeholder, code, Qt::CaseInsensitive);
    return isHttpsWithHost(QUrl(text, QUrl::StrictMode)) ? text : QString();
}
