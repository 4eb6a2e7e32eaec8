/*
 * Exercises CSequencePlayer on small series of batch exposures made from FreeImage bitmaps. The
 * fixture replaces real time with a manual clock and calls OnTimer by hand, so each tick advances
 * exactly the milliseconds given. The player pulls its series through the provider set in open(),
 * and show() comes after that. The tests cover the speed range, playback, strip dragging, stall
 * rendering, the one-exposure case, reset and a controlled close.
 */
#include "views/tools/CSequenceLabels.h"
#include "views/tools/CSequencePlayer.h"

#include "GUI/GuiTestEnvironment.h"
#include "GUI/HDRSlider.h"
#include "app/SessionState.h"
#include "model/CExposureBatch.h"
#include "model/CExposureSeries.h"

#include <FreeImage.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A series of n small batch exposures of different brightness.
std::unique_ptr<CExposureSeries> makeSeries(int n)
{
    auto series = std::make_unique<CExposureSeries>();
    for (int i = 0; i < n; ++i) {
        FIBITMAP* bitmap = FreeImage_Allocate(320, 256, 24);
        for (int y = 0; y < 256; ++y) {
            BYTE* row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < 320 * 3; ++x)
                row[x] = BYTE(40 + 70 * i + (x % 7));
        }
        auto* exposure = new CExposureBatch;
        EXPECT_TRUE(exposure->SetImage(QString("/photos/IMG_%1.png").arg(i), bitmap));
        EXPECT_TRUE(exposure->Load(bitmap, -1.0f));
        FreeImage_Unload(bitmap);
        series->AddBatchExposure(exposure);
    }
    return series;
}

class SequencePlayerTest : public ::testing::Test
{
protected:
    void open(int n)
    {
        m_pSeries = makeSeries(n);
        // The provider hands out the fixture's series. Members are destroyed in reverse order, so
        // the player is destroyed before the series it points at.
        m_Player.setSeriesProvider([this] { return m_pSeries.get(); });
        GuiTest::ManualClock::set(1000.0);
        m_Player.show();
    }
    void tick(double ms)
    {
        GuiTest::ManualClock::advance(ms);
        // Calling OnTimer directly makes each step deterministic instead of waiting for the
        // player's own timer.
        m_Player.OnTimer();
    }
    // The cache key changes whenever a new pixmap is set, so comparing keys tells whether a tick
    // rendered.
    qint64 pictureKey() const { return m_Player.imageLabel()->pixmap().cacheKey(); }

    GuiTest::ManualClock m_Clock;
    std::unique_ptr<CExposureSeries> m_pSeries;
    CSequencePlayer m_Player;
};

TEST_F(SequencePlayerTest, SizeAndSpeedRange)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(m_Player.size(), QSize(int(screen.width() * 0.8f), int(screen.height() * 0.8f)));
    open(3);
    // With three exposures the speed runs from 0.24 to 6.0 and starts at 1.2; with two exposures
    // the maximum is 5.0.
    EXPECT_FLOAT_EQ(m_Player.state().m_fSpeedMin, 0.24f);
    EXPECT_FLOAT_EQ(m_Player.state().m_fSpeedMax, 6.0f);
    EXPECT_FLOAT_EQ(m_Player.state().m_fSpeed, 1.2f);
    EXPECT_TRUE(m_Player.blendButton()->isChecked());
    EXPECT_TRUE(m_Player.modeButton(0)->isChecked());
    EXPECT_FALSE(m_Player.defaultButton()->isEnabled());
    EXPECT_FALSE(m_Player.imageLabel()->pixmap().isNull());
    EXPECT_TRUE(m_Player.timer()->isActive());
}

TEST_F(SequencePlayerTest, PlayingRunsThePositionAndTheDefaultsButtonFollowsTheSettings)
{
    open(3);
    m_Player.playButton()->click();
    ASSERT_TRUE(m_Player.isPlaying());
    for (int i = 0; i < 100; ++i)
        tick(10.0);
    EXPECT_NEAR(m_Player.state().m_fPosition, 0.4f, 1e-3);  // 1,000 ms at 0.0004 per ms
    EXPECT_EQ(m_Player.frame().m_uFirst, 0u);

    // Moving the weight off its default enables the defaults button. Clicking that button restores
    // weight 0.75 but not the position.
    m_Player.weightSlider()->setValueNormalizedRounded(0.9f);
    m_Player.OnWeightBlendUpdated();
    EXPECT_TRUE(m_Player.defaultButton()->isEnabled());
    m_Player.defaultButton()->click();
    EXPECT_FLOAT_EQ(m_Player.state().m_fWeight, 0.75f);
    EXPECT_FALSE(m_Player.defaultButton()->isEnabled());
    EXPECT_NEAR(m_Player.state().m_fPosition, 0.4f, 1e-3);  // the position stays

    // Mode 2 plays backwards, so the direction turns to -1, and the mode differs from the
    // defaults.
    m_Player.modeButton(2)->click();
    EXPECT_EQ(m_Player.state().m_iMode, 2);
    EXPECT_EQ(m_Player.state().m_fDirection, -1.0f);
    EXPECT_TRUE(m_Player.defaultButton()->isEnabled());
}

TEST_F(SequencePlayerTest, ADragOnTheStripStopsTheAdvance)
{
    open(3);
    m_Player.playButton()->click();
    CSequenceTimelineLabel* strip = m_Player.timelineLabel();
    const QRectF r = strip->stripRect();
    ASSERT_GT(r.width(), 0.0);
    // A press at three quarters of the strip seeks to about 0.75 and starts a drag. Ticks leave
    // the position alone until the release.
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(int(r.left() + r.width() * 0.75), int(r.center().y())));
    EXPECT_TRUE(strip->isDragging());
    const float dragged = m_Player.state().m_fPosition;
    EXPECT_NEAR(dragged, 0.75f, 0.01f);
    tick(100.0);
    EXPECT_EQ(m_Player.state().m_fPosition, dragged);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, QPoint(int(r.left() + r.width() * 0.75), int(r.center().y())));
    tick(100.0);
    EXPECT_GT(m_Player.state().m_fPosition, dragged);
}

TEST_F(SequencePlayerTest, AStallRendersNowAndOnTheNextTick)
{
    open(3);
    m_Player.playButton()->click();
    qint64 key = pictureKey();
    // A 120 ms tick renders at once and, with time left over, renders again on the next tick; a
    // third tick renders nothing new.
    tick(120.0);
    EXPECT_NE(pictureKey(), key);
    key = pictureKey();
    tick(10.0);  // 70 ms were left over
    EXPECT_NE(pictureKey(), key);
    key = pictureKey();
    tick(10.0);
    EXPECT_EQ(pictureKey(), key);
}

TEST_F(SequencePlayerTest, OneExposureDrawsNothingAndIgnoresSeeking)
{
    open(1);
    EXPECT_TRUE(m_Player.imageLabel()->pixmap().isNull());
    EXPECT_TRUE(m_Player.timelineLabel()->pixmap().isNull());
    // With one exposure there is nothing to blend: no pixmaps are drawn, and seeking and playing
    // both keep the position at 0.
    m_Player.OnSequencePosRel(0.6f);
    EXPECT_EQ(m_Player.state().m_fPosition, 0.0f);
    m_Player.playButton()->click();
    tick(500.0);
    EXPECT_EQ(m_Player.state().m_fPosition, 0.0f);
}

TEST_F(SequencePlayerTest, ResetAndAControlledClose)
{
    open(2);
    EXPECT_FLOAT_EQ(m_Player.state().m_fSpeedMax, 5.0f);
    m_Player.modeButton(1)->click();
    m_Player.reset();
    EXPECT_EQ(m_Player.state().m_iMode, 0);
    EXPECT_EQ(m_Player.state().m_fSpeed, 0.0f);
    EXPECT_EQ(m_Player.frame().m_uSteps, 0u);
    EXPECT_FALSE(m_Player.isPlaying());
    // Queued with zero delay, CloseControlled runs inside Show's event loop. Show then returns
    // eCONTROLLED_CLOSED with the timer stopped.
    QTimer::singleShot(0, &m_Player, [this] { m_Player.CloseControlled(); });
    EXPECT_EQ(m_Player.Show(), eCONTROLLED_CLOSED);
    EXPECT_FALSE(m_Player.timer()->isActive());
}

}  // namespace
