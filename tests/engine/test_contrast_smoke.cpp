// Smoke: a flat image starts no path, smoke rises (toward smaller y) from a
// bright spot and darkens the image there, the source comes back in its own
// order, "Variation" picks a fixed swirl pattern, out-of-range controls stay
// inside the image, and results do not depend on thread count or in-place
// use.
#include "small_kernel_fixture.h"

using namespace small_kernels;

namespace
{

constexpr const char* kSmoke = "MP_calcPixelSmoke";

// Default controls; layer row 8, geometry row 9; pf = u = 1 and window
// half-widths for the table radius 25.
std::unique_ptr<MP_Params> Controls(float variation = 0.0f)
{
    auto p = Block(-1, 8);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    const float v[7] = {0.25f, 0.0f, 0.75f, 0.5f, 0.4f, 0.7f, variation};
    for (int32_t i = 0; i < 7; ++i)
        p->p[i][0] = v[i];
    for (int32_t ch = 2; ch < 5; ++ch)
        p->p[7][ch] = 0.1f;
    for (int32_t j = -25; j <= 25; ++j)
        p->lx[MP_MAX_KERNEL_HEIGHT + j] = 25;
    p->lx_max = 25;
    return p;
}

Image Spot(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t size)
{
    Image img = Flat(w, h, 50000, 50000, 50000);
    for (int32_t y = y0; y < y0 + size; ++y)
        for (int32_t x = x0; x < x0 + size; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(img, w, x, y)[ch] = 65000;
    return img;
}

int64_t Darkening(const Image& in, const Image& out, int32_t w, int32_t y0, int32_t y1)
{
    int64_t sum = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = 0; x < w; ++x)
            sum += int64_t(Get(in, w, x, y)) - int64_t(Get(out, w, x, y));
    return sum;
}

class Smoke : public ::testing::Test
{
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(Smoke, FlatImageStartsNoPath)
{
    auto p = Controls();
    const Image img = Flat(12, 9, 20000, 41000, 7);
    const Image out = RunKernel(kSmoke, 12, 9, *p, img);
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_NEAR(out[i], img[i], 1) << i;
}

TEST_F(Smoke, SmokeRisesFromABrightSpot)
{
    const int32_t w = 40, h = 60;
    const Image img = Spot(w, h, 16, 44, 8);
    auto p = Controls();
    Image src = img;
    MP_Params block = *p;
    Image out(img.size());
    ASSERT_EQ(MP_DispatchKernel(kSmoke, w, h, src.data(), out.data(), 6, 6, &block, -1, 0.0f,
                                1.0f),
              MP_SUCCESS);
    EXPECT_EQ(src, img) << "the source must come back in its own order";
    const int64_t above = Darkening(img, out, w, 0, 40);
    const int64_t below = Darkening(img, out, w, 54, 60);
    EXPECT_GT(above, 0);
    EXPECT_GT(above, 4 * std::max<int64_t>(below, 1));
}

TEST_F(Smoke, VariationPicksAFixedSwirlPattern)
{
    const Image img = Spot(30, 40, 10, 28, 8);
    auto a = Controls(0.0f);
    auto b = Controls(0.37f);
    const Image outA = RunKernel(kSmoke, 30, 40, *a, img);
    EXPECT_EQ(RunKernel(kSmoke, 30, 40, *a, img), outA);
    EXPECT_NE(RunKernel(kSmoke, 30, 40, *b, img), outA);
}

TEST_F(Smoke, OutOfRangeControlsStayInsideTheImage)
{
    const Image img = Spot(24, 20, 8, 8, 6);
    for (float v : {-4.0f, 30.0f, 0.5f}) {
        auto p = Controls();
        p->previewscalingfactor = v == 0.5f ? 0.0f : 1.0f;  // pf = 0: no finite start weight
        for (int32_t i = 0; i < 7; ++i)
            p->p[i][0] = v;
        int32_t r = 0;
        RunKernel(kSmoke, 24, 20, *p, img, 3, false, &r);
        EXPECT_EQ(r, MP_SUCCESS) << v;
    }
}

TEST_F(Smoke, ThreadCountsAndInPlaceAgree)
{
    const Image img = Spot(37, 70, 10, 50, 9);
    auto p = Controls();
    ExpectStableResult(kSmoke, 37, 70, *p, img);
    auto b = Controls(0.2f);
    AddBlend(*b, 9, 8);
    ExpectStableResult(kSmoke, 37, 70, *b, img);
}

}  // namespace
