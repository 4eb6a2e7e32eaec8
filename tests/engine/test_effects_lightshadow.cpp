// Light and shadow kernels: the default curves, the clip levels at their
// exact edges, the colour curves on black and grey, and the chroma-map
// choice.
#include "MP_State.h"
#include "colour_test_support.h"

namespace test_effects_lightshadow {

namespace {

using namespace colour_kernels;

constexpr const char* kLS = "MP_calcPixelLightShadow";
constexpr const char* kCLS = "MP_calcPixelColorLightShadow";

class LightShadow : public ColourKernel {};

// The operator's defaults: no clipping, exponents 1.
std::unique_ptr<MP_Params> LSDefaults()
{
    auto p = Block(-1, 4);
    p->p[0][0] = 1.0f;
    p->p[1][0] = 0.0f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    return p;
}

std::unique_ptr<MP_Params> CLSDefaults()
{
    auto p = Block(-1, 2);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.5f;
    return p;
}

TEST_F(LightShadow, DefaultsLiftBlackTo32AndKeepWhite)
{
    auto p = LSDefaults();
    Image ramp(64 * 3);
    for (int32_t i = 0; i < 64; ++i)
        ramp[3 * i] = ramp[3 * i + 1] = ramp[3 * i + 2] = uint16_t(i * 1040);
    ramp[63 * 3] = ramp[63 * 3 + 1] = ramp[63 * 3 + 2] = 65535;
    const Image out = RunKernel(kLS, 64, 1, *p, ramp);
    EXPECT_EQ(out[0], 32);
    EXPECT_EQ(out[1], 32);
    EXPECT_EQ(out[63 * 3], 65535);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_GE(out[i], ramp[i]) << i;
        EXPECT_LE(out[i] - ramp[i], 32) << i;
    }
}

// Weights (0.5, 0, 0) put a pixel with red at full scale exactly at
// luminance 0.5; one unit less lies just below.
TEST_F(LightShadow, ClipLevelsAreExclusive)
{
    auto edge = [](float white, float black) {
        auto p = LSDefaults();
        p->lumr = 0.5f;
        p->lumg = p->lumb = 0.0f;
        p->p[0][0] = white;
        p->p[1][0] = black;
        return p;
    };
    Image img = {65535, 20000, 9000, 65534, 20000, 9000};
    const Image plain = RunKernel(kLS, 2, 1, *edge(1.0f, 0.0f), img);
    // W = 0.5 exactly at the pixel's luminance: not scaled.
    const Image white = RunKernel(kLS, 2, 1, *edge(0.0f, 0.0f), img);
    EXPECT_EQ(Image(white.begin(), white.begin() + 3), Image(plain.begin(), plain.begin() + 3));
    // K = 0.5: the pixel at 0.5 is kept, the one below is cleared to
    // U x shadow[0] = 0.25 x 65.535 in every channel.
    const Image black = RunKernel(kLS, 2, 1, *edge(1.0f, 1.0f), img);
    EXPECT_EQ(Image(black.begin(), black.begin() + 3), Image(plain.begin(), plain.begin() + 3));
    EXPECT_EQ(Image(black.begin() + 3, black.end()), (Image{16, 16, 16}));
}

TEST_F(LightShadow, WhiteClipScalesBrightPixels)
{
    auto p = LSDefaults();
    p->p[0][0] = 0.0f;  // W = 0.5
    const Image out = RunKernel(kLS, 1, 1, *p, Gray(1, 1, 60000));
    // Scaled by W / L to about half, then the curves.
    EXPECT_NEAR(out[0], 32767 + 16, 40);
}

TEST_F(LightShadow, ColourCurvesKeepBlackAndGrey)
{
    auto p = CLSDefaults();
    p->p[0][0] = 0.9f;
    p->p[1][0] = 0.1f;
    const Image img = {0, 0, 0, 20000, 20000, 20000, 50000, 50000, 50000};
    const Image out = RunKernel(kCLS, 3, 1, *p, img);
    EXPECT_EQ(out, RoundTripImage(img));
    // A coloured pixel does change.
    const Image coloured = {30000, 12000, 5000};
    EXPECT_NE(RunKernel(kCLS, 1, 1, *p, coloured), coloured);
}

TEST_F(LightShadow, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    auto ls = LSDefaults();
    ls->p[0][0] = 0.6f;
    ls->p[1][0] = 0.1f;
    ls->p[2][0] = 0.7f;
    ls->p[3][0] = 0.3f;
    ExpectStableResult(kLS, 70, 9, *ls, src);
    AddBlend(*ls, 5, 4);
    ExpectStableResult(kLS, 70, 9, *ls, src);
    auto cls = CLSDefaults();
    cls->p[0][0] = 0.8f;
    ExpectStableResult(kCLS, 70, 9, *cls, src);
    AddBlend(*cls, 3, 2);
    ExpectStableResult(kCLS, 70, 9, *cls, src);
}

// A variant without a chroma power leaves the map unwritten: the plain
// weights are used, as with variant 0; a power bit changes the luminance.
TEST_F(LightShadow, ChromaMapOnlyWithAPowerBit)
{
    auto p = LSDefaults();
    p->p[2][0] = 0.8f;
    const Image src = Noise(20, 6);
    const int32_t saved = MP_GetTMVariant();
    MP_SetTMVariant(0);
    const Image plain = RunKernel(kLS, 20, 6, *p, src);
    MP_SetTMVariant(0x40);
    EXPECT_EQ(RunKernel(kLS, 20, 6, *p, src), plain);
    MP_SetTMVariant(0x100);
    EXPECT_NE(RunKernel(kLS, 20, 6, *p, src), plain);
    MP_SetTMVariant(saved);
}

}  // namespace

}  // namespace test_effects_lightshadow
