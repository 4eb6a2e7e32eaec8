// Brightness, contrast and gamma (BasicTools) and the two highlight
// kernels, run by name.
#include "colour_test_support.h"

#include <cmath>

namespace test_colour_basic {

using namespace colour_kernels;

namespace {

using BasicTools = ColourKernel;

// Every kernel here is reached only by these names, through RunKernel and MP_KernelHasEffect.
constexpr const char* kBasic = "MP_calcPixelBasicTools";
constexpr const char* kRecover = "MP_calcPixelHighlightRecover";
constexpr const char* kProtect = "MP_calcPixelHighlightProtect";

// Builds a block with its curve in row 3 and layer row 4, and puts the three sliders in element 0
// of rows 0 to 2: s0 sets the brightness offset b = (s0 − 0.5) × 2, s1 the contrast factor k = 2
// s1, and s2 the gamma.
std::unique_ptr<MP_Params> BasicBlock(float s0, float s1, float s2)
{
    auto p = Block(3, 4);
    p->p[0][0] = s0;
    p->p[1][0] = s1;
    p->p[2][0] = s2;
    return p;
}

TEST_F(BasicTools, NeutralSlidersOrAZeroCurveLeaveTheImage)
{
    const Image src = Noise(9, 6);
    auto neutral = BasicBlock(0.5f, 0.5f, 0.5f);
    SetCurve(*neutral, 3, 0.4f);
    EXPECT_LE(MaxDiff(RunKernel(kBasic, 9, 6, *neutral, src), RoundTripImage(src)), 1);
    // Neutral sliders give b = 0, k = 1 and gamma 1, so the kernel reports no effect even though a
    // nonzero curve value is set.
    EXPECT_EQ(MP_KernelHasEffect(kBasic, neutral.get()), 0);

    auto zeroCurve = BasicBlock(0.9f, 0.1f, 0.2f);
    SetCurve(*zeroCurve, 3, 0.0f);
    // With a zero curve the output equals the round-tripped input exactly, although the sliders
    // are far from neutral, and the effect query below still reports an effect.
    EXPECT_EQ(RunKernel(kBasic, 9, 6, *zeroCurve, src), RoundTripImage(src));
    EXPECT_EQ(MP_KernelHasEffect(kBasic, zeroCurve.get()), 1);
}

TEST_F(BasicTools, ZeroContrastMapsEveryPixelToTheGammaOfOneHalf)
{
    struct Case {
        float s2;
    } cases[] = {{0.5f}, {0.25f}, {0.9f}};
    const Image src = Noise(5, 4);
    for (const auto& c : cases) {
        // Worked values: s2 = 0.5 gives q = 1.0, not below 1, so gamma = 1; s2 = 0.25 gives q =
        // 1.4975 and gamma about 2.24; s2 = 0.9 gives q = 0.204, used as it stands.
        const float q = (1.0f - c.s2) * 1.99f + 0.005f;
        const float gamma = q < 1.0f ? q : q * q;
        // Zero contrast sends every pixel to t = 0.5, which truncates to 32767 before the gamma is
        // applied, so the whole image becomes one grey.
        const float p = float(std::pow(double(32767.0f * MP_INV65535), double(gamma)));
        const Image out = RunKernel(kBasic, 5, 4, *BasicBlock(0.5f, 0.0f, c.s2), src);
        EXPECT_EQ(out, Gray(5, 4, MP_StoreSample(p))) << c.s2;
    }
}

TEST_F(BasicTools, BrightnessAndContrastFollowTheFormula)
{
    // Weight 1, k = 1.2, b = 0.4, gamma 1: clamp(0.5 + 1.2 (x + 0.4 - 0.5)).
    const Image src = Flat(1, 1, 10000, 30000, 60000);
    const Image out = RunKernel(kBasic, 1, 1, *BasicBlock(0.7f, 0.6f, 0.5f), src);
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float x = MP_SampleToFloat(src[ch]);
        const float b = (0.7f - 0.5f) * 2.0f, k = 0.6f * 2.0f;
        const float t = std::clamp(0.5f + k * ((x + b) - 0.5f), 0.0f, 1.0f);
        const float e = float(std::pow(double(int32_t(t * 65535.0f) * MP_INV65535), 1.0));
        EXPECT_NEAR(out[ch], MP_StoreSample(e), 1) << ch;
    }
    // Blue: x = 60000 / 65535 ≈ 0.916 gives 0.5 + 1.2 × 0.816 ≈ 1.48, which is clamped to 1.
    EXPECT_EQ(out[2], 65535);
}

using HighlightRecover = ColourKernel;

// Strength and smoothing go in rows 0 and 1, and row 2 is fixed at 1, with no curve row and layer
// row 3.
std::unique_ptr<MP_Params> RecoverBlock(float s, float smooth)
{
    auto p = Block(-1, 3);
    p->p[0][0] = s;
    p->p[1][0] = smooth;
    p->p[2][0] = 1.0f;
    return p;
}

TEST_F(HighlightRecover, ZeroStrengthReturnsTheInput)
{
    const Image src = Noise(8, 5);
    // The output is compared with the source itself, not with a round trip, so zero strength must
    // pass every sample through untouched.
    EXPECT_EQ(RunKernel(kRecover, 8, 5, *RecoverBlock(0.0f, 0.5f), src), src);
}

TEST_F(HighlightRecover, DarkensBrightAreasOnImagesSmallerThanTheBlur)
{
    // max(40, 2) x 0.151 x 0.5 gives radius 6, more than the height.
    struct Case {
        int32_t w, h;
        int32_t pano;
    } cases[] = {{40, 2, 0}, {40, 2, 1}, {3, 1, 0}};
    for (const auto& c : cases) {
        const PanoramaGuard pano(c.pano);
        Image src = Gray(c.w, c.h, 60000);
        // One dark red sample sits in the top-left corner; the far corner's green value must still
        // drop, and no sample may rise.
        At(src, c.w, 0, 0)[0] = 2000;
        const Image out = RunKernel(kRecover, c.w, c.h, *RecoverBlock(1.0f, 1.0f), src);
        EXPECT_LT(Get(out, c.w, c.w - 1, c.h - 1, 1), 60000) << c.w << " pano " << c.pano;
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_LE(out[i], src[i]) << i;
    }
}

using HighlightProtect = ColourKernel;

std::unique_ptr<MP_Params> ProtectBlock(float n, float k, float u)
{
    auto p = Block(-1, 3);
    p->p[0][0] = n;
    p->p[1][0] = k;
    p->p[2][0] = u;
    return p;
}

TEST_F(HighlightProtect, BlackAndWhiteStay)
{
    Image src = Gray(4, 1, 0);
    At(src, 4, 1, 0)[0] = At(src, 4, 1, 0)[1] = At(src, 4, 1, 0)[2] = 65535;
    At(src, 4, 2, 0)[0] = 50000;
    At(src, 4, 2, 0)[1] = 52000;
    At(src, 4, 2, 0)[2] = 48000;
    At(src, 4, 3, 0)[1] = 30000;
    for (float n : {0.0f, 1.0f}) {
        const Image out = RunKernel(kProtect, 4, 1, *ProtectBlock(n, 0.9f, 0.7f), src);
        EXPECT_EQ(Get(out, 4, 0, 0, 0), 0);
        EXPECT_EQ(Get(out, 4, 1, 0, 0), 65535) << n;
        EXPECT_EQ(Get(out, 4, 1, 0, 2), 65535) << n;
        EXPECT_NE(Get(out, 4, 2, 0, 1), 52000) << n;  // a bright pixel is compressed
    }
}

TEST_F(HighlightProtect, StrayPassCountsAreHeldToTen)
{
    const Image src = Noise(6, 70);
    const Image ten = RunKernel(kProtect, 6, 70, *ProtectBlock(1.0f, 0.5f, 0.5f), src);
    // A count of 1e9 must give exactly the result of n = 1, while n = 0 must differ from it.
    EXPECT_EQ(RunKernel(kProtect, 6, 70, *ProtectBlock(1.0e9f, 0.5f, 0.5f), src, 3, true), ten);
    EXPECT_NE(RunKernel(kProtect, 6, 70, *ProtectBlock(0.0f, 0.5f, 0.5f), src), ten);
}

}  // namespace

}  // namespace test_colour_basic
