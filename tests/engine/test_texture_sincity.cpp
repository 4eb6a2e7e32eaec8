// Sin City kernels: grey through the curve, one hue kept (or, inverted, lost).
#include "overlay_test_support.h"

#include <cmath>

namespace test_texture_sincity {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// Curve row 0 flat at y, hue (r, g, b), plain layer in row 2.
std::unique_ptr<MP_Params> SinCityBlock(float y, float r, float g, float b)
{
    auto p = Block(0, 2);
    small_kernels::SetCurve(*p, 0, y);
    p->p[1][2] = r;
    p->p[1][3] = g;
    p->p[1][4] = b;
    return p;
}

uint16_t store(float v) { return uint16_t(int32_t(v * 65535.0f)); }

using SinCity = OverlayKernel;

}  // namespace

TEST_F(SinCity, BlackGivesTheCurveAndGreyKeepsGreyForAGreyHue)
{
    const Image black = Flat(4, 3, 0, 0, 0);
    Image out(black.size());
    ASSERT_EQ(
        RunOverlay("MP_calcPixelSinCity", 4, 3, black, out, *SinCityBlock(0.25f, 0.5f, 0.5f, 0.5f)),
        0);
    // d = 0 for black against a grey hue: w = 1, out = kept = black.
    EXPECT_EQ(out[0], 0);
    // A red hue: d > 0, so black mixes towards the curve's 0.25.
    ASSERT_EQ(
        RunOverlay("MP_calcPixelSinCity", 4, 3, black, out, *SinCityBlock(0.25f, 1.0f, 0.0f, 0.0f)),
        0);
    EXPECT_GT(out[0], 0);
    EXPECT_LT(out[0], store(0.25f) + 1);
    const Image grey = Flat(4, 3, 30000, 30000, 30000);
    ASSERT_EQ(
        RunOverlay("MP_calcPixelSinCity", 4, 3, grey, out, *SinCityBlock(0.8f, 0.5f, 0.5f, 0.5f)),
        0);
    for (uint16_t v : out)
        EXPECT_NEAR(v, 30000, 2);
}

TEST_F(SinCity, OwnHueKeptOrLostAndTheInverseRamp)
{
    // A pixel in the picked hue: Sin City outputs the kept colour, the
    // inverse the curve's grey on all three channels.
    const Image red = Flat(3, 3, 40000, 25000, 25000);
    const float r = 40000 * MP_INV65535, g = 25000 * MP_INV65535;
    Image out(red.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelInvSinCity", 3, 3, red, out, *SinCityBlock(0.6f, r, g, g)),
              0);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_EQ(out[1], out[2]);
    EXPECT_NEAR(out[0], store(0.6f), 2);
    ASSERT_EQ(RunOverlay("MP_calcPixelSinCity", 3, 3, red, out, *SinCityBlock(0.6f, r, g, g)), 0);
    EXPECT_GT(out[0], out[1]);  // still coloured: red stays the strongest
    const int32_t sum = out[0] + out[1] + out[2];
    EXPECT_NEAR(sum, 90000, 6);  // the deepened colour keeps the channel sum
}

TEST_F(SinCity, ThreadsInPlaceAndBlend)
{
    const Image src = Noise(83, 149);
    for (const char* name : {"MP_calcPixelSinCity", "MP_calcPixelInvSinCity"}) {
        auto p = SinCityBlock(0.7f, 0.43f, 0.2f, 0.2f);
        small_kernels::AddBlend(*p, 3, 2);
        Image one(src.size()), three(src.size()), eight;
        ASSERT_EQ(RunOverlay(name, 83, 149, src, one, *p, 1), 0);
        ASSERT_EQ(RunOverlay(name, 83, 149, src, three, *p, 3), 0);
        ASSERT_EQ(RunOverlay(name, 83, 149, src, eight, *p, 8, true), 0);
        EXPECT_EQ(one, three) << name;
        EXPECT_EQ(one, eight) << name;
        EXPECT_NE(one, src) << name;
    }
}

}  // namespace test_texture_sincity
