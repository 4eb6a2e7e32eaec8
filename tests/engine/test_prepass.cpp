// Combined import pre-pass: neutral rows, smoothing gate, shadows, white
// factors, matrices, panorama columns, thread counts and in place.
#include "colour_test_support.h"

#include <cmath>

namespace test_prepass {

namespace {

using namespace colour_kernels;

constexpr const char* kName = "MP_calcPixelCombinedPrePass";

// The neutral rows: smoothing off, no shadows, factors 1, identity matrices.
std::unique_ptr<MP_Params> Neutral()
{
    auto p = Block(-1, -1);
    p->loopstep = 1;
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = -1.0f;
    for (int32_t i = 0; i < 3; ++i) {
        p->p[2][i] = 1.0f;
        p->p[3][4 * i] = 1.0f;
        p->p[4][4 * i] = 1.0f;
    }
    return p;
}

// The scale of neutral white factors: (3 x 0.33333 + 1) - 1.
float NeutralGain() { return (3.0f * 0.33333f + 1.0f) - 1.0f; }

uint16_t Scaled(uint16_t v) { return uint16_t(int32_t(float(v) * NeutralGain())); }

class PrePass : public ColourKernel {};

TEST_F(PrePass, NeutralRowsScaleEveryChannelBy099999)
{
    const Image src = Noise(9, 7, 30000);
    Image edge = src;
    edge[0] = 65535;
    edge[1] = 0;
    const Image out = RunKernel(kName, 9, 7, *Neutral(), edge);
    EXPECT_EQ(out[0], 65534);
    EXPECT_EQ(out[1], 0);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], Scaled(edge[i])) << i;
}

TEST_F(PrePass, SmoothingLeavesImageWhenStrengthZeroOrWindowFlat)
{
    const Image noise = Noise(11, 9);
    const Image neutral = RunKernel(kName, 11, 9, *Neutral(), noise);
    auto p = Neutral();
    p->p[0][0] = 0.0f;
    EXPECT_EQ(RunKernel(kName, 11, 9, *p, noise), neutral) << "s = 0";

    // Every 3x3 luminance equal (colours differ, luminances do not).
    Image flat = Flat(6, 5, 30000, 30000, 30000);
    p->p[0][0] = 1.0f;
    EXPECT_EQ(RunKernel(kName, 6, 5, *p, flat), RunKernel(kName, 6, 5, *Neutral(), flat));
}

// Centre of a 3x3 grey image: 20000 among neighbours of 20100; s = 1 makes
// the gate q = 1 - range c and the mix weight 1.
TEST_F(PrePass, SmoothingPullsTowardsWindowMeanLuminance)
{
    Image img = Gray(3, 3, 20100);
    uint16_t* c = At(img, 3, 1, 1);
    c[0] = c[1] = c[2] = 20000;
    auto p = Neutral();
    p->p[0][0] = 1.0f;
    const Image out = RunKernel(kName, 3, 3, *p, img);

    const int64_t w =
        int64_t(0.299f * 16383.0f) + int64_t(0.587f * 16383.0f) + int64_t(0.114f * 16383.0f);
    const int64_t nb = (w * 20100) >> 14, nc = (w * 20000) >> 14;
    const double sum = 8.0 * double(nb) + double(nc);
    const double q = 1.0 - double(nb - nc) / 65535.0;
    const double ratio = (sum / 9.0) / (20000.0 + 0.001 * 65535.0);
    const double expected = (q * ratio * 20000.0 + (1.0 - q) * 20000.0) * double(NeutralGain());
    EXPECT_NEAR(double(Get(out, 3, 1, 1)), expected, 1.0);
    EXPECT_GT(Get(out, 3, 1, 1), Scaled(20000) + 10);
}

TEST_F(PrePass, PanoramaWrapsColumnsButNotRows)
{
    // A bright last column and bottom row beside a dark image.
    Image img = Gray(5, 4, 10000);
    for (int32_t y = 0; y < 4; ++y)
        At(img, 5, 4, y)[0] = 14000;
    for (int32_t x = 0; x < 5; ++x)
        At(img, 5, x, 3)[1] = 14000;
    auto p = Neutral();
    p->p[0][0] = 1.0f;
    const Image off = RunKernel(kName, 5, 4, *p, img);
    Image on;
    {
        PanoramaGuard pano(1);
        on = RunKernel(kName, 5, 4, *p, img);
    }
    // The first column sees the last one only in panorama mode.
    EXPECT_NE(Get(on, 5, 0, 1, 0), Get(off, 5, 0, 1, 0));
    // Middle columns and the top row's middle pixels never see a wrap.
    for (int32_t x = 1; x <= 3; ++x)
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t ch = 0; ch < 3; ++ch)
                EXPECT_EQ(Get(on, 5, x, y, ch), Get(off, 5, x, y, ch)) << x << "," << y;
    // The top row takes nothing from the bottom row: its window rows are 0..1.
    Image noBottom = img;
    for (int32_t x = 0; x < 5; ++x)
        At(noBottom, 5, x, 3)[1] = 10000;
    PanoramaGuard pano(1);
    const Image cut = RunKernel(kName, 5, 4, *p, noBottom);
    for (int32_t x = 0; x < 5; ++x)
        EXPECT_EQ(Get(cut, 5, x, 0, 1), Get(on, 5, x, 0, 1)) << x;
}

TEST_F(PrePass, ShadowStepOnBlackQuarterAndBrightPixels)
{
    struct Case {
        uint16_t v;
        double expected;
    };
    const double L = 16384.0 / 65535.0;
    const double J = (2.0 * (0.5 - L)) * (2.0 * (0.5 - L));
    const Case cases[] = {
        {0, 0.0},
        {16384, 16384.0 * (1.0 - J) + J * L},  // luminance 0.25: 75 % plus the fraction
        {32768, 32768.0},                      // luminance 0.5 and above: unchanged
        {50000, 50000.0},
    };
    auto p = Neutral();
    p->p[1][0] = 1.0f;
    for (const Case& c : cases) {
        const Image out = RunKernel(kName, 2, 2, *p, Gray(2, 2, c.v));
        EXPECT_NEAR(double(out[0]), c.expected * double(NeutralGain()), 1.0) << c.v;
    }
}

TEST_F(PrePass, WhiteFactorsAndMatrices)
{
    auto p = Neutral();
    p->p[2][0] = 0.5f;
    p->p[2][2] = 1.5f;
    const float mean = (0.5f + 1.0f + 1.5f) * 0.33333f + 1.0f;
    Image out = RunKernel(kName, 1, 1, *p, Flat(1, 1, 20000, 20000, 20000));
    EXPECT_EQ(out[0], uint16_t(int32_t(20000.0f * (mean - 0.5f))));
    EXPECT_EQ(out[1], uint16_t(int32_t(20000.0f * (mean - 1.0f))));
    EXPECT_EQ(out[2], uint16_t(int32_t(20000.0f * (mean - 1.5f))));

    // A = red and blue exchanged, B = 2 x identity: clamped at 65535.
    p = Neutral();
    std::fill(p->p[3], p->p[3] + 9, 0.0f);
    p->p[3][2] = p->p[3][4] = p->p[3][6] = 1.0f;
    out = RunKernel(kName, 1, 1, *p, Flat(1, 1, 1000, 2000, 3000));
    EXPECT_EQ(out[0], Scaled(3000));
    EXPECT_EQ(out[1], Scaled(2000));
    EXPECT_EQ(out[2], Scaled(1000));
    p->p[4][0] = p->p[4][4] = p->p[4][8] = 2.0f;
    out = RunKernel(kName, 1, 1, *p, Flat(1, 1, 40000, 2000, 3000));
    EXPECT_EQ(out[0], uint16_t(int32_t(float(3000) * NeutralGain() * 2.0f)));
    EXPECT_EQ(out[2], 65535);
    p->p[4][8] = -2.0f;
    EXPECT_EQ(RunKernel(kName, 1, 1, *p, Flat(1, 1, 40000, 2000, 3000))[2], 0);
}

TEST_F(PrePass, SameResultForThreadCountsAndInPlace)
{
    auto p = Neutral();
    p->p[0][0] = 0.7f;
    p->p[1][0] = 0.6f;
    p->p[2][0] = 0.9f;
    p->p[2][2] = 1.2f;
    p->p[3][1] = 0.1f;
    p->p[4][5] = -0.05f;
    ExpectStableResult(kName, 23, 200, *p, Noise(23, 200, 15000));
    PanoramaGuard pano(1);
    ExpectStableResult(kName, 23, 200, *p, Noise(23, 200, 15000));
}

}  // namespace

}  // namespace test_prepass
