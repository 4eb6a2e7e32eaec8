// Small event helpers for the widget tests: exact mouse, key and wheel
// events sent straight to a widget.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace GuiTest {

// Sends the event synchronously, so the widget's handler has run on return. A release carries no
// held buttons; every other type carries the given button. The global position is mapped from the
// widget-local one.
inline void sendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

inline void click(QWidget* w, const QPoint& pos)
{
    sendMouse(w, QEvent::MouseButtonPress, pos);
    sendMouse(w, QEvent::MouseButtonRelease, pos);
}

// Returns whether the receiver left the event accepted, so tests can tell if the widget consumed
// the key.
inline bool sendKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}

// Wheel event at the widget's centre with a purely vertical angle delta; 120 is one notch in Qt's
// units. Returns the accepted flag like sendKey.
inline bool sendWheel(QWidget* w, int delta)
{
    const QPointF pos(w->width() / 2, w->height() / 2);
    QWheelEvent event(pos, QPointF(w->mapToGlobal(pos.toPoint())), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
}

}  // namespace GuiTest
