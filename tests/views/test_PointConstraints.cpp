/*
 * Checks constrainPoint, which takes a picker block, a kind, a point index and a wished position,
 * and returns the position actually allowed. For lines and three points the corners must stay
 * apart; a move that comes too near another corner returns the point's current place. Spline
 * points keep their order in x with fixed ends, and only x is refused while y follows. Colour
 * points are pulled back onto a wheel of radius 0.5 around (0.5, 0.5).
 */
#include "views/PointConstraints.h"

#include <gtest/gtest.h>

namespace {

// Six points spaced evenly on the diagonal, x = y = 0, 0.2, 0.4, 0.6, 0.8 and 1.0.
SPickerBlock linearCurve()
{
    SPickerBlock b;
    for (int k = 0; k < 6; ++k) {
        b.x(k) = 0.2f * float(k);
        b.y(k) = 0.2f * float(k);
    }
    return b;
}

}  // namespace

TEST(PointConstraints, LineAndTriangleCornersKeepApart)
{
    SPickerBlock b;
    b.x(0) = 0.5f, b.y(0) = 0.5f;
    b.x(1) = 0.9f, b.y(1) = 0.9f;
    b.x(2) = 0.1f, b.y(2) = 0.9f;
    struct Case {
        int kind, n;
        float x, y;
        QPointF expected;
    };
    // Moving point 1 to within 0.04 of point 0 at (0.5, 0.5) is refused; at 0.06 it is taken.
    // Point 2 at (0.1, 0.9) is only 0.02 from (0.12, 0.9), so three-point corners refuse that
    // move. A position point has no partners and takes any place.
    const Case cases[] = {
        {ePICKER_LINE, 1, 0.5f, 0.54f, {0.9f, 0.9f}},   // 0.04 from the other end: refused
        {ePICKER_LINE, 1, 0.5f, 0.56f, {0.5f, 0.56f}},  // beyond it: taken
        {ePICKER_LINE, 1, 0.12f, 0.9f, {0.12f, 0.9f}},  // a third point does not count for a line
        {ePICKER_THREEPOINTS, 1, 0.12f, 0.9f, {0.9f, 0.9f}},
        {ePICKER_THREEPOINTS, 0, 0.5f, 0.2f, {0.5f, 0.2f}},
        {ePICKER_POSITION, 0, 0.9f, 0.9f, {0.9f, 0.9f}},
    };
    for (const Case& c : cases) {
        const QPointF p = constrainPoint(b, c.kind, c.n, c.x, c.y);
        EXPECT_FLOAT_EQ(float(p.x()), float(c.expected.x()))
            << c.kind << "/" << c.n << " " << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(float(p.y()), float(c.expected.y()))
            << c.kind << "/" << c.n << " " << c.x << "," << c.y;
    }
}

TEST(PointConstraints, CurvePointsKeepTheirOrderInX)
{
    const SPickerBlock b = linearCurve();
    struct Case {
        int n;
        float x, y, expectedX;
    };
    // Point 2 (x 0.4) must stay more than 0.02 right of point 1 at 0.2 and left of point 3 at 0.6:
    // 0.21 and 0.59 fall outside that range and keep 0.4, while 0.23 is taken. y is passed through
    // in every case.
    const Case cases[] = {
        {2, 0.21f, 0.9f, 0.4f},   // past point 1 + 0.02: x stays, y follows
        {2, 0.23f, 0.1f, 0.23f},  // more than 0.02 right of point 1
        {2, 0.59f, 0.5f, 0.4f},   // too near point 3
        {0, 0.1f, 0.3f, 0.0f},    // point 0 always at x = 0
        {5, 0.9f, 0.3f, 1.0f},    // point 5 always at x = 1
    };
    for (const Case& c : cases) {
        const QPointF p = constrainPoint(b, ePICKER_SPLINE, c.n, c.x, c.y);
        EXPECT_FLOAT_EQ(float(p.x()), c.expectedX) << c.n << " " << c.x;
        EXPECT_FLOAT_EQ(float(p.y()), c.y);
    }
}

TEST(PointConstraints, ColourStaysOnTheWheel)
{
    // A default block, so no other point plays a part in the colour case.
    const SPickerBlock b;
    const QPointF inside = constrainPoint(b, ePICKER_COLOR, 0, 0.7f, 0.5f);
    EXPECT_FLOAT_EQ(float(inside.x()), 0.7f);
    // (0.7, 0.5) is 0.2 from the centre and stays. (1.5, 0.5) is 1.0 out and is pulled along the
    // same ray to (1.0, 0.5).
    const QPointF outside = constrainPoint(b, ePICKER_COLOR, 0, 1.5f, 0.5f);
    EXPECT_FLOAT_EQ(float(outside.x()), 1.0f);
    EXPECT_FLOAT_EQ(float(outside.y()), 0.5f);
    const QPointF corner = constrainPoint(b, ePICKER_COLOR, 0, 1.0f, 1.0f);
    // The corner (1, 1) lands on the circle on the diagonal, x = y = 0.5 + 0.5 / sqrt(2), about
    // 0.854.
    EXPECT_NEAR(std::hypot(corner.x() - 0.5, corner.y() - 0.5), 0.5, 1e-6);
    EXPECT_NEAR(corner.x(), corner.y(), 1e-6);
}
