/*
 * Tests the compare dock, which shows two pictures split by a movable line: the geometry of
 * SCompareLine, which half shows which picture, mouse handling on the line and on the luminance
 * bar, and the dock's sizing. CompareFixture sets up a host whose master picture is flat dark
 * (0x2000) and whose series picture is flat light (0xE000), both 200x100, then shows the dock
 * floating and fetches the pictures once with OnUpdate. level() reads the red channel at fractions
 * of the line's picture rectangle, where 0x20 and 0xE0 are the two 16-bit levels' high bytes.
 */
#include "FakeViewsHost.h"

#include "views/CCompareDockWidget.h"
#include "views/CCompareLabel.h"
#include "views/CLuminanceLabel.h"
#include "views/CompareLine.h"

#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;

namespace {

// A line over a picture rectangle of w x h pixels at (10, 10).
SCompareLine lineOver(int mode, int w, int h, float position)
{
    SCompareLine line;
    line.mode = mode;
    line.rect.setRanges(0, 1000, 0, 1000);
    line.rect.setValues(10, 10, 10 + w, 10 + h);
    line.rect.rangesFromValues();
    // The position runs from 0 to 1 across the span; as the cases below show, 0 and 1 land 10 px
    // inside the edges.
    line.position.setValue(position);
    return line;
}

// Flat dark "before" and light "after" pictures in the exposure stage.
struct CompareFixture {
    // Members are built in the order declared, so host is installed as the views host before the
    // dock is built and is destroyed after it.
    FakeViewsHost host;
    std::vector<uint16_t> dark, light;
    CCompareDockWidget dock;

    CompareFixture()
    {
        // The host images point into these vectors, which live as long as the fixture.
        dark.assign(200 * 100 * 3, 0x2000);
        light.assign(200 * 100 * 3, 0xE000);
        host.masterPicture = SHostImage{dark.data(), 200, 100};
        host.seriesPicture = SHostImage{light.data(), 200, 100};
        dock.setFloating(true);
        dock.show();
        QCoreApplication::processEvents();
        dock.OnUpdate();
    }
    QImage view() { return dock.view()->pixmap().toImage(); }
    // Grey level of the view's pixel at fractions of the picture rectangle.
    int level(float fx, float fy)
    {
        const SRangedRectI& r = dock.view()->line().rect;
        const QImage image = view();
        // fx and fy are fractions of the picture rectangle, turned into pixel offsets from its
        // top-left corner.
        return qRed(image.pixel(r.left() + int(fx * float(r.width())),
                                r.top() + int(fy * float(r.height()))));
    }
};

}  // namespace

TEST(CompareLine, MarginsAndSmallSpans)
{
    struct Case {
        int mode;
        int w, h;
        float position;
        QLine expected;
    };
    // Mode 1 is a vertical line at left + 10 + position * (width - 20), so 0.5 over 200 px gives
    // 10 + 10 + 90 = 110; mode 2 is horizontal, 10 px above the bottom at position 0; a 16 px span
    // cannot hold both margins, so the line is centred at 10 + 8 = 18.
    const Case cases[] = {
        {1, 200, 100, 0.5f, QLine(110, 10, 110, 110)},
        {1, 200, 100, 0.0f, QLine(20, 10, 20, 110)},    // 10 from the left edge
        {1, 200, 100, 1.0f, QLine(200, 10, 200, 110)},  // 10 from the right edge
        {2, 200, 100, 0.0f, QLine(10, 100, 210, 100)},  // 10 from the bottom
        {1, 16, 100, 0.0f, QLine(18, 10, 18, 110)},     // span 16 < 20: centred
    };
    for (const Case& c : cases) {
        const SCompareLine line = lineOver(c.mode, c.w, c.h, c.position);
        EXPECT_EQ(line.segment(), c.expected) << c.mode << " " << c.position;
    }
    // Diagonals stay 20 pixels inside the span.
    const SCompareLine diagonal = lineOver(4, 200, 200, 0.0f);
    // A diagonal spans the rectangle's diagonal, 200 * sqrt(2) = 282.8 for 200x200; at position 0
    // it sits span / 2 - 20 from the centre (110, 110), within 1.5 px for pixel rounding.
    EXPECT_NEAR(diagonal.span(), 200.0f * std::sqrt(2.0f), 0.01f);
    const QLine s = diagonal.segment();
    const float distanceFromCentre = std::abs(diagonal.signedDistance(QPointF(110, 110)));
    EXPECT_NEAR(distanceFromCentre, diagonal.span() / 2.0f - 20.0f, 1.5f);
    EXPECT_TRUE(s.p1().x() >= 10 && s.p2().x() <= 210 && s.p1().y() >= 10 && s.p2().y() <= 210);
}

TEST(CCompareDockWidget, VerticalSplitAndFlip)
{
    CompareFixture f;
    ASSERT_TRUE(f.dock.view()->line().isValid());
    // Unflipped and vertical, the left half shows the dark master and the right half the light
    // series; flipping swaps the two.
    EXPECT_EQ(f.level(0.25f, 0.5f), 0x20);
    EXPECT_EQ(f.level(0.75f, 0.5f), 0xE0);
    EXPECT_TRUE(f.dock.orientationButton(0)->isChecked());

    f.dock.flipButton()->setChecked(true);
    EXPECT_EQ(f.level(0.25f, 0.5f), 0xE0);
    EXPECT_EQ(f.level(0.75f, 0.5f), 0x20);
    EXPECT_TRUE(f.dock.isFlipped());

    // A horizontal split puts the first picture above.
    f.dock.flipButton()->setChecked(false);
    // Orientation 1 is the horizontal split, and flip is cleared first so the master is on top.
    f.dock.OnOrientationChanged(1);
    EXPECT_EQ(f.level(0.5f, 0.2f), 0x20);
    EXPECT_EQ(f.level(0.5f, 0.8f), 0xE0);
}

TEST(CCompareDockWidget, PressOffTheLineJumpsAndDrags)
{
    CompareFixture f;
    CCompareLabel* view = f.dock.view();
    const SRangedRectI r = view->line().rect;
    // The press lands a quarter of the way across, away from the centre line, so hover is off; the
    // press moves the line to the cursor and starts dragging at once.
    const QPoint press(r.left() + r.width() / 4, r.top() + r.height() / 2);
    QTest::mouseMove(view, press);
    EXPECT_FALSE(view->line().hover);
    QTest::mousePress(view, Qt::LeftButton, {}, press);
    EXPECT_TRUE(view->line().dragging);
    EXPECT_NEAR(view->line().segment().x1(), press.x(), 1);
    EXPECT_LT(f.level(0.2f, 0.5f), 0x30);
    EXPECT_GT(f.level(0.3f, 0.5f), 0xD0);

    // The move event is built by hand so that it carries the held left button; the line follows by
    // 40 px, and after the release it is still under the cursor, so hover is on.
    QMouseEvent move(QEvent::MouseMove, QPointF(press + QPoint(40, 0)),
                     view->mapToGlobal(QPointF(press + QPoint(40, 0))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    EXPECT_NEAR(view->line().segment().x1(), press.x() + 40, 1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, press + QPoint(40, 0));
    EXPECT_FALSE(view->line().dragging);
    EXPECT_TRUE(view->line().hover);
}

TEST(CCompareDockWidget, MarkersKeepTheirGap)
{
    SLuminanceMarkers m;
    // The markers start at 1/22 and 21/22 of the bar; setting marker 0 to 0.29 next to marker 1 at
    // 0.3 keeps 0.29 and moves marker 1 so the two stay at least 0.05 apart.
    EXPECT_FLOAT_EQ(m.value(0), 1.0f / 22.0f);
    EXPECT_FLOAT_EQ(m.value(1), 21.0f / 22.0f);
    m.set(1, 0.3f);
    m.set(0, 0.29f);
    EXPECT_FLOAT_EQ(m.value(0), 0.29f);
    EXPECT_GE(m.value(1) - m.value(0), 0.05f - 1e-6f);

    // Dragging marker 0 to the far right stops it at 0.95 and pushes marker 1 to 1.
    CompareFixture f;
    // The bar is disabled while the luminance toggle is off, so the toggle is checked before
    // dragging.
    f.dock.luminanceToggle()->setChecked(true);
    CLuminanceLabel* bar = f.dock.luminanceBar();
    const int x0 = bar->markerPixel(0);
    QTest::mouseMove(bar, QPoint(x0, 5));
    ASSERT_TRUE(bar->markers().marker[0].hover);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(x0, 5));
    // The drag goes 50 px past the right edge: marker 0 stops at 1 - 0.05 = 0.95, and marker 1 is
    // pushed to 1, the end of the bar.
    QMouseEvent move(QEvent::MouseMove, QPointF(bar->width() + 50, 5),
                     bar->mapToGlobal(QPointF(bar->width() + 50, 5)), Qt::NoButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(bar, &move);
    EXPECT_FLOAT_EQ(bar->markers().value(0), 0.95f);
    EXPECT_FLOAT_EQ(bar->markers().value(1), 1.0f);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() + 50, 5));
}

TEST(CCompareDockWidget, LuminanceBarDimmedWhenOffHatchedWhenOn)
{
    CompareFixture f;
    CLuminanceLabel* bar = f.dock.luminanceBar();
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(f.dock.luminanceModeButton()->isEnabled());
    const QImage off = bar->pixmap().toImage();
    // A column a quarter across (a grey where the hatch shows; at exact mid
    // grey the hatch mix equals the grey), away from the tick lines.
    const int column = off.width() / 4 + 2;
    // t is the plain gradient's grey at that column (0..255 across the width); while the bar is
    // off the pixel is dimmed to t / 4 + 63, so t = 70 gives 80.
    const int t = column * 255 / off.width();
    EXPECT_EQ(qRed(off.pixel(column, 3)), t / 4 + 63);

    f.dock.luminanceToggle()->setChecked(true);
    f.dock.OnLuminanceMode();  // index 1: between the thresholds
    EXPECT_EQ(f.dock.luminanceModeIndex(), 1);
    EXPECT_TRUE(bar->isEnabled());
    const QImage on = bar->pixmap().toImage();
    // A hatched column has some rows that differ from the plain grey t and some that do not.
    int hatched = 0;
    for (int y = 0; y < on.height(); ++y)
        hatched += qRed(on.pixel(column, y)) != t ? 1 : 0;
    EXPECT_GT(hatched, 0);
    EXPECT_LT(hatched, on.height());
}

TEST(CCompareDockWidget, MissingOrUnequalPicturesKeepThePixmap)
{
    CompareFixture f;
    // cacheKey identifies the pixmap data, so an unchanged key shows that OnUpdate kept the old
    // picture both for unequal sizes (100x100 against 200x100) and for an empty series picture.
    const qint64 key = f.dock.view()->pixmap().cacheKey();
    std::vector<uint16_t> other(100 * 100 * 3, 0x8000);
    f.host.seriesPicture = SHostImage{other.data(), 100, 100};
    f.dock.OnUpdate();
    EXPECT_EQ(f.dock.view()->pixmap().cacheKey(), key);
    f.host.seriesPicture = SHostImage();
    f.dock.OnUpdate();
    EXPECT_EQ(f.dock.view()->pixmap().cacheKey(), key);

    QSignalSpy closed(&f.dock, &CCompareDockWidget::SigClosed);
    f.dock.close();
    EXPECT_EQ(closed.count(), 1);
}

TEST(CCompareDockWidget, PostProcessingStageComparesSeriesWithResult)
{
    CompareFixture f;
    std::vector<uint16_t> result(200 * 100 * 3, 0x6000);
    // In the post-processing stage the series picture takes the master's place on the left, and
    // the result (0x6000, read as 0x60) is on the right.
    f.host.postProcessing = true;
    f.host.resultPicture = SHostImage{result.data(), 200, 100};
    f.dock.OnUpdate();
    EXPECT_EQ(f.level(0.25f, 0.5f), 0xE0);  // the series image
    EXPECT_EQ(f.level(0.75f, 0.5f), 0x60);  // the result
}

TEST(CCompareDockWidget, FloatingFreesTheSizeDockingFixesItAtTheNextShow)
{
    FakeViewsHost host;
    QMainWindow window;
    auto* dock = new CCompareDockWidget(&window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.show();
    // While floating, the next show sets the minimum to 282x282 and leaves the maximum free; once
    // docked again, the next show fixes both at 282x282.
    dock->setFloating(true);
    dock->hide();
    dock->show();
    EXPECT_EQ(dock->minimumSize(), QSize(282, 282));
    EXPECT_GT(dock->maximumWidth(), 282);
    EXPECT_GT(dock->maximumHeight(), 282);
    dock->hide();
    dock->setFloating(false);
    dock->show();
    EXPECT_EQ(dock->minimumSize(), QSize(282, 282));
    EXPECT_EQ(dock->maximumSize(), QSize(282, 282));
}
