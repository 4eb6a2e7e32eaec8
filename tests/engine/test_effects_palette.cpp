// Colour palette, spectrum and colour-space conversion kernels.
#include "colour_test_support.h"

namespace test_effects_palette {

namespace {

using namespace colour_kernels;

constexpr const char* kPalette = "MP_calcPixelColorPalette";
constexpr const char* kSpectrum = "MP_calcPixelColorSpectrum";
constexpr const char* kConvert = "MP_calcPixelColorSpaceConversion";

class Palette : public ColourKernel {};

// All eight bands get one value in slot 0; 0.5 is the neutral setting that the first test relies
// on.
std::unique_ptr<MP_Params> Bands(float v)
{
    auto p = Block(-1, 8);
    for (int32_t k = 0; k < 8; ++k)
        p->p[k][0] = v;
    return p;
}

// Rows 3 and 4 take the two 3 x 3 matrices row by row; a acts first and b after it, as the doubled
// and negated cases below show with b left as identity.
std::unique_ptr<MP_Params> Matrices(const float a[9], const float b[9])
{
    auto p = Block(-1, -1);
    for (int32_t i = 0; i < 9; ++i) {
        p->p[3][i] = a[i];
        p->p[4][i] = b[i];
    }
    return p;
}

constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

TEST_F(Palette, NeutralBandsKeepTheImage)
{
    const Image src = Noise(30, 5);
    // A tolerance of 2 covers rounding.
    EXPECT_LE(MaxDiff(RunKernel(kPalette, 30, 5, *Bands(0.5f), src), src), 2);
    EXPECT_LE(MaxDiff(RunKernel(kSpectrum, 30, 5, *Bands(0.5f), src), src), 2);
}

TEST_F(Palette, BlackGreyAndSaturation)
{
    const Image black = Gray(1, 1, 0);
    // Palette: black stays black. Spectrum with W < 0: grey at -0.5 W.
    EXPECT_EQ(RunKernel(kPalette, 1, 1, *Bands(0.0f), black), black);
    const Image grey = RunKernel(kSpectrum, 1, 1, *Bands(0.0f), black);
    // (the least saturation, 0.001, at hue 0 leaves it a trace red).
    EXPECT_GT(grey[0], 0);
    // With saturation 0.001 at hue 0, green and blue come out at 0.999 of red, within one unit.
    EXPECT_NEAR(grey[1], grey[0] * 0.999, 1.0);
    EXPECT_EQ(grey[1], grey[2]);
    // A neutral grey with positive W turns slightly red (hue 0).
    const Image tinted = RunKernel(kPalette, 1, 1, *Bands(1.0f), Gray(1, 1, 30000));
    EXPECT_GT(tinted[0], tinted[1]);
    EXPECT_EQ(tinted[1], tinted[2]);
    // Raising the red band saturates a dull red; lowering it desaturates.
    const Image dull = {40000, 25000, 25000};
    // Only band 0 moves; the other seven stay at the neutral 0.5.
    auto up = Bands(0.5f);
    up->p[0][0] = 1.0f;
    auto down = Bands(0.5f);
    down->p[0][0] = 0.0f;
    const Image more = RunKernel(kPalette, 1, 1, *up, dull);
    const Image less = RunKernel(kPalette, 1, 1, *down, dull);
    // More saturation pulls green below 25000 while red holds at 40000 within one unit; less
    // saturation lifts green.
    EXPECT_LT(more[1], 25000);
    EXPECT_GT(less[1], 25000);
    EXPECT_NEAR(more[0], 40000, 1);
}

TEST_F(Palette, ConversionIdentityClampsAndHugeMatrices)
{
    const Image src = colour_kernels::Noise(64, 4, 30000);
    EXPECT_EQ(RunKernel(kConvert, 64, 4, *Matrices(kIdentity, kIdentity), src), src);
    const float twice[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
    const float neg[9] = {-1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Image px = {40000, 1000, 0};
    // Worked: 2 x 40000 = 80000 clamps to 65535, 2 x 1000 = 2000, and 0 stays 0.
    EXPECT_EQ(RunKernel(kConvert, 1, 1, *Matrices(twice, kIdentity), px), (Image{65535, 2000, 0}));
    // Red becomes -40000 and clamps to 0, while the identity rows keep green and blue.
    EXPECT_EQ(RunKernel(kConvert, 1, 1, *Matrices(neg, kIdentity), px), (Image{0, 1000, 0}));
    // Coefficients far outside any colour matrix stay defined: saturated.
    const float huge[9] = {1e30f, 0, 0, 0, -1e30f, 0, 0, 0, 1e9f};
    // Worked: 5 x 1e30 saturates to 65535, 5 x -1e30 clamps to 0, and 5 x 1e9 saturates to 65535.
    EXPECT_EQ(RunKernel(kConvert, 1, 1, *Matrices(huge, kIdentity), Image{5, 5, 5}),
              (Image{65535, 0, 65535}));
}

TEST_F(Palette, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    for (const char* name : {kPalette, kSpectrum}) {
        auto p = Bands(0.5f);
        // Two bands are moved off neutral so that the stability runs see a changed image.
        p->p[1][0] = 0.9f;
        p->p[4][0] = 0.2f;
        ExpectStableResult(name, 70, 9, *p, src);
        AddBlend(*p, 9, 8);
        ExpectStableResult(name, 70, 9, *p, src);
    }
    const float m[9] = {0.9f, 0.2f, 0, 0.1f, 0.8f, 0.1f, 0, 0.3f, 0.7f};
    // The conversion is checked only without a blend.
    ExpectStableResult(kConvert, 70, 9, *Matrices(m, kIdentity), src);
}

}  // namespace

}  // namespace test_effects_palette
