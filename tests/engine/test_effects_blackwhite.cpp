// Black-and-white threshold, posterize, colour balance and channel
// exchange kernels: worked numbers, the held radius and step, panorama
// wrap on a narrow image, and one result for every thread count.
#include "MP_Curves.h"
#include "colour_test_support.h"

#include <cmath>

namespace test_effects_blackwhite {

namespace {

using namespace colour_kernels;

constexpr const char* kBW = "MP_calcPixelBlackWhite";
constexpr const char* kPoster = "MP_calcPixelPosterize";
constexpr const char* kBalance = "MP_calcPixelColorBalance";
constexpr const char* kExchange = "MP_calcPixelColorExchange";

class BlackWhite : public ColourKernel {};

// Radius slider r (of 500 px), white point w, a flat mask at `mask`.
std::unique_ptr<MP_Params> BWBlock(float r, float w, float mask = 1.0f)
{
    auto p = Block(2, 3);
    SetCurve(*p, 2, mask);
    p->p[0][0] = r;
    p->p[1][0] = w;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 17.5f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(int32_t(r * 500.0f), p.get());
    return p;
}

Image Ramp(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size() / 3; ++i)
        img[3 * i] = img[3 * i + 1] = img[3 * i + 2] = uint16_t(i * 65535 / (img.size() / 3 - 1));
    return img;
}

TEST_F(BlackWhite, WhitePointExtremes)
{
    const Image src = Ramp(12, 4);
    // w = 1: only pixels of luminance 1 turn white.
    const Image top = RunKernel(kBW, 12, 4, *BWBlock(0.004f, 1.0f), src);
    for (size_t i = 0; i + 3 < top.size(); ++i)
        EXPECT_EQ(top[i], 0) << i;
    EXPECT_EQ(top.back(), 65535);
    // w = 0: everything at or above the darkest sampled bin + 1 turns white;
    // the darkest pixel stays black.
    const Image low = RunKernel(kBW, 12, 4, *BWBlock(0.004f, 0.0f), src);
    EXPECT_EQ(low[0], 0);
    EXPECT_EQ(Get(low, 12, 6, 2), 65535);
    // A mask of 0 keeps the source colours.
    EXPECT_EQ(RunKernel(kBW, 12, 4, *BWBlock(0.004f, 0.5f, 0.0f), src), RoundTripImage(src));
}

// Zero multiplier and loop step give step 1; a radius slider past 500 px is
// held to 500.
TEST_F(BlackWhite, HeldStepAndRadius)
{
    const Image src = Noise(16, 12);
    // A multiplier of 0 counts as 1.
    auto zero = BWBlock(0.01f, 0.5f);
    zero->loopstep = 0;
    zero->cpu_loopstep_mulitplier = 0.0f;
    auto one = BWBlock(0.01f, 0.5f);
    one->loopstep = 0;
    one->cpu_loopstep_mulitplier = 1.0f;
    EXPECT_EQ(RunKernel(kBW, 16, 12, *zero, src), RunKernel(kBW, 16, 12, *one, src));
    // Loop step 0 with radius 0 gives step 1, as loop step 1 does.
    zero = BWBlock(0.001f, 0.5f);
    zero->loopstep = 0;
    one = BWBlock(0.001f, 0.5f);
    one->loopstep = 1;
    one->cpu_loopstep_mulitplier = 100.0f;
    EXPECT_EQ(RunKernel(kBW, 16, 12, *zero, src), RunKernel(kBW, 16, 12, *one, src));
    auto held = BWBlock(1.0f, 0.5f);
    auto huge = BWBlock(1.0f, 0.5f);
    huge->p[0][0] = 40.0f;
    EXPECT_EQ(RunKernel(kBW, 16, 12, *huge, src), RunKernel(kBW, 16, 12, *held, src));
}

TEST_F(BlackWhite, PanoramaWrapsOnANarrowImage)
{
    PanoramaGuard pano(1);
    const Image src = Noise(4, 10);
    auto p = BWBlock(0.02f, 0.5f);  // footprint 10 px wide, image 4 px
    const Image out = RunKernel(kBW, 4, 10, *p, src);
    for (uint16_t v : out)
        EXPECT_TRUE(v == 0 || v == 65535);
    ExpectStableResult(kBW, 4, 10, *p, src);
}

TEST_F(BlackWhite, PosterizeWorkedNumbers)
{
    auto p = Block(-1, 1);
    p->p[0][0] = 0.5f;
    const double q = double((0.3f - 0.5f * 0.3f) * 0.99f + 0.005f);
    const Image src = {0, 0, 0, 30000, 30000, 30000, 50000, 20000, 9000};
    const Image out = RunKernel(kPoster, 3, 1, *p, src);
    EXPECT_EQ(Image(out.begin(), out.begin() + 3), (Image{0, 0, 0}));
    auto expect = [&](int32_t px) {
        const int32_t l =
            (4898 * src[3 * px] + 9617 * src[3 * px + 1] + 1867 * src[3 * px + 2]) >> 14;
        const double x = l / 65535.0;
        const float g = float(((x - std::fmod(x, q)) / x) * 0.99 + 0.005);
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_EQ(out[3 * px + ch], uint16_t(std::min(float(src[3 * px + ch]) * g, 65535.0f)));
    };
    expect(1);
    expect(2);
}

TEST_F(BlackWhite, ColorBalanceExponents)
{
    const Image grey = Gray(1, 1, 32768);
    auto expect = [&](float s0, float s2, double pR, double pG, double pB) {
        auto p = Block(-1, 3);
        p->p[0][0] = s0;
        p->p[1][0] = 0.5f;
        p->p[2][0] = s2;
        const Image out = RunKernel(kBalance, 1, 1, *p, grey);
        const double x = double(32768.0f * MP_INV65535);
        EXPECT_NEAR(out[0], std::pow(x, pR) * 65535.0, 1.0);
        EXPECT_NEAR(out[1], std::pow(x, pG) * 65535.0, 1.0);
        EXPECT_NEAR(out[2], std::pow(x, pB) * 65535.0, 1.0);
    };
    expect(0.0f, 0.5f, 1.995, 0.5025, 0.5025);
    expect(0.5f, 0.0f, 1.4975, 1.4975, 1.995);
    auto neutral = Block(-1, 3);
    neutral->p[0][0] = neutral->p[1][0] = neutral->p[2][0] = 0.5f;
    const Image src = Noise(20, 4);
    EXPECT_LE(MaxDiff(RunKernel(kBalance, 20, 4, *neutral, src), src), 1);
}

TEST_F(BlackWhite, ColorExchangeSwapsAndKeeps)
{
    const Image src = {1000, 40000, 7000, 65535, 0, 123};
    auto p = Block(-1, 3);
    EXPECT_EQ(RunKernel(kExchange, 2, 1, *p, src), src);
    p->p[0][0] = 1.0f;
    EXPECT_EQ(RunKernel(kExchange, 2, 1, *p, src), (Image{40000, 1000, 7000, 0, 65535, 123}));
}

TEST_F(BlackWhite, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer, geometry;
    };
    Case cases[] = {{kBW, BWBlock(0.01f, 0.4f, 0.7f), 3, 4},
                    {kPoster, Block(-1, 1), 1, 2},
                    {kBalance, Block(-1, 3), 3, 4},
                    {kExchange, Block(-1, 3), 3, 4}};
    cases[1].p->p[0][0] = 0.3f;
    cases[2].p->p[0][0] = 0.2f;
    cases[3].p->p[1][0] = 0.4f;
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        AddBlend(*c.p, c.geometry, c.layer);
        ExpectStableResult(c.name, 70, 9, *c.p, src);
    }
}

}  // namespace

}  // namespace test_effects_blackwhite
