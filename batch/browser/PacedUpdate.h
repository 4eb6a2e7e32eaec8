// An update of something shown that may be asked for far more often than it
// is worth painting (a counter in a title while thousands of files load):
// it runs at most once per interval of the GUI clock. A request inside the
// interval waits; a timer runs it when the interval is over, and flush()
// runs it at once where the final value must be shown.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class CPacedUpdate : public QObject {
public:
    CPacedUpdate(double intervalMs, std::function<void()> update, QObject* parent = nullptr);

    void request();
    // Runs a waiting update now.
    void flush();
    // Forgets a waiting update.
    void drop();
    bool isWaiting() const { return m_bWaiting; }

private:
    void run(double now);

    double m_dIntervalMs = 0.0;
    std::function<void()> m_Update;
    double m_dLastRun = 0.0;
    bool m_bHasRun = false;
    bool m_bWaiting = false;
    QTimer m_Timer;
};
