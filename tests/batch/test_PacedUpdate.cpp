#include "batch/browser/PacedUpdate.h"

#include "GUI/GuiTestEnvironment.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PacedUpdate, RunsAtMostOncePerIntervalOfTheGuiClock)
{
    GuiTest::ManualClock clock;
    int runs = 0;
    CPacedUpdate update(40.0, [&] { ++runs; });
    enum EAction { eREQUEST, eFLUSH, eDROP };
    const struct {
        double advanceMs;
        EAction action;
        int runs;
        bool waiting;
    } steps[] = {
        {0, eREQUEST, 1, false},     // the first runs at once
        {0, eREQUEST, 1, true},      // inside the interval it waits
        {39, eREQUEST, 1, true},     // still inside
        {1, eREQUEST, 2, false},     // the interval is over: at once
        {10, eREQUEST, 2, true},     // waits again
        {0, eFLUSH, 3, false},       // the waiting one now
        {0, eFLUSH, 3, false},       // nothing waits
        {5, eREQUEST, 3, true},      // counted from the flush
        {0, eDROP, 3, false},        // forgotten
        {100, eFLUSH, 3, false},     // for good
        {0, eREQUEST, 4, false},     // long after: at once
        {-500, eREQUEST, 5, false},  // a clock set back does not hold it
    };
    int step = 0;
    for (const auto& s : steps) {
        GuiTest::ManualClock::advance(s.advanceMs);
        if (s.action == eREQUEST)
            update.request();
        else if (s.action == eFLUSH)
            update.flush();
        else
            update.drop();
        EXPECT_EQ(runs, s.runs) << "step " << step;
        EXPECT_EQ(update.isWaiting(), s.waiting) << "step " << step;
        ++step;
    }
}

TEST(PacedUpdate, AWaitingUpdateRunsWhenTheIntervalIsOver)
{
    int runs = 0;
    CPacedUpdate update(40.0, [&] { ++runs; });
    QElapsedTimer clock;
    clock.start();
    update.request();
    update.request();
    update.request();
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs == 2; }, 1000));
    EXPECT_GE(clock.elapsed(), 35);
    EXPECT_FALSE(update.isWaiting());
    QTest::qWait(60);
    EXPECT_EQ(runs, 2);
}

}  // namespace
