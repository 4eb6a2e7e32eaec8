#include "Clock.h"

#include <chrono>

namespace GUI {
namespace {

double steadyMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

ClockFunction g_clock = nullptr;

}  // namespace

double nowMs() { return g_clock ? g_clock() : steadyMs(); }
void setClock(ClockFunction clock) { g_clock = clock; }

}  // namespace GUI

#include <QMutex>
#include <QWaitCondition>

namespace GUI {

bool waitOn(QWaitCondition& condition, QMutex& mutex, int ms)
{
    if (!g_clock)
        return condition.wait(&mutex, ms < 0 ? 0 : ms);
    const double deadline = g_clock() + ms;
    while (g_clock() < deadline) {
        if (condition.wait(&mutex, 2))
            return true;
    }
    return false;
}

}  // namespace GUI
