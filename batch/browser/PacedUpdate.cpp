/*
 * Throttles one callback to a run per interval of the GUI clock. request() runs it at once when no
 * run happened yet or the interval has passed; otherwise it marks the update waiting and arms a
 * single-shot timer for the rest of the interval, whose timeout calls flush().
 */
#include "PacedUpdate.h"

#include "GUI/Clock.h"

#include <cmath>
#include <utility>

CPacedUpdate::CPacedUpdate(double intervalMs, std::function<void()> update, QObject* parent)
    : QObject(parent), m_dIntervalMs(intervalMs), m_Update(std::move(update))
{
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &CPacedUpdate::flush);
}

void CPacedUpdate::request()
{
    const double now = GUI::nowMs();
    const double since = now - m_dLastRun;
    // A negative gap, from a clock that went back, also runs at once. Example: with an interval of
    // 100 and the last run at 1000, a request at 1030 waits, and the timer is set to 70 ms.
    if (!m_bHasRun || since >= m_dIntervalMs || since < 0.0) {
        run(now);
        return;
    }
    m_bWaiting = true;
    if (!m_Timer.isActive())
        m_Timer.start(int(std::ceil(m_dIntervalMs - since)));
}

void CPacedUpdate::flush()
{
    if (m_bWaiting)
        run(GUI::nowMs());
}

void CPacedUpdate::drop()
{
    m_bWaiting = false;
    m_Timer.stop();
}

void CPacedUpdate::run(double now)
{
    drop();
    m_dLastRun = now;
    m_bHasRun = true;
    m_Update();
}
