// Soft Kirlian and liquify: flat images and pixels outside the geometry keep
// their colour (one-sample paths or paths over one colour) on the fixed-point
// and the float path, liquify's upward drift gathers the rows above a pixel,
// out-of-range controls stay inside the image, the source comes back in its
// own order, and results do not depend on thread count or in-place use.
#include "small_kernel_fixture.h"

#include <cmath>

namespace test_contrast_soft_kirlian {

using namespace small_kernels;

namespace {

constexpr const char* kSoftKirlian = "MP_calcPixelSoftKirlian";
constexpr const char* kLiquify = "MP_calcPixelFluidKirlian";
constexpr const char* kBoth[] = {kSoftKirlian, kLiquify};

// Smoothing, length, cohesion; layer row 3, geometry row 4; pf = u = 1 and
// window half-widths r for the table radius 25.
std::unique_ptr<MP_Params> Controls(float smooth, float length, float cohesion)
{
    auto p = Block(-1, 3);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->p[0][0] = smooth;
    p->p[1][0] = length;
    p->p[2][0] = cohesion;
    for (int32_t j = -25; j <= 25; ++j)
        p->lx[MP_MAX_KERNEL_HEIGHT + j] = 25;
    p->lx_max = 25;
    return p;
}

// A bright disc on a dark ground with noise: strong slopes at its rim.
Image Disc(int32_t w, int32_t h)
{
    Image img = Noise(w, h, 3000);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float dx = float(x) - 0.5f * float(w), dy = float(y) - 0.4f * float(h);
            if (dx * dx + dy * dy < 0.1f * float(w * w)) {
                uint16_t* px = At(img, w, x, y);
                px[0] = uint16_t(std::min(65535, px[0] + 30000));
                px[1] = uint16_t(std::min(65535, px[1] + 25000));
            }
        }
    return img;
}

class SoftKirlian : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(SoftKirlian, FlatImageKeepsItsColour)
{
    // Fixed-point frames and a frame of 32767 columns (float path).
    const struct {
        int32_t w, h;
    } cases[] = {{9, 7}, {40, 3}, {32767, 1}};
    for (const char* name : kBoth)
        for (const auto& c : cases) {
            auto p = Controls(0.4f, 0.495f, 0.25f);
            const Image img = Flat(c.w, c.h, 20000, 41000, 7);
            const Image out = RunKernel(name, c.w, c.h, *p, img);
            for (size_t i = 0; i < img.size(); ++i)
                ASSERT_EQ(out[i], RoundTrip(img[i]))
                    << name << " " << c.w << "x" << c.h << " at " << i;
        }
}

TEST_F(SoftKirlian, SmoothsAlongSlopesAndGeometryKeepsPixelsOutsideTheSet)
{
    const Image img = Disc(40, 30);
    auto p = Controls(0.1f, 0.6f, 1.0f);
    const Image plain = RunKernel(kSoftKirlian, 40, 30, *p, img);
    int32_t changed = 0;
    for (size_t i = 0; i < img.size(); ++i)
        changed += plain[i] != RoundTrip(img[i]);
    EXPECT_GT(changed, 100);

    AddBlend(*p, 4, -1);  // pixels outside the set take one sample: their own
    const Image masked = RunKernel(kSoftKirlian, 40, 30, *p, img);
    for (int32_t ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(Get(masked, 40, 0, 0, ch), RoundTrip(Get(img, 40, 0, 0, ch)));
        EXPECT_EQ(Get(masked, 40, 39, 29, ch), RoundTrip(Get(img, 40, 39, 29, ch)));
    }
    EXPECT_NE(masked, plain);
}

TEST_F(SoftKirlian, LiquifyGeometryKeepsTheSourceOutsideTheSet)
{
    const Image img = Disc(40, 30);
    auto p = Controls(0.1f, 0.7f, 0.95f);
    AddBlend(*p, 4, -1);
    Image src = img;
    const Image out = RunKernel(kLiquify, 40, 30, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch) {
        EXPECT_EQ(Get(out, 40, 0, 0, ch), Get(img, 40, 0, 0, ch));
        EXPECT_EQ(Get(out, 40, 39, 29, ch), Get(img, 40, 39, 29, ch));
    }
    EXPECT_NE(out, img);
}

// At cohesion 0 liquify's paths only drift upward: 32767 (0 - 0.15) per
// step in fixed point, so a pixel gathers the rows above it.
TEST_F(SoftKirlian, LiquifyDriftGathersTheRowsAbove)
{
    const int32_t w = 6, h = 40;
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                At(img, w, x, y)[ch] = uint16_t(1000 * y + 300 * ch);
    auto p = Controls(0.0f, 0.748f, 0.5f);  // 74 steps
    const Image out = RunKernel(kLiquify, w, h, *p, img);
    const int32_t dv = int32_t(32767.0f * (0.0f - 0.15f)) + 32769 - 32767;
    for (int32_t y : {0, 1, 7, 39}) {
        int32_t py = int32_t((float(y) + 0.5f) * 32767.0f), vy = 0, n = 0;
        float sum = 0.0f;
        for (int32_t i = 0; i < 74 && (py >> 15) >= 0; ++i, ++n) {
            sum += float(Get(img, w, 3, py >> 15, 1));
            vy += dv;
            py += vy;
        }
        const float expect = sum / float(n) * MP_INV65535 * 65535.0f;
        EXPECT_NEAR(Get(out, w, 3, y, 1), expect, 1.0) << "row " << y;
    }
    EXPECT_LT(Get(out, w, 3, 39, 1), Get(img, w, 3, 39, 1));
}

TEST_F(SoftKirlian, OutOfRangeControlsStayInsideTheImage)
{
    const Image img = Disc(24, 20);
    const float values[][3] = {{-3.0f, 40.0f, 9.0f}, {30.0f, -5.0f, -9.0f}, {0.0f, 1.0f, 0.0f}};
    for (const char* name : kBoth)
        for (const auto& v : values) {
            auto p = Controls(v[0], v[1], v[2]);
            int32_t r = 0;
            RunKernel(name, 24, 20, *p, img, 3, false, &r);
            EXPECT_EQ(r, MP_SUCCESS) << name;
        }
}

TEST_F(SoftKirlian, LiquifyRestoresItsSource)
{
    const Image img = Disc(23, 17);
    auto p = Controls(0.2f, 0.5f, 0.9f);
    Image src = img;
    MP_Params block = *p;
    Image dst(img.size());
    ASSERT_EQ(
        MP_DispatchKernel(kLiquify, 23, 17, src.data(), dst.data(), 6, 6, &block, -1, 0.0f, 1.0f),
        MP_SUCCESS);
    EXPECT_EQ(src, img);
}

TEST_F(SoftKirlian, ThreadCountsAndInPlaceAgree)
{
    const Image img = Disc(37, 70);
    for (const char* name : kBoth) {
        auto p = Controls(0.2f, 0.5f, 0.9f);
        ExpectStableResult(name, 37, 70, *p, img);
        auto b = Controls(0.2f, 0.5f, 0.1f);
        AddBlend(*b, 4, 3);
        ExpectStableResult(name, 37, 70, *b, img);
    }
}

}  // namespace

}  // namespace test_contrast_soft_kirlian
