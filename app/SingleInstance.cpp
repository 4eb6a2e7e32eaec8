#include "SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QtDebug>

namespace {

constexpr int kConnectMs = 1000;
constexpr int kWriteMs = 3000;
// A sender that keeps writing without the closing zero byte is cut off.
constexpr qsizetype kMaxMessageBytes = 1 << 20;
const char* const kBufferProperty = "mireval_message";

}  // namespace

QString CSingleInstanceChannel::socketPath(const QString& key)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + key;
}

CSingleInstanceChannel::CSingleInstanceChannel(const QString& key, QObject* parent)
    : QObject(parent)
{
    const QString path = socketPath(key);
    const QLocalSocket::LocalSocketError error = connectToRunning(path);
    if (m_pPeer)
        return;
    // A socket file that refuses connections was left by a start that died:
    // it is removed and this start becomes the first. Any other failure
    // leaves a possibly running first start alone.
    if (error == QLocalSocket::ConnectionRefusedError)
        QLocalServer::removeServer(path);
    if ((error != QLocalSocket::ConnectionRefusedError &&
         error != QLocalSocket::ServerNotFoundError) ||
        !listen(path))
        qDebug() << "Unable to create single instance.";
}

CSingleInstanceChannel::~CSingleInstanceChannel()
{
    if (m_pServer)
        m_pServer->close();
}

QLocalSocket::LocalSocketError CSingleInstanceChannel::connectToRunning(const QString& path)
{
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(path, QIODevice::WriteOnly);
    if (socket->waitForConnected(kConnectMs)) {
        m_pPeer = socket;
        return QLocalSocket::UnknownSocketError;
    }
    const QLocalSocket::LocalSocketError error = socket->error();
    delete socket;
    return error;
}

bool CSingleInstanceChannel::listen(const QString& path)
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        delete server;
        return false;
    }
    connect(server, &QLocalServer::newConnection, this, &CSingleInstanceChannel::acceptConnections);
    m_pServer = server;
    return true;
}

bool CSingleInstanceChannel::sendMessage(const QString& text)
{
    if (!m_pPeer)
        return false;
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    m_pPeer->write(bytes);
    bool written = true;
    while (written && m_pPeer->bytesToWrite() > 0)
        written = m_pPeer->waitForBytesWritten(kWriteMs);
    m_pPeer->disconnectFromServer();
    if (m_pPeer->state() != QLocalSocket::UnconnectedState)
        m_pPeer->waitForDisconnected(kWriteMs);
    return written;
}

void CSingleInstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = m_pServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readFrom(socket);
    }
}

// Collects the sender's bytes; the message is taken in one step once its
// zero byte has arrived. A sender that leaves before that delivers nothing.
void CSingleInstanceChannel::readFrom(QLocalSocket* socket)
{
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf('\0');
    if (end < 0) {
        if (buffer.size() > kMaxMessageBytes)
            socket->abort();
        else
            socket->setProperty(kBufferProperty, buffer);
        return;
    }
    socket->setProperty(kBufferProperty, QByteArray());
    socket->disconnectFromServer();
    emit messageReceived(QString::fromUtf8(buffer.left(end)));
}
