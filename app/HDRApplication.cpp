/*
 * The application object combines a single-instance channel, a file-open handler, an event filter
 * on itself and an exception-catching notify. Messages from later starts are queued until
 * messageAvailable has a listener. While the engine is busy, the filter drops events or turns
 * Escape into an abort, and a throw in any handler becomes a crash report.
 */
#include "HDRApplication.h"

#include "BusyFilter.h"
#include "CrashReport.h"
#include "SingleInstance.h"

#include "engine/MP_State.h"
#include "platform/PlatformFacts.h"

#include <QFileOpenEvent>
#include <QMetaMethod>

#include <utility>

#include <new>

HDRApplication::HDRApplication(int& argc, char** argv, const QString& key)
    : QApplication(argc, argv)
{
    // A filter on the application object sees the events of every object, which lets it hold input
    // back program-wide.
    installEventFilter(this);
    m_pChannel = new CSingleInstanceChannel(key, this);
    connect(m_pChannel, &CSingleInstanceChannel::messageReceived, this,
            &HDRApplication::takeMessage);
    if (m_pChannel->isRunning() || m_pChannel->isListening())
        m_sPlatformLine =
            tr("Betriebssystem") + QStringLiteral(": ") + Platform::operatingSystemName();
}

HDRApplication::~HDRApplication()
{
    removeEventFilter(this);
    delete m_pChannel;
}

bool HDRApplication::isRunning() const { return m_pChannel->isRunning(); }

bool HDRApplication::sendMessage(const QString& text) { return m_pChannel->sendMessage(text); }

void HDRApplication::takeMessage(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&HDRApplication::messageAvailable)))
        emit messageAvailable(text);
    else
        m_PendingMessages << text;
}

void HDRApplication::deliverPendingMessages()
{
    // The list is emptied before emitting, so a handler that calls this again cannot deliver a
    // message twice.
    const QStringList pending = std::exchange(m_PendingMessages, {});
    for (const QString& text : pending)
        emit messageAvailable(text);
}

bool HDRApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        m_sRequestedFile = static_cast<QFileOpenEvent*>(event)->file();
        return true;
    }
    return QApplication::event(event);
}

bool HDRApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEngineBusy())
        return QApplication::eventFilter(watched, event);
    switch (busyDecision(event)) {
    case EBusyDecision::eAbort: MP_SetUserAbort(1); return true;
    case EBusyDecision::eDrop: return true;
    case EBusyDecision::ePass: break;
    }
    return QApplication::eventFilter(watched, event);
}

bool HDRApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc& error) {
        reportCrash(true, error.what(), receiver, event, m_sPlatformLine);
    } catch (const std::exception& error) {
        reportCrash(false, error.what(), receiver, event, m_sPlatformLine);
    } catch (...) {
        reportCrash(false, "", receiver, event, m_sPlatformLine);
    }
    return false;
}
