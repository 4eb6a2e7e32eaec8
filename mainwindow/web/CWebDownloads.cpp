#include "CWebDownloads.h"

#include "WebTexts.h"

#include "app/FileDownloader.h"
#include "app/FileWrites.h"
#include "mainwindow/MainWindowText.h"

#include <QCoreApplication>
#include <QSettings>

#include <iostream>

CWebDownloads::CWebDownloads(IWebHost* host, const QString& downloadBase, QObject* parent)
    : QObject(parent)
    , m_pHost(host)
    , m_sBase(downloadBase)
{
}

std::ostream& CWebDownloads::log() const { return m_pLog ? *m_pLog : std::cout; }

bool CWebDownloads::late() const { return !isDownloadInTime(m_pHost->nowMs() - m_dStart); }

QString CWebDownloads::versionFilePath() const
{
    return m_pHost->settingsPath() + QStringLiteral("versiondownload.ini");
}

void CWebDownloads::start(const QString& which)
{
    QString path;
    QPointer<FileDownloader>* slot = nullptr;
    void (CWebDownloads::*handler)() = nullptr;
    if (which == QLatin1String("welcome")) {
        path = welcomeDownloadPath(m_pHost->locale());
        slot = &m_pWelcomeDownloader;
        handler = &CWebDownloads::getDownloadedWelcomeText;
    } else if (which == QLatin1String("version")) {
        path = versionsDownloadPath();
        slot = &m_pVersionDownloader;
        handler = &CWebDownloads::getDownloadedVersionText;
    } else if (which == QLatin1String("statistic")) {
        path = statDownloadPath(QCoreApplication::translate("Program", "VERSION_NAME MIREVAL"),
                                QCoreApplication::translate("Program", "MIREVAL VERSION_NORMAL"));
        slot = &m_pStatDownloader;
        handler = &CWebDownloads::getDownloadedStatText;
    } else {
        return;
    }
    const QUrl url = downloadUrl(m_sBase, path);
    if (!url.isValid())
        return;
    if (which != QLatin1String("welcome"))
        log() << "Starting Download: " << url.toString().toStdString() << std::endl;
    *slot = new FileDownloader(url, this);
    connect(slot->data(), &FileDownloader::downloaded, this, handler);
}

QByteArray CWebDownloads::goodBody(const FileDownloader* downloader)
{
    if (!downloader || downloader->httpStatus() != 200)
        return QByteArray();
    return downloader->downloadedData();
}

void CWebDownloads::getDownloadedStatText()
{
    if (late()) {
        log() << "StatText skipped (2000ms elapsed)" << std::endl;
        emit handled();
        return;
    }
    log() << "---------- downloaded stat/*.txt ------------\n"
          << QString::fromUtf8(goodBody(m_pStatDownloader)).toStdString() << "\n"
          << "------ end downloaded stat/*.txt ------------" << std::endl;
    emit handled();
}

// A late or failed answer leaves the stored file, which is evaluated all
// the same.
void CWebDownloads::getDownloadedVersionText()
{
    const QByteArray body = goodBody(m_pVersionDownloader);
    QString why;
    if (late())
        log() << "VersionText skipped (2000ms elapsed)" << std::endl;
    else if (!body.isEmpty() && !storeVersionText(versionFilePath(), body, &why))
        logFileNotWritten(log(), versionFilePath(), why);
    evaluateVersionFile();
}

void CWebDownloads::evaluateVersionFile()
{
    const QString prefix = versionPrefix();
    const SVersionNotice notice = readVersionFile(versionFilePath(), prefix, m_pHost->locale());
    m_sNewsText = notice.news;
    log() << "|" << prefix.toStdString() << "| act: " << kOwnVersionNumber << " - dwn: " << notice.number()
          << std::endl;
    m_sUpdateInformation = updateInformationHtml(notice, prefix);
    if (!m_sUpdateInformation.isEmpty())
        m_pHost->showInformation(SMainWindowText::tr("Update-Information"), m_sUpdateInformation,
                                 true);
    m_pHost->setNewsIcon(!m_sNewsText.isEmpty());
    emit handled();
}

// The fingerprint is taken only from a good answer (a failed one would
// store the hash of an empty page).
void CWebDownloads::getDownloadedWelcomeText()
{
    fingerprintWelcome();
    emit handled();
}

void CWebDownloads::fingerprintWelcome()
{
    const bool always = m_pHost->welcomeShownAlways();
    if (!always && late()) {
        log() << "Welcome Window skipped (2000ms elapsed)" << std::endl;
        return;
    }
    const QByteArray body = goodBody(m_pWelcomeDownloader);
    if (body.isEmpty())
        return;
    const QString hash = welcomeHash(body);
    const QString path = m_pHost->settingsPath() + QStringLiteral("welcome.ini");
    if (!always &&
        QSettings(path, QSettings::IniFormat).value(QStringLiteral("Hash")).toString() == hash) {
        log() << "Welcome Window skipped (hash identical)" << std::endl;
        return;
    }
    writeIniFileLogged(
        path, [&hash](QSettings& ini) { ini.setValue(QStringLiteral("Hash"), hash); }, MP_IniKeep,
        log());
}
