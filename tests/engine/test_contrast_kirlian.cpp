// Streak pipeline and Kirlian glow: offset tables, step limit, gradient
// data of a step edge, the glow normalisation, flat images, curved streaks,
// thread counts and in-place use.
#include "contrast/MP_Streak.h"
#include "small_kernel_fixture.h"

#include <algorithm>
#include <cmath>

namespace test_contrast_kirlian {

using namespace small_kernels;

namespace {

constexpr const char* kKirlian = "MP_calcPixelKirlian";

// Full-size block (scale 1, unit 1) with the window half-widths of the
// kernel radius 25 and the default controls.
std::unique_ptr<MP_Params> Controls()
{
    auto p = Block(-1, 8);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    for (int32_t j = -25; j <= 25; ++j)
        p->lx[500 + j] = 25;
    p->lx_max = 25;
    p->p[0][0] = 0.04f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.35f;
    p->p[3][0] = 1.0f;
    p->p[4][0] = 1.0f;
    p->p[5][0] = 0.5f;
    p->p[6][0] = 0.0f;
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 1.0f;
    return p;
}

Image Spot(int32_t w, int32_t h)
{
    Image img = Gray(w, h, 12000);
    for (int32_t y = h / 3; y < h / 2; ++y)
        for (int32_t x = w / 3; x < w / 2; ++x)
            std::fill_n(At(img, w, x, y), 3, uint16_t(50000));
    return img;
}

class Kirlian : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(Kirlian, OffsetTablesAndStepLimit)
{
    MP_FillStreakTables(6);
    const float* t1 = MP_GetStreakTableSigned() + MP_STREAK_TABLE_HALF;
    const float* t2 = MP_GetStreakTableAbsolute() + MP_STREAK_TABLE_HALF;
    EXPECT_EQ(t1[0], 0.0f);
    EXPECT_EQ(t1[1], 3.0f);
    EXPECT_EQ(t1[-1], -3.0f);
    EXPECT_EQ(t1[-5], -1.0f);
    EXPECT_EQ(t2[-5], 1.0f);
    struct Case {
        float start, decay;
        int32_t steps;
    };
    const Case cases[] = {
        {0.00005f, 0.5f, 0}, {0.0002f, 0.5f, 2}, {1.0f, 0.999f, 5000}, {0.01f, 0.9f, 44}};
    for (const Case& c : cases)
        EXPECT_EQ(MP_StreakStepLimit(c.start, c.decay), c.steps) << c.start << " " << c.decay;
}

TEST_F(Kirlian, GradientOfAStepEdgePointsTowardTheDarkSide)
{
    const int32_t w = 12, h = 5;
    Image img = Gray(w, h, 10000);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w / 2; ++x)
            std::fill_n(At(img, w, x, y), 3, uint16_t(50000));
    auto p = Controls();
    std::vector<float> plane(size_t(w) * h);
    Image grad(img.size());
    SStreakJobContext c;
    c.width = w;
    c.height = h;
    c.radius = 2;
    c.params = p.get();
    c.source = img.data();
    c.plane = plane.data();
    c.gradient = grad.data();
    for (int32_t j = -2; j <= 2; ++j)
        p->lx[500 + j] = 2;
    MP_StreakLuminanceStep(&c, 3);
    MP_FillStreakTables(2);
    MP_StreakGradientStep(&c);
    // Bright pixel next to the edge: darker neighbours on the right.
    EXPECT_GT(Get(grad, w, 5, 2, 0), 32767);
    EXPECT_GT(Get(grad, w, 5, 2, 1), 32767);
    EXPECT_EQ(Get(grad, w, 5, 2, 2), 32767);  // no vertical slope
    // Dark pixel next to the edge: darker than its surroundings.
    EXPECT_LT(Get(grad, w, 6, 2, 1), 32767);
    // Far from the edge only the 14-bit plane's rounding against the float
    // centre luminance remains (d about 1e-4, times 10 for the slope).
    EXPECT_NEAR(Get(grad, w, 0, 2, 0), 32767, 80);
    EXPECT_NEAR(Get(grad, w, 0, 2, 1), 32767, 8);
}

TEST_F(Kirlian, FlatImageEmitsNoGlow)
{
    for (const float original : {1.0f, 0.5f}) {
        auto p = Controls();
        p->p[3][0] = original;
        const Image img = Gray(10, 8, 30000);
        const Image out = RunKernel(kKirlian, 10, 8, *p, img);
        const uint16_t expected = uint16_t(int32_t(original * 30000.0f / 65535.0f * 65535.0f));
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], expected, 2) << original << " " << i;
    }
}

TEST_F(Kirlian, GlowAloneReachesTheTargetBrightness)
{
    auto p = Controls();
    p->p[2][0] = 0.1f;  // N = 0.01 x 12 x 2 + 0.25 = 0.49
    p->p[3][0] = 0.0f;  // glow alone
    const Image out = RunKernel(kKirlian, 24, 20, *p, Spot(24, 20));
    const uint16_t top = *std::max_element(out.begin(), out.end());
    EXPECT_NEAR(top, 0.49 * 65535.0, 2.0);
    // Full original: the glow is added and clamped.
    p->p[3][0] = 1.0f;
    p->p[2][0] = 1.0f;
    const Image full = RunKernel(kKirlian, 24, 20, *p, Spot(24, 20));
    EXPECT_EQ(*std::max_element(full.begin(), full.end()), 65535);
}

TEST_F(Kirlian, ThreadCountsAndInPlaceGiveTheSameImage)
{
    struct Case {
        float cohesion, unrest, base;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f}, {0.9f, 0.6f, 1.0f}, {0.5f, 0.0f, 0.5f}, {0.2f, 0.0f, 0.0f}};
    const Image img = Noise(26, 19, 9000);
    for (const Case& c : cases) {
        auto p = Controls();
        p->p[4][0] = c.base;
        p->p[5][0] = c.cohesion;
        p->p[6][0] = c.unrest;
        const Image one = RunKernel(kKirlian, 26, 19, *p, img, 1);
        EXPECT_NE(one, img);
        EXPECT_EQ(RunKernel(kKirlian, 26, 19, *p, img, 3), one) << c.cohesion;
        EXPECT_EQ(RunKernel(kKirlian, 26, 19, *p, img, 8), one) << c.cohesion;
        EXPECT_EQ(RunKernel(kKirlian, 26, 19, *p, img, 3, true), one) << c.cohesion;
    }
}

TEST_F(Kirlian, GeometryAndLayerLeaveOutsidePixelsUntouched)
{
    auto p = Controls();
    AddBlend(*p, 9, 8);
    p->geometry_needed = 1;
    const Image img = Noise(20, 16, 9000);
    const Image out = RunKernel(kKirlian, 20, 16, *p, img);
    const Image again = RunKernel(kKirlian, 20, 16, *p, img, 8, true);
    EXPECT_EQ(out, again);
    EXPECT_EQ(Get(out, 20, 0, 0), Get(img, 20, 0, 0));  // corner outside the ellipse
    EXPECT_NE(out, img);
}

}  // namespace

}  // namespace test_contrast_kirlian
