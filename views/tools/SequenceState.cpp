/*
 * The speed range comes from the exposure count; advance moves the position within 0..1 by speed,
 * direction and elapsed time; and SSequenceFrame turns a position into a pair of neighbouring
 * exposures with a fade between them, at 255 steps per pair.
 */
#include "SequenceState.h"

#include <algorithm>
#include <cmath>

namespace {

// The median of the three: a clamp that tolerates lo > hi.
float median(float v, float lo, float hi) { return std::max(std::min(v, std::max(lo, hi)), std::min(lo, hi)); }

}  // namespace

void SSequenceState::configureForCount(int n)
{
    if (n <= 1) {
        *this = SSequenceState();
        return;
    }
    // For n = 5, x is 2: the minimum is 0.4, the maximum 10 and the default 2. A speed still below
    // 0.2, such as the initial 0, takes the default.
    const float x = float(n) / 2.5f;
    m_fSpeedMin = median(0.2f * x, 0.2f, 1.0f);
    m_fSpeedMax = median(5.0f * x, 5.0f, 500.0f);
    m_fSpeedDefault = median(x, m_fSpeedMin, m_fSpeedMax);
    m_fSpeed = median(m_fSpeed < 0.2f ? m_fSpeedDefault : m_fSpeed, m_fSpeedMin, m_fSpeedMax);
}

bool SSequenceState::isDefault() const
{
    // Speed counts as default within 1 % of the current range.
    return m_iMode == 0 && m_bImageBlend && std::fabs(m_fSpeed - m_fSpeedDefault) <= (m_fSpeedMax - m_fSpeedMin) * 0.01f
           && std::fabs(m_fWeight - 0.75f) <= 0.01f;
}

float SSequenceState::speedFromNormalized(float t) const
{
    return median(m_fSpeedMin + (m_fSpeedMax - m_fSpeedMin) * std::clamp(t, 0.0f, 1.0f), m_fSpeedMin, m_fSpeedMax);
}

float SSequenceState::normalizedSpeed(float speed) const
{
    const float range = m_fSpeedMax - m_fSpeedMin;
    if (!(range > 0.0f))
        return 0.0f;
    return std::clamp((median(speed, m_fSpeedMin, m_fSpeedMax) - m_fSpeedMin) / range, 0.0f, 1.0f);
}

void SSequenceState::setMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    m_iMode = mode;
    if (mode == 0)
        m_fDirection = m_fDirection >= 0.0f ? 1.0f : -1.0f;
    else
        m_fDirection = mode == 1 ? 1.0f : -1.0f;
}

void SSequenceState::advance(float stepPerMs, double elapsedMs)
{
    float v = m_fPosition + stepPerMs * m_fSpeed * float(elapsedMs) * m_fDirection;
    // Ping-pong turns the direction and clamps at the end; forward and backward wrap to the other
    // end, so 1.03 in mode 1 becomes 0.
    if (v > 1.0f) {
        if (m_iMode == 0)
            m_fDirection = -1.0f;
        else
            v = 0.0f;
    } else if (v < 0.0f) {
        if (m_iMode == 0)
            m_fDirection = 1.0f;
        else
            v = 1.0f;
    }
    m_fPosition = std::clamp(v, 0.0f, 1.0f);
}

void SSequenceFrame::prepare(int n)
{
    if (n < 2)
        return;
    m_uFirst = m_uSecond = 0;
    m_fFade = 0.0f;
    // n = 4 gives 3 * 255 + 1 = 766 steps.
    m_uSteps = unsigned(n - 1) * 255u + 1u;
    // At speed 1, each exposure takes one second: n = 4 gives 0.00025 per ms, or 4000 ms for the
    // whole range.
    m_fStepPerMs = (1.0f / float(n)) * 0.001f;
}

void SSequenceFrame::setFromPosition(float position, int n)
{
    if (n < 2 || m_uSteps == 0)
        return;
    // n = 4 at position 0.5 gives s = 383: pair 1..2 with fade 128/256 = 0.5. Position 1 gives i =
    // n - 1, where first equals second, and that case falls to the last pair at fade 1.
    const unsigned s = std::min(m_uSteps, unsigned(std::max(0.0f, position * float(m_uSteps))));
    const unsigned i = s / 255u;
    m_uFirst = std::min(i, unsigned(n - 1));
    m_uSecond = std::min(i + 1u, unsigned(n - 1));
    if (m_uFirst < m_uSecond) {
        // Dividing by 256 keeps the fade below 1; the highest value is 254/256.
        m_fFade = float(s % 255u) / 256.0f;
    } else {
        m_uFirst = unsigned(n - 2);
        m_uSecond = unsigned(n - 1);
        m_fFade = 1.0f;
    }
}

bool takeRedraw(float& redrawMs, double elapsedMs)
{
    redrawMs += float(elapsedMs);
    if (redrawMs < 50.0f)
        return false;
    // The excess carries over: 70 ms returns true and leaves 20.
    redrawMs = std::max(redrawMs - 50.0f, 0.0f);
    return true;
}
