#include "FileDownloader.h"

#include "UrlOpener.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

bool succeeded(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

}  // namespace

FileDownloader::FileDownloader(const QUrl& url, QObject* parent) : QObject(parent)
{
    connect(&m_WebCtrl, &QNetworkAccessManager::finished, this, &FileDownloader::fileDownloaded);
    if (!isWebUrl(url)) {
        // Nothing to fetch: the caller still hears that the transfer ended.
        QMetaObject::invokeMethod(this, &FileDownloader::downloaded, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    m_WebCtrl.get(request);
}

FileDownloader::~FileDownloader()
{
    // The manager aborts its replies when it goes; no signal may come then.
    disconnect(&m_WebCtrl, nullptr, this, nullptr);
}

void FileDownloader::fileDownloaded(QNetworkReply* reply)
{
    m_iHttpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_DownloadedData = succeeded(reply) ? reply->readAll() : QByteArray();
    reply->deleteLater();
    emit downloaded();
}
