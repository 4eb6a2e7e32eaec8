// Fire and Smoke, the streak kernels: a flat image grows nothing, the
// streaks rise (toward smaller y) from a bright spot, the source comes back
// in its own order, out-of-range controls stay inside the image, and
// results do not depend on thread count or in-place use. Then what only one
// of them has: Fire's float path on a wide image, Smoke's "Variation".
#include "small_kernel_fixture.h"

#include <string>
#include <vector>

namespace test_contrast_streaks {

using namespace small_kernels;

namespace {

constexpr const char* kFire = "MP_calcPixelFire";
constexpr const char* kSmoke = "MP_calcPixelSmoke";

// Layer row 8, geometry row 9; u = 1 and window half-widths for the table
// radius 25; controls rows 0..6 and the colour in row 7.
std::unique_ptr<MP_Params> StreakBlock(float pf, const float (&v)[7], const float (&colour)[3])
{
    auto p = Block(-1, 8);
    p->previewscalingfactor = pf;
    p->unit_kernel_multiplier = 1.0f;
    for (int32_t i = 0; i < 7; ++i)
        p->p[i][0] = v[i];
    for (int32_t ch = 0; ch < 3; ++ch)
        p->p[7][2 + ch] = colour[ch];
    for (int32_t j = -25; j <= 25; ++j)
        p->lx[MP_MAX_KERNEL_HEIGHT + j] = 25;
    p->lx_max = 25;
    return p;
}

// Fire's defaults at preview scale pf.
std::unique_ptr<MP_Params> FireControls(float pf = 1.0f)
{
    return StreakBlock(pf, {0.25f, 0.5f, 0.4f, 0.5f, 0.5f, 0.5f, 0.0f}, {0.7f, 0.22f, 0.05f});
}

// Smoke's defaults with the given "Variation".
std::unique_ptr<MP_Params> SmokeControls(float variation = 0.0f)
{
    return StreakBlock(1.0f, {0.25f, 0.0f, 0.75f, 0.5f, 0.4f, 0.7f, variation}, {0.1f, 0.1f, 0.1f});
}

// A bright square on a dark noisy ground (Fire) ...
Image DarkSpot(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t size)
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

// ... or on a light flat ground (Smoke).
Image LightSpot(int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t size)
{
    Image img = Flat(w, h, 50000, 50000, 50000);
    for (int32_t y = y0; y < y0 + size; ++y)
        for (int32_t x = x0; x < x0 + size; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(img, w, x, y)[ch] = 65000;
    return img;
}

// How much rows y0..y1-1 moved in the kernel's direction: brighter for
// Fire, darker for Smoke.
int64_t Change(const Image& in, const Image& out, int32_t w, int32_t y0, int32_t y1, int32_t sign)
{
    int64_t sum = 0;
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = 0; x < w; ++x)
            sum += sign * (int64_t(Get(out, w, x, y)) - int64_t(Get(in, w, x, y)));
    return sum;
}

// One streak kernel and the numbers its cases use.
struct SStreakCase {
    const char* name;
    std::vector<float> flatPreviewScales;  // FlatImage* at each
    int32_t sign;                          // +1 brightens (Fire), -1 darkens (Smoke)
    // Rise: image, spot, the rows above that must change and the rows below.
    int32_t riseW, riseH, spotX, spotY, spotSize, aboveY0, aboveY1, belowY0, belowY1;
    int32_t stableSpotY;  // spot row of the thread-count case (37 x 70)
};

const SStreakCase kCases[] = {
    {kFire, {1.0f, 0.0004f}, 1, 40, 48, 16, 30, 8, 10, 30, 38, 48, 40},
    {kSmoke, {1.0f}, -1, 40, 60, 16, 44, 8, 0, 40, 54, 60, 50},
};

// The kernel's default controls at preview scale pf.
std::unique_ptr<MP_Params> Defaults(const SStreakCase& c, float pf = 1.0f)
{
    if (c.name == kFire)
        return FireControls(pf);
    auto p = SmokeControls();
    p->previewscalingfactor = pf;
    return p;
}

Image Spot(const SStreakCase& c, int32_t w, int32_t h, int32_t x0, int32_t y0, int32_t size)
{
    return c.name == kFire ? DarkSpot(w, h, x0, y0, size) : LightSpot(w, h, x0, y0, size);
}

std::string CaseName(const ::testing::TestParamInfo<SStreakCase>& info)
{
    return info.param.name == kFire ? "Fire" : "Smoke";
}

class StreakKernel : public ::testing::TestWithParam<SStreakCase> {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

// Fire with an aura (ar > 0) and without (pf so small that ar = 0); Smoke
// starts no path.
TEST_P(StreakKernel, FlatImageChangesNothing)
{
    const SStreakCase& c = GetParam();
    for (float pf : c.flatPreviewScales) {
        auto p = Defaults(c, pf);
        const Image img = Flat(12, 9, 20000, 41000, 7);
        const Image out = RunKernel(c.name, 12, 9, *p, img);
        for (size_t i = 0; i < img.size(); ++i)
            ASSERT_NEAR(out[i], img[i], 1) << "pf " << pf << " at " << i;
    }
}

TEST_P(StreakKernel, StreaksRiseFromABrightSpot)
{
    const SStreakCase& c = GetParam();
    const int32_t w = c.riseW, h = c.riseH;
    const Image img = Spot(c, w, h, c.spotX, c.spotY, c.spotSize);
    auto p = Defaults(c);
    if (c.name == kFire)
        p->p[3][0] = 0.0f;  // no aura: only the sharp flames
    Image src = img;
    MP_Params block = *p;
    Image out(img.size());
    ASSERT_EQ(MP_DispatchKernel(c.name, w, h, src.data(), out.data(), 6, 6, &block, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(src, img) << "the source must come back in its own order";
    const int64_t above = Change(img, out, w, c.aboveY0, c.aboveY1, c.sign);
    const int64_t below = Change(img, out, w, c.belowY0, c.belowY1, c.sign);
    EXPECT_GT(above, 0);
    EXPECT_GT(above, 4 * std::max<int64_t>(below, 1));
}

TEST_P(StreakKernel, OutOfRangeControlsStayInsideTheImage)
{
    const SStreakCase& c = GetParam();
    const Image img = Spot(c, 24, 20, 8, 8, 6);
    for (float v : {-4.0f, 30.0f, 0.5f}) {
        auto p = Defaults(c, v == 0.5f ? 0.0f : 1.0f);  // pf = 0: no finite start weight
        for (int32_t i = 0; i < 7; ++i)
            p->p[i][0] = v;
        int32_t r = 0;
        RunKernel(c.name, 24, 20, *p, img, 3, false, &r);
        EXPECT_EQ(r, MP_SUCCESS) << v;
    }
}

TEST_P(StreakKernel, ThreadCountsAndInPlaceAgree)
{
    const SStreakCase& c = GetParam();
    const Image img = Spot(c, 37, 70, 10, c.stableSpotY, 9);
    auto p = Defaults(c);
    ExpectStableResult(c.name, 37, 70, *p, img);
    auto b = c.name == kFire ? FireControls() : SmokeControls(0.2f);
    AddBlend(*b, 9, 8);
    ExpectStableResult(c.name, 37, 70, *b, img);
}

INSTANTIATE_TEST_SUITE_P(Streaks, StreakKernel, ::testing::ValuesIn(kCases), CaseName);

class Fire : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

// 32767 columns: float paths; the source still comes back in its order.
TEST_F(Fire, WideImageTakesTheFloatPath)
{
    const int32_t w = 32767, h = 2;
    Image img = Noise(w, h, 20000);
    for (int32_t x = 0; x < w; x += 64)
        At(img, w, x, 1)[0] = 65535;
    Image src = img;
    auto p = FireControls();
    MP_Params block = *p;
    Image out(img.size());
    ASSERT_EQ(MP_DispatchKernel(kFire, w, h, src.data(), out.data(), 6, 6, &block, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(src, img);
}

class Smoke : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(Smoke, VariationPicksAFixedSwirlPattern)
{
    const Image img = LightSpot(30, 40, 10, 28, 8);
    auto a = SmokeControls(0.0f);
    auto b = SmokeControls(0.37f);
    const Image outA = RunKernel(kSmoke, 30, 40, *a, img);
    EXPECT_EQ(RunKernel(kSmoke, 30, 40, *a, img), outA);
    EXPECT_NE(RunKernel(kSmoke, 30, 40, *b, img), outA);
}

}  // namespace

}  // namespace test_contrast_streaks
