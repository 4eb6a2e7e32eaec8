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
    EXPECT_EQ(zoomStep(150), 0.5f);
    EXPECT_EQ(zoomStep(151), 0.25f);
    const std::pair<float, float> intervals[] = {{15.0f, 16.66f}, {16.0f, 33.33f}, {31.9f, 33.33f},
                                                 {48.0f, 50.0f},  {64.0f, 66.66f}, {65.0f, 100.0f}};
    for (const auto& [ms, step] : intervals)
        EXPECT_EQ(frameIntervalStep(ms), step) << ms;
    EXPECT_EQ(viewSize({1920, 1080}), QSize(1728, 864));
    EXPECT_EQ(viewSize({1000, 300}), QSize(599, 299));  // f steps in float
    EXPECT_EQ(grow(0.05f, 16.66f, 0, 10), 0.05f + 16.66f * 0.002f);
    EXPECT_EQ(grow(0.99f, 100.0f, 0, 10), 1.0f);
    EXPECT_LT(grow(0.05f, 16.66f, 9, 10), grow(0.05f, 16.66f, 0, 10));
}

class AlgorithmBrowserTest : public ::testing::Test
{
protected:
    void fill(int n, int w, int h)
    {
        m_Pixels.assign(size_t(w) * h * 3, 200);
        for (int i = 0; i < n; ++i)
            m_Browser.setVariantImage(m_Pixels.data(), i, w, h);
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

TEST_F(AlgorithmBrowserTest, MouseDragsPanClicksChooseNothingWheelZooms)
{
    fill(20, 240, 160);
    show();
    // Mouse events reach the view through its viewport.
    QWidget* area = m_Browser.scrollArea()->viewport();
    const QPointF start = m_Browser.target();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(400, 300));
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(403, 302));
    EXPECT_EQ(m_Browser.target(), start);
    EXPECT_EQ(m_Browser.m_iChosenIndex, -1);

    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(400, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(500, 300), area->mapToGlobal(QPointF(500, 300)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(area, &move);
    EXPECT_GT(m_Browser.target().x(), start.x());  // the grid follows the mouse to the right
    const float zoom = m_Browser.targetZoom();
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
    EXPECT_FLOAT_EQ(float(m_Browser.target().x()), 1.0f - 0.5f / grid.width());
    m_Browser.shortcutToCenter();
    EXPECT_EQ(m_Browser.target(), QPointF(0.5, 0.5));
    m_Browser.done(0);
}

TEST_F(AlgorithmBrowserTest, CancelAndASecondRunWithAnUnfilledSlot)
{
    fill(3, 240, 160);
    show();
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
    EXPECT_EQ(m_Browser.m_iChosenIndex, -1);
    hoverAt(cellPoint(2));
    EXPECT_EQ(m_Browser.hoverIndex(), -1);
    EXPECT_LT(m_Browser.appear(0), 1.0f);
    m_Browser.done(0);
}

}  // namespace
