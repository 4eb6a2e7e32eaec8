// The channel between two starts of the program: a local socket named from
// the single-instance key in the user's runtime folder, open to the user
// only. The first start listens; a later start connects and hands over one
// message (UTF-8 text and a zero byte), which the first start takes whole.
#pragma once

#include <QByteArray>
#include <QLocalSocket>
#include <QObject>
#include <QString>

class QLocalServer;

class CSingleInstanceChannel : public QObject {
    Q_OBJECT
public:
    explicit CSingleInstanceChannel(const QString& key, QObject* parent = nullptr);
    ~CSingleInstanceChannel() override;

    // The socket's path for a key.
    static QString socketPath(const QString& key);

    // Another start owns the channel (this one is about to hand over).
    bool isRunning() const { return m_pPeer != nullptr; }
    // This start listens for messages.
    bool isListening() const { return m_pServer != nullptr; }
    // Writes the message to the running start; false when none runs or the
    // message could not be delivered.
    bool sendMessage(const QString& text);

signals:
    void messageReceived(const QString& text);

private slots:
    void acceptConnections();

private:
    // Connects to a running start (m_pPeer set); otherwise the error.
    QLocalSocket::LocalSocketError connectToRunning(const QString& path);
    bool listen(const QString& path);
    void readFrom(QLocalSocket* socket);

    QLocalServer* m_pServer = nullptr;
    QLocalSocket* m_pPeer = nullptr;
};
