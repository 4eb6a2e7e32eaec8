/*
 * Tests the progress system: HDRProgressThread with its HDRProgressWindow, the global report
 * functions that reach the newest progress object, engine reports through MP_ReportProgress, and
 * GUI::waitOn. The ProgressEnd tests look for lost wakes and missed deadlines by freezing or
 * advancing ManualClock. CStallGuard turns a hang into a counted stall and frees the wait. The
 * Progress tests check when the window shows, how levels combine into one bar, log colours, the
 * Continue prompt after errors, nesting, and remembered placement. A test that logs an error has
 * to click Continue, or the progress object's destructor keeps waiting.
 */
#include "GUI/Progress.h"

#include "GUI/Clock.h"

#include "FakeMainWindow.h"
#include "GuiTestEnvironment.h"

#include "engine/MP_Progress.h"
#include "engine/MP_State.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace GuiTest;

namespace {

// Processes events until the condition holds or two seconds passed.
template <typename Cond>
bool waitUntil(Cond cond)
{
    // Runs the event loop in 10 ms slices. The final call returns the condition as it stands when
    // the loop ends.
    QElapsedTimer timer;
    timer.start();
    while (!cond() && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return cond();
}

QStringList logLines(HDRProgressWindow* window)
{
    // A text document always holds at least one block, so a single empty block means an empty log.
    QStringList lines;
    for (QTextBlock b = window->log()->document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    if (lines.size() == 1 && lines[0].isEmpty())
        lines.clear();
    return lines;
}

QColor lineColor(HDRProgressWindow* window, int index)
{
    // Takes the foreground colour of the block's first fragment, so one colour per log line.
    const QTextBlock block = window->log()->document()->findBlockByNumber(index);
    return block.begin().fragment().charFormat().foreground().color();
}

// Watches a count of finished runs: when it stands still for ten seconds
// a wait missed its wake, and the guard moves the manual clock far ahead,
// which ends any wait for that clock, so the test reports the stall instead
// of hanging.
class CStallGuard {
public:
    // m_Thread is declared last, so m_bStop and m_iStalls are set up before the thread starts.
    // runs is held by reference and has to outlive the guard.
    explicit CStallGuard(const std::atomic<int>& runs) : m_Thread([this, &runs] { watch(runs); }) {}
    ~CStallGuard()
    {
        // Stops the watcher and joins it, so stalls() must be read while the guard lives.
        m_bStop = true;
        m_Thread.join();
    }
    int stalls() const { return m_iStalls; }

private:
    // Checks every 20 ms. After ten seconds without a new run it counts a stall, pushes the manual
    // clock 1e9 ahead to end any wait on it, and starts the ten seconds again.
    void watch(const std::atomic<int>& runs)
    {
        using namespace std::chrono;
        int seen = runs;
        auto since = steady_clock::now();
        while (!m_bStop) {
            std::this_thread::sleep_for(milliseconds(20));
            if (runs != seen) {
                seen = runs;
                since = steady_clock::now();
            } else if (steady_clock::now() - since > seconds(10)) {
                ++m_iStalls;
                ManualClock::advance(1e9);
                since = steady_clock::now();
            }
        }
    }

    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iStalls{0};
    std::thread m_Thread;
};

// Spins for the given time: a finish() at any point of a wait's 2 ms slices.
void spinMicroseconds(int us)
{
    // Busy-waits rather than sleeping, so offsets of a few dozen microseconds hold.
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
    while (std::chrono::steady_clock::now() < until) {
    }
}

}  // namespace

TEST(ProgressEnd, AWakeBetweenTwoSlicesOfAWaitIsNotLost)
{
    // With the clock frozen, the 1000 deadline never passes by itself: only the wake, or the
    // guard's clock jump, ends the wait.
    ManualClock frozen;
    QMutex mutex;
    QWaitCondition condition;
    bool done = false;
    std::atomic<int> returned{0};
    std::atomic<bool> locked{false};
    CStallGuard guard(returned);
    std::thread waker([&] {
        // Once the waiter holds the lock, the lock is free again only while
        // the waiter waits. Held past a slice, the waiter's slice ends while
        // the lock is held: the waiter waits for the lock, not for the
        // condition, when the wake comes.
        while (!locked)
            std::this_thread::yield();
        QMutexLocker lock(&mutex);
        QThread::msleep(20);
        done = true;
        condition.wakeAll();
    });
    bool woken = false;
    {
        QMutexLocker lock(&mutex);
        // Set while holding the lock, so the waker can take the lock only once waitOn has released
        // it.
        locked = true;
        woken = GUI::waitOn(condition, mutex, 1000, [&] { return done; });
    }
    // Counts the return for the guard.
    ++returned;
    waker.join();
    EXPECT_TRUE(woken);
    // Zero stalls means the wake ended the wait, not the guard's clock jump.
    EXPECT_EQ(guard.stalls(), 0);
}

TEST(ProgressEnd, AWaitEndsAtItsDeadlineOnAnyClock)
{
    QMutex mutex;
    QWaitCondition condition;
    QMutexLocker lock(&mutex);
    const auto never = [] { return false; };
    QElapsedTimer timer;
    timer.start();
    // On the real clock, a 30 ms wait fails after at least 29 ms, allowing 1 ms of timer
    // resolution.
    EXPECT_FALSE(GUI::waitOn(condition, mutex, 30, never));
    EXPECT_GE(timer.elapsed(), 29);
    // A timeout of 0 with a condition that already holds succeeds.
    EXPECT_TRUE(GUI::waitOn(condition, mutex, 0, [] { return true; }));

    ManualClock clock;
    // The manual clock moves 30 after 20 real ms, and only that jump can end the second wait.
    std::thread mover([] {
        QThread::msleep(20);
        ManualClock::advance(30);
    });
    EXPECT_FALSE(GUI::waitOn(condition, mutex, 30, never));
    mover.join();
}

// finish() at every moment of the show delay: before the thread runs, at
// any point of a wait's 2 ms slices, at any time of a frozen clock. Each run
// ends at once: with the frozen clock a missed wake would never end (the
// guard counts it), with the real clock it would cost the whole delay.
TEST(ProgressEnd, FinishEndsTheThreadAtEveryMomentOfItsShowDelay)
{
    for (const bool frozen : {true, false}) {
        SCOPED_TRACE(frozen ? "frozen clock" : "real clock");
        std::optional<ManualClock> clock;
        if (frozen)
            clock.emplace();
        // The real-clock delay is long on purpose: a lost wake would then make finish() last for
        // seconds, which the 10000 ms bound catches.
        const int delayMs = frozen ? 500 : 20000;
        std::atomic<int> runs{0};
        double longestMs = 0.0;
        {
            CStallGuard guard(runs);
            for (int i = 0; i < 1500; ++i, ++runs) {
                // Each run starts at the same clock time, so the offset below alone sets the
                // position in the delay.
                ManualClock::set(10000.0);
                HDRProgressThread progress(1, delayMs);
                // Spreads clock positions over the delay, e.g. run 20 gives 740 % 500 = 240.
                ManualClock::advance((i * 37) % delayMs);
                // Spreads the call over 0..2450 microseconds, more than one 2 ms slice.
                spinMicroseconds((i % 50) * 50);
                QElapsedTimer timer;
                timer.start();
                progress.finish();
                longestMs = std::max(longestMs, double(timer.nsecsElapsed()) / 1e6);
            }
            EXPECT_EQ(guard.stalls(), 0);
        }
        EXPECT_LT(longestMs, 10000.0);
    }
    // Once every run has ended, no progress object is current.
    EXPECT_EQ(currentProgress(), nullptr);
}

// An error prompt nobody answers would keep finish() waiting for ever: the
// test fails after the time limit of unanswered windows, and ends.
TEST(ProgressEnd, AnErrorPromptNobodyAnswersFailsTheTestAndEnds)
{
    // UnansweredModalLimit cuts the wait for an answer to two seconds. The macro requires exactly
    // one non-fatal failure containing the given text.
    const UnansweredModalLimit shortLimit(std::chrono::seconds(2));
    EXPECT_NONFATAL_FAILURE(
        {
            HDRProgressThread progress(1, 0);
            beginProgressLevel(1, false);
            progressText(1, "kaputt.jpg: Fehler", 2);
        },
        "a modal window nobody answered: HDRProgressWindow");
    EXPECT_EQ(currentProgress(), nullptr);
}

TEST(Progress, DelayZeroShowsAtOnce)
{
    // Delay 0 shows the window from the constructor.
    HDRProgressThread progress(1, 0);
    EXPECT_EQ(currentProgress(), &progress);
    EXPECT_TRUE(progress.window()->isVisible());
    EXPECT_EQ(progress.window()->windowTitle(), QString("Fortschritt"));
    EXPECT_TRUE(progress.window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(progress.window()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(progress.window()->windowModality(), Qt::ApplicationModal);
    // close() returns false, and the window stays visible.
    EXPECT_FALSE(progress.window()->close());  // the close request is ignored
    EXPECT_TRUE(progress.window()->isVisible());
    // No stylesheet of the window or its bar may keep a STYLE_ token.
    EXPECT_FALSE(progress.window()->styleSheet().contains("STYLE_"));
    EXPECT_FALSE(progress.window()->bar()->styleSheet().contains("STYLE_"));
    EXPECT_EQ(progress.window()->bar()->width(), 400);
}

TEST(Progress, DelayDecidesWhetherTheWindowShows)
{
    ManualClock clock;
    std::atomic<int> shows{0};
    {
        HDRProgressThread quick(1, 500);
        // With a direct connection the counter runs in the emitting thread, without needing the
        // event loop.
        QObject::connect(&quick, &HDRProgressThread::showWindow, &quick, [&] { ++shows; }, Qt::DirectConnection);
        // 499 of 500 ms: the object is destroyed before the delay passes, so the window never
        // shows and the signal never fires.
        ManualClock::advance(499);
        QThread::msleep(20);
        QCoreApplication::processEvents();
        EXPECT_FALSE(quick.window()->isVisible());
    }
    EXPECT_EQ(shows.load(), 0);
    EXPECT_EQ(currentProgress(), nullptr);

    HDRProgressThread slow(1, 500);
    QObject::connect(&slow, &HDRProgressThread::showWindow, &slow, [&] { ++shows; }, Qt::DirectConnection);
    QThread::msleep(20);
    QCoreApplication::processEvents();
    EXPECT_FALSE(slow.window()->isVisible());
    // 501 passes the delay, and the window shows once.
    ManualClock::advance(501);
    EXPECT_TRUE(waitUntil([&] { return slow.window()->isVisible(); }));
    EXPECT_EQ(shows.load(), 1);
}

TEST(Progress, LevelsCombineIntoOneBar)
{
    HDRProgressThread progress(2, 0);
    beginProgressLevel(1, false);
    beginProgressLevel(2, false);
    beginProgressLevel(2, false);  // registered once
    // Each registered level weighs the same: (1.0 + 0.5) / 2 = 0.75, which is 75 on the bar.
    progressFraction(1, 1.0f);
    progressFraction(2, 0.5f);
    EXPECT_FLOAT_EQ(progress.overallFraction(), 0.75f);
    EXPECT_EQ(progress.window()->bar()->value(), 75);
    progressFraction(2, 0.3f);  // a level's fraction never decreases
    EXPECT_EQ(progress.window()->bar()->value(), 75);
    progressFraction(9, 0.9f);  // unregistered: shown but does not move the bar
    EXPECT_EQ(progress.window()->bar()->value(), 75);
    // Text alone doesn't move the bar. An info line leaves the log hidden.
    progressText(1, "Datei.jpg: geladen", 0);
    EXPECT_EQ(progress.window()->bar()->value(), 75);
    EXPECT_EQ(logLines(progress.window()), QStringList{"Datei.jpg: geladen"});
    EXPECT_FALSE(progress.window()->log()->isVisible());
}

TEST(Progress, ClosedLevelsDropOtherIds)
{
    HDRProgressThread progress(1, 0);
    // true closes the set of levels, so reports with any other id are dropped entirely, text
    // included.
    beginProgressLevel(5, true);
    beginProgressLevel(6, false);  // ignored: the levels are closed
    progressMessage(7, "anders", 1, 0.5f);
    progressMessage(6, "auch", 1, 0.5f);
    EXPECT_TRUE(logLines(progress.window()).isEmpty());
    EXPECT_EQ(progress.window()->bar()->value(), 0);
    // With level 5 as the only one, 0.4 gives 40.
    progressMessage(5, "gut", 1, 0.4f);
    EXPECT_EQ(progress.window()->bar()->value(), 40);
    EXPECT_EQ(progress.window()->highestMessageType(), 1);
}

TEST(Progress, LogLinesAreColouredByType)
{
    HDRProgressThread progress(1, 0);
    beginProgressLevel(1, false);
    // Colours by type: 0 green, 1 yellow, 2 red. Markup is shown as plain text.
    progressText(1, "info", 0);
    progressText(1, "warnung", 1);
    progressText(1, "<b>fehler</b>", 2);
    EXPECT_EQ(logLines(progress.window()), (QStringList{"info", "warnung", "<b>fehler</b>"}));
    EXPECT_EQ(lineColor(progress.window(), 0), QColor(128, 255, 128));
    EXPECT_EQ(lineColor(progress.window(), 1), QColor(255, 255, 128));
    EXPECT_EQ(lineColor(progress.window(), 2), QColor(255, 128, 128));
    // A later message of type 1 doesn't lower the highest type already seen.
    progress.window()->receiveMessage(SMessage{1, QString(), 0, -1.0f}, 0.0f);
    EXPECT_EQ(progress.window()->highestMessageType(), 2);
    // Keep the test from waiting for Continue.
    QTimer::singleShot(0, progress.window()->continueButton(), &QPushButton::click);
}

TEST(Progress, ErrorWaitsForContinue)
{
    bool logShown = false, continueShown = false, waitHidden = false;
    int height = 0;
    QString prompt;
    QColor promptColor;
    {
        // The error waits for Continue when the progress object is destroyed at the end of this
        // block. The timer below fires during that wait, records the window's state and clicks
        // Continue so that the destructor returns.
        HDRProgressThread progress(1, 0);
        beginProgressLevel(0, false);
        beginProgressLevel(1, false);
        progressText(1, "kaputt.jpg: Fehler", 2);
        HDRProgressWindow* window = progress.window();
        QTimer::singleShot(50, window, [&, window] {
            logShown = window->log()->isVisible();
            height = window->height();
            continueShown = window->continueButton()->isVisible();
            waitHidden = !window->waitIcon()->isVisible();
            prompt = logLines(window).value(1);
            promptColor = lineColor(window, 1);
            window->continueButton()->click();
        });
    }
    EXPECT_TRUE(logShown);
    EXPECT_GT(height, 200);  // the window grew to hold the log
    EXPECT_TRUE(continueShown);
    EXPECT_TRUE(waitHidden);
    EXPECT_EQ(prompt, QString("Es ist ein Fehler aufgetreten, Protokoll oder fortfahren"));
    EXPECT_EQ(promptColor, QColor(255, 128, 128));
    EXPECT_EQ(currentProgress(), nullptr);
}

TEST(Progress, ErrorFromAWorkerThreadIsNotLost)
{
    bool continueShown = false;
    {
        HDRProgressThread progress(1, 0);
        beginProgressLevel(1, false);
        // The error comes from a thread other than the window's, and still has to open the prompt.
        std::thread worker([] { progressText(1, "fehler.tif: Fehler", 2); });
        worker.join();
        HDRProgressWindow* window = progress.window();
        QTimer::singleShot(50, window, [&, window] {
            continueShown = window->continueButton()->isVisible();
            window->continueButton()->click();
        });
    }
    EXPECT_TRUE(continueShown);
}

TEST(Progress, TitleAndStopButton)
{
    HDRProgressThread progress(1, 0);
    // The title is appended after the fixed prefix and a space.
    setProgressTitle("Laden");
    QCoreApplication::processEvents();
    EXPECT_EQ(progress.window()->windowTitle(), QString("Fortschritt Laden"));
    // Enabling stop returns the stop button. The button is shown in place of the wait icon, and
    // the log is shown with it.
    QPushButton* stop = progress.window()->enableStop(true);
    EXPECT_EQ(stop, progress.window()->stopButton());
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_TRUE(stop->isVisible());
    EXPECT_FALSE(progress.window()->waitIcon()->isVisible());
    EXPECT_TRUE(progress.window()->log()->isVisible());
    EXPECT_TRUE(stop->toolTip().contains("Abbrechen"));
}

TEST(Progress, NewestObjectReceivesReports)
{
    HDRProgressThread outer(1, 0);
    beginProgressLevel(1, false);
    {
        HDRProgressThread inner(1, 0);
        // The newest object becomes current and gets all reports, and the outer one stays at 0.
        EXPECT_EQ(currentProgress(), &inner);
        beginProgressLevel(1, false);
        progressFraction(1, 0.6f);
        EXPECT_EQ(inner.window()->bar()->value(), 60);
        EXPECT_EQ(outer.window()->bar()->value(), 0);
    }
    // Destroying the inner object leaves nothing current, not the outer one, so later reports go
    // nowhere.
    EXPECT_EQ(currentProgress(), nullptr);
    progressFraction(1, 0.9f);  // ignored: nothing is current
    EXPECT_EQ(outer.window()->bar()->value(), 0);
}

TEST(Progress, EngineReportsReachTheBar)
{
    MP_ResetProgress();
    // MP_ReportProgress always stores the engine value, even with no progress object.
    MP_ReportProgress(3, 0.2f);  // no progress object: only the engine value
    EXPECT_FLOAT_EQ(MP_GetProgress(), 0.2f);
    {
        HDRProgressThread progress(1, 0);
        beginProgressLevel(3, false);
        MP_ReportProgress(3, 0.5f);
        EXPECT_EQ(progress.window()->bar()->value(), 50);
        // Id -1 updates the engine value but moves no bar level.
        MP_ReportProgress(-1, 0.7f);
        EXPECT_EQ(progress.window()->bar()->value(), 50);
        EXPECT_FLOAT_EQ(MP_GetProgress(), 0.7f);

        // A worker thread reports without waiting for the window.
        std::thread worker([] { MP_ReportProgress(3, 0.8f); });
        worker.join();
        // A report from another thread reaches the bar later, so the test polls for it.
        EXPECT_TRUE(waitUntil([&] { return progress.window()->bar()->value() == 80; }));
    }
    MP_ResetProgress();
}

TEST(Progress, PlacementIsRememberedForTheRun)
{
    FakeMainWindow main;
    // The window is centred on the main window, which spans 100..1101 by 100..901: centre (600,
    // 500).
    main.widget.setGeometry(100, 100, 1001, 801);
    // Clears placement left by earlier tests.
    HDRProgressWindow::forgetPlacement();
    QPoint first;
    {
        HDRProgressThread progress(1, 0);
        const QRect frame = progress.window()->frameGeometry();
        EXPECT_NEAR(frame.center().x(), 600, 3);
        EXPECT_NEAR(frame.center().y(), 500, 3);
        first = progress.window()->pos();
        progress.window()->move(first + QPoint(40, 30));  // dragged by the user
        QCoreApplication::processEvents();
    }
    {
        HDRProgressThread progress(1, 0);
        // The next window opens where the last one was moved to.
        EXPECT_EQ(progress.window()->pos(), first + QPoint(40, 30));
    }
    HDRProgressWindow::forgetPlacement();
    {
        HDRProgressThread progress(1, 0);
        // After forgetting, the window is centred again.
        EXPECT_EQ(progress.window()->pos(), first);
    }
    // Leaves no placement behind for later tests.
    HDRProgressWindow::forgetPlacement();
}
