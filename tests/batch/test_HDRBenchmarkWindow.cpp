/*
 * Tests that drive the benchmark window with a manual clock in place of real time. The fixture's
 * start() sets the clock to a fixed start and shows the window. frameAt() then moves the clock to
 * a time after that start and computes one frame by hand. The tests cover closing the window
 * early, the score and a fresh reopening, the engine settings being restored after frames, and the
 * shown tile with its system line.
 */
#include "batch/benchmark/HDRBenchmarkWindow.h"

#include "GUI/GuiTestEnvironment.h"
#include "engine/MP_State.h"

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// One window is reused across show and done calls, so each test checks that state from a previous
// run is cleared; start() must come before frameAt(), since it sets m_dStart.
class BenchmarkWindowTest : public ::testing::Test
{
protected:
    // Moves the manual clock to e milliseconds after the run's start and
    // computes one frame there.
    void frameAt(double e)
    {
        GuiTest::ManualClock::set(m_dStart + e);
        m_Window.calcView();
    }
    void start()
    {
        m_dStart = 10000.0;
        GuiTest::ManualClock::set(m_dStart);
        m_Window.show();
    }

    // Declared before the window, so the clock is built first and destroyed last.
    GuiTest::ManualClock m_Clock;
    HDRBenchmarkWindow m_Window;
    double m_dStart = 0.0;
};

TEST_F(BenchmarkWindowTest, ClosingAfterTenSecondsReportsTwoPhasesAndNoScore)
{
    start();
    ASSERT_NE(m_Window.frameTimer(), nullptr);
    EXPECT_TRUE(m_Window.frameTimer()->isActive());
    EXPECT_EQ(m_Window.phaseTotals()[0].frames, 0.0f);  // the first frame lies on the start
    frameAt(1000.0);
    frameAt(9000.0);
    // The clock reaches ten seconds with no frame computed there, so only the click decides the
    // totals.
    GuiTest::ManualClock::set(m_dStart + 10000.0);
    m_Window.exitButton()->click();

    EXPECT_FALSE(m_Window.isVisible());
    EXPECT_EQ(m_Window.frameTimer(), nullptr);
    EXPECT_EQ(m_Window.phaseTotals()[0].frames, 1.0f);
    EXPECT_EQ(m_Window.phaseTotals()[1].frames, 1.0f);
    const QString report = m_Window.reportText();
    EXPECT_TRUE(report.contains("Entrauschen</b>"));
    EXPECT_TRUE(report.contains("Banding entfernen</b><br/><font color=\"#4f0f0f\">"));
    EXPECT_FALSE(report.contains("Farbwolkung"));
    EXPECT_FALSE(report.contains("Ihr Ergebnis"));
    EXPECT_EQ(m_Window.view()->m_fNeedleAngle, -120.0f);
}

TEST_F(BenchmarkWindowTest, TheScoreAppearsAfterTheRunAndAReopeningStartsAfresh)
{
    start();
    frameAt(37600.0);  // demonstration: the view jumps to its gliding position
    // At 37600 ms the shift is 2047 times 0.5 + 0.5·cos(0.0057), about 2046.98, just under the
    // full 2047.
    EXPECT_NEAR(m_Window.imageShift(), 2047.0f * (0.5f + 0.5f * std::cos(0.000057f * 100.0f)), 0.01);
    EXPECT_TRUE(m_Window.reportText().contains("Ihr Ergebnis"));
    EXPECT_EQ(m_Window.reportText().count("<img"), 5);
    m_Window.done(0);

    start();
    EXPECT_EQ(m_Window.imageShift(), 0.0f);
    EXPECT_FALSE(m_Window.reportText().contains("Ihr Ergebnis"));
    for (const auto& phase : m_Window.phaseTotals())
        EXPECT_EQ(phase.frames, 0.0f);
    m_Window.done(0);
}

TEST_F(BenchmarkWindowTest, FramesPutTheEngineSettingsBack)
{
    const float unit = MP_GetUnitKernelMultiplier();
    const float exponent = MP_GetKernelExponent();
    // Runs once with the timing log off and once with it on, so the restore is checked from both
    // starting values.
    for (int timingLog : {0, 1}) {
        MP_SetTimingLog(timingLog);
        MP_SetTMVariant(3);
        start();
        frameAt(16000.0);
        EXPECT_EQ(MP_GetTimingLog(), timingLog);
        EXPECT_EQ(MP_GetTMVariant(), 3);
        EXPECT_EQ(MP_GetUnitKernelMultiplier(), unit);
        EXPECT_EQ(MP_GetKernelExponent(), exponent);
        m_Window.done(0);
    }
    // These engine settings are global and outlive the test, so they are set back for later tests.
    MP_SetTMVariant(0);
    MP_SetTimingLog(1);
}

TEST_F(BenchmarkWindowTest, TheProcessedTileIsShownAndTheSystemLineNamesTheCores)
{
    m_Window.setOsName("TestOS");
    start();
    frameAt(500.0);
    const QImage shown = m_Window.view()->pixmap().toImage();
    ASSERT_EQ(shown.size(), QSize(512, 512));
    // The first tile is a gradient: dark at the top left, light at the bottom right.
    EXPECT_LT(qGray(shown.pixel(4, 4)), qGray(shown.pixel(500, 500)));
    // The system line is checked only when the calculation mode is not 3.
    if (MP_UI_GetCalcMode() != 3)
        EXPECT_TRUE(m_Window.reportText().contains(QString("TestOS - %1 logical cores").arg(MP_GetThreadCount())));
    m_Window.done(0);
}

}  // namespace
