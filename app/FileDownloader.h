// Fetches one web resource and signals when the transfer has ended, whether
// it succeeded or not. Redirects are not followed; only http and https
// addresses are fetched. Deleting the downloader drops a running transfer
// without a signal.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

class QNetworkReply;

class FileDownloader : public QObject {
    Q_OBJECT
public:
    explicit FileDownloader(const QUrl& url, QObject* parent = nullptr);
    ~FileDownloader() override;

    // The body of a successful answer; empty after a failure.
    QByteArray downloadedData() const { return m_DownloadedData; }
    // The answer's HTTP status; 0 without an answer.
    int httpStatus() const { return m_iHttpStatus; }

signals:
    void downloaded();

private slots:
    void fileDownloaded(QNetworkReply* reply);

private:
    QNetworkAccessManager m_WebCtrl;
    QByteArray m_DownloadedData;
    int m_iHttpStatus = 0;
};
