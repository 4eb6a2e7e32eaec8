/*
 * Tests the Variants layout helpers and HDRAlgorithmBrowser, which shows many renderings as
 * thumbnails in a zoomable, pannable grid and returns the one that is double-clicked. The free
 * functions come first: grid shape per count, zoom and frame-interval steps, view size, growth and
 * thumbnail placement. The fixture lends the browser one shared pixel buffer for every slot and
 * sets the count directly. It draws frames by calling calcView by hand under a manual clock, so
 * growth and layout advance only when a test asks.
 */
#include "views/tools/HDRAlgorithmBrowser.h"
#include "views/tools/VariantGrid.h"

#include "GUI/GuiTestEnvironment.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Variants;

TEST(VariantGrid, GridsByCountAndShape)
{
    const struct
    {
        int n;
        bool portrait;
        QSize grid;
    } cases[] = {{0, false, {1, 1}},    {1, false, {1, 1}},   {7, false, {4, 2}},   {175, false, {20, 9}},
                 {512, false, {32, 16}}, {3, true, {3, 1}},    {500, true, {42, 13}}, {480, true, {40, 12}},
                 {121, true, {25, 7}}};
    for (const auto& c : cases)
        EXPECT_EQ(gridSize(c.n, c.portrait), c.grid) << c.n << " " << c.portrait;
}

TEST(VariantGrid, StepsAndView)
{
    // 150 variants still zoom in steps of 0.5, while 151 switch to steps of 0.25.
    EXPECT_EQ(zoomStep(150), 0.5f);
    EXPECT_EQ(zoomStep(151), 0.25f);
    // Measured frame times snap to a fixed interval: 15 ms gives 16.66, 16 ms already gives 33.33,
    // and 65 ms gives 100.
    const std::pair<float, float> intervals[] = {{15.0f, 16.66f}, {16.0f, 33.33f}, {31.9f, 33.33f},
                                                 {48.0f, 50.0f},  {64.0f, 66.66f}, {65.0f, 100.0f}};
    for (const auto& [ms, step] : intervals)
        EXPECT_EQ(frameIntervalStep(ms), step) << ms;
    // 1920 x 1080 gives 90 % of the width and 80 % of the height.
    EXPECT_EQ(viewSize({1920, 1080}), QSize(1728, 864));
    EXPECT_EQ(viewSize({1000, 300}), QSize(599, 299));  // f steps in float
    // Growth adds 0.002 per ms, so one 16.66 ms frame lifts 0.05 to 0.08332. The result is capped
    // at 1, and slot 9 of 10 grows less than slot 0.
    EXPECT_EQ(grow(0.05f, 16.66f, 0, 10), 0.05f + 16.66f * 0.002f);
    EXPECT_EQ(grow(0.99f, 100.0f, 0, 10), 1.0f);
    EXPECT_LT(grow(0.05f, 16.66f, 9, 10), grow(0.05f, 16.66f, 0, 10));
}

// A cell of 205 x 145 at zoom 1 with a 20-pixel caption line: the picture
// fills 95 % of the width or of the height left above the caption, small
// pictures enlarged as large ones reduced; the caption lies right below it.
TEST(VariantGrid, ThumbnailsFillTheirCellsAboveTheirCaption)
{
    const QPointF centre(102.5, 72.5);
    const QSize cell(205, 145);
    // In the first case the height left is 0.95 * 145 - 20 = 117.75, so 117. The 31:21 shape makes
    // the width 173. Centring puts the left edge at (205 - 173) / 2 = 16 and the top at (145 - 20
    // - 117) / 2 = 4. The wide image takes 0.95 * 205 down to 194 wide and 24 high.
    const struct
    {
        QSize image;
        float growth;
        QRect picture;
    } cases[] = {
        {{31, 21}, 1.0f, {16, 4, 173, 117}},   // enlarged to the height left
        {{1000, 700}, 1.0f, {18, 4, 168, 117}},  // reduced to it
        {{400, 50}, 1.0f, {5, 50, 194, 24}},    // wide: 95 % of the width
        {{31, 21}, 0.5f, {59, 33, 86, 58}},    // half grown
    };
    for (const auto& c : cases) {
        const SThumbnailPlace place = thumbnailPlace(centre, cell, c.image, 1.0f, c.growth, 20);
        EXPECT_EQ(place.picture, c.picture) << c.image.width() << " x " << c.image.height();
        // The caption spans the full cell width in the 20 rows right under the picture.
        EXPECT_EQ(place.caption, QRect(0, c.picture.bottom() + 1, 205, 20));
    }
    // Zoomed twice: the cell and its picture double.
    EXPECT_EQ(thumbnailPlace(centre, cell, {1000, 700}, 2.0f, 1.0f, 20).picture.height(),
              int(700 * ((0.95f * 290.0f - 20.0f) / 700.0f)));
}

// The bounding box of the pixels of one colour inside a rectangle.
QRect colourBox(const QImage& image, const QRect& area, QRgb colour)
{
    // An empty QRect united with a pixel yields that pixel, so the box grows from nothing and
    // stays empty if no pixel matches.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

class AlgorithmBrowserTest : public ::testing::Test
{
protected:
    void fill(int n, int w, int h)
    {
        m_Pixels.assign(size_t(w) * h * 3, 200);
        for (int i = 0; i < n; ++i)
            m_Browser.setVariantImage(m_Pixels.data(), i, w, h);
        // The count is set directly rather than derived from the filled slots.
        m_Browser.m_iVariantCount = n;
    }
    void show()
    {
        m_Browser.show();
        m_Browser.calcView();
    }
    // Moves the mouse in the view and draws a frame there.
    void hoverAt(QPoint p)
    {
        QWidget* viewport = m_Browser.scrollArea()->viewport();
        QMouseEvent move(QEvent::MouseMove, p, viewport->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        m_Browser.calcView();
    }
    QPoint cellPoint(int u) const
    {
        // Assumes zoom 1 and a view centred on (0.5, 0.5).
        return cellCentre(u, m_Browser.grid(), m_Browser.viewSize(), 1.0f, 0.5f, 0.5f).toPoint();
    }

    GuiTest::ManualClock m_Clock;
    std::vector<unsigned char> m_Pixels;
    HDRAlgorithmBrowser m_Browser;
};

TEST_F(AlgorithmBrowserTest, AnEmptyRunShowsOneEmptyCell)
{
    show();
    EXPECT_EQ(m_Browser.grid(), QSize(1, 1));
    EXPECT_FALSE(m_Browser.viewLabel()->pixmap().isNull());
    EXPECT_EQ(m_Browser.frameInterval(), 16.66f);  // the manual clock: no time passes
    m_Browser.doubleClick();
    EXPECT_TRUE(m_Browser.isVisible());
    EXPECT_EQ(m_Browser.m_iChosenIndex, -1);
    m_Browser.done(0);
    EXPECT_EQ(m_Browser.viewTimer(), nullptr);
}

TEST_F(AlgorithmBrowserTest, DoubleClicksChooseOnlyOnAThumbnail)
{
    fill(7, 240, 160);
    show();
    ASSERT_EQ(m_Browser.grid(), QSize(4, 2));
    for (int i = 0; i < 60; ++i)
        m_Browser.calcView();  // grown to full size
    EXPECT_EQ(m_Browser.appear(0), 1.0f);
    hoverAt(QPoint(1, 1));  // between thumbnails
    EXPECT_EQ(m_Browser.hoverIndex(), -1);
    // With nothing hovered, a double click chooses nothing and the browser stays open.
    m_Browser.doubleClick();
    EXPECT_TRUE(m_Browser.isVisible());
    EXPECT_EQ(m_Browser.m_iChosenIndex, -1);
    hoverAt(cellPoint(5));
    EXPECT_EQ(m_Browser.hoverIndex(), 5);
    m_Browser.doubleClick();
    EXPECT_FALSE(m_Browser.isVisible());
    EXPECT_EQ(m_Browser.m_iChosenIndex, 5);
    EXPECT_EQ(m_Browser.variantImage(0), nullptr);  // the caller's buffers are forgotten
}

// Tiny renderings are drawn at the size of their cell, each caption
// beneath its picture.
TEST_F(AlgorithmBrowserTest, SmallPicturesAreDrawnAtTheirCellsSize)
{
    fill(7, 24, 16);
    // The captions are long next to such tiny renderings; the check below only looks for caption
    // pixels of grey 176 under each picture.
    m_Browser.setPreviewItems({"Normal", "Multiplizieren", "Negativ multiplizieren", "Abdunkeln",
                               "Aufhellen", "Differenz", "Farbe"});
    show();
    for (int i = 0; i < 60; ++i)
        m_Browser.calcView();
    const QImage view = m_Browser.viewLabel()->pixmap().toImage();
    const QSize grid = m_Browser.grid();
    const QSize cell(view.width() / grid.width(), view.height() / grid.height());
    for (int u : {0, 5}) {
        const QRect area(QPoint(u % grid.width() * cell.width(), u / grid.width() * cell.height()), cell);
        const QRect picture = colourBox(view, area, qRgb(200, 200, 200));
        // The enlarged picture must fill almost the whole width or most of the height. It must
        // keep the 24:16 shape within 2 pixels and have caption pixels below it but none above.
        EXPECT_TRUE(picture.width() >= int(0.94 * cell.width()) || picture.height() >= int(0.8 * cell.height()))
            << u << ": " << picture.width() << " x " << picture.height() << " in " << cell.width() << " x "
            << cell.height();
        EXPECT_NEAR(picture.width() * 16.0 / 24.0, picture.height(), 2.0) << "the picture keeps its shape";
        const QRect below(area.left(), picture.bottom() + 1, area.width(), area.bottom() - picture.bottom());
        EXPECT_FALSE(colourBox(view, below, qRgb(176, 176, 176)).isEmpty()) << "a caption below";
        const QRect above(area.left(), area.top(), area.width(), picture.top() - area.top());
        EXPECT_TRUE(above.isEmpty() || colourBox(view, above, qRgb(176, 176, 176)).isEmpty());
    }
    m_Browser.done(0);
}

TEST_F(AlgorithmBrowserTest, MouseDragsPanClicksChooseNothingWheelZooms)
{
    fill(20, 240, 160);
    show();
    // Mouse events reach the view through its viewport.
    QWidget* area = m_Browser.scrollArea()->viewport();
    const QPointF start = m_Browser.target();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(400, 300));
    // A press and release 3 pixels apart counts as a click, so there is no pan and no choice.
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(403, 302));
    EXPECT_EQ(m_Browser.target(), start);
    EXPECT_EQ(m_Browser.m_iChosenIndex, -1);

    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(400, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(500, 300), area->mapToGlobal(QPointF(500, 300)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    EXPECT_GT(m_Browser.target().x(), start.x());  // the grid follows the mouse to the right
    const float zoom = m_Browser.targetZoom();
    // A wheel turned while the left button is held does not zoom; after the release, an ordinary
    // notch of 120 zooms in.
    QWheelEvent heldWheel(QPointF(500, 300), area->mapToGlobal(QPointF(500, 300)), QPoint(), QPoint(0, 1200),
                          Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &heldWheel);
    EXPECT_EQ(m_Browser.targetZoom(), zoom);
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(500, 300));
    QWheelEvent wheel(QPointF(500, 300), area->mapToGlobal(QPointF(500, 300)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &wheel);
    EXPECT_GT(m_Browser.targetZoom(), zoom);
    m_Browser.done(0);
}

TEST_F(AlgorithmBrowserTest, ZoomAndPanTargetsStayInRange)
{
    fill(151, 240, 160);
    show();
    const float maxZoom = m_Browser.maxZoom();
    ASSERT_GT(maxZoom, 1.0f);
    m_Browser.shortcutZoomIn();
    // 151 variants use the 0.25 step, so one zoom-in goes a quarter of the way from 1 to the
    // maximum. Ten more zoom-ins reach the maximum, and ten zoom-outs return to 1.
    EXPECT_NEAR(m_Browser.targetZoom(), 1.0f + (maxZoom - 1.0f) * 0.25f, 1e-5);
    for (int i = 0; i < 10; ++i)
        m_Browser.shortcutZoomIn();
    EXPECT_EQ(m_Browser.targetZoom(), maxZoom);
    for (int i = 0; i < 10; ++i)
        m_Browser.shortcutZoomOut();
    EXPECT_EQ(m_Browser.targetZoom(), 1.0f);
    for (int i = 0; i < 100; ++i)
        m_Browser.shortcutMoveLeft();
    const QSize grid = m_Browser.grid();
    // Panning left stops with the target half a column from the right edge, at 1 - 0.5 / columns.
    EXPECT_FLOAT_EQ(float(m_Browser.target().x()), 1.0f - 0.5f / grid.width());
    m_Browser.shortcutToCenter();
    EXPECT_EQ(m_Browser.target(), QPointF(0.5, 0.5));
    m_Browser.done(0);
}

TEST_F(AlgorithmBrowserTest, CancelAndASecondRunWithAnUnfilledSlot)
{
    fill(3, 240, 160);
    show();
    // Cancel hides the browser with -2 as the chosen index, which differs from the -1 that means
    // no choice.
    m_Browser.cancel();
    EXPECT_EQ(m_Browser.m_iChosenIndex, -2);
    EXPECT_FALSE(m_Browser.isVisible());

    // Second run: slots 0 and 1 filled again, slot 2 not: it draws as an
    // empty cell, and the filled ones grow again from 0.05.
    m_Browser.setVariantImage(m_Pixels.data(), 0, 240, 160);
    m_Browser.setVariantImage(m_Pixels.data(), 1, 240, 160);
    EXPECT_EQ(m_Browser.appear(0), 0.05f);
    EXPECT_EQ(m_Browser.variantImage(2), nullptr);
    show();
    // Showing again resets the chosen index from -2 to -1.
    EXPECT_EQ(m_Browser.m_iChosenIndex, -1);
    hoverAt(cellPoint(2));
    EXPECT_EQ(m_Browser.hoverIndex(), -1);
    EXPECT_LT(m_Browser.appear(0), 1.0f);
    m_Browser.done(0);
}

}  // namespace
