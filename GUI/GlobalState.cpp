/*
 * Keeps one capture at a time in a file-level pointer. start replaces any earlier capture, calls
 * the receiver's begin, then filters every event of the application. The filter hands input events
 * to the receiver until it accepts one, then calls end and unhooks itself. release deletes the
 * object.
 */
#include "GlobalState.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
CGlobalState* g_capture = nullptr;
}

CGlobalState* CGlobalState::instance() { return g_capture; }

void CGlobalState::start(IGlobalStateReceiver* receiver)
{
    delete g_capture;  // a running capture is abandoned without its end()
    g_capture = new CGlobalState(receiver);
    receiver->begin();
    QCoreApplication::instance()->installEventFilter(g_capture);
}

void CGlobalState::release()
{
    delete g_capture;
    g_capture = nullptr;
}

bool CGlobalState::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Drop:
        if (!m_pReceiver->handleEvent(watched, event))
            return true;
        m_pReceiver->end();
        QCoreApplication::instance()->removeEventFilter(this);
        return QObject::eventFilter(watched, event);
    default:
        return QObject::eventFilter(watched, event);
    }
}
