// Light generators: flare and glow around the light source, the rainbow
// arc only brightening above its centre, the aurora's seeded variants and
// separate buffers, threads and in place.
#include "colour_test_support.h"

namespace test_effects_lights {

namespace {

using namespace colour_kernels;

constexpr const char* kFlare = "MP_calcPixelLensFlare";
constexpr const char* kGlow = "MP_calcPixelLensGlow";
constexpr const char* kRainbow = "MP_calcPixelRegenbogen";
constexpr const char* kAurora = "MP_calcPixelPolarLight";

class Lights : public ColourKernel {};

// Rows 0 to 4 hold fixed settings in slot 0, row 5 holds the light position as fractions of width
// and height, and row 6 slots 2 to 4 hold the tint.
std::unique_ptr<MP_Params> FlareBlock(float x, float y, float r = 1, float g = 1, float b = 1)
{
    auto p = Block(-1, 7);
    p->p[0][0] = 0.6f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.15f;
    p->p[4][0] = 0.2f;
    p->p[5][0] = x;
    p->p[5][1] = y;
    p->p[6][2] = r;
    p->p[6][3] = g;
    p->p[6][4] = b;
    return p;
}

std::unique_ptr<MP_Params> RainbowBlock(float yf)
{
    auto p = Block(-1, 6);
    p->p[0][0] = 0.8f;
    p->p[1][0] = 0.5f;
    p->p[2][0] = 0.4f;
    p->p[3][0] = 0.1f;
    p->p[4][0] = 0.9f;
    p->p[5][0] = 0.5f;
    p->p[5][1] = yf;
    return p;
}

// Row 4 holds the ends of the curtain line as x, y pairs, from (0.1, 0.15) to (0.9, 0.35); the
// single-step case below relies on this by copying the first pair onto the second.
std::unique_ptr<MP_Params> AuroraBlock(float variant)
{
    auto p = Block(-1, 6);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.25f;
    p->p[2][0] = 0.7f;
    p->p[3][0] = variant;
    p->p[4][0] = 0.1f;
    p->p[4][1] = 0.15f;
    p->p[4][2] = 0.9f;
    p->p[4][3] = 0.35f;
    p->p[5][2] = 0.55f;
    p->p[5][3] = 0.98f;
    p->p[5][4] = 0.69f;
    return p;
}

TEST_F(Lights, GlowIsBrightestAtTheSourceAndBlackTintStaysNeutral)
{
    const Image black = Gray(40, 30, 0);
    // At (0.5, 0.5) of a 40 x 30 image the source is pixel (20, 15); moving right along row 15 to
    // (30, 15) and then to the edge at (39, 15), brightness may not rise.
    const Image glow = RunKernel(kGlow, 40, 30, *FlareBlock(0.5f, 0.5f, 0, 0, 0), black);
    EXPECT_GT(Get(glow, 40, 20, 15), Get(glow, 40, 30, 15));
    EXPECT_GE(Get(glow, 40, 30, 15), Get(glow, 40, 39, 15));
    for (size_t i = 0; i < glow.size(); i += 3) {
        EXPECT_EQ(glow[i], glow[i + 1]);
        EXPECT_EQ(glow[i], glow[i + 2]);
    }
    // A source at (0.75, 0.35) falls at x = 30, y = 10.5, so pixel (30, 10) next to it must be
    // lit.
    const Image flare = RunKernel(kFlare, 40, 30, *FlareBlock(0.75f, 0.35f), black);
    EXPECT_GT(Get(flare, 40, 30, 10), 0);
    EXPECT_NE(flare, black);
}

TEST_F(Lights, RainbowBrightensOnlyAboveItsCentre)
{
    const Image sky = Flat(60, 40, 5000, 8000, 20000);
    const Image out = RunKernel(kRainbow, 60, 40, *RainbowBlock(0.5f), sky);
    int32_t changed = 0;
    for (int32_t y = 0; y < 40; ++y)
        for (int32_t x = 0; x < 60; ++x)
            for (int32_t ch = 0; ch < 3; ++ch) {
                // The comparison is with the round-tripped source, which allows for the number
                // format, so this proves no channel is ever darkened.
                EXPECT_GE(Get(out, 60, x, y, ch), RoundTrip(Get(sky, 60, x, y, ch)));
                // This counts samples raised by more than one unit, with the bool adding as 0 or
                // 1, so the arc must really appear somewhere.
                changed += Get(out, 60, x, y, ch) > Get(sky, 60, x, y, ch) + 1;
            }
    EXPECT_GT(changed, 50);
    // The centre lies at 0.8 of the height: rows below it stay as they were.
    for (int32_t y = 33; y < 40; ++y)
        EXPECT_EQ(Get(out, 60, 30, y), RoundTrip(5000));
    // A white image stays white, because the brightening saturates at 65535.
    EXPECT_EQ(RunKernel(kRainbow, 60, 40, *RainbowBlock(0.5f), Gray(60, 40, 65535)),
              Gray(60, 40, 65535));
}

TEST_F(Lights, AuroraVariantsAndSeparateBuffers)
{
    const Image night = Flat(80, 50, 1000, 2000, 4000);
    const Image a = RunKernel(kAurora, 80, 50, *AuroraBlock(0.0f), night);
    EXPECT_NE(a, night);
    // Separate buffers give the in-place result, also outside the curtains.
    EXPECT_EQ(RunKernel(kAurora, 80, 50, *AuroraBlock(0.0f), night, 3, true), a);
    // A variant only 0.01 apart must still give a different image.
    EXPECT_NE(RunKernel(kAurora, 80, 50, *AuroraBlock(0.01f), night), a);
    // Both line ends equal: one step.
    auto dot = AuroraBlock(0.0f);
    dot->p[4][2] = dot->p[4][0];
    dot->p[4][3] = dot->p[4][1];
    // The -9 sentinel makes the check fail if the kernel never writes a result.
    int32_t r = -9;
    RunKernel(kAurora, 80, 50, *dot, night, 1, false, &r);
    EXPECT_EQ(r, MP_SUCCESS);
}

TEST_F(Lights, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 40);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer;
    };
    // Each case owns its block, so the blend that AddBlend adds to one block never reaches the
    // next; the loop takes references because a unique_ptr cannot be copied.
    Case cases[] = {{kFlare, FlareBlock(0.75f, 0.35f), 7},
                    {kGlow, FlareBlock(0.5f, 0.5f), 7},
                    {kRainbow, RainbowBlock(0.4f), 6},
                    {kAurora, AuroraBlock(0.3f), 6}};
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 40, *c.p, src);
        AddBlend(*c.p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 40, *c.p, src);
    }
}

}  // namespace

}  // namespace test_effects_lights
