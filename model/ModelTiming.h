// Timing lines of the model on standard output ("%11.4f ms <what>"), printed
// only while the engine's timing log is on. Each line has its own clock, so
// lines of different threads do not disturb each other.
#pragma once

#include "MP_State.h"

#include <QElapsedTimer>

#include <cstdio>

class CTimingLine
{
public:
    CTimingLine() { m_Clock.start(); }
    double elapsedMs() const { return double(m_Clock.nsecsElapsed()) / 1e6; }
    void print(const char* what) const
    {
        if (MP_GetTimingLog())
            std::printf("%11.4f ms %s\n", elapsedMs(), what);
    }

private:
    QElapsedTimer m_Clock;
};
