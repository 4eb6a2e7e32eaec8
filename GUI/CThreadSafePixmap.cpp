/*
 * Turns a request's QImage into a QPixmap on the GUI thread, whichever thread asks. A request is
 * served as soon as it is constructed or given a new image through create. serve picks the route:
 * the installed server, else direct conversion on the GUI thread, else a null pixmap and a
 * warning. A worker's request goes through the server's handshake: it fills the pending-request
 * slot, emits the signal the GUI thread's slot answers, and waits for the done flag.
 */
#include "GUI/CThreadSafePixmap.h"

#include <QCoreApplication>
#include <QThread>
#include <QtGlobal>

namespace {

std::atomic<CPixmapServer*> g_pixmapServer{nullptr};

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Before a QCoreApplication exists this is false, so every caller counts as a worker.
    return app && QThread::currentThread() == app->thread();
}

void makePixmap(CThreadSafePixmap* request)
{
    // A null image yields a null pixmap rather than a failed conversion.
    request->pixmap = request->m_pImage ? QPixmap::fromImage(*request->m_pImage) : QPixmap();
}

// Serves one request with or without a server.
void serve(CThreadSafePixmap* request)
{
    if (CPixmapServer* server = CPixmapServer::instance()) {
        server->createPixmapThreadSafe(request);
    } else if (onGuiThread()) {
        makePixmap(request);
    } else {
        request->pixmap = QPixmap();
        qWarning("CThreadSafePixmap: no pixmap server for a worker thread's request");
    }
}

}  // namespace

CThreadSafePixmap::CThreadSafePixmap(QImage* image)
    : m_pImage(image)
{
    serve(this);
}

void CThreadSafePixmap::create(QImage* image)
{
    m_pImage = image;
    serve(this);
}

CPixmapServer::CPixmapServer(QObject* parent)
    : QObject(parent)
{
    connect(this, &CPixmapServer::CreatePixmapThreadSafeSignal, this,
            &CPixmapServer::CreatePixmapThreadSafeSlot);
}

CPixmapServer::~CPixmapServer()
{
    CPixmapServer* self = this;
    // Clears the global only while it still points at this server, so destroying a replaced server
    // leaves the newer one installed.
    g_pixmapServer.compare_exchange_strong(self, nullptr);
}

CPixmapServer* CPixmapServer::instance() { return g_pixmapServer.load(); }

void CPixmapServer::install(CPixmapServer* server) { g_pixmapServer.store(server); }

void CPixmapServer::createPixmapThreadSafe(CThreadSafePixmap* request)
{
    if (onGuiThread()) {
        // The GUI thread never waits on itself; it may interleave with a
        // worker's pending request, so it does not touch the request slot.
        makePixmap(request);
        return;
    }
    QMutexLocker serialise(&m_requestMutex);
    m_pPendingRequest = request;
    m_bDone.store(false);
    emit CreatePixmapThreadSafeSignal();
    QMutexLocker lock(&m_handshakeMutex);
    while (!m_bDone.load()) {
        // Nothing signals this condition, so the 5 ms time-outs are what let the worker see the
        // flag the slot sets.
        m_handshakeWait.wait(&m_handshakeMutex, 5);
    }
    m_pPendingRequest = nullptr;
}

void CPixmapServer::CreatePixmapThreadSafeSlot()
{
    // A late signal, whose request was already served or that finds none pending, does nothing.
    if (!m_pPendingRequest || m_bDone.load()) {
        return;
    }
    makePixmap(m_pPendingRequest);
    m_bDone.store(true);
}
