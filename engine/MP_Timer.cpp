// Engine timers on std::chrono::steady_clock (nanosecond counter values).
#include "MP_Timer.h"

#include <chrono>

namespace {
double g_start = 0.0;
}  // namespace

double MP_GetPerfCounter()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // Nanoseconds since the clock's own epoch; only differences between two values carry meaning.
    return double(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

void MP_StartTimer() { g_start = MP_GetPerfCounter(); }
// Converts nanoseconds to milliseconds: 2.5e6 ns gives 2.5 ms.
double MP_GetTimerMs() { return (MP_GetPerfCounter() - g_start) / 1.0e6; }
double MP_GetElapsedMs(double t) { return (MP_GetPerfCounter() - t) / 1.0e6; }
