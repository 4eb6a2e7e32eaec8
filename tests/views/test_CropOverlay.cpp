#include "views/CropOverlay.h"

#include <gtest/gtest.h>

TEST(CropOverlay, HelperLinesAtThirdsAndTheGoldenSection)
{
    const QRect frame(QPoint(10, 20), QPoint(310, 170));  // 300 x 150
    const QList<QLine> thirds = cropHelperLines(frame, 0.3333334f);
    ASSERT_EQ(thirds.size(), 4);
    EXPECT_EQ(thirds[0], QLine(110, 20, 110, 170));
    EXPECT_EQ(thirds[1], QLine(210, 20, 210, 170));
    EXPECT_EQ(thirds[2], QLine(10, 70, 310, 70));
    EXPECT_EQ(thirds[3], QLine(10, 120, 310, 120));
    const QList<QLine> golden = cropHelperLines(frame, 0.381966f);
    EXPECT_EQ(golden[0].x1(), 10 + 115);
    EXPECT_EQ(golden[1].x1(), 10 + 185);
    EXPECT_EQ(golden[2].y1(), 20 + 57);
    EXPECT_EQ(golden[3].y1(), 20 + 93);
    EXPECT_TRUE(cropHelperLines(frame, -1.0f).isEmpty());
}

TEST(CropOverlay, SpiralOrientationHasHysteresis)
{
    struct Case {
        int previous;
        float q;
        int expected;
    };
    const Case cases[] = {{-1, 1.0f, 0}, {-1, 0.99f, 1}, {1, 1.05f, 1}, {1, 1.06f, 0},
                          {0, 0.95f, 0}, {0, 0.94f, 1},  {1, 0.5f, 1},  {0, 2.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(spiralOrientation(c.previous, c.q), c.expected) << c.previous << " " << c.q;
}

TEST(CropOverlay, SpiralStartsLeftAndTurnsClockwise)
{
    // A golden landscape frame: the first square on the left, then on top of
    // the rest, then at its right.
    const SSpiral s =
        goldenSpiral(QRect(QPoint(0, 0), QPoint(1618, 1000)), 0, 0.381966f, false, false, true);
    ASSERT_GE(s.arcs.size(), 3);
    EXPECT_EQ(s.arcs[0].startDegrees, 90);  // centred on the square's bottom-right corner
    EXPECT_EQ(s.arcs[0].ellipse.center(), QPoint(1000, 1000));
    EXPECT_EQ(s.arcs[0].ellipse.width(), 2 * 1000 + 1);
    EXPECT_EQ(s.arcs[1].startDegrees, 0);    // bottom-left corner of the top square
    EXPECT_EQ(s.arcs[2].startDegrees, 270);  // top-left corner of the right square
    EXPECT_EQ(s.divisions.first(), QLine(1000, 0, 1618, 0));  // the rest's top edge first

    const SSpiral flipped =
        goldenSpiral(QRect(QPoint(0, 0), QPoint(1618, 1000)), 0, 0.381966f, true, false, false);
    EXPECT_TRUE(flipped.divisions.isEmpty());
    EXPECT_EQ(flipped.arcs[0].startDegrees, 0);
    EXPECT_EQ(flipped.arcs[0].ellipse.center(), QPoint(618, 1000));  // the square on the right
}

TEST(CropOverlay, SpiralStopsAfter32StepsOrAtFivePixels)
{
    EXPECT_EQ(
        goldenSpiral(QRect(QPoint(0, 0), QPoint(1000, 1000)), 0, 0.9f, false, false, true).steps,
        32);
    EXPECT_EQ(
        goldenSpiral(QRect(QPoint(0, 0), QPoint(100, 3)), 0, 0.381966f, false, false, true).steps,
        0);
    EXPECT_GE(
        goldenSpiral(QRect(QPoint(0, 0), QPoint(100, 4)), 0, 0.381966f, false, false, true).steps,
        1);
    EXPECT_EQ(
        goldenSpiral(QRect(QPoint(0, 0), QPoint(100, 60)), 0, -1.0f, false, false, true).steps, 0);
    const SSpiral small =
        goldenSpiral(QRect(QPoint(0, 0), QPoint(161, 100)), 0, 0.381966f, false, false, false);
    EXPECT_LT(small.steps, 32);
    for (const SCropArc& a : small.arcs)  // every square had a side of 5 or more
        EXPECT_GE(std::min(a.ellipse.width(), a.ellipse.height()), 2 * 4 + 1);
}
