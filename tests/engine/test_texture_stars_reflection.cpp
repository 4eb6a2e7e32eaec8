// Star sky and reflection kernels.
#include "overlay_test_support.h"

namespace test_texture_stars_reflection {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

std::unique_ptr<MP_Params> StarsBlock(float density, float horizon)
{
    auto p = Block(-1, 5);
    p->p[0][0] = density;
    p->p[1][0] = 0.35f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    p->p[3][1] = horizon;
    p->p[4][2] = 0.2f;
    p->p[4][3] = 0.3f;
    p->p[4][4] = 0.5f;
    p->previewscalingfactor = 1.0f;
    return p;
}

std::unique_ptr<MP_Params> ReflectionBlock(float r, float angle, float waves, float horizon)
{
    auto p = Block(-1, 4);
    p->p[0][0] = r;
    p->p[1][0] = angle;
    p->p[2][0] = waves;
    p->p[3][0] = 0.5f;
    p->p[3][1] = horizon;
    return p;
}

using StarsReflection = OverlayKernel;

}  // namespace

TEST_F(StarsReflection, StarsDarkenTheSkyAndLeaveTheGround)
{
    // Sky-coloured everywhere; density 0: no star, the sky still darkens.
    const uint16_t r = 13107, g = 19660, b = 32767;  // (0.2, 0.3, 0.5)
    const Image sky = Flat(40, 40, r, g, b);
    Image out(sky.size());
    // Horizon 0.5 on a 40-row image puts the horizon at row 20. Row 0 is therefore sky and must
    // come out darker than its input red, even though density 0 places no star.
    ASSERT_EQ(RunOverlay("MP_calcPixelStars", 40, 40, sky, out, *StarsBlock(0.0f, 0.5f)), 0);
    EXPECT_LT(out[0], r);                         // top row: darkened
    const size_t ground = (size_t(30) * 40) * 3;  // below the horizon (row 20)
    // Row 30 lies below the horizon, so its sample only has to match the harness's RoundTripWide
    // value for an untouched input.
    EXPECT_EQ(out[ground], RoundTripWide(r));
    // Horizon 0 leaves no sky rows at all, so every sample of the image must equal its round trip.
    ASSERT_EQ(RunOverlay("MP_calcPixelStars", 40, 40, sky, out, *StarsBlock(0.0f, 0.0f)), 0);
    for (size_t i = 0; i < sky.size(); ++i)
        ASSERT_EQ(out[i], RoundTripWide(sky[i]));  // horizon 0: nothing changes
}

TEST_F(StarsReflection, StarsAreSeededAndWrapAtTheEdges)
{
    const Image black = Flat(64, 48, 0, 0, 0);
    // Horizon 1 makes every row sky. Density 0.3 is high enough that the black image must gain
    // visible stars.
    auto p = StarsBlock(0.3f, 1.0f);
    p->p[4][2] = p->p[4][3] = p->p[4][4] = 0.0f;  // a black sky: the whole image is sky
    Image one(black.size()), three(black.size()), again(black.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelStars", 64, 48, black, one, *p, 1), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelStars", 64, 48, black, three, *p, 3), 0);
    // The last run is in place on eight threads. It must match the one- and three-thread runs, so
    // star placement cannot depend on how rows are split among threads.
    ASSERT_EQ(RunOverlay("MP_calcPixelStars", 64, 48, black, again, *p, 8, true), 0);
    EXPECT_EQ(one, three);
    EXPECT_EQ(one, again);
    // More than 50 non-zero samples on an all-black input shows that stars were actually drawn,
    // not just that runs agree.
    EXPECT_GT(std::count_if(one.begin(), one.end(), [](uint16_t v) { return v > 0; }), 50);
}

TEST_F(StarsReflection, ReflectionNeutralAndExactMirror)
{
    const Image src = Noise(24, 40);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelReflection", 24, 40, src, out,
                         *ReflectionBlock(0.0f, 0.25f, 0.25f, 0.5f)),
              0);
    // Strength r = 0 turns reflection off: every sample must equal its round trip.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTripWide(src[i]));  // r = 0
    // r = 1, no waves, F = 1: row o + d shows row o - d, darkened by K = 1 - sqrt(d / h).
    ASSERT_EQ(RunOverlay("MP_calcPixelReflection", 24, 40, src, out,
                         *ReflectionBlock(1.0f, 0.25f, 0.0f, 0.5f)),
              0);
    // With horizon row 20 (0.5 x 40) and d = 10, K = 1 - sqrt(10 / 40) = 0.5. So row 30 should
    // hold about half of row 10's red, within 2.
    const int32_t d = 10;
    const float K = 1.0f - std::sqrt(float(d) / 40.0f);
    for (int32_t x = 0; x < 24; ++x) {
        const uint16_t above = src[(size_t(20 - d) * 24 + x) * 3];
        EXPECT_NEAR(out[(size_t(20 + d) * 24 + x) * 3], K * above, 2.0f) << x;
        // Row 5 lies above the horizon and must come through unchanged.
        EXPECT_EQ(out[(size_t(5) * 24 + x) * 3],
                  RoundTripWide(src[(size_t(5) * 24 + x) * 3]));  // the sky stays
    }
}

TEST_F(StarsReflection, ThreadsInPlaceAndBlend)
{
    const Image src = Noise(71, 133);
    for (const char* name : {"MP_calcPixelStars", "MP_calcPixelReflection"}) {
        // The kernel's name picks both the parameter block and the rows handed to AddBlend.
        const bool stars = std::string(name) == "MP_calcPixelStars";
        auto p = stars ? StarsBlock(0.2f, 0.6f) : ReflectionBlock(0.7f, 0.4f, 0.5f, 0.4f);
        // AddBlend gets the geometry row, then the layer row. Stars use 6 and 5, and Reflection
        // uses 5 and 4, each matching the layer row its block was built with.
        small_kernels::AddBlend(*p, stars ? 6 : 5, stars ? 5 : 4);
        Image one(src.size()), three(src.size()), eight;
        ASSERT_EQ(RunOverlay(name, 71, 133, src, one, *p, 1), 0);
        ASSERT_EQ(RunOverlay(name, 71, 133, src, three, *p, 3), 0);
        ASSERT_EQ(RunOverlay(name, 71, 133, src, eight, *p, 8, true), 0);
        EXPECT_EQ(one, three) << name;
        EXPECT_EQ(one, eight) << name;
        EXPECT_NE(one, src) << name;
        Image out(src.size(), 0xBEEF);
        // The same blocks run with 8 bytes per pixel must be refused with -1.
        EXPECT_EQ(RunOverlay(name, 71, 133, src, out, *p, 1, false, 8), -1) << name;
    }
}

}  // namespace test_texture_stars_reflection
