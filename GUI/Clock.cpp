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
