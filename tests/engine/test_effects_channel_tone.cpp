// Channel tone kernels: negative, sepia, channel gamma and channel sigmoid.
#include "colour_kernel_support.h"

#include <cmath>

namespace test_effects_channel_tone {

namespace {

using namespace colour_kernels;

constexpr const char* kNeg = "MP_calcPixelNegative";
constexpr const char* kSepia = "MP_calcPixelSepia";
constexpr const char* kGamma = "MP_calcPixelGammaColor";
constexpr const char* kSigmoid = "MP_calcPixelSigmoidColor";

class ChannelTone : public ColourKernel {};

// Row 1 carries the tint's red, green and blue in slots 2 to 4.
std::unique_ptr<MP_Params> SepiaBlock(float r, float g, float b)
{
    auto p = Block(0, 2);
    p->p[1][2] = r;
    p->p[1][3] = g;
    p->p[1][4] = b;
    return p;
}

TEST_F(ChannelTone, NegativeTwiceIsExact)
{
    // The source is the 256 x 256 image from colour_levels::AllValues.
    const Image src = colour_levels::AllValues();
    auto p = Block(-1, 0);
    const Image once = RunKernel(kNeg, 256, 256, *p, src);
    EXPECT_EQ(once[3], uint16_t(65535 - src[3]));
    // Negating twice must give back the source bit for bit, since 65535 - (65535 - v) = v.
    EXPECT_EQ(RunKernel(kNeg, 256, 256, *p, once), src);
}

TEST_F(ChannelTone, SepiaGreyTintGivesTheLuminanceAndSaturates)
{
    const Image src = Noise(10, 3);
    // With a tint of 0.5 in each channel, the result is grey at (16383 x luminance) >> 14; for
    // example, luminance 32768 gives 32766, not 32768.
    const Image grey = RunKernel(kSepia, 10, 3, *SepiaBlock(0.5f, 0.5f, 0.5f), src);
    const auto lum = LumPlane(src);
    for (size_t i = 0; i < lum.size(); ++i)
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_EQ(grey[3 * i + ch], (16383 * lum[i]) >> 14) << i;  // 16383, not 16384
    // A strong red tint on white holds red at 65535; far out-of-range
    // colours stay defined.
    const Image white = Gray(1, 1, 65535);
    EXPECT_EQ(RunKernel(kSepia, 1, 1, *SepiaBlock(1.0f, 0.0f, 0.0f), white)[0], 65535);
    // Tints of +1e7 and -1e7 are held to 65535 and 0 instead of overflowing.
    const Image wild = RunKernel(kSepia, 1, 1, *SepiaBlock(1e7f, -1e7f, 0.0f), white);
    EXPECT_EQ(wild[0], 65535);
    EXPECT_EQ(wild[1], 0);
}

TEST_F(ChannelTone, GammaExponents)
{
    const Image src = Noise(20, 4);
    auto p = Block(-1, 3);
    p->p[0][0] = p->p[1][0] = p->p[2][0] = 0.5f;
    // With all three sliders at 0.5 the exponent is 1, so each channel stays within 1 of the
    // source.
    EXPECT_LE(MaxDiff(RunKernel(kGamma, 20, 4, *p, src), src), 1);
    p->p[0][0] = 1.0f;  // red exponent 0.005
    p->p[2][0] = 0.0f;  // blue exponent 1.995
    // For a mid-grey input of 32768 (x just above 0.5), red gives 65535 x 0.5^0.005, about 65308,
    // and blue gives 65535 x 0.5^1.995, about 16441.
    const Image out = RunKernel(kGamma, 1, 1, *p, Gray(1, 1, 32768));
    const double x = double(32768.0f * MP_INV65535);
    EXPECT_NEAR(out[0], std::pow(x, double(0.005f)) * 65535.0, 1.0);
    EXPECT_NEAR(out[1], 32767, 1);
    EXPECT_NEAR(out[2], std::pow(x, double(1.995f)) * 65535.0, 1.0);
}

TEST_F(ChannelTone, SigmoidKeepsEndsAndBendsMiddle)
{
    auto p = Block(-1, 6);
    // The three curve sliders are set to 0.5, leaving the other rows at the values Block sets.
    p->p[0][0] = p->p[2][0] = p->p[4][0] = 0.5f;
    const Image src = {0, 0, 0, 65535, 65535, 65535, 16000, 32768, 50000};
    const Image out = RunKernel(kSigmoid, 3, 1, *p, src);
    EXPECT_EQ(Image(out.begin(), out.begin() + 3), (Image{0, 0, 0}));
    EXPECT_GE(out[3], 65534);
    // Because the S-curve has its centre at mid-grey, 16000 falls and 50000 rises, while 32768
    // stays within 40.
    EXPECT_LT(out[6], 16000);  // S-curve: darker below the middle
    EXPECT_NEAR(out[7], 32768, 40);
    EXPECT_GT(out[8], 50000);  // brighter above
}

TEST_F(ChannelTone, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer;
    };
    Case cases[] = {{kNeg, Block(-1, 0), 0},
                    {kSepia, SepiaBlock(0.9f, 0.8f, 0.6f), 2},
                    {kGamma, Block(-1, 3), 3},
                    {kSigmoid, Block(-1, 6), 6}};
    cases[2].p->p[1][0] = 0.3f;
    cases[3].p->p[1][0] = 0.7f;
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        // The blend is added on the row after the kernel's own control rows (layer + 1), and the
        // results must still agree across runs.
        AddBlend(*c.p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        const Image out = RunKernel(c.name, 70, 9, *c.p, src);
        // Pixel (0, 0) lies outside the blend geometry, so it is expected to hold only the number
        // format's round trip of the source.
        EXPECT_EQ(Get(out, 70, 0, 0), RoundTrip(Get(src, 70, 0, 0))) << c.name;
    }
}

}  // namespace

}  // namespace test_effects_channel_tone
