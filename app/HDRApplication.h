// The program's application object: keeps the program to one running start
// per user and carries a later start's arguments over, takes the system's
// file-open requests, holds back input while the engine works on the GUI
// thread, and catches what an event handler throws.
#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>

class CSingleInstanceChannel;

class HDRApplication : public QApplication {
    Q_OBJECT
public:
    HDRApplication(int& argc, char** argv, const QString& key);
    ~HDRApplication() override;

    // Another start already runs.
    bool isRunning() const;
    // Hands the text to the running start; false when none runs.
    bool sendMessage(const QString& text);
    // The last file the system asked this start to open.
    QString requestedFile() const { return m_sRequestedFile; }
    // Messages that came before anything listened to messageAvailable are
    // kept; this hands them on once the main window is connected.
    void deliverPendingMessages();
    // The operating system line of crash reports.
    QString platformLine() const { return m_sPlatformLine; }

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;

signals:
    void messageAvailable(const QString& text);

private:
    void takeMessage(const QString& text);

    CSingleInstanceChannel* m_pChannel = nullptr;
    QStringList m_PendingMessages;
    QString m_sRequestedFile;
    QString m_sPlatformLine;
};
