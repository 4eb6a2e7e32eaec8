/*
 * Checks the image preview against a FakeViewsHost that records what the preview sends it. The
 * static zoom rules are tested on their own. The fixture then shows a preview in a scroll area of
 * fixed size, and the tests drive fit-to-screen, scroll keeping, dragging, wheel zoom, the refresh
 * lock, the mode buttons, the status row and the right-button swap. Results are read from the
 * widgets and from the host's lists of magnifier points, mode calls and commands. Several tests
 * set flags on the CSessionState singleton, so its state carries over from one test to the next.
 */
#include "FakeViewsHost.h"

#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/PreviewScrollArea.h"
#include "views/ViewTypes.h"

#include "app/SessionState.h"
#include "engine/MP_State.h"

#include "GUI/HDRSlider.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;
using ViewsTest::flatPixmap;

namespace {

// A shown preview whose scroll area is exactly the given size.
struct PreviewFixture {
    // Declared first, so the host is built before the preview and destroyed after it.
    FakeViewsHost host;
    QToolBar toolBar;
    // The preview gets the toolbar's address, and because it is declared after the toolbar it is
    // destroyed first.
    HDRImagePreview preview{nullptr, &toolBar};

    explicit PreviewFixture(QSize view = QSize(1000, 800))
    {
        preview.show();
        // Fixing the scroll area's size makes the fit and scroll numbers below depend only on the
        // chosen view.
        preview.scrollArea()->setFixedSize(view);
        QCoreApplication::processEvents();
    }
    QScrollBar* horizontal() { return preview.scrollArea()->horizontalScrollBar(); }
    QScrollBar* vertical() { return preview.scrollArea()->verticalScrollBar(); }
};

}  // namespace

TEST(HDRImagePreview, ZoomRules)
{
    struct Case {
        const char* rule;
        int value;
        int arg;
        int expected;
    };
    // Zooming in or out moves to the next step of a scale: 100 in gives 125, 110 out gives 100 and
    // 25 out gives 5, and zooming in stops at 1000. A wheel step of 120 moves 100 by 10 and 5 up
    // by 1, never below 5. Fit takes the smaller ratio of view to picture, 1000/4000 = 0.25
    // against 800/3000, multiplies it by 99 and truncates, giving 24.
    const Case cases[] = {
        {"in", 100, 0, 125},   {"in", 110, 0, 125},      {"in", 1000, 0, 1000},
        {"out", 110, 0, 100},  {"out", 100, 0, 75},      {"out", 25, 0, 5},
        {"wheel", 5, 120, 6},  {"wheel", 100, -120, 90}, {"wheel", 100, 120, 110},
        {"wheel", 5, -120, 5}, {"wheel", 100, 0, 100},   {"fit", 4000, 3000, 24},
    };
    for (const Case& c : cases) {
        const std::string rule = c.rule;
        int got = 0;
        if (rule == "in")
            got = HDRImagePreview::zoomInValue(c.value);
        else if (rule == "out")
            got = HDRImagePreview::zoomOutValue(c.value);
        else if (rule == "wheel")
            got = HDRImagePreview::wheelZoomValue(c.value, c.arg);
        else
            got = HDRImagePreview::fitZoom(c.value, c.arg, 1000, 800);
        EXPECT_EQ(got, c.expected) << c.rule << " " << c.value << " " << c.arg;
    }
}

TEST(HDRImagePreview, GlobalPointersFollowTheObject)
{
    {
        PreviewFixture f;
        // Both globals point at the live preview and its label, and both are nulled when the
        // preview is destroyed.
        EXPECT_EQ(g_pImagePreview, &f.preview);
        EXPECT_EQ(g_pPreviewLabel, f.preview.label());
    }
    EXPECT_EQ(g_pImagePreview, nullptr);
    EXPECT_EQ(g_pPreviewLabel, nullptr);
}

TEST(HDRImagePreview, FitSizesTheLabelAndRefitsOnResizeUntilAWheelStep)
{
    PreviewFixture f;
    f.preview.setPixmap(flatPixmap(4000, 3000));
    f.preview.enableFitToScreen();
    EXPECT_EQ(f.preview.zoom(), 24);
    // 24 percent of 4000 x 3000 is 960 x 720.
    EXPECT_EQ(f.preview.label()->size(), QSize(960, 720));
    EXPECT_TRUE(f.preview.fitButton()->isChecked());

    f.preview.scrollArea()->setFixedSize(500, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.preview.zoom(), 12);  // 500 / 4000 x 99

    // A wheel step ends fit mode, so the next resize keeps the zoom at 13.
    f.preview.wheelZoom(120, QPoint(0, 0));
    EXPECT_EQ(f.preview.zoom(), 13);
    EXPECT_FALSE(f.preview.fitButton()->isChecked());
    f.preview.scrollArea()->setFixedSize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.preview.zoom(), 13);
}

TEST(HDRImagePreview, SameSizePictureKeepsTheScrollAnotherIsCentred)
{
    PreviewFixture f(QSize(400, 300));
    f.preview.setPixmap(flatPixmap(2000, 1000));
    ASSERT_EQ(f.preview.zoom(), 100);
    // At 100 percent a 2000 x 1000 picture overflows the 400 x 300 view, so both bars can scroll.
    f.horizontal()->setValue(100);
    f.vertical()->setValue(50);
    f.preview.setPixmap(flatPixmap(2000, 1000, Qt::red));
    EXPECT_EQ(f.horizontal()->value(), 100);
    EXPECT_EQ(f.vertical()->value(), 50);

    // A picture of another size centres both bars at half their range.
    f.preview.setPixmap(flatPixmap(3000, 1000));
    EXPECT_EQ(f.horizontal()->value(), f.horizontal()->maximum() / 2);
    EXPECT_EQ(f.vertical()->value(), f.vertical()->maximum() / 2);
}

TEST(HDRImagePreview, DoubleClickSwitchesBetweenFitAndActualSize)
{
    PreviewFixture f;
    f.preview.setPixmap(flatPixmap(4000, 3000));
    // The first double click fits the picture; the second returns to 100 percent with the label at
    // the full picture size.
    f.preview.doubleClick();
    EXPECT_TRUE(f.preview.fitButton()->isChecked());
    EXPECT_EQ(f.preview.zoom(), 24);
    f.preview.doubleClick();
    EXPECT_FALSE(f.preview.fitButton()->isChecked());
    EXPECT_EQ(f.preview.zoom(), 100);
    EXPECT_EQ(f.preview.label()->size(), QSize(4000, 3000));
}

TEST(HDRImagePreview, WheelAndDragOverTheLabel)
{
    PreviewFixture f(QSize(400, 300));
    f.host.seriesLoaded = true;
    f.host.previewSize = QSize(2000, 1000);
    f.host.series = QSize(2000, 1000);
    f.preview.setPixmap(flatPixmap(2000, 1000));
    f.preview.label()->setFocus();

    // A left drag of 30 x 20 pixels scrolls by exactly that much.
    const int h0 = f.horizontal()->value(), v0 = f.vertical()->value();
    QWidget* viewport = f.preview.scrollArea()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(200, 150));
    QMouseEvent move(QEvent::MouseMove, QPointF(170, 130), viewport->mapToGlobal(QPointF(170, 130)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(f.horizontal()->value(), h0 + 30);
    EXPECT_EQ(f.vertical()->value(), v0 + 20);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(170, 130));

    // A wheel step zooms and moves the magnifier to the pixel under the mouse.
    QWheelEvent wheel(QPointF(99, 49), QPointF(), QPoint(), QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.preview.label(), &wheel);
    // From 100 one wheel step gives 110, and the host gets the pixel centre under the mouse, 99.5
    // and 49.5, divided by the series size of 2000 x 1000.
    EXPECT_EQ(f.preview.zoom(), 110);
    ASSERT_EQ(f.host.radar.size(), 1u);
    EXPECT_FLOAT_EQ(f.host.radar[0].x(), 99.5f / 2000.0f);
    EXPECT_FLOAT_EQ(f.host.radar[0].y(), 49.5f / 1000.0f);
}

TEST(HDRImagePreview, LockedRefreshStillRecordsTheChange)
{
    PreviewFixture f;
    // With real-time mode on, resetModeButtons leaves refresh off.
    CSessionState::instance()->m_bRealTimeMode = true;
    f.preview.resetModeButtons();
    ASSERT_FALSE(f.preview.isRefreshEnabled());
    f.preview.setRefreshLocked(true);
    // Under the lock the first enable records a document change but leaves refresh off; the second
    // enable turns it on and records another change, and switching off records none.
    f.preview.setRefreshEnabled(true);
    EXPECT_EQ(f.host.documentChanges, 1);
    EXPECT_FALSE(f.preview.isRefreshEnabled());
    f.preview.setRefreshEnabled(true);
    EXPECT_EQ(f.host.documentChanges, 2);
    EXPECT_TRUE(f.preview.isRefreshEnabled());
    f.preview.setRefreshEnabled(false);
    EXPECT_EQ(f.host.documentChanges, 2);
    EXPECT_FALSE(f.preview.isRefreshEnabled());
}

TEST(HDRImagePreview, ButtonsReachTheMainWindowFirst)
{
    PreviewFixture f;
    // The session state is a shared singleton, so both flags are set back to true at the end of
    // this test.
    CSessionState::instance()->m_bPreviewMode = false;
    CSessionState::instance()->m_bRealTimeMode = false;
    f.preview.resetModeButtons();
    f.host.modeCalls.clear();
    f.preview.realTimeButton()->setChecked(false);
    // Checking preview mode reports ('p', true) to the host and then turns real time on, which
    // reports ('r', true); refresh stays off.
    f.preview.previewModeButton()->setChecked(true);
    EXPECT_TRUE(f.preview.realTimeButton()->isChecked());  // preview mode turns real time on
    ASSERT_EQ(f.host.modeCalls.size(), 2u);
    EXPECT_EQ(f.host.modeCalls[0], std::make_pair('p', true));
    EXPECT_EQ(f.host.modeCalls[1], std::make_pair('r', true));
    EXPECT_FALSE(f.preview.isRefreshEnabled());

    // The spacer is hidden while the additional button is checked.
    f.preview.additionalButton()->setChecked(true);
    EXPECT_FALSE(f.preview.spacerAction()->isVisible());
    f.preview.additionalButton()->setChecked(false);
    EXPECT_TRUE(f.preview.spacerAction()->isVisible());
    f.preview.updateRotateLeft();
    f.preview.updateMirror();
    // Rotate and mirror reach the host as commands in the order they were called.
    EXPECT_EQ(f.host.commands, (std::vector<EImageCommand>{eIMAGE_ROTATE_LEFT, eIMAGE_MIRROR}));
    CSessionState::instance()->m_bPreviewMode = true;
    CSessionState::instance()->m_bRealTimeMode = true;
}

TEST(HDRImagePreview, StatusRowGivesFullSizePositionsAtEveryReduction)
{
    PreviewFixture f;
    CExposure master;
    master.m_sFilePath = "/photos/<b>bild</b>.jpg";
    master.m_sCameraModel = "Kamera X";
    f.host.seriesLoaded = true;
    f.host.master = &master;
    f.host.series = QSize(4000, 3000);
    f.host.previewSize = QSize(1000, 750);
    CSessionState::instance()->m_bPreviewMode = true;

    struct Case {
        int reductionWidth;  // a width that makes the engine halve this often
        QString position;
    };
    // The preview point (10, 20) is taken at its pixel centre and scaled by 4000/1000, so 10.5 x 4
    // = 42 and 20.5 x 4 = 82; the larger reduction width doubles both.
    const Case cases[] = {{1000, "(42,82) -"}, {40000, "(84,164) -"}};
    for (const Case& c : cases) {
        MP_ReducePreviewSize(c.reductionWidth, 1000, nullptr, nullptr);
        f.preview.updateStatusBar(QPoint(10, 20), qRgb(1, 2, 3));
        EXPECT_EQ(f.preview.positionLabel()->text(), c.position);
    }
    // Returns the reduction to the first case's width for the tests that follow.
    MP_ReducePreviewSize(1000, 1000, nullptr, nullptr);
    // 4000 x 3000 is 12 million pixels, shown as 12.00; the path is plain text, so its tags stay
    // literal.
    EXPECT_EQ(f.preview.imageLabel()->text(),
              QString("/photos/<b>bild</b>.jpg - 4000x3000 Pixel (12.00 Abkürzung Megapixel)"));
    EXPECT_EQ(f.preview.imageLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(f.preview.cameraLabel()->text(), QString(" - Kamera X"));
    EXPECT_EQ(f.preview.redLabel()->text(), QString("1"));
    EXPECT_EQ(f.preview.blueLabel()->text(), QString("3"));
    EXPECT_TRUE(f.preview.swatch()->styleSheet().contains("rgb(1, 2, 3)"));
    // The host's magnifier point uses the same pixel centre, divided by the preview width: 10.5 /
    // 1000.
    EXPECT_FLOAT_EQ(f.host.radar.back().x(), 10.5f / 1000.0f);

    f.preview.clearStatusBar();
    EXPECT_TRUE(f.preview.positionLabel()->text().isEmpty());
    EXPECT_TRUE(f.preview.swatch()->styleSheet().isEmpty());

    f.host.seriesLoaded = false;
    // With no series loaded the row stays empty.
    f.preview.updateStatusBar(QPoint(10, 20), qRgb(1, 2, 3));
    EXPECT_TRUE(f.preview.positionLabel()->text().isEmpty());
}

TEST(HDRImagePreview, RightButtonSwapsToTheUnprocessedPictureUntilRelease)
{
    PreviewFixture f;
    f.host.masterPixmap = flatPixmap(300, 200, Qt::blue);
    f.host.viewPixmap = flatPixmap(300, 200, Qt::green);
    f.preview.setPixmap(f.host.viewPixmap);
    QWidget* viewport = f.preview.scrollArea()->viewport();
    auto shown = [&] { return f.preview.label()->pixmap().toImage().pixel(5, 5); };
    // A right press shows the host's master picture in place of the processed one, keeps it during
    // moves and restores the processed picture on release.
    QTest::mousePress(viewport, Qt::RightButton, {}, QPoint(100, 100));
    EXPECT_EQ(shown(), QColor(Qt::blue).rgb());
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 120), viewport->mapToGlobal(QPointF(150, 120)),
                     Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(shown(), QColor(Qt::blue).rgb());
    QTest::mouseRelease(viewport, Qt::RightButton, {}, QPoint(150, 120));
    EXPECT_EQ(shown(), QColor(Qt::green).rgb());
}
