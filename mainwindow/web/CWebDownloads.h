// The main window's three downloads (welcome page, versions file,
// statistics text) and what their answers change: the stored versions file,
// the update notice, the news text, and the welcome page's fingerprint.
// Answers later than 2000 ms after the start stamp are not stored.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <iosfwd>

class FileDownloader;

// What the downloads need of the window; tests fake it.
class IWebHost
{
public:
    virtual ~IWebHost() = default;
    virtual QString settingsPath() const = 0;
    virtual QString locale() const = 0;
    // The welcome window's "Fenster immer anzeigen".
    virtual bool welcomeShownAlways() const = 0;
    // The logo button's icon: with news or without.
    virtual void setNewsIcon(bool news) = 0;
    // An information box (title, text, rich or plain text), modal.
    virtual void showInformation(const QString& title, const QString& text, bool rich) = 0;
    // Milliseconds of the program's clock.
    virtual double nowMs() const = 0;
};

class CWebDownloads : public QObject
{
    Q_OBJECT
public:
    CWebDownloads(IWebHost* host, const QString& downloadBase, QObject* parent = nullptr);

    void setLogStream(std::ostream* stream) { m_pLog = stream; }
    // The moment initialisation was complete; answers are judged from it.
    void setStartStamp(double ms) { m_dStart = ms; }

    // Starts "welcome", "version" or "statistic"; nothing leaves the program
    // while the base is empty or no http(s) address.
    void start(const QString& which);

    QString updateInformation() const { return m_sUpdateInformation; }
    QString newsText() const { return m_sNewsText; }
    QString versionFilePath() const;

signals:
    // A handler has dealt with its answer.
    void handled();

public slots:
    void getDownloadedWelcomeText();
    void getDownloadedVersionText();
    void getDownloadedStatText();

private:
    std::ostream& log() const;
    bool late() const;
    // The answer's body when it was a 200 with a body; empty otherwise.
    static QByteArray goodBody(const FileDownloader* downloader);
    void evaluateVersionFile();
    void fingerprintWelcome();

    IWebHost* m_pHost;
    QString m_sBase;
    double m_dStart = 0.0;
    std::ostream* m_pLog = nullptr;
    QPointer<FileDownloader> m_pWelcomeDownloader;
    QPointer<FileDownloader> m_pVersionDownloader;
    QPointer<FileDownloader> m_pStatDownloader;
    QString m_sUpdateInformation;
    QString m_sNewsText;
};
