// The time source of the widget library's time-based rules (double-press
// reset, key rate limits). Milliseconds as a double from a monotonic clock;
// tests install a clock of their own.
#pragma once

namespace GUI {

using ClockFunction = double (*)();

// Current time in milliseconds.
double nowMs();

// Installs a clock; null restores the monotonic default.
void setClock(ClockFunction clock);

}  // namespace GUI

class QMutex;
class QWaitCondition;

namespace GUI {

// Waits on the condition (mutex locked by the caller) for at most ms
// milliseconds of the installed clock; true when woken. With the default
// clock this is a plain timed wait; with an installed clock the wait polls
// that clock, so tests decide when the time is up.
bool waitOn(QWaitCondition& condition, QMutex& mutex, int ms);

}  // namespace GUI
