// Re-exposure and synthetic exposure kernels, run by name.
#include "colour_test_support.h"

#include <cmath>

namespace test_colour_exposure {

using namespace colour_kernels;

namespace {

using ExposureKernels = ColourKernel;

constexpr const char* kReExpose = "MP_calcPixelReExposePicture";
constexpr const char* kSynthetic = "MP_calcPixelSyntheticExposePicture";

// No curve and no layer row; the two positions go in element 0 of rows 0 and 1.
std::unique_ptr<MP_Params> Positions(float u0, float u1)
{
    auto p = Block(-1, -1);
    p->p[0][0] = u0;
    p->p[1][0] = u1;
    return p;
}

TEST_F(ExposureKernels, ReExposeFollowsTheExponentAndKeepsTheEnds)
{
    Image src = Noise(8, 4);
    src[0] = 0;
    src[1] = 65535;
    // Equal positions must leave the image within 1 of the source.
    EXPECT_LE(MaxDiff(RunKernel(kReExpose, 8, 4, *Positions(0.3f, 0.3f), src), src), 1);
    const Image bright = RunKernel(kReExpose, 8, 4, *Positions(0.5f, 1.0f), src);
    // Positions 0.5 and 1.0 give an exponent below 1, which lifts the mid-tones: 0.25 becomes
    // about 0.57.
    const double e = std::pow(0.5 / 1.0, 1.3);
    EXPECT_NEAR(e, 0.406, 0.001);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(bright[i], 65535.0 * std::pow(src[i] / 65535.0, e), 1.5) << i;
    for (float u1 : {0.0f, 1.0f}) {
        const Image out = RunKernel(kReExpose, 8, 4, *Positions(0.5f, u1), src);
        // 0 and 1 are fixed points of any power, so both ends stay put at either extreme of u1.
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(out[1], 65535);
    }
}

TEST_F(ExposureKernels, ReExposeBeyondItsPositionsStaysInRange)
{
    // u0 = 1.5 gives a = 0, an infinite exponent; u0 = 2 a NaN one. Either
    // way only full white keeps its value (1 to any power is 1); every other
    // value goes to 0.
    Image src(5 * 3);
    const uint16_t values[5] = {0, 1, 30000, 65534, 65535};
    for (int32_t x = 0; x < 5; ++x)
        for (int32_t c = 0; c < 3; ++c)
            At(src, 5, x, 0)[c] = values[x];
    for (float u0 : {1.5f, 2.0f}) {
        // r starts at 1, so the check proves the run itself stored MP_SUCCESS.
        int32_t r = 1;
        const Image out = RunKernel(kReExpose, 5, 1, *Positions(u0, 0.5f), src, 1, false, &r);
        EXPECT_EQ(r, MP_SUCCESS);
        for (int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(Get(out, 5, x, 0, 1), x == 4 ? 65535 : 0) << u0 << " at " << values[x];
    }
}

TEST_F(ExposureKernels, SyntheticExposureWorkedNumbers)
{
    Image src = Gray(3, 1, 65535);
    At(src, 3, 1, 0)[0] = At(src, 3, 1, 0)[1] = At(src, 3, 1, 0)[2] = 0;
    At(src, 3, 2, 0)[0] = 33000;
    At(src, 3, 2, 0)[1] = 40000;
    At(src, 3, 2, 0)[2] = 60000;
    const Image dark = RunKernel(kSynthetic, 3, 1, *Positions(0.0f, 0.0f), src);
    // At u = 0 white comes down to 57343 and black stays 0.
    EXPECT_EQ(Get(dark, 3, 0, 0, 0), 57343);
    EXPECT_EQ(Get(dark, 3, 0, 0, 2), 57343);
    EXPECT_EQ(Get(dark, 3, 1, 0, 1), 0);
    const Image bright = RunKernel(kSynthetic, 3, 1, *Positions(1.0f, 0.0f), src);
    // At u = 1 the mixed colour clips to full white in every channel.
    EXPECT_EQ(Get(bright, 3, 2, 0, 0), 65535);
    EXPECT_EQ(Get(bright, 3, 2, 0, 1), 65535);
    EXPECT_EQ(Get(bright, 3, 2, 0, 2), 65535);
    const Image noise = Noise(6, 5);
    // u = 0.5 is the neutral position: the output stays within 1 of the source.
    EXPECT_LE(MaxDiff(RunKernel(kSynthetic, 6, 5, *Positions(0.5f, 0.0f), noise), noise), 1);
}

TEST_F(ExposureKernels, NegativeWeightsAreHeldToZero)
{
    // A weight of -1 counts as 0: the luminance is the 0.001 lift alone
    // (table entry 65, finite), never a negative index into the infinite
    // entry 0. u = 0.9: e = 1 / 2.6, offset 0.4.
    auto p = Positions(0.9f, 0.0f);
    p->lumr = -1.0f;
    p->lumg = 0.0f;
    p->lumb = 0.0f;
    const Image out = RunKernel(kSynthetic, 2, 1, *p, Flat(2, 1, 60000, 100, 0));
    p->lumr = 0.0f;
    // The same image is run again with the weight set to 0, and both results must match exactly.
    EXPECT_EQ(out, RunKernel(kSynthetic, 2, 1, *p, Flat(2, 1, 60000, 100, 0)));
    // x is the factor on each channel: the luminance 65 / 65535 raised to the power e − 1.
    const double x = std::pow(65.0 / 65535.0, 1.0 / 2.6 - 1.0);
    EXPECT_EQ(Get(out, 2, 1, 0, 0), 65535);
    EXPECT_NEAR(Get(out, 2, 1, 0, 1), 65535.0 * (100.0 / 65535.0 * x + 0.4), 2.0);
    // Blue is 0, so only the 0.4 offset is left: about 26214.
    EXPECT_NEAR(Get(out, 2, 1, 0, 2), 65535.0 * 0.4, 1.0);
}

}  // namespace

}  // namespace test_colour_exposure
