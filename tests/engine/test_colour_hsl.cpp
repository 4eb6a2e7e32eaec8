// Hue, saturation and value kernels, run by name.
#include "colour_test_support.h"

namespace test_colour_hsl {

using namespace colour_kernels;

namespace {

using HslKernels = ColourKernel;

constexpr const char* kHsl = "MP_calcPixelHSL";
constexpr const char* kAdjust = "MP_calcPixelAdjustHSL";

std::unique_ptr<MP_Params> HslBlock(float h, float s, float v)
{
    auto p = Block(3, 4);
    p->p[0][0] = h;
    p->p[1][0] = s;
    p->p[2][0] = v;
    return p;
}

// Picked colour red, default tolerance.
std::unique_ptr<MP_Params> AdjustBlock(float h, float s, float v, MP_RGB picked = {1, 0, 0})
{
    auto p = Block(-1, 5);
    p->p[0][0] = h;
    p->p[1][0] = s;
    p->p[2][0] = v;
    p->p[3][0] = 0.5f;
    p->p[4][2] = picked.r;
    p->p[4][3] = picked.g;
    p->p[4][4] = picked.b;
    return p;
}

TEST_F(HslKernels, NeutralSlidersTakeTheSaturationFloorFromGrey)
{
    const Image src = Gray(2, 2, 30000);
    auto p = HslBlock(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(MP_KernelHasEffect(kHsl, p.get()), 0);
    const Image out = RunKernel(kHsl, 2, 2, *p, src);
    const float v = 30000.0f * MP_INV65535;
    const float low = v * (1.0f - 0.001f / v);
    EXPECT_EQ(out, Flat(2, 2, MP_StoreSample(v), MP_StoreSample(low), MP_StoreSample(low)));
}

TEST_F(HslKernels, BlackTakesTheValueAndSaturationShifts)
{
    const Image src = Gray(1, 1, 0);
    const Image out = RunKernel(kHsl, 1, 1, *HslBlock(0.5f, 0.8f, 0.7f), src);
    const float vv = 0.7f * 2.0f - 1.0f, ss = 0.8f * 2.0f - 1.0f;
    const uint16_t low = MP_StoreSample(vv * (1.0f - ss));
    EXPECT_EQ(out, Flat(1, 1, MP_StoreSample(vv), low, low));
}

TEST_F(HslKernels, HalfTurnMapsRedToCyanInBothKernels)
{
    const Image red = Flat(1, 1, 65535, 0, 0), cyan = Flat(1, 1, 0, 65535, 65535);
    for (float s0 : {0.0f, 1.0f}) {
        // 180 x float(1/60) lies just above 3: green is q = 1 - 2e-7.
        EXPECT_LE(MaxDiff(RunKernel(kHsl, 1, 1, *HslBlock(s0, 0.5f, 0.5f), red), cyan), 1) << s0;
        EXPECT_LE(MaxDiff(RunKernel(kAdjust, 1, 1, *AdjustBlock(s0, 0.5f, 0.5f), red), cyan), 1)
            << s0;
    }
}

TEST_F(HslKernels, ZeroCurveLeavesTheImage)
{
    const Image src = Noise(6, 4);
    auto p = HslBlock(0.8f, 0.9f, 0.2f);
    SetCurve(*p, 3, 0.0f);
    EXPECT_EQ(RunKernel(kHsl, 6, 4, *p, src), RoundTripImage(src));
}

TEST_F(HslKernels, AdjustLeavesHuesBeyondTheToleranceAndFollowsThePick)
{
    // Yellow (60 degrees) and blue lie beyond about 28 degrees from red.
    Image src = Flat(3, 1, 65535, 65535, 0);
    At(src, 3, 1, 0)[0] = 0;
    At(src, 3, 1, 0)[1] = 0;
    At(src, 3, 1, 0)[2] = 50000;
    At(src, 3, 2, 0)[0] = 60000;
    At(src, 3, 2, 0)[1] = 6000;
    At(src, 3, 2, 0)[2] = 3000;  // near red: shifted
    const Image out = RunKernel(kAdjust, 3, 1, *AdjustBlock(0.8f, 0.5f, 0.5f), src);
    for (int32_t x = 0; x < 2; ++x)
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(Get(out, 3, x, 0, ch), Get(src, 3, x, 0, ch), 1) << x << ch;
    EXPECT_GT(Get(out, 3, 2, 0, 1), 6000 + 1000);

    // Picked black: the weight falls with the pixel's own saturation and
    // value, so a dark grey moves and a saturated red does not.
    Image two = Flat(2, 1, 65535, 0, 0);
    At(two, 2, 1, 0)[0] = At(two, 2, 1, 0)[1] = At(two, 2, 1, 0)[2] = 3000;
    const Image dark = RunKernel(kAdjust, 2, 1, *AdjustBlock(0.5f, 0.5f, 1.0f, {0, 0, 0}), two);
    EXPECT_EQ(Get(dark, 2, 0, 0, 0), 65535);
    EXPECT_EQ(Get(dark, 2, 0, 0, 1), 0);
    EXPECT_GT(Get(dark, 2, 1, 0, 0), 3000 + 5000);
}

TEST_F(HslKernels, StrayControlsStayDefined)
{
    const Image src = Noise(5, 3);
    auto p = AdjustBlock(40.0f, -7.0f, 3.0f);
    p->p[3][0] = 50.0f;  // the tolerance is held to its range
    auto q = AdjustBlock(40.0f, -7.0f, 3.0f);
    q->p[3][0] = 1.0f;
    EXPECT_EQ(RunKernel(kAdjust, 5, 3, *p, src), RunKernel(kAdjust, 5, 3, *q, src));
    // A hue shift beyond one turn leaves every pixel as it was (sector
    // outside 0..5; through float samples), whatever its saturation and
    // value sliders say.
    const Image out = RunKernel(kHsl, 5, 3, *HslBlock(5.0f, 0.9f, 0.2f), src);
    EXPECT_EQ(out, RoundTripImage(src));
}

}  // namespace

}  // namespace test_colour_hsl
