// Gradation curve kernels: gains from the luminance curve, clamping per
// channel, black at index 0, the squared curves of the logarithmic
// kernels, the slider curve and the per-channel curves.
#include "colour_test_support.h"

namespace test_effects_gradation {

namespace {

using namespace colour_kernels;

constexpr const char* kGrad = "MP_calcPixelGradationLagrange";
constexpr const char* kLogGrad = "MP_calcPixelLogGradationLagrange";
constexpr const char* kAdjust = "MP_calcPixelAdjustLuminance";
constexpr const char* kColour = "MP_calcPixelColorGradation";
constexpr const char* kLogColour = "MP_calcPixelLogColorGradation";

class Gradation : public ColourKernel {};

// Six points on y = a x + b (the curve's end knots sit at x = -0.01 and
// 1.01, so the end values are taken there).
void SetLine(MP_Params& p, int32_t row, float a, float b)
{
    for (int32_t i = 0; i < 6; ++i) {
        const float x = i == 0 ? -0.01f : (i == 5 ? 1.01f : 0.2f * float(i));
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = a * x + b;
    }
}

std::unique_ptr<MP_Params> Curve(float a, float b)
{
    auto p = Block(-1, 1);
    SetLine(*p, 0, a, b);
    return p;
}

TEST_F(Gradation, IdentityCurveKeepsTheImage)
{
    const Image src = Noise(40, 5);
    const Image out = RunKernel(kGrad, 40, 5, *Curve(1.0f, 0.0f), src);
    EXPECT_LE(MaxDiff(out, src), 2);
    auto adjust = Block(-1, 8);
    for (int32_t k = 0; k < 8; ++k)
        adjust->p[k][0] = float(k + 1) / 9.0f;
    EXPECT_LE(MaxDiff(RunKernel(kAdjust, 40, 5, *adjust, src), src), 2);
}

TEST_F(Gradation, BrightCurveClampsEachChannelAndKeepsBlack)
{
    auto p = Curve(0.0f, 1.0f);  // the curve at 1 everywhere: gain 1 / L
    const Image src = {0, 0, 0, 40000, 10000, 5000};
    const Image out = RunKernel(kGrad, 2, 1, *p, src);
    EXPECT_EQ(Image(out.begin(), out.begin() + 3), (Image{0, 0, 0}));
    EXPECT_EQ(out[3], 65535);
    const float L = 0.299f * 40000 + 0.587f * 10000 + 0.114f * 5000;
    EXPECT_NEAR(out[4], 10000.0 * 65535.0 / L, 3);
    EXPECT_NEAR(out[5], 5000.0 * 65535.0 / L, 2);
}

TEST_F(Gradation, LogarithmicKernelsSquareTheCallersPoints)
{
    auto p = Curve(1.0f, 0.0f);
    p->p[0][5] = 0.5f;
    MP_Params block = *p;
    Image img = Noise(8, 3);
    ASSERT_EQ(MP_DispatchKernel(kLogGrad, 8, 3, img.data(), img.data(), 6, 6, &block, -1, 0, 1),
              MP_SUCCESS);
    EXPECT_FLOAT_EQ(block.p[0][5], 0.25f);
    ASSERT_EQ(MP_DispatchKernel(kLogGrad, 8, 3, img.data(), img.data(), 6, 6, &block, -1, 0, 1),
              MP_SUCCESS);
    EXPECT_FLOAT_EQ(block.p[0][5], 0.0625f);
    auto c = Block(-1, 3);
    SetLine(*c, 0, 1, 0);
    SetLine(*c, 1, 1, 0);
    SetLine(*c, 2, 0.5f, 0.5f);
    block = *c;
    ASSERT_EQ(MP_DispatchKernel(kLogColour, 8, 3, img.data(), img.data(), 6, 6, &block, -1, 0, 1),
              MP_SUCCESS);
    EXPECT_FLOAT_EQ(block.p[2][3], 0.36f);
    EXPECT_FLOAT_EQ(block.p[1][2], 0.04f);
}

TEST_F(Gradation, ColourCurvesActPerChannelOnOneIndex)
{
    auto p = Block(-1, 3);
    SetLine(*p, 0, 0, 0);  // red to 0
    SetLine(*p, 1, 1, 0);
    SetLine(*p, 2, 1, 0);
    const Image src = Noise(20, 4);
    const Image out = RunKernel(kColour, 20, 4, *p, src);
    for (size_t i = 0; i < out.size(); i += 3) {
        EXPECT_EQ(out[i], 0);
        EXPECT_NEAR(out[i + 1], src[i + 1], 2);
        EXPECT_NEAR(out[i + 2], src[i + 2], 2);
    }
}

TEST_F(Gradation, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    struct Case {
        const char* name;
        int32_t layer, geometry;
    };
    for (const Case& k : {Case{kGrad, 1, 2}, Case{kAdjust, 8, 9}, Case{kColour, 3, 4}}) {
        auto p = Block(-1, k.layer);
        for (int32_t r = 0; r < 3; ++r)
            SetLine(*p, r, 0.6f, 0.3f);
        for (int32_t r = 3; r < 8 && k.layer == 8; ++r)
            p->p[r][0] = 0.7f;
        ExpectStableResult(k.name, 70, 9, *p, src);
        AddBlend(*p, k.geometry, k.layer);
        ExpectStableResult(k.name, 70, 9, *p, src);
        // Outside the geometry set the source comes back through the number
        // format.
        const Image out = RunKernel(k.name, 70, 9, *p, src);
        EXPECT_EQ(Get(out, 70, 0, 0), RoundTrip(Get(src, 70, 0, 0))) << k.name;
    }
}

// AdjustLuminance: the eight sliders are the curve at x = 1/9 .. 8/9 between
// (0, 0) and (1, 1), a natural spline through the ten points. Grey pixels
// at the knots 3/9 (21845) and 6/9 (43690) get gains p[2] x 3 and p[5] x
// 1.5; between knots the spline, worked by hand: at 32767 (x = 0.4999924)
// the curve is 0.5469862, at 10000 (x = 0.1525902) 0.1574600.
TEST_F(Gradation, AdjustLuminanceSlidersAreTheCurveAtNinths)
{
    auto p = Block(-1, 8);
    const float sliders[8] = {0.1f, 0.3f, 0.5f, 0.35f, 0.8f, 0.9f, 0.95f, 0.97f};
    for (int32_t k = 0; k < 8; ++k)
        p->p[k][0] = sliders[k];
    const Image src = {21845, 21845, 21845, 43690, 43690, 43690,
                       32767, 32767, 32767, 10000, 10000, 10000};
    const Image out = RunKernel(kAdjust, 4, 1, *p, src);
    const double expected[4] = {32767.5, 58981.5, 35846.74, 10319.14};
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], expected[i / 3], 3) << "pixel " << i / 3;
}

}  // namespace

}  // namespace test_effects_gradation
