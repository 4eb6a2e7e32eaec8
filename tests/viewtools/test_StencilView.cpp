/*
 * Exercises the stencil view's geometry helpers. viewGeometry places the image for a zoom and
 * centre, and visibleRegion gives the shown part as image fractions. The zoom helpers bound the
 * zoom and map it to a slider, the overview helpers map the thumbnail, and the range helpers map
 * positions.
 */
#include "views/tools/StencilView.h"

#include "GUI/Helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace Stencil;

TEST(StencilView, AtZoomOneTheImageIsCentredAndCannotMove)
{
    const QRectF inner(3, 3, 800, 400);
    for (const QPointF centre : {QPointF(0.5, 0.5), QPointF(0.0, 1.0)}) {
        // At zoom 1 the 1000 × 1000 image fits the 400 px height: x = 3 + (800 − 400) / 2 = 203,
        // and any requested centre is reset to the middle.
        const SViewGeometry g = viewGeometry(inner, QSizeF(1000, 1000), 1.0f, centre);
        EXPECT_EQ(g.displayed, QRectF(203, 3, 400, 400));
        EXPECT_EQ(g.centre, QPointF(0.5, 0.5));
    }
    EXPECT_EQ(visibleRegion(inner, QRectF(203, 3, 400, 400)), QRectF(0, 0, 1, 1));
}

TEST(StencilView, ZoomedTheImageCoversTheViewAndTheCentreIsHeld)
{
    const QRectF inner(0, 0, 400, 400);
    // Zoom 4 draws 1600 px, so a centre x of 0 is held at 200 / 1600 = 0.125 to keep the view
    // covered.
    SViewGeometry g = viewGeometry(inner, QSizeF(1000, 1000), 4.0f, QPointF(0.0, 0.5));
    EXPECT_NEAR(g.centre.x(), 0.125, 1e-6);  // half the view of 1600 px
    EXPECT_NEAR(g.displayed.x(), 0.0, 1e-3);
    EXPECT_NEAR(g.displayed.y(), 200.0 - 800.0, 1e-3);
    const QRectF region = visibleRegion(inner, g.displayed);
    EXPECT_NEAR(region.x(), 0.0, 1e-6);
    EXPECT_NEAR(region.width(), 0.25, 1e-6);
    EXPECT_NEAR(region.y(), 0.375, 1e-6);
    // An empty view rectangle yields an empty displayed rectangle.
    EXPECT_TRUE(viewGeometry(QRectF(), QSizeF(10, 10), 1.0f, QPointF(0.5, 0.5)).displayed.isEmpty());
}

TEST(StencilView, ZoomLimitsAndTheSliderScale)
{
    // At most ten view pixels per image pixel.
    EXPECT_FLOAT_EQ(maxZoom(QSizeF(500, 500), QSizeF(1000, 500)), 20.0f);
    // A 20 px image already exceeds ten pixels per pixel when fitted, so the maximum zoom stays 1.
    EXPECT_FLOAT_EQ(maxZoom(QSizeF(500, 500), QSizeF(20, 20)), 1.0f);
    EXPECT_FLOAT_EQ(editZoom(QSizeF(1000, 500)), 1.3333334f);
    EXPECT_FLOAT_EQ(editZoom(QSizeF(1000, 700)), 1.0f);
    EXPECT_FLOAT_EQ(initialZoom(QSizeF(1000, 500), QSizeF(4000, 2000)), 1.3333334f * 1.1f);
    // The slider maps 0 to zoom 1 and 1 to the maximum, and a position survives the round trip; a
    // maximum of 1 gives position 0.
    EXPECT_FLOAT_EQ(zoomFromPosition(0.0f, 20.0f), 1.0f);
    EXPECT_NEAR(zoomFromPosition(1.0f, 20.0f), 20.0f, 1e-3);
    EXPECT_NEAR(zoomPosition(zoomFromPosition(0.4f, 20.0f), 20.0f), 0.4f, 1e-5);
    EXPECT_EQ(zoomPosition(3.0f, 1.0f), 0.0f);
}

TEST(StencilView, OverviewMappingAndFrame)
{
    // In a 172 × 100 box the 2:1 image gets 166 × 83, with y = (100 − 83) / 2 = 8.5.
    const QRectF drawn = overviewRect(QSizeF(172, 100), QSizeF(2000, 1000));
    EXPECT_EQ(drawn, QRectF(3, 8.5, 166, 83));  // 3 px beside, centred
    EXPECT_EQ(overviewToImage(drawn, QPointF(0.5, 0.5)), QPointF(0.5, 0.5));
    EXPECT_EQ(overviewToImage(QRectF(), QPointF(0.5, 0.5)), QPointF(-1, -1));
    const QRectF frame = regionToOverview(drawn, QRectF(0.25, 0.0, 0.5, 1.0));
    // x = 3 + 0.25 × 166 = 44.5, and the width is 0.5 × 166 = 83.
    EXPECT_EQ(frame, QRectF(44.5, 8.5, 83, 83));
    EXPECT_TRUE(overviewFrameIsRectangle(QRectF(0, 0, 5, 5)));
    EXPECT_FALSE(overviewFrameIsRectangle(QRectF(0, 0, 4.9, 50)));
}

TEST(RangeHelpers, PositionsInARangeAndOnAnImage)
{
    EXPECT_EQ(normalizedRangePosition(0, 10, 5), 0.5f);
    EXPECT_EQ(normalizedRangePosition(0, 10, 15), 1.0f);
    EXPECT_EQ(normalizedRangePosition(10, 10, 5), 0.0f);
    // The point is a fraction of the 200 × 100 widget: x 0 is pixel 0, giving (0 − 50) / 100 =
    // −0.5; an empty image rectangle gives (−1, −1).
    EXPECT_EQ(mapToImage(QPointF(0.5, 0.5), QSizeF(200, 100), QRectF(50, 0, 100, 100)), QPointF(0.5, 0.5));
    EXPECT_EQ(mapToImage(QPointF(0.0, 0.0), QSizeF(200, 100), QRectF(50, 0, 100, 100)), QPointF(-0.5, 0.0));
    EXPECT_EQ(mapToImage(QPointF(0.5, 0.5), QSizeF(200, 100), QRectF()), QPointF(-1, -1));
}

}  // namespace
