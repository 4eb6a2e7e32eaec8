// Adaptive sharpening, run by name through the dispatcher.
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace test_adaptive_sharpen {

using namespace small_kernels;

namespace {

constexpr const char* kKernel = "MP_calcPixelGradientSharpen";
constexpr int32_t W = 48, H = 40;

// The operator's defaults at full size; layer row 6, geometry row 7.
std::unique_ptr<MP_Params> Defaults(float strength = 0.5f)
{
    auto p = Block(-1, 6);
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = 0.5f;
    p->p[1][0] = strength;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.75f;
    p->p[4][0] = 0.75f;
    p->p[5][0] = 0.5f;
    return p;
}

// No damping and no colour correction: the plain line-mean sharpening.
std::unique_ptr<MP_Params> Undamped(float strength)
{
    auto p = Defaults(strength);
    p->p[3][0] = p->p[4][0] = p->p[5][0] = 0.0f;
    return p;
}

// Gray background with a vertical step at column 24, softened over 4
// columns; colour (r, g, b) scaled by the step.
Image BlurredStep(float r = 1.0f, float g = 1.0f, float b = 1.0f)
{
    Image img(size_t(W) * H * 3);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const float t = std::clamp((x - 22) / 4.0f, 0.0f, 1.0f);
            const float v = 12000.0f + 30000.0f * t;
            uint16_t* px = At(img, W, x, y);
            px[0] = uint16_t(v * r);
            px[1] = uint16_t(v * g);
            px[2] = uint16_t(v * b);
        }
    return img;
}

Image RoundTripped(Image img)
{
    for (auto& v : img)
        v = RoundTrip(v);
    return img;
}

int32_t MaxDifference(const Image& a, const Image& b)
{
    int32_t d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return d;
}

class AdaptiveSharpen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

}  // namespace

// Strength 0 and flat images give the source back: exactly through the
// float round trip without damping, within one unit with it.
TEST_F(AdaptiveSharpen, NeutralCasesKeepTheSource)
{
    const Image noisy = Noise(W, H);
    const Image flat = Flat(W, H, 20000, 30000, 40000);
    EXPECT_EQ(RunKernel(kKernel, W, H, *Undamped(0.0f), noisy), RoundTripped(noisy));
    EXPECT_EQ(RunKernel(kKernel, W, H, *Undamped(1.0f), flat), RoundTripped(flat));
    EXPECT_LE(MaxDifference(RunKernel(kKernel, W, H, *Defaults(0.0f), noisy), noisy), 1);
    EXPECT_LE(MaxDifference(RunKernel(kKernel, W, H, *Defaults(1.0f), flat), flat), 1);
    auto none = Defaults(1.0f);
    none->p[6][1] = 0.0f;  // opacity 0: the blending worker keeps the source
    EXPECT_EQ(RunKernel(kKernel, W, H, *none, noisy), RoundTripped(noisy));
}

// The step gets steeper: darker below the edge, brighter above it.
TEST_F(AdaptiveSharpen, SharpenRaisesEdgeContrast)
{
    const Image src = BlurredStep();
    std::vector<std::unique_ptr<MP_Params>> blocks;
    blocks.push_back(Undamped(0.5f));
    blocks.push_back(Defaults(0.5f));
    for (const auto& p : blocks) {
        const Image out = RunKernel(kKernel, W, H, *p, src);
        const int32_t y = H / 2;
        const int32_t before = Get(src, W, 25, y) - Get(src, W, 23, y);
        const int32_t after = Get(out, W, 25, y) - Get(out, W, 23, y);
        EXPECT_GT(after, before + 500);
        EXPECT_LT(Get(out, W, 22, y), Get(src, W, 22, y));
        EXPECT_GT(Get(out, W, 26, y), Get(src, W, 26, y));
    }
}

// "Rauschreduktion" 1 leaves pixels with a flat 5 x 5 neighbourhood alone
// even where the smoothed plane has a gradient.
TEST_F(AdaptiveSharpen, NoiseDampingKeepsFlatNeighbourhoods)
{
    const Image src = BlurredStep();
    auto p = Undamped(1.0f);
    const Image plain = RunKernel(kKernel, W, H, *p, src);
    p->p[4][0] = 1.0f;
    const Image damped = RunKernel(kKernel, W, H, *p, src);
    const int32_t y = H / 2;
    EXPECT_NE(Get(plain, W, 19, y), RoundTrip(Get(src, W, 19, y)));
    for (int32_t x : {0, 10, 19, 29, 47})
        EXPECT_EQ(Get(damped, W, x, y), RoundTrip(Get(src, W, x, y))) << x;
}

// "Farbkorrektur" 1 keeps the source's hue: channel ratios stay.
TEST_F(AdaptiveSharpen, ColourCorrectionKeepsTheHue)
{
    const Image src = BlurredStep(1.0f, 0.6f, 0.3f);
    auto p = Undamped(0.05f);
    p->p[5][0] = 1.0f;
    const Image out = RunKernel(kKernel, W, H, *p, src);
    EXPECT_NE(out, RoundTripped(src));
    for (int32_t x = 0; x < W; ++x) {
        if (Get(out, W, x, 10, 0) < 2000 || Get(out, W, x, 10, 0) > 65000)
            continue;
        const double in = double(Get(src, W, x, 10, 1)) / Get(src, W, x, 10, 0);
        const double res = double(Get(out, W, x, 10, 1)) / Get(out, W, x, 10, 0);
        EXPECT_NEAR(res, in, 0.002) << x;
    }
}

TEST_F(AdaptiveSharpen, ThreadCountsAndInPlaceAgree)
{
    std::vector<std::unique_ptr<MP_Params>> blocks;
    blocks.push_back(Defaults(0.8f));
    blocks.push_back(Defaults(0.8f));
    AddBlend(*blocks.back(), 7, 6);
    for (const auto& p : blocks)
        ExpectStableResult(kKernel, W, H, *p, Noise(W, H));
}

// Controls far outside their sliders and tiny images run within bounds.
TEST_F(AdaptiveSharpen, OutOfRangeControlsAndTinyImages)
{
    for (float v : {1.0e9f, -1.0e9f, NAN}) {
        auto p = Defaults(v);
        for (int32_t row = 0; row < 6; ++row)
            p->p[row][0] = v;
        p->previewscalingfactor = v;
        RunKernel(kKernel, W, H, *p, Noise(W, H));
    }
    for (int32_t s : {1, 2, 3})
        RunKernel(kKernel, s, s, *Defaults(1.0f), Noise(s, s));
}

}  // namespace test_adaptive_sharpen
