/*
 * Checks the preview label inside HDRImagePreview: when the navigator overlay shows, and how it is
 * laid out and painted; the pixel and colour reported on mouse moves; the loupe during a colour
 * pick; the busy texts; and nearest-sample scaling at set zooms and after wheel steps and a drag.
 * LabelFixture builds a preview with a 400 x 300 scroll area and a flat picture. Its press and
 * moveWith send mouse events to the scroll area's viewport, and paint grabs the label, which runs
 * its paint code before the state is read. near compares colours channel by channel within a
 * tolerance.
 */
#include "FakeViewsHost.h"

#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"
#include "views/PreviewOverlays.h"
#include "views/PreviewScrollArea.h"
#include "views/ViewTypes.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

#include "GUI/HDRSlider.h"

#include <gtest/gtest.h>

using ViewsTest::FakeViewsHost;

namespace {

const QColor kPicture(200, 100, 50);

QPixmap flatPixmap(int w, int h) { return ViewsTest::flatPixmap(w, h, kPicture); }

// A 400 x 300 view on a 2000 x 1000 picture at 100 %, centred.
struct LabelFixture {
    FakeViewsHost host;
    QToolBar toolBar;
    // Members are built in declaration order, so the tool bar exists before the preview, and label
    // and area are read from the finished preview.
    HDRImagePreview preview{nullptr, &toolBar};
    _QPreviewLabel* label = preview.label();
    _QScrollArea* area = preview.scrollArea();

    explicit LabelFixture(QSize picture = QSize(2000, 1000))
    {
        preview.show();
        // The area is fixed and events are processed before the pixmap is set.
        area->setFixedSize(400, 300);
        QCoreApplication::processEvents();
        preview.setPixmap(flatPixmap(picture.width(), picture.height()));
    }
    void press(Qt::MouseButton button, QPoint at = QPoint(200, 150))
    {
        QTest::mousePress(area->viewport(), button, {}, at);
    }
    void moveWith(Qt::MouseButton button, QPoint at)
    {
        // The held button travels in the buttons set, as during a drag, and the global position is
        // mapped from the viewport.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), area->viewport()->mapToGlobal(QPointF(at)),
                         Qt::NoButton, button, {});
        QApplication::sendEvent(area->viewport(), &move);
    }
    QImage paint() { return label->grab().toImage(); }
};

bool near(QRgb a, QColor b, int tolerance = 2)
{
    return std::abs(qRed(a) - b.red()) <= tolerance &&
           std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

}  // namespace

TEST(PreviewLabel, NavigatorShowsOnLeftPressOrAfterAFivePixelDrag)
{
    struct Case {
        Qt::MouseButton button;
        QPoint moveTo;  // from (200, 150)
        QSize picture;
        bool shown;
    };
    // The numbers in the comments are squared distances: a move of (3, 3) gives 9 + 9 = 18, below
    // 25, and (3, 4) gives 25, five pixels. A left press shows the navigator at once unless the
    // whole picture fits the view.
    const Case cases[] = {
        {Qt::LeftButton, QPoint(200, 150), QSize(2000, 1000), true},
        {Qt::MiddleButton, QPoint(203, 153), QSize(2000, 1000), false},  // 18 < 25
        {Qt::MiddleButton, QPoint(203, 154), QSize(2000, 1000), true},   // 25
        {Qt::LeftButton, QPoint(200, 150), QSize(300, 200), false},      // fits the view
    };
    for (const Case& c : cases) {
        LabelFixture f(c.picture);
        f.press(c.button);
        f.moveWith(c.button, c.moveTo);
        f.paint();
        EXPECT_EQ(f.label->isNavigatorShown(), c.shown) << c.moveTo.x() << " " << c.picture.width();
        QTest::mouseRelease(f.area->viewport(), c.button, {}, c.moveTo);
        f.paint();
        // Releasing hides the navigator in every case.
        EXPECT_FALSE(f.label->isNavigatorShown());
    }
}

TEST(PreviewLabel, NavigatorSitsBottomLeftVeiledWithTheVisiblePartFramed)
{
    LabelFixture f;
    f.press(Qt::LeftButton);
    const QImage shot = f.paint();
    const QPoint origin = f.label->mapFrom(f.area, QPoint(0, 0));
    // 35 % of 400 x 300 is 140 x 105, shrunk to the picture's 2:1: 140 x 70.
    const SNavigatorLayout layout =
        navigatorLayout(f.area->size(), f.label->size(), QSize(2000, 1000), origin,
                        f.label->mapFrom(f.area, QPoint(400, 300)));
    // The box sits 20 pixels in from the area's left and bottom edges: y = origin + 300 - 70 - 20.
    EXPECT_EQ(layout.box, QRect(origin.x() + 20, origin.y() + 300 - 70 - 20, 140, 70));
    // The view shows 400 of the picture's 2000 pixels, a fifth of the 140-wide box, so the frame
    // is about 28 wide.
    EXPECT_GT(layout.visible.width(), 20);
    EXPECT_LT(layout.visible.width(), 35);
    const QRect& box = layout.box;
    const QRect visible = layout.visible.translated(box.topLeft());

    // Outside the visible frame the picture is veiled to half, turning (200, 100, 50) into (100,
    // 50, 25). The frame's left edge is light, within a wide tolerance, and the pixel just left of
    // the box belongs to a dark border.
    EXPECT_TRUE(near(shot.pixel(box.left() + 2, box.top() + 2), QColor(100, 50, 25)));  // veiled
    EXPECT_TRUE(near(shot.pixel(visible.center()), kPicture));                          // unveiled
    EXPECT_TRUE(near(shot.pixel(visible.left(), visible.center().y()), QColor(224, 224, 255), 40));
    EXPECT_TRUE(near(shot.pixel(box.left() - 1, box.center().y()), QColor(31, 31, 31)));  // border
    EXPECT_TRUE(near(shot.pixel(box.right() + 20, box.top() - 20), kPicture));            // picture
}

TEST(PreviewLabel, MoveReportsTheClampedPixelAndNothingWithoutAPicture)
{
    LabelFixture f(QSize(100, 50));
    QSignalSpy moves(f.label, &_QPreviewLabel::moveSignal);
    // A 100 x 50 picture at 100 % maps label points one to one onto pixels, and moveSignal carries
    // the pixel and its colour.
    QTest::mouseMove(f.label, QPoint(40, 30));
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][0].toPoint(), QPoint(40, 30));
    EXPECT_EQ(moves[0][1].value<QRgb>(), kPicture.rgb());

    QPoint pixel;
    ASSERT_TRUE(f.label->mapToPixmap(QPoint(100, 50), pixel));  // the far edge stays inside
    EXPECT_EQ(pixel, QPoint(99, 49));

    f.preview.clear();
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), f.label->mapToGlobal(QPointF(1, 1)),
                     Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(f.label, &move);
    // With no picture, and again with a zero-width label, moves emit nothing.
    EXPECT_EQ(moves.count(), 1);
    f.label->setPixmap(flatPixmap(10, 10));
    f.label->resize(0, 10);
    QApplication::sendEvent(f.label, &move);
    EXPECT_EQ(moves.count(), 1);
}

TEST(PreviewLabel, LoupeFollowsAColourPickWithTheClampedBlock)
{
    FakeViewsHost host;
    QToolBar toolBar;
    HDRImagePreview preview(nullptr, &toolBar);
    preview.show();
    preview.scrollArea()->setFixedSize(400, 300);
    QImage picture(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 6, 7));
    preview.setPixmap(QPixmap::fromImage(picture));
    _QPreviewLabel* label = preview.label();

    QApplication::setOverrideCursor(Qt::CrossCursor);
    g_iPickMode = 4;
    const QPoint global(500, 400);
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 0), QPointF(global), Qt::NoButton, Qt::NoButton,
                     {});
    // A move during a colour pick, with mode 4 and an override cursor set, shows the loupe.
    QApplication::sendEvent(label, &move);
    EXPECT_TRUE(label->loupe()->isVisible());
    // The loupe sits 10 pixels right of and below the global cursor.
    EXPECT_EQ(label->loupe()->pos(), global + QPoint(10, 10));
    const QImage loupe = label->loupe()->pixmap().toImage();
    // 105 x 105 is 7 x 7 cells of 15 pixels. Each cell is sampled at its middle, 15k + 7, and the
    // block is clamped inside the picture: cell (3, 3) is (3 x 4, 3 x 6, 7) = (12, 18, 7), and
    // cell (6, 6) is (24, 36, 7).
    ASSERT_EQ(loupe.size(), QSize(105, 105));
    // The block's centre is pixel (3, 3), its first cell pixel (0, 0).
    EXPECT_EQ(loupe.pixel(3 * 15 + 7, 3 * 15 + 7), qRgb(12, 18, 7));
    EXPECT_EQ(loupe.pixel(7, 7), qRgb(0, 0, 7));
    EXPECT_EQ(loupe.pixel(6 * 15 + 7, 6 * 15 + 7), qRgb(24, 36, 7));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    // Leaving the label hides the loupe. With no pick mode set, the same move does not bring it
    // back.
    EXPECT_FALSE(label->loupe()->isVisible());
    // The globals are reset here so later tests do not start in pick mode with a cross cursor.
    g_iPickMode = -1;
    QApplication::restoreOverrideCursor();
    QApplication::sendEvent(label, &move);
    EXPECT_FALSE(label->loupe()->isVisible());
}

TEST(PreviewLabel, BusyTexts)
{
    // A zero argument gives an empty text.
    EXPECT_EQ(denoiseSearchText(0), QString());
    EXPECT_EQ(denoiseSearchText(3), QString("...Optimale Entrauschung wird ermittelt..."));

    const QStringList half = thumbnailTexts(1, 0.5f, 10000.0f);
    ASSERT_EQ(half.size(), 3);
    EXPECT_EQ(half[0], QString("Vorschaubilder werden erzeugt ...  50%"));
    EXPECT_EQ(half[1], QString(". . . . . Bitte einen Moment Geduld . . . . ."));
    EXPECT_EQ(half[2], QString("verbleibende Berechnungszeit: 12 Sekunden"));

    // At 0 % there is no time estimate: two lines only, the second the cancel hint. Mode 0 gives
    // no lines at all.
    const QStringList start = thumbnailTexts(2, 0.0f, 0.0f);
    ASSERT_EQ(start.size(), 2);
    EXPECT_EQ(start[0], QString("Galerie wird erstellt ...   0%"));
    EXPECT_EQ(start[1], QString("ESC zum abbrechen"));
    EXPECT_TRUE(thumbnailTexts(0, 0.5f, 1.0f).isEmpty());

    struct Case {
        float p;
        float t;
        const char* text;
    };
    // Times of a minute or more are split into minutes and seconds, with the singular and plural
    // forms shown by 67 s and 198 s.
    const Case cases[] = {{0.5f, 10000.0f, "12 Sekunden"},
                          {0.5f, 60000.0f, "1 Minute 7 Sekunden"},
                          {0.1f, 20000.0f, "3 Minuten 18 Sekunden"}};
    for (const Case& c : cases)
        EXPECT_EQ(remainingTimeText(c.p, c.t), QString(c.text)) << c.t;
}

TEST(PreviewLabel, ZoomedPictureTakesTheNearestSample)
{
    struct Case {
        QSize picture;
        int zoom;
        QSize label;
    };
    // The label size is the picture size times zoom / 100, truncated: 70 x 0.3 = 21 and 50 x 0.3 =
    // 15.
    const Case cases[] = {{QSize(30, 20), 200, QSize(60, 40)},
                          {QSize(80, 60), 50, QSize(40, 30)},
                          {QSize(70, 50), 30, QSize(21, 15)}};
    for (const Case& c : cases) {
        FakeViewsHost host;
        QToolBar toolBar;
        HDRImagePreview preview(nullptr, &toolBar);
        preview.show();
        preview.scrollArea()->setFixedSize(400, 300);
        QCoreApplication::processEvents();
        QImage picture(c.picture, QImage::Format_RGB32);
        for (int y = 0; y < c.picture.height(); ++y)
            for (int x = 0; x < c.picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 3, y * 4, 200));
        preview.setPixmap(QPixmap::fromImage(picture));
        preview.zoomSlider()->setValueQuantised(c.zoom);
        preview.resizeLabel(false);
        ASSERT_EQ(preview.label()->size(), c.label);
        const QImage shot = preview.label()->grab().toImage();
        for (int y = 0; y < c.label.height(); ++y)
            for (int x = 0; x < c.label.width(); ++x) {
                // Each label pixel must equal the picture pixel under its centre. At 30 %, label x
                // 0 maps to 0.5 x 70 / 21 = 1.67, so picture x 1.
                const int sx = int((x + 0.5) * c.picture.width() / c.label.width());
                const int sy = int((y + 0.5) * c.picture.height() / c.label.height());
                ASSERT_EQ(shot.pixel(x, y), picture.pixel(sx, sy))
                    << c.zoom << ": " << x << "," << y;
            }
    }
}

// Wheel steps from fit until the picture is larger than the view, scrolled
// off its centre: the view shows, pixel for pixel, the nearest samples of
// the picture at the label's size, and after the picture is cleared the
// view's own background shows again where the picture was.
TEST(PreviewLabel, WheelStepShowsTheNearestSamplesOfTheVisiblePart)
{
    FakeViewsHost host;
    QToolBar toolBar;
    HDRImagePreview preview(nullptr, &toolBar);
    preview.show();
    preview.scrollArea()->setFixedSize(160, 100);
    QCoreApplication::processEvents();
    const QSize size(600, 400);
    QImage picture(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 13) % 256));
    preview.setPixmap(QPixmap::fromImage(picture));
    // From fit, six wheel steps of 120 around the picture centre grow the label past the viewport.
    // The drag then starts from the current scroll values and moves the view off centre.
    preview.enableFitToScreen();
    for (int step = 0; step < 6; ++step)
        preview.wheelZoom(120, QPoint(300, 200));
    preview.cursorDrag(17, 9, uint(preview.scrollArea()->horizontalScrollBar()->value()),
                       uint(preview.scrollArea()->verticalScrollBar()->value()));
    QCoreApplication::processEvents();
    _QPreviewLabel* label = preview.label();
    QWidget* viewport = preview.scrollArea()->viewport();
    ASSERT_GT(label->width(), viewport->width());
    ASSERT_GT(label->height(), viewport->height());
    // Every viewport pixel is mapped into the label and compared with its nearest sample, so any
    // offset between what is drawn and the scroll position would show.
    const QImage shot = viewport->grab().toImage();
    for (int y = 0; y < viewport->height(); ++y)
        for (int x = 0; x < viewport->width(); ++x) {
            const QPoint at = label->mapFrom(viewport, QPoint(x, y));
            const int sx = int((at.x() + 0.5) * size.width() / label->width());
            const int sy = int((at.y() + 0.5) * size.height() / label->height());
            ASSERT_EQ(shot.pixel(x, y), picture.pixel(sx, sy)) << x << "," << y;
        }

    preview.clear();
    QCoreApplication::processEvents();
    const QImage empty = viewport->grab().toImage();
    const QPoint centre = label->geometry().center();
    // The old centre must lie inside the viewport for the comparison to say anything about where
    // the picture was.
    ASSERT_TRUE(viewport->rect().contains(centre));
    // After clear, the old centre and the far corner show the same colour as a near corner, the
    // viewport's own background.
    EXPECT_EQ(empty.pixel(centre), empty.pixel(2, 2));
    EXPECT_EQ(empty.pixel(viewport->width() - 3, viewport->height() - 3), empty.pixel(2, 2));
}
