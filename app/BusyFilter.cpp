/*
 * Decides what becomes of each event while the engine runs a mode that processes events on the GUI
 * thread. isEngineBusy reads the engine's state, and busyDecision sorts an event into passing,
 * dropping or aborting, treating a key press apart from every other type.
 */
#include "BusyFilter.h"

#include "engine/MP_State.h"

#include <QEvent>
#include <QKeyEvent>

bool isEngineBusy()
{
    // Busy when ghost optimisation runs (any non-zero state), when the animation mode is 1, or
    // when the thumbnail mode is 1 or higher.
    return MP_GetGhostOptimizationState() != 0 || MP_GetAnimMode() == 1 ||
           MP_GetThumbnailMode() >= 1;
}

namespace {

// Input a user makes, and the timer ticks that would start new work. A held
// back timer tick comes again at the timer's next interval.
bool isHeldBack(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyRelease:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Timer: return true;
    default: return false;
    }
}

}  // namespace

EBusyDecision busyDecision(const QEvent* event)
{
    // Key presses other than Escape pass; only key releases are in the held-back list.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        return key->key() == Qt::Key_Escape ? EBusyDecision::eAbort : EBusyDecision::ePass;
    }
    return isHeldBack(event->type()) ? EBusyDecision::eDrop : EBusyDecision::ePass;
}
