// Lightning: a seeded random walk of light discs, its aura and blend.
#include "geometry_test_support.h"

#include <string>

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

}  // namespace
