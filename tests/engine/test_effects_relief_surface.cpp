// Relief surface kernels: soft relief with and without tint, foil never
// darkening, the reflector leaving black alone, threads and in place.
#include "MP_Curves.h"
#include "colour_test_support.h"
#include "effects/MP_Relief.h"

namespace test_effects_relief_surface {

namespace {

using namespace colour_kernels;

constexpr const char* kSoft = "MP_calcPixelSoftRelief";
constexpr const char* kFoil = "MP_calcPixelPlastics";
constexpr const char* kReflector = "MP_calcPixelAddReflector";

class ReliefSurface : public ColourKernel {};

// Sets the header fields the scheduler would fill (scale 1, multiplier 1, exponent 2), then the
// footprint widths for a radius of r pixels, so each block's kernel reaches exactly r pixels.
void Footprint(MP_Params& p, int32_t r)
{
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 2.0f;
    MP_CalcKernelWidths(r, &p);
}

// Soft relief: radius u, tint t, tint colour, light (x, y).
std::unique_ptr<MP_Params> SoftBlock(float t, float r, float g, float b, float x = 0.5f,
                                     float y = 0.5f)
{
    // Six slider rows: 0 to 2 are fixed, row 3 is the tint, row 4 holds the light position in
    // columns 0 and 1, and row 5 holds the tint colour in columns 2 to 4.
    auto p = Block(-1, 6);
    p->p[0][0] = 0.06f;
    p->p[1][0] = 0.75f;
    p->p[2][0] = 0.35f;
    p->p[3][0] = t;
    p->p[4][0] = x;
    p->p[4][1] = y;
    p->p[5][2] = r;
    p->p[5][3] = g;
    p->p[5][4] = b;
    Footprint(*p, 3);
    return p;
}

std::unique_ptr<MP_Params> FoilBlock(float x, float y)
{
    auto p = Block(-1, 3);
    p->p[0][0] = 0.06f;
    p->p[1][0] = 0.6f;
    p->p[2][0] = x;
    p->p[2][1] = y;
    Footprint(*p, 3);
    return p;
}

std::unique_ptr<MP_Params> ReflectorBlock(float r, float g, float b)
{
    auto p = Block(-1, 2);
    p->p[0][0] = 0.25f;
    p->p[0][1] = 0.25f;
    p->p[1][2] = r;
    p->p[1][3] = g;
    p->p[1][4] = b;
    p->previewscalingfactor = 0.2f;  // radius 5
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(5, p.get());
    return p;
}

TEST_F(ReliefSurface, SoftReliefLightsAFlatImageAndKeepsBlack)
{
    // t = 0: o x v, with v about 1 + e/2 = 1.563 under a centred light.
    const Image out =
        RunKernel(kSoft, 12, 8, *SoftBlock(0.0f, 0.47f, 0.33f, 0.16f), Gray(12, 8, 20000));
    // A tolerance of 300 on about 31260 allows roughly one percent around the hand estimate for
    // every channel.
    for (uint16_t v : out)
        EXPECT_NEAR(v, 20000 * 1.563, 300);
    // Black stays black whatever the tint, also with a black tint colour.
    EXPECT_EQ(RunKernel(kSoft, 5, 4, *SoftBlock(1.0f, 0.9f, 0.1f, 0.1f), Gray(5, 4, 0)),
              Gray(5, 4, 0));
    // An all-zero tint colour is checked on its own, so a black tint cannot turn black input into
    // anything else.
    EXPECT_EQ(RunKernel(kSoft, 5, 4, *SoftBlock(1.0f, 0, 0, 0), Gray(5, 4, 0)), Gray(5, 4, 0));
    // Full tint turns grey towards the tint's hue.
    const Image tinted =
        RunKernel(kSoft, 5, 4, *SoftBlock(1.0f, 0.9f, 0.3f, 0.1f), Gray(5, 4, 20000));
    // tinted[0..2] are the first pixel's red, green and blue; they must follow the tint colour's
    // order 0.9 > 0.3 > 0.1.
    EXPECT_GT(tinted[0], tinted[1]);
    EXPECT_GT(tinted[1], tinted[2]);
}

TEST_F(ReliefSurface, FoilNeverDarkens)
{
    const Image src = Noise(20, 10, 15000);
    const Image out = RunKernel(kFoil, 20, 10, *FoilBlock(0.75f, 0.25f), src);
    for (size_t i = 0; i < out.size(); ++i)
        EXPECT_GE(out[i], RoundTrip(src[i])) << i;
    // At least one sample must change, so a plain copy cannot pass.
    EXPECT_NE(out, RoundTripImage(src));
}

TEST_F(ReliefSurface, ReflectorLeavesBlackAndAddsEvenly)
{
    EXPECT_EQ(RunKernel(kReflector, 6, 5, *ReflectorBlock(0.9f, 0.9f, 0.6f), Gray(6, 5, 0)),
              Gray(6, 5, 0));
    const Image out =
        RunKernel(kReflector, 6, 5, *ReflectorBlock(1.0f, 1.0f, 1.0f), Gray(6, 5, 20000));
    // A white reflector colour must brighten grey and add the same amount to every channel, so
    // each pixel stays grey.
    EXPECT_GT(out[0], 20000);
    for (size_t i = 0; i < out.size(); i += 3) {
        EXPECT_EQ(out[i], out[i + 1]);
        EXPECT_EQ(out[i], out[i + 2]);
    }
}

TEST_F(ReliefSurface, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer;
    };
    // The third field is each block's layer row, from which the blend row is taken.
    Case cases[] = {{kSoft, SoftBlock(0.5f, 0.47f, 0.33f, 0.16f, 0.4f, 0.4f), 6},
                    {kFoil, FoilBlock(0.75f, 0.25f), 3},
                    {kReflector, ReflectorBlock(0.9f, 0.9f, 0.6f), 2}};
    for (auto& c : cases) {
        ExpectStableResult(c.name, 70, 9, *c.p, src);
        // Adds a blend on the row after the layer row, then repeats the stability check with
        // blending on.
        AddBlend(*c.p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 9, *c.p, src);
    }
}

}  // namespace

}  // namespace test_effects_relief_surface
