// Relief light kernels and the relief core: flat images under a centred
// light, a light to one side, a luminance step, the float plane's weights,
// the held radius, panorama wrap on a narrow image, threads and in place.
#include "MP_Curves.h"
#include "colour_test_support.h"
#include "effects/MP_Relief.h"

namespace test_effects_relief {

namespace {

using namespace colour_kernels;

constexpr const char* kTuner = "MP_calcPixelLightTuner";
constexpr const char* kWax = "MP_calcPixelWaxPaint";

class Relief : public ColourKernel {};

// Radius slider u (of 50 px), sharpness s, light position (x, y); the
// footprint widths for the radius as the scheduler fills them.
std::unique_ptr<MP_Params> ReliefBlock(float u, float s, float x, float y, int32_t layerRow = 3)
{
    auto p = Block(-1, layerRow);
    p->p[0][0] = u;
    p->p[1][0] = s;
    p->p[2][0] = x;
    p->p[2][1] = y;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(MP_ReliefRadius(u, *p), p.get());
    return p;
}

TEST_F(Relief, FlatImageUnderACentredLightGainsOnePointFive)
{
    const Image flat = Gray(9, 6, 20000);
    for (const char* name : {kTuner, kWax}) {
        const Image out = RunKernel(name, 9, 6, *ReliefBlock(0.06f, 0.5f, 0.5f, 0.5f), flat);
        EXPECT_EQ(out, Gray(9, 6, 30010)) << name;  // 20000 x 1.5005
        EXPECT_EQ(RunKernel(name, 9, 6, *ReliefBlock(0.06f, 0.5f, 0.5f, 0.5f), Gray(9, 6, 60000)),
                  Gray(9, 6, 65535))
            << name;
    }
}

TEST_F(Relief, LightToOneSideDarkensFlatAreasAndLightsFacingSlopes)
{
    const Image flat = Gray(9, 6, 30000);
    const Image dim = RunKernel(kWax, 9, 6, *ReliefBlock(0.06f, 0.5f, 0.0f, 0.5f), flat);
    EXPECT_LT(Get(dim, 9, 4, 3), 30000 * 0.3);
    // Dark left half, bright right half: with the light on the left the
    // pixels along the step are lit more than the flat parts.
    Image step = Gray(12, 5, 10000);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 6; x < 12; ++x)
            std::fill_n(At(step, 12, x, y), 3, uint16_t(40000));
    const Image lit = RunKernel(kWax, 12, 5, *ReliefBlock(0.06f, 0.5f, 0.1f, 0.5f), step);
    EXPECT_GT(Get(lit, 12, 6, 2), Get(lit, 12, 10, 2));
    EXPECT_GT(Get(lit, 12, 5, 2), Get(lit, 12, 1, 2));
}

// White under the weights 0.3333, 0.3334, 0.3333: the truncated 14-bit
// weights sum to 16382.
TEST_F(Relief, FloatPlaneUsesFourteenBitWeights)
{
    auto p = Block(-1, -1);
    p->lumr = 0.3333f;
    p->lumg = 0.3334f;
    p->lumb = 0.3333f;
    Image white = Gray(3, 1, 65535);
    std::vector<float> plane(3);
    SFloatPlaneJobContext c;
    c.width = 3;
    c.source = white.data();
    c.plane = plane.data();
    TaskFuncParams t;
    t.begin = 0;
    t.end = 1;
    t.params = p.get();
    t.context = &c;
    MP_CalcLuminancePlaneFloat_Rows(t);
    EXPECT_EQ(plane[2], float((65535 * 16382) >> 14) * MP_INV65535);
}

TEST_F(Relief, RadiusHeldTo500AndPanoramaWrapsANarrowImage)
{
    const Image src = Noise(4, 8);
    auto huge = ReliefBlock(40.0f, 0.5f, 0.3f, 0.3f);
    auto held = ReliefBlock(10.0f, 0.5f, 0.3f, 0.3f);
    EXPECT_EQ(RunKernel(kTuner, 4, 8, *huge, src), RunKernel(kTuner, 4, 8, *held, src));
    auto wide = ReliefBlock(0.2f, 0.5f, 0.3f, 0.3f);  // footprint 21 px, image 4 px
    const Image clipped = RunKernel(kWax, 4, 8, *wide, src);
    PanoramaGuard pano(1);
    EXPECT_NE(RunKernel(kWax, 4, 8, *wide, src), clipped);
    ExpectStableResult(kWax, 4, 8, *wide, src);
}

TEST_F(Relief, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    for (const char* name : {kTuner, kWax}) {
        auto p = ReliefBlock(0.08f, 0.6f, 0.3f, 0.2f);
        ExpectStableResult(name, 70, 9, *p, src);
        AddBlend(*p, 4, 3);
        ExpectStableResult(name, 70, 9, *p, src);
    }
}

}  // namespace

}  // namespace test_effects_relief
