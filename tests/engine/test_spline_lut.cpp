/*
 * Checks MP_CalcSplineLut, which fills a table over [start, end] from control points; its third
 * argument is the last index, so 255 fills 256 entries and 0 fills one. The tests expect a
 * straight line through two points, and curves that meet their points and are cut at zero. They
 * also expect finite output for duplicate, single or many points.
 */
#include "engine/image/MP_SplineLut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace test_spline_lut {

TEST(SplineLut, TwoPointsGiveAStraightLine)
{
    const float xs[] = {0.0f, 1.0f}, ys[] = {0.0f, 1.0f};
    std::vector<float> out(256, -1.0f);
    MP_CalcSplineLut(0.0f, 1.0f, 255, out.data(), 2, xs, ys);
    for (int i = 0; i <= 255; ++i)
        EXPECT_NEAR(out[i], i / 255.0f, 1e-5f) << i;
}

TEST(SplineLut, PassesThroughItsPointsAndCutsBelowZero)
{
    const float xs[] = {0.0f, 0.25f, 0.5f, 1.0f}, ys[] = {0.2f, 0.0f, 0.6f, 1.0f};
    std::vector<float> out(101);
    MP_CalcSplineLut(0.0f, 1.0f, 100, out.data(), 4, xs, ys);
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);
    // x = 0.5 falls on entry 50 of 0..100, where the curve must meet y = 0.6.
    EXPECT_NEAR(out[50], 0.6f, 1e-4f);
    EXPECT_NEAR(out[100], 1.0f, 1e-4f);
    for (float v : out)
        EXPECT_GE(v, 0.0f);
    // the curve dips below 0 around the second point and is cut there
    EXPECT_NE(std::find(out.begin() + 10, out.begin() + 40, 0.0f), out.begin() + 40);
    // smooth away from the cut
    for (int i = 30; i < 100; ++i)
        EXPECT_LT(std::abs(out[i + 1] - 2 * out[i] + out[i - 1]), 0.01f) << i;
}

TEST(SplineLut, DegenerateInput)
{
    const float xs[] = {0.5f, 0.5f}, ys[] = {0.3f, 0.7f};
    std::vector<float> out(11, -1.0f);
    MP_CalcSplineLut(0.0f, 1.0f, 10, out.data(), 2, xs, ys);  // duplicate x
    for (float v : out)
        EXPECT_TRUE(std::isfinite(v));
    MP_CalcSplineLut(0.0f, 1.0f, 10, out.data(), 1, xs, ys);
    // A single point gives a constant: entry 7 takes its y exactly.
    EXPECT_EQ(out[7], 0.3f);
    MP_CalcSplineLut(0.0f, 1.0f, 0, out.data(), 2, xs, ys);  // one entry, no step
    EXPECT_TRUE(std::isfinite(out[0]));
    std::vector<float> many(1000), mx(1000), my(1000, 0.5f);
    for (int i = 0; i < 1000; ++i)
        mx[i] = i / 999.0f;
    MP_CalcSplineLut(0.0f, 1.0f, 999, many.data(), 1000, mx.data(), my.data());
    EXPECT_NEAR(many[100], 0.5f, 1e-5f);
}

}  // namespace test_spline_lut
