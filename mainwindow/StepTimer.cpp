/*
 * Times construction steps from two performance-counter readings: one fixed at construction, one
 * restarted by each step.
 */
#include "StepTimer.h"

#include "engine/MP_Timer.h"

#include <iostream>

namespace {

void writeLine(double ms, const char* label)
{
    std::cout << int(ms) << label << std::endl;
}

}  // namespace

CStepTimer::CStepTimer()
    : m_dStart(MP_GetPerfCounter())
    , m_dStep(m_dStart)
{
}

void CStepTimer::step(const char* label)
{
    writeLine(MP_GetElapsedMs(m_dStep), label);
    // Reset after the line is written, so the time spent writing counts toward the next step.
    m_dStep = MP_GetPerfCounter();
}

void CStepTimer::total(const char* label) const { writeLine(MP_GetElapsedMs(m_dStart), label); }
