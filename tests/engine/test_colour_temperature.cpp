// Colour temperature and time-of-day kernels, run by name.
#include "colour_test_support.h"

#include "image/MP_Statistics.h"

#include <cmath>

namespace test_colour_temperature {

using namespace colour_kernels;

namespace {

using ColorTemperature = ColourKernel;

constexpr const char* kTemperature = "MP_calcPixelColorTemperature";
constexpr const char* kDaytime = "MP_calcPixelDaytime";

// Puts the slider value in row 0; the tests treat row 1 as the mask curve and set it through
// SetCurve.
std::unique_ptr<MP_Params> TemperatureBlock(float u)
{
    auto p = Block(1, 2);
    p->p[0][0] = u;
    return p;
}

TEST_F(ColorTemperature, DefaultOrAZeroMaskLeavesTheImage)
{
    const Image src = Noise(9, 5);
    // The test treats this slider position as neutral: the output must equal the write-back round
    // trip, and the effect query must report 0.
    auto neutral = TemperatureBlock(0.353851852f);
    EXPECT_EQ(RunKernel(kTemperature, 9, 5, *neutral, src), RoundTripImage(src));
    EXPECT_EQ(MP_KernelHasEffect(kTemperature, neutral.get()), 0);
    auto masked = TemperatureBlock(1.0f);
    // A mask curve at 0 must also leave only the round trip, even with the slider at its end.
    SetCurve(*masked, 1, 0.0f);
    EXPECT_EQ(RunKernel(kTemperature, 9, 5, *masked, src), RoundTripImage(src));
}

TEST_F(ColorTemperature, EndsOfTheSliderGiveTheBalancedExponents)
{
    struct Case {
        float u, er, eg, eb;
    } cases[] = {{1.0f, 0.54f, 0.83f, 1.31f}, {0.0f, 1.525f, 1.0f, 0.525f}};
    Image src = Gray(3, 1, 32768);
    // Pixel 1 is black and pixel 2 white, and a power curve keeps 0 and 1 fixed, so these ends
    // must survive whatever exponent each channel gets.
    At(src, 3, 1, 0)[0] = At(src, 3, 1, 0)[1] = At(src, 3, 1, 0)[2] = 0;
    At(src, 3, 2, 0)[0] = At(src, 3, 2, 0)[1] = At(src, 3, 2, 0)[2] = 65535;
    for (const auto& c : cases) {
        const Image out = RunKernel(kTemperature, 3, 1, *TemperatureBlock(c.u), src);
        // The grey is scaled to 0..1 in float and then widened, and the expected output is
        // 65535·grey^e within 2 levels.
        const double grey = double(32768.0f * MP_INV65535);
        EXPECT_NEAR(out[0], 65535.0 * std::pow(grey, c.er), 2) << c.u;
        EXPECT_NEAR(out[1], 65535.0 * std::pow(grey, c.eg), 2) << c.u;
        EXPECT_NEAR(out[2], 65535.0 * std::pow(grey, c.eb), 2) << c.u;
        for (int32_t ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(Get(out, 3, 1, 0, ch), 0);
            EXPECT_GE(Get(out, 3, 2, 0, ch), 65534);
        }
    }
}

using Daytime = ColourKernel;

std::unique_ptr<MP_Params> DaytimeBlock(float u, float curve)
{
    auto p = Block(-1, 2);
    p->p[0][0] = u;
    SetCurve(*p, 1, curve);
    return p;
}

TEST_F(Daytime, ZeroMaskAppliesOnlyTheContrastExponent)
{
    for (uint16_t v : {uint16_t(12000), uint16_t(50000)}) {
        const Image src = Gray(4, 4, v);
        const float a = MP_UI_GetAverageLuminance(4.0f, 4.0f, src.data());
        // For a grey at 12000 the mean is below 0.5, so q < 1 and the power raises the value; for
        // 50000, q > 1 lowers it.
        const float q = (a - 0.5f) * 1.7f + 1.0f;
        const int32_t x =
            int32_t(float(std::pow(double(float(v) * MP_INV65535), double(q))) * 65535.0f);
        const Image out = RunKernel(kDaytime, 4, 4, *DaytimeBlock(0.3f, 0.0f), src);
        // (x·32767) >> 15 scales by 32767/32768; with a zero mask this is the only step the
        // expected image adds to the contrast power.
        EXPECT_EQ(out, Gray(4, 4, uint16_t((x * 32767) >> 15))) << v;
        if (v < 32768)
            EXPECT_GT(out[0], v);  // a dark image is brightened
        else
            EXPECT_LT(out[0], v);
    }
}

TEST_F(Daytime, MidnightDarkensAndTurnsBlueNoonIsNearlyNeutral)
{
    // A grey of mean luminance close to 0.5: q is about 1.
    const Image src = Gray(4, 4, 32768);
    const Image night = RunKernel(kDaytime, 4, 4, *DaytimeBlock(0.0f, 1.0f), src);
    EXPECT_LT(night[1], 32768 / 4);  // level exponent 3.98
    EXPECT_GT(night[2], night[0]);   // 4875 K: blue raised, red lowered
    const Image noon = RunKernel(kDaytime, 4, 4, *DaytimeBlock(0.5f, 1.0f), src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(noon[ch], 32768, 700) << ch;
}

// Hours past either end must match 1 and 0, so the slider is expected to be clamped to 0..1 before
// it indexes anything.
TEST_F(Daytime, HoursOutsideTheDayReadNoPastTheTables)
{
    const Image src = Noise(5, 3);
    EXPECT_EQ(RunKernel(kDaytime, 5, 3, *DaytimeBlock(7.0f, 1.0f), src),
              RunKernel(kDaytime, 5, 3, *DaytimeBlock(1.0f, 1.0f), src));
    EXPECT_EQ(RunKernel(kDaytime, 5, 3, *DaytimeBlock(-3.0f, 1.0f), src),
              RunKernel(kDaytime, 5, 3, *DaytimeBlock(0.0f, 1.0f), src));
}

}  // namespace

}  // namespace test_colour_temperature
