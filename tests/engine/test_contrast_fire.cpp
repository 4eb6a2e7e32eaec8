// Fire: a flat image grows no flames, flames rise (toward smaller y) from a
// bright spot, the source comes back in its own order, out-of-range controls
// stay inside the image, and results do not depend on thread count or
// in-place use.
#include "small_kernel_fixture.h"

using namespace small_kernels;

namespace
{

constexpr const char* kFire = "MP_calcPixelFire";

// Default controls; layer row 8, geometry row 9; pf = u = 1 and window
// half-widths for the table radius 25.
std::unique_ptr<MP_Params> Controls(float pf = 1.0f)
{
    auto p = Block(-1, 8);
    p->previewscalingfactor = pf;
    p->unit_kernel_multiplier = 1.0f;
    const float v[7] = {0.25f, 0.5f, 0.4f, 0.5f, 0.5f, 0.5f, 0.0f};
    for (int32_t i = 0; i < 7; ++i)
        p->p[i][0] = v[i];
    p->p[7][2] = 0.7f;
    p->p[7][3] = 0.22f;
    p->p[7][4] = 0.05f;
    for (int32_t j = -25; j <= 25; ++j)
        p->lx[MP_MAX_KERNEL_HEIGHT + j] = 25;
    p->lx_max = 25;
    return p;
}

// A bright square on a dark noisy ground.
Image Spot(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t size)
{
    Image img = Noise(w, h, 1500);
    for (auto& v : img)
        v = uint16_t(v / 8);
    for (int32_t y = y0; y < y0 + size; ++y)
        for (int32_t x = x0; x < x0 + size; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(img, w, x, y)[ch] = 60000;
    return img;
}

int64_t Brightening(const Image& in, const Image& out, int32_t w, int32_t y0, int32_t y1)
{
    int64_t sum = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = 0; x < w; ++x)
            sum += int64_t(Get(out, w, x, y)) - int64_t(Get(in, w, x, y));
    return sum;
}

class Fire : public ::testing::Test
{
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(Fire, FlatImageGrowsNoFlames)
{
    // With an aura (ar > 0) and without (pf so small that ar = 0).
    for (float pf : {1.0f, 0.0004f}) {
        auto p = Controls(pf);
        const Image img = Flat(12, 9, 20000, 41000, 7);
        const Image out = RunKernel(kFire, 12, 9, *p, img);
        for (size_t i = 0; i < img.size(); ++i)
            ASSERT_NEAR(out[i], img[i], 1) << "pf " << pf << " at " << i;
    }
}

TEST_F(Fire, FlamesRiseFromABrightSpot)
{
    const int32_t w = 40, h = 48;
    const Image img = Spot(w, h, 16, 30, 8);
    auto p = Controls();
    p->p[3][0] = 0.0f;  // no aura: only the sharp flames
    Image src = img;
    MP_Params block = *p;
    Image out(img.size());
    ASSERT_EQ(MP_DispatchKernel(kFire, w, h, src.data(), out.data(), 6, 6, &block, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(src, img) << "the source must come back in its own order";
    const int64_t above = Brightening(img, out, w, 10, 30);
    const int64_t below = Brightening(img, out, w, 38, 48);
    EXPECT_GT(above, 0);
    EXPECT_GT(above, 4 * std::max<int64_t>(below, 1));
}

TEST_F(Fire, OutOfRangeControlsStayInsideTheImage)
{
    const Image img = Spot(24, 20, 8, 8, 6);
    for (float v : {-4.0f, 30.0f, 0.5f}) {
        auto p = Controls(v == 0.5f ? 0.0f : 1.0f);  // pf = 0: no finite start weight
        for (int32_t i = 0; i < 7; ++i)
            p->p[i][0] = v;
        int32_t r = 0;
        RunKernel(kFire, 24, 20, *p, img, 3, false, &r);
        EXPECT_EQ(r, MP_SUCCESS) << v;
    }
}

// 32767 columns: float paths; the source still comes back in its order.
TEST_F(Fire, WideImageTakesTheFloatPath)
{
    const int32_t w = 32767, h = 2;
    Image img = Noise(w, h, 20000);
    for (int32_t x = 0; x < w; x += 64)
        At(img, w, x, 1)[0] = 65535;
    Image src = img;
    auto p = Controls();
    MP_Params block = *p;
    Image out(img.size());
    ASSERT_EQ(MP_DispatchKernel(kFire, w, h, src.data(), out.data(), 6, 6, &block, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(src, img);
}

TEST_F(Fire, ThreadCountsAndInPlaceAgree)
{
    const Image img = Spot(37, 70, 10, 40, 9);
    auto p = Controls();
    ExpectStableResult(kFire, 37, 70, *p, img);
    auto b = Controls();
    AddBlend(*b, 9, 8);
    ExpectStableResult(kFire, 37, 70, *b, img);
}

}  // namespace
