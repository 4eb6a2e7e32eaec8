// Lightning: a seeded random walk of light discs, its aura and blend.
#include "geometry_test_support.h"

#include <string>

namespace test_geometry_flash {

namespace {

using namespace geometry_kernels;

class GeometryFlash : public GeometryKernel {};

constexpr const char* kFlash = "MP_calcPixelFlash";

TEST_F(GeometryFlash, TheSameControlsGiveTheSameBoltAndVariationAnother)
{
    const int32_t w = 60, h = 50;
    const Image src = Gray(w, h, 8000);
    auto p = Defaults(kFlash);
    const Image a = RunKernel(kFlash, w, h, *p, src);
    EXPECT_EQ(RunKernel(kFlash, w, h, *p, src), a);
    EXPECT_EQ(RunKernel(kFlash, w, h, *p, src, 8), a);
    EXPECT_GT(MaxDiff(a, src), 20000);  // the bolt is bright
    p->p[5][0] = 0.001f;
    EXPECT_NE(RunKernel(kFlash, w, h, *p, src), a);
}

TEST_F(GeometryFlash, NoEnergyOrNoLineDrawsNothing)
{
    const int32_t w = 30, h = 24;
    const Image src = Colourful(w, h);
    const Image twice = RoundTripImage(RoundTripImage(src));
    auto p = Defaults(kFlash);
    p->p[1][0] = 0.0f;
    EXPECT_EQ(RunKernel(kFlash, w, h, *p, src), twice);
    auto q = Defaults(kFlash);
    Line(*q, 6, 0.4f, 0.4f, 0.4f, 0.4f);
    EXPECT_EQ(RunKernel(kFlash, w, h, *q, src), twice);
}

TEST_F(GeometryFlash, PrintsTheTimeOfItsFiveSteps)
{
    auto p = Defaults(kFlash);
    testing::internal::CaptureStdout();
    RunKernel(kFlash, 16, 16, *p, Gray(16, 16, 1000));
    const std::string out = testing::internal::GetCapturedStdout();
    size_t at = 0;
    for (const char* step :
         {" ms Clear Buffer\r\n", " ms Calc Streaks\r\n", " ms Add Streaks to Image\r\n",
          " ms gauss-soften Aura\r\n", " ms Add Aura to Image\r\n"}) {
        const size_t found = out.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " in " << out;
        at = found + 1;
    }
}

// A straight, unforked, thin bolt worked step by step: "Breite" 0 (radius 1:
// each disc lights only its own pixel), "Dynamik" 0 (no wobble), "Teilung"
// 0 (no forks), no aura, energy 0.75, the line from (0.5, 0.1) to (0.5,
// 0.8) on 20 x 40, so column 9 (the stretched x 1.04 x 0.5 - 0.02 is a
// hair below 0.5 in single precision: trunc(9.9999996)) from row 3.36 down
// in steps of 1/sqrt 2
// with the energy falling by 0.5 / 29.12 a step. Rows 4 (steps 1 and 2,
// faded in: 0.33554 + 0.65536), 18 (steps 21, 22: 0.38942 + 0.37225) and
// 20 (step 24: 0.33791) get the summed energies times the colour.
TEST_F(GeometryFlash, AStraightBoltAddsTheWorkedEnergies)
{
    const int32_t w = 20, h = 40;
    const Image src = Gray(w, h, 10000);
    auto p = Defaults(kFlash);
    Sliders(*p, {0.0f, 0.75f, 0.0f, 0.0f, 0.0f, 0.0f});
    Line(*p, 6, 0.5f, 0.1f, 0.5f, 0.8f);
    Colour(*p, 7, 0.31f, 0.31f, 0.35f);
    p->previewscalingfactor = 1.0f;
    const Image out = RunKernel(kFlash, w, h, *p, src);
    struct Case {
        int32_t row;
        double energy;
    };
    for (const Case& c :
         {Case{3, 0.0}, Case{4, 0.990909}, Case{18, 0.761676}, Case{20, 0.337912}}) {
        EXPECT_NEAR(Get(out, w, 9, c.row, 0), 10000 + c.energy * 0.31 * 65535, 3) << c.row;
        EXPECT_NEAR(Get(out, w, 9, c.row, 2), 10000 + c.energy * 0.35 * 65535, 3) << c.row;
        for (int32_t x : {8, 10})
            EXPECT_NEAR(Get(out, w, x, c.row, 0), 10000, 1) << x << "," << c.row;
    }
}

}  // namespace

}  // namespace test_geometry_flash
