// A loopback HTTP server for the tests of downloads: answers every request
// with one fixed response and counts the requests.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// Answers every request with one fixed response; counts the requests.
class LoopbackServer : public QObject {
public:
    explicit LoopbackServer(QByteArray response) : m_Response(std::move(response))
    {
        // Listens on a port the system picks; url() reads that port back.
        m_Server.listen(QHostAddress::LocalHost);
        connect(&m_Server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_Server.nextPendingConnection()) {
                // m_Request is one buffer for all connections, so request() returns the bytes of
                // every request received, one after the other.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_Request += socket->readAll();
                    // A request is answered once a blank line ends its headers; after the first
                    // full request that test passes for every later read. While held, nothing is
                    // answered and the client keeps waiting.
                    if (!m_Request.contains("\r\n\r\n") || m_bHold)
                        return;
                    ++m_iRequests;
                    socket->write(m_Response);
                    // Closing after the write, together with the response's "Connection: close",
                    // tells the client the body ends here.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url(const QString& path = QStringLiteral("/welcome.html")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_Server.serverPort()).arg(path));
    }
    int requests() const { return m_iRequests; }
    void hold() { m_bHold = true; }
    QByteArray request() const { return m_Request; }

private:
    QTcpServer m_Server;
    QByteArray m_Response;
    QByteArray m_Request;
    int m_iRequests = 0;
    bool m_bHold = false;
};

// Each line in extra must end with "\r\n". Example: response("200 OK", "hi") gives "HTTP/1.1 200
// OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi".
inline QByteArray response(const char* status, const QByteArray& body, const QByteArray& extra = {})
{
    return QByteArray("HTTP/1.1 ") + status +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n" +
           extra + "\r\n" + body;
}

