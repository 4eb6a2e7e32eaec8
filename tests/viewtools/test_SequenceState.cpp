/*
 * Exercises the playback state of an exposure sequence and the frame it shows. configureForCount
 * sets the speed range, default and mode from the exposure count. The slider helpers map a speed
 * to a 0..1 position and back, advance moves the position by the mode, and setMode sets the
 * direction. SSequenceFrame turns a position into a pair of exposures and a fade, and takeRedraw
 * decides when a tick renders.
 */
#include "views/tools/SequenceState.h"

#include <gtest/gtest.h>

namespace {

TEST(SequenceState, SpeedRangeByExposureCount)
{
    const struct
    {
        int n;
        float min, max, def;
    } cases[] = {{2, 0.2f, 5.0f, 0.8f}, {3, 0.24f, 6.0f, 1.2f}, {1, 0.2f, 500.0f, 0.0f}, {0, 0.2f, 500.0f, 0.0f}};
    for (const auto& c : cases) {
        SSequenceState s;
        s.configureForCount(c.n);
        EXPECT_FLOAT_EQ(s.m_fSpeedMin, c.min) << c.n;
        EXPECT_FLOAT_EQ(s.m_fSpeedMax, c.max) << c.n;
        EXPECT_FLOAT_EQ(s.m_fSpeedDefault, c.def) << c.n;
        EXPECT_FLOAT_EQ(s.m_fSpeed, c.def) << c.n;  // a speed below 0.2 takes the default
    }
    SSequenceState kept;
    kept.m_fSpeed = 9.0f;
    kept.m_iMode = 2;
    // A speed of 9 above the three-exposure maximum of 6 is held at 6 and mode 2 survives; with
    // one exposure both mode and speed fall back to 0.
    kept.configureForCount(3);
    EXPECT_FLOAT_EQ(kept.m_fSpeed, 6.0f);
    EXPECT_EQ(kept.m_iMode, 2);
    kept.configureForCount(1);
    EXPECT_EQ(kept.m_iMode, 0);
    EXPECT_EQ(kept.m_fSpeed, 0.0f);
}

TEST(SequenceState, SliderValuesAndDefaults)
{
    SSequenceState s;
    s.configureForCount(3);
    EXPECT_FLOAT_EQ(s.speedFromNormalized(0.0f), 0.24f);
    // A slider value past 1 is held at the maximum, so 2.0 gives 6.0.
    EXPECT_FLOAT_EQ(s.speedFromNormalized(2.0f), 6.0f);
    EXPECT_NEAR(s.normalizedSpeed(1.2f), (1.2f - 0.24f) / 5.76f, 1e-6);
    EXPECT_TRUE(s.isDefault());
    // The weight default is 0.75 here: 0.005 away still counts as default, 0.0111 away does not.
    s.m_fWeight = 0.755f;
    EXPECT_TRUE(s.isDefault());
    s.m_fWeight = 0.7601f + 0.001f;
    EXPECT_FALSE(s.isDefault());
    s.m_fWeight = 0.75f;
    s.m_fSpeed = 1.2f + 0.05f;  // within 1 % of the range (0.0576)
    EXPECT_TRUE(s.isDefault());
    s.m_fSpeed = 1.2f + 0.06f;
    EXPECT_FALSE(s.isDefault());
    SSequenceState empty;
    EXPECT_EQ(empty.normalizedSpeed(3.0f), (3.0f - 0.2f) / 499.8f);
    // A zero-width range gives position 0 instead of dividing by zero.
    empty.m_fSpeedMax = empty.m_fSpeedMin;
    EXPECT_EQ(empty.normalizedSpeed(3.0f), 0.0f);
}

TEST(SequenceFrame, PositionsToPairs)
{
    const struct
    {
        float position;
        unsigned first, second;
        float fade;
    } cases[] = {{0.0f, 0, 1, 0.0f}, {0.499f, 0, 1, 254.0f / 256.0f}, {0.5f, 1, 2, 0.0f}, {1.0f, 1, 2, 1.0f}};
    SSequenceFrame f;
    f.prepare(3);
    EXPECT_EQ(f.m_uSteps, 511u);
    EXPECT_FLOAT_EQ(f.m_fStepPerMs, 0.001f / 3.0f);
    for (const auto& c : cases) {
        f.setFromPosition(c.position, 3);
        EXPECT_EQ(f.m_uFirst, c.first) << c.position;
        EXPECT_EQ(f.m_uSecond, c.second) << c.position;
        EXPECT_FLOAT_EQ(f.m_fFade, c.fade) << c.position;
    }
    f.setFromPosition(0.499f, 3);
    EXPECT_EQ(f.shownIndex(), 1u);  // with blending off exposure 1 and its name
    SSequenceFrame one;
    one.prepare(1);
    one.setFromPosition(0.7f, 1);
    // A single exposure has no pair to blend, so the frame is not valid.
    EXPECT_FALSE(one.isValid(1));
}

TEST(SequenceState, TicksTurnOrWrapByMode)
{
    const struct
    {
        int mode;
        float position, direction;
        double ms;
        float expectedPosition, expectedDirection;
    } cases[] = {
        {0, 0.99f, 1.0f, 100.0, 1.0f, -1.0f},   // ping-pong stops at the end and turns
        {0, 0.01f, -1.0f, 100.0, 0.0f, 1.0f},
        {1, 0.99f, 1.0f, 100.0, 0.0f, 1.0f},    // forward wraps to the start
        {2, 0.01f, -1.0f, 100.0, 1.0f, -1.0f},  // backward wraps to the end
        {0, 0.5f, 1.0f, 120.0, 0.5f + 0.0004f * 120.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SSequenceState s;
        s.configureForCount(3);  // speed 1.2: 0.0004 of the sequence per ms
        s.m_iMode = c.mode;
        s.m_fPosition = c.position;
        s.m_fDirection = c.direction;
        // The first argument is the step per ms from SSequenceFrame::prepare(3); the last row
        // moves 120 ms × 0.0004 = 0.048.
        s.advance(0.001f / 3.0f, c.ms);
        EXPECT_NEAR(s.m_fPosition, c.expectedPosition, 1e-6) << c.mode << " " << c.position;
        EXPECT_EQ(s.m_fDirection, c.expectedDirection) << c.mode << " " << c.position;
    }
    // A whole pass at the default speed takes 2.5 s.
    SSequenceState s;
    s.configureForCount(3);
    int ticks = 0;
    // The loop runs until the ping-pong turns: 0.004 per 10 ms tick needs 250 ticks, with a
    // 1000-tick guard.
    while (s.m_fDirection > 0.0f && ticks < 1000) {
        s.advance(0.001f / 3.0f, 10.0);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 250, 1);
    EXPECT_EQ(s.m_fPosition, 1.0f);
}

TEST(SequenceState, ModeButtonsSetTheDirection)
{
    SSequenceState s;
    s.m_fDirection = -1.0f;
    s.setMode(0);
    EXPECT_EQ(s.m_fDirection, -1.0f);  // ping-pong keeps it
    s.setMode(1);
    EXPECT_EQ(s.m_fDirection, 1.0f);
    s.setMode(2);
    EXPECT_EQ(s.m_fDirection, -1.0f);
    // A mode past the last is held at 2.
    s.setMode(7);
    EXPECT_EQ(s.m_iMode, 2);
}

TEST(SequenceState, AStallRendersNowAndOnTheNextTick)
{
    float redraw = 0.0f;
    // Traced: 0 + 120 renders and leaves 70, 70 + 10 renders and leaves 30, 30 + 10 waits at 40,
    // 40 + 10 renders and leaves 0.
    EXPECT_TRUE(takeRedraw(redraw, 120.0));
    EXPECT_FLOAT_EQ(redraw, 70.0f);
    EXPECT_TRUE(takeRedraw(redraw, 10.0));
    EXPECT_FLOAT_EQ(redraw, 30.0f);
    EXPECT_FALSE(takeRedraw(redraw, 10.0));
    EXPECT_TRUE(takeRedraw(redraw, 10.0));
    EXPECT_FLOAT_EQ(redraw, 0.0f);
}

}  // namespace
