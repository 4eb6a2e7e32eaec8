// The input rule while the engine works in one of its blocking modes on the
// GUI thread (ghost optimisation, slider animation, thumbnails): Escape asks
// the engine to stop, user input and timer ticks are held back, everything
// else (painting, geometry, queued calls, deferred deletions) goes on.
#pragma once

class QEvent;

enum class EBusyDecision {
    ePass,
    eDrop,
    eAbort,  // Escape: the engine's user-abort flag is set and the key consumed
};

// True while the engine runs a mode that processes events on the GUI thread.
bool isEngineBusy();
// What happens to an event while the engine is busy.
EBusyDecision busyDecision(const QEvent* event);
