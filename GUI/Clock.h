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
