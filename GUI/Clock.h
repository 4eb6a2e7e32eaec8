// The time source of the widget library's time-based rules (double-press
// reset, key rate limits). Milliseconds as a double from a monotonic clock;
// tests install a clock of their own.
#pragma once

#include <functional>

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

// Waits on the condition (mutex locked by the caller) until done() holds or
// ms milliseconds of the installed clock have passed; returns done().
// done() is looked at under the mutex before the first wait and after every
// wake and every time-out, so a wake that comes while the waiter is between
// two waits is never lost. With the default clock the waits are plain timed
// waits; with an installed clock they are short slices that look at that
// clock, so tests decide when the time is up.
bool waitOn(QWaitCondition& condition, QMutex& mutex, int ms, const std::function<bool()>& done);

}  // namespace GUI
