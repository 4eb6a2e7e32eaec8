#include "Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace GUI {
namespace {

double steadyMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// Read by waiting threads while a test installs or removes its clock.
std::atomic<ClockFunction> g_clock{nullptr};

double readClock(ClockFunction clock) { return clock ? clock() : steadyMs(); }

}  // namespace

double nowMs() { return readClock(g_clock.load()); }
void setClock(ClockFunction clock) { g_clock.store(clock); }

}  // namespace GUI

#include <QMutex>
#include <QWaitCondition>

namespace GUI {

bool waitOn(QWaitCondition& condition, QMutex& mutex, int ms, const std::function<bool()>& done)
{
    // The deadline and every look at the time use the clock of the wait's
    // start, so a test that changes clocks meanwhile cannot mix two scales.
    const ClockFunction clock = g_clock.load();
    const double deadline = readClock(clock) + std::max(ms, 0);
    constexpr double kSliceMs = 2.0;
    while (!done()) {
        const double left = deadline - readClock(clock);
        if (left <= 0.0)
            return false;
        condition.wait(&mutex, int(std::ceil(clock ? kSliceMs : left)));
    }
    return true;
}

}  // namespace GUI
