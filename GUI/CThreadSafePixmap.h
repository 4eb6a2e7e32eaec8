// A pixmap made from an image on behalf of any thread. Qt makes pixmaps only
// on the GUI thread: there the pixmap is made at once; a worker thread hands
// its request to the pixmap server, which the GUI thread serves from its event
// loop, and polls every 5 ms until the pixmap is ready.
#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QWaitCondition>

#include <atomic>

class CThreadSafePixmap
{
public:
    // The image must stay alive until the constructor (or create) returns.
    explicit CThreadSafePixmap(QImage* image);

    // Replaces the image and rebuilds the pixmap.
    void create(QImage* image);

    QImage* m_pImage = nullptr;
    QPixmap pixmap;
};

// The handshake that serves worker threads' requests on the GUI thread. The
// main window owns one from early in its construction and installs it; without
// an installed server a request on the GUI thread is still served directly,
// and one from a worker thread gets a null pixmap.
class CPixmapServer : public QObject
{
    Q_OBJECT
public:
    explicit CPixmapServer(QObject* parent = nullptr);
    ~CPixmapServer() override;

    // The installed server, or null. Installing null removes it.
    static CPixmapServer* instance();
    static void install(CPixmapServer* server);

    // Makes the request's pixmap on the GUI thread; returns when it is ready.
    void createPixmapThreadSafe(CThreadSafePixmap* request);

signals:
    void CreatePixmapThreadSafeSignal();

private slots:
    void CreatePixmapThreadSafeSlot();

private:
    CThreadSafePixmap* m_pPendingRequest = nullptr;
    QMutex m_handshakeMutex;
    QWaitCondition m_handshakeWait;
    std::atomic<bool> m_bDone{false};
    // Held around a whole handshake: one request is pending at a time.
    QMutex m_requestMutex;
};
