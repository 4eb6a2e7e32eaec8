// Chromatic aberration correction: flat areas and zero strength keep the
// image, a coloured seam beside a luminance edge turns grey, the held
// radius, panorama wrap, cancel, and one result for every thread count.
#include "MP_Curves.h"
#include "colour_test_support.h"

namespace test_effects_aberration {

namespace {

using namespace colour_kernels;

constexpr const char* kCA = "MP_calcPixelChromaticAberration";

class Aberration : public ColourKernel {};

// Radius slider u (of 30 px), strength q (0..1 of 20).
std::unique_ptr<MP_Params> CABlock(float u, float q)
{
    auto p = Block(-1, 2);
    p->p[0][0] = u;
    p->p[1][0] = q;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    const double r = double(u) * 30.0;
    MP_CalcKernelWidths(r >= 1.0 ? (r < 500.0 ? int32_t(r) : 500) : 1, p.get());
    return p;
}

// Grey on the left, white on the right, a one-pixel coloured seam between.
Image Seam(int32_t w, int32_t h)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            uint16_t* p = At(img, w, x, y);
            const uint16_t v = x < w / 2 ? 20000 : 60000;
            p[0] = p[1] = p[2] = v;
            if (x == w / 2) {
                p[0] = 50000;
                p[1] = 20000;
                p[2] = 45000;
            }
        }
    return img;
}

int32_t Spread(const Image& img, int32_t w, int32_t x, int32_t y)
{
    const uint16_t* p = img.data() + (size_t(y) * w + x) * 3;
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
}

TEST_F(Aberration, FlatImagesAndZeroStrengthKeepTheImage)
{
    const Image flat = Flat(12, 6, 40000, 20000, 9000);
    EXPECT_EQ(RunKernel(kCA, 12, 6, *CABlock(0.2f, 1.0f), flat), flat);
    const Image seam = Seam(12, 6);
    EXPECT_EQ(RunKernel(kCA, 12, 6, *CABlock(0.2f, 0.0f), seam), seam);
}

TEST_F(Aberration, SeamTurnsGreyWithStrength)
{
    const Image src = Seam(16, 6);
    const int32_t before = Spread(src, 16, 8, 3);
    const Image weak = RunKernel(kCA, 16, 6, *CABlock(0.1f, 0.05f), src);
    const Image strong = RunKernel(kCA, 16, 6, *CABlock(0.1f, 0.5f), src);
    EXPECT_LT(Spread(weak, 16, 8, 3), before);
    EXPECT_LT(Spread(strong, 16, 8, 3), Spread(weak, 16, 8, 3));
    // Far from the seam the grey area keeps its value.
    EXPECT_EQ(Get(strong, 16, 1, 3), 20000);
}

TEST_F(Aberration, RadiusHeldTo1And500)
{
    const Image src = Seam(10, 4);
    // Slider 0 still gives radius 1, the same as a radius of 1 px.
    EXPECT_EQ(RunKernel(kCA, 10, 4, *CABlock(0.0f, 0.5f), src),
              RunKernel(kCA, 10, 4, *CABlock(1.0f / 30.0f, 0.5f), src));
    auto huge = CABlock(20.0f, 0.5f);
    auto held = CABlock(500.0f / 30.0f, 0.5f);
    EXPECT_EQ(RunKernel(kCA, 10, 4, *huge, src), RunKernel(kCA, 10, 4, *held, src));
}

TEST_F(Aberration, PanoramaSeesTheOtherEdge)
{
    // A coloured column at the left edge, white at the right edge.
    Image src = Gray(6, 3, 20000);
    for (int32_t y = 0; y < 3; ++y) {
        uint16_t* p = At(src, 6, 0, y);
        p[0] = 50000;
        p[1] = 10000;
        At(src, 6, 5, y)[0] = At(src, 6, 5, y)[1] = At(src, 6, 5, y)[2] = 60000;
    }
    auto p = CABlock(0.1f, 0.5f);
    const Image flatEdge = RunKernel(kCA, 6, 3, *p, src);
    PanoramaGuard pano(1);
    const Image wrapped = RunKernel(kCA, 6, 3, *p, src);
    EXPECT_NE(Get(wrapped, 6, 5, 1, 2), Get(flatEdge, 6, 5, 1, 2));
    ExpectStableResult(kCA, 6, 3, *p, src);
}

TEST_F(Aberration, CancelLeavesTheDestination)
{
    const Image src = Seam(12, 4);
    MP_SetCancel(1);
    int32_t r = -9;
    const Image out = RunKernel(kCA, 12, 4, *CABlock(0.1f, 0.5f), src, 3, false, &r);
    const Image inPlace = RunKernel(kCA, 12, 4, *CABlock(0.1f, 0.5f), src, 3, true, &r);
    MP_SetCancel(0);
    EXPECT_EQ(r, MP_SUCCESS);
    EXPECT_EQ(out, Image(src.size(), 0));
    EXPECT_EQ(inPlace, src);
}

TEST_F(Aberration, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 9);
    auto p = CABlock(0.1f, 0.6f);
    ExpectStableResult(kCA, 70, 9, *p, src);
    AddBlend(*p, 3, 2);
    ExpectStableResult(kCA, 70, 9, *p, src);
}

}  // namespace

}  // namespace test_effects_aberration
