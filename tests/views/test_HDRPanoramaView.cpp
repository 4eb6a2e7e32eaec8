/*
 * Checks the panorama viewer: the view size derived from the screen, frame timing and the redraw
 * timer on show, idle and forced renders, pitch clamping, how wheel and drag end automatic motion,
 * and the two invert flags saved to panorama.ini in the host's settings folder. PanoramaFixture
 * gives each test a 64 x 32 image and removes panorama.ini both before and after, so no test reads
 * flags another test saved. GUI::setClock swaps the time source; it is reset to nullptr right
 * after show, so only the frame measurement sees the stepping clock.
 */
#include "FakeViewsHost.h"
#include "FileSizeLimit.h"

#include "views/HDRPanoramaView.h"
#include "views/PanoramaScrollArea.h"

#include "GUI/Clock.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;

namespace {

// A clock that moves 10 ms every time it is read.
double g_now = 0.0;
// Successive readings always differ by exactly 10 ms, which makes the expected frame interval 10 x
// 1.5 + 1 = 16, the same 16 ms the redraw timer is expected to use.
double steppingClock()
{
    g_now += 10.0;
    return g_now;
}

struct PanoramaFixture {
    FakeViewsHost host;
    HDRPanoramaView view;
    PanoramaFixture()
    {
        host.setImage(64, 32, 0x8000);
        QFile::remove(host.settings + "panorama.ini");
    }
    ~PanoramaFixture() { QFile::remove(host.settings + "panorama.ini"); }
};

}  // namespace

TEST(HDRPanoramaView, ViewSizeFromTheScreen)
{
    struct Case {
        QSize screen;
        QSize view;
    };
    // Every expected width and height is a multiple of 32, for example 1696 = 53 x 32 and 832 = 26
    // x 32.
    const Case cases[] = {{QSize(1920, 1080), QSize(1696, 832)},
                          {QSize(2560, 1440), QSize(2272, 1120)},
                          {QSize(800, 600), QSize(704, 352)},
                          {QSize(1000, 100), QSize(224, 96)}};  // f lowered to 0.25
    for (const Case& c : cases)
        EXPECT_EQ(HDRPanoramaView::viewSize(c.screen), c.view) << c.screen.width();
}

TEST(HDRPanoramaView, ShowRendersOnceAndTimesTheFrames)
{
    PanoramaFixture f;
    GUI::setClock(steppingClock);
    f.view.show();
    GUI::setClock(nullptr);
    EXPECT_FLOAT_EQ(f.view.frameInterval(), 10.0f * 1.5f + 1.0f);
    ASSERT_NE(f.view.redrawTimer(), nullptr);
    EXPECT_EQ(f.view.redrawTimer()->interval(), 16);
    EXPECT_TRUE(f.view.redrawTimer()->isActive());
    EXPECT_EQ(f.view.label()->pixmap().size(), f.view.view());
    // After done the timer no longer exists, so its accessor returns nullptr.
    f.view.done(0);
    EXPECT_EQ(f.view.redrawTimer(), nullptr);
}

TEST(HDRPanoramaView, AnIdleTickRendersNothing)
{
    PanoramaFixture f;
    HDRPanoramaView::SCamera& c = f.view.camera();
    // A default camera first, so that only the three fields set next decide whether calcView
    // renders.
    c = HDRPanoramaView::SCamera();
    c.yawSpeed = 0.0f;
    c.zoom = c.zoomTarget;
    c.redrawForced = false;
    f.view.calcView();
    // With no yaw speed, zoom at its target and no forced redraw, nothing is rendered: the pixmap
    // stays null and the render time reads 1000 ms.
    EXPECT_TRUE(f.view.label()->pixmap().isNull());
    EXPECT_FLOAT_EQ(f.view.label()->m_fRenderMs, 1000.0f);

    c.redrawForced = true;
    f.view.calcView();
    // A forced redraw renders once and clears the flag, so the next idle tick would again render
    // nothing.
    EXPECT_FALSE(f.view.label()->pixmap().isNull());
    EXPECT_FALSE(c.redrawForced);
}

TEST(HDRPanoramaView, PitchStopsAtItsBound)
{
    PanoramaFixture f;
    HDRPanoramaView::SCamera& c = f.view.camera();
    // One step at this speed overshoots the bound; pitch is clamped to pi/2 and the speed is
    // zeroed.
    c.pitchSpeed = 100.0f;
    f.view.calcView();
    EXPECT_FLOAT_EQ(c.pitch, 1.5707963f);
    EXPECT_EQ(c.pitchSpeed, 0.0f);
}

TEST(HDRPanoramaView, WheelAndDragStopTheAutomaticMotion)
{
    PanoramaFixture f;
    // Turning automatic on zeroes yawSpeed.
    f.view.automaticButton()->click();
    EXPECT_TRUE(f.view.camera().automatic);
    EXPECT_EQ(f.view.camera().yawSpeed, 0.0f);
    f.view.wheelZoom(120);
    EXPECT_FALSE(f.view.camera().automatic);
    EXPECT_FALSE(f.view.automaticButton()->isChecked());
    // From its starting target of 1.3 a 120 delta scales by 1 + 0.004 x 120 = 1.48, giving 1.924;
    // the wheel also ends automatic mode and unchecks the button.
    EXPECT_FLOAT_EQ(f.view.camera().zoomTarget, 1.3f * (1.0f + 0.004f * 120.0f));

    f.view.automaticButton()->click();
    f.view.cursorDrag(150, 75);
    EXPECT_FALSE(f.view.camera().automatic);
    EXPECT_FALSE(f.view.automaticButton()->isChecked());
    const float s = std::sqrt(f.view.camera().zoom);
    // Drag speeds are the offsets over 15000 and 7500, both divided by sqrt(zoom): 150 gives yaw
    // 0.01 / s and 75 gives pitch -0.01 / s, the pitch sign flipped against the drag.
    EXPECT_FLOAT_EQ(f.view.camera().yawSpeed, 150.0f / 15000.0f / s);
    EXPECT_FLOAT_EQ(f.view.camera().pitchSpeed, -75.0f / 7500.0f / s);

    // A huge delta is clamped to a zoom target of 5.
    f.view.wheelZoom(100000);
    EXPECT_FLOAT_EQ(f.view.camera().zoomTarget, 5.0f);
}

TEST(HDRPanoramaView, InvertFlagsTurnTheDragAndRoundTripThroughTheFile)
{
    // The fixture lives inside the lambda so its destructor has removed panorama.ini before the
    // existence check that follows; the lambda returns the path for that check.
    const QString path = [] {
        PanoramaFixture f;
        f.view.verticalInvertButton()->click();
        f.view.horizontalInvertButton()->click();
        f.view.cursorDrag(150, 75);
        const float s = std::sqrt(f.view.camera().zoom);
        // Both inverts flip the signs seen in the previous test, and each click saves at once
        // under the two keys read below.
        EXPECT_FLOAT_EQ(f.view.camera().yawSpeed, -150.0f / 15000.0f / s);
        EXPECT_FLOAT_EQ(f.view.camera().pitchSpeed, 75.0f / 7500.0f / s);
        QSettings written(f.host.settings + "panorama.ini", QSettings::IniFormat);
        EXPECT_TRUE(written.value("mousevertikalinvert").toBool());
        EXPECT_TRUE(written.value("mousehorizontalinvert").toBool());

        HDRPanoramaView second;
        // A second view created while the file exists picks up both flags on show.
        second.show();
        EXPECT_TRUE(second.isVerticalInverted());
        EXPECT_TRUE(second.horizontalInvertButton()->isChecked());
        return f.host.settings + "panorama.ini";
    }();
    EXPECT_FALSE(QFile::exists(path));

    // Without the file the flags stay as they are.
    PanoramaFixture f;
    f.view.show();
    EXPECT_FALSE(f.view.isVerticalInverted());
    EXPECT_FALSE(f.view.verticalInvertButton()->isChecked());
    // Showing the view without a file does not create one.
    EXPECT_FALSE(QFile::exists(path));
}

// A disk that is full when the flag changes: the file keeps what it held
// (the next window reads the earlier choice), the flag of this window
// follows the click.
TEST(HDRPanoramaView, AFullDiskKeepsTheEarlierFile)
{
    PanoramaFixture f;
    const QString path = f.host.settings + "panorama.ini";
    f.view.verticalInvertButton()->click();
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray first = before.readAll();
    before.close();
    ASSERT_FALSE(first.isEmpty());

    // Room for part of the file, and for none of it.
    for (const rlim_t limit : {rlim_t(first.size() / 2), rlim_t(0)}) {
        SCOPED_TRACE(limit);
        f.view.horizontalInvertButton()->setChecked(false);
        {
            // The limit object is scoped to the click alone, so the reads after it run without it.
            const CFileSizeLimit full(limit);
            f.view.horizontalInvertButton()->click();
        }
        EXPECT_TRUE(f.view.horizontalInvertButton()->isChecked());
        QFile after(path);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // Each time the file keeps the bytes written by the vertical click.
        EXPECT_EQ(after.readAll(), first);
    }
    HDRPanoramaView next;
    next.show();
    // A fresh view reads the earlier file: vertical inverted, horizontal not, since neither
    // limited write landed.
    EXPECT_TRUE(next.isVerticalInverted());
    EXPECT_FALSE(next.horizontalInvertButton()->isChecked());
}
