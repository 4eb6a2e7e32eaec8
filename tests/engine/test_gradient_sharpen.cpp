// Gradient-domain sharpen and soften: the contour map, the final mix and the
// kernels run by name.
#include "MP_Curves.h"
#include "sharpen/MP_GradientSharpen.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_gradient_sharpen {

using namespace small_kernels;

namespace {

constexpr const char* kSharpen = "MP_calcPixelGradientHDSharpen";
constexpr const char* kSoften = "MP_calcPixelGradientSoften";
constexpr int32_t W = 48, H = 40;

// Radius 0.125 at full size with u = 0.5 (R = 3), footprint half-width 1 in
// every row, only the red channel in the luminance (so the 14-bit plane and
// the float centre agree exactly on gray images).
std::unique_ptr<MP_Params> Controls(float contours, float strength = 0.75f)
{
    auto p = Block(4, 5);
    p->lumr = 1.0f;
    p->lumg = p->lumb = 0.0f;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 0.5f;
    p->kernel_exponent = 2.0f;
    p->p[0][0] = 0.125f;
    p->p[1][0] = contours;
    p->p[2][0] = strength;
    for (int32_t dy = -3; dy <= 3; ++dy)
        p->lx[MP_MAX_KERNEL_HEIGHT + dy] = 1;
    return p;
}

// Gray image whose value rises by `step` per column over columns first..last.
Image Ramp(uint16_t base, int32_t step, int32_t first, int32_t last)
{
    Image img(size_t(W) * H * 3);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const int32_t k = std::clamp(x - first, 0, last - first);
            uint16_t* px = At(img, W, x, y);
            px[0] = px[1] = px[2] = uint16_t(base + step * k);
        }
    return img;
}

std::vector<uint16_t> Contour(const Image& src, MP_Params p, bool soften, int32_t threads = 1,
                              int32_t w = W, int32_t h = H)
{
    MP_SetThreadCountInternal(threads);
    std::vector<uint16_t> map(size_t(w) * h, 0x5555);
    EXPECT_EQ(MP_CalcGradientContourMap(w, h, src.data(), map.data(), &p, soften), MP_SUCCESS);
    MP_SetThreadCountInternal(1);
    return map;
}

class GradientSharpen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

}  // namespace

TEST_F(GradientSharpen, TablesWeighOffsetsByDistance)
{
    auto p = Controls(0.5f);
    Contour(Gray(W, H, 1000), *p, false);
    const float* g = MP_GetGradientWeightTable();
    const float* n = MP_GetGradientNormTable();
    EXPECT_EQ(g[0], 0.0f);
    EXPECT_EQ(n[0], 0.0f);
    EXPECT_EQ(g[1], 1.5f);  // R / 2
    EXPECT_EQ(g[2], 1.0f);  // R / 3
    EXPECT_EQ(g[-1], -1.5f);
    EXPECT_EQ(n[-2], 1.0f);
    EXPECT_EQ(g[500], 3.0f / 501.0f);
    p->p[0][0] = 0.001f;  // a radius below 1 counts as 1
    Contour(Gray(W, H, 1000), *p, false);
    EXPECT_EQ(g[1], 0.5f);
    EXPECT_EQ(g[-3], -0.25f);
}

// A ramp of slope g with half-width 1 gives E = 5 g: 0.1 per pixel gives
// E = 0.5 (about 0.21 of full weight at kappa 2.251), 0.24 saturates.
TEST_F(GradientSharpen, RampSlopeSetsTheContourWeight)
{
    struct Case {
        int32_t step;
        float contours;
        bool soften;
        double expected;  // weight / 65535
        double tolerance;
    };
    const double half = std::pow(6554.0 / 65535.0 * 5.0, 2.251);
    const Case cases[] = {
        {6554, 0.0f, false, half, 0.002},  // kappa 2.251
        {6554, 1.0f, true, std::pow(1.0 - 6554.0 * 5 / 65535, 2.251), 0.002},
        {15729, 0.5f, false, 1.0, 0.0},                         // E capped at 1
        {15729, 0.5f, true, 0.0, 0.0},                          // 1 - E = 0
        {6554, 1.0f, false, std::pow(0.50004, 0.001), 0.0005},  // kappa 0.001
    };
    for (const Case& c : cases) {
        auto p = Controls(c.contours);
        const auto map = Contour(Ramp(500, c.step, 20, 23), *p, c.soften);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 21; x <= 22; ++x)
                EXPECT_NEAR(map[size_t(y) * W + x] / 65535.0, c.expected, c.tolerance)
                    << "step " << c.step << " soften " << c.soften << " at " << x << "," << y;
    }
    EXPECT_NEAR(half, 0.21, 0.005);
}

TEST_F(GradientSharpen, FlatImageWeighsNothingOrEverything)
{
    auto p = Controls(0.5f);
    const Image flat = Gray(W, H, 30000);
    EXPECT_EQ(Contour(flat, *p, false), std::vector<uint16_t>(size_t(W) * H, 0));
    EXPECT_EQ(Contour(flat, *p, true), std::vector<uint16_t>(size_t(W) * H, 65535));
}

// On a blurred step the sharpen weight is high at the edge and 0 away from
// it; the soften weight the other way round.
TEST_F(GradientSharpen, BlurredStepWeighsTheEdge)
{
    auto p = Controls(0.5f);
    const Image step = Ramp(8000, 12000, 22, 26);
    const auto sharpen = Contour(step, *p, false);
    const auto soften = Contour(step, *p, true);
    const size_t edge = size_t(20) * W + 24, flat = size_t(20) * W + 5;
    EXPECT_GT(sharpen[edge], 55000);
    EXPECT_EQ(sharpen[flat], 0);
    EXPECT_LT(soften[edge], 25000);
    EXPECT_EQ(soften[flat], 65535);
}

// Every pixel of a noisy image wide enough for the vectorised interior,
// with the engine's own footprint widths, against the sums taken pixel by
// pixel in the same order; 1, 3 and 8 threads.
TEST_F(GradientSharpen, ContourMapFollowsTheGradientSums)
{
    const int32_t w = 170, h = 23;
    auto p = Controls(0.3f);
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    MP_CalcKernelWidths(3, p.get());
    const Image src = Noise(w, h, 9000);
    const auto map = Contour(src, *p, false, 1, w, h);
    EXPECT_EQ(Contour(src, *p, false, 3, w, h), map);
    EXPECT_EQ(Contour(src, *p, false, 8, w, h), map);

    const float k = MP_INV65535;
    std::vector<float> plane(size_t(w) * h);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] =
            float((1867 * src[3 * i + 2] + 9617 * src[3 * i + 1] + 4898 * src[3 * i]) >> 14) * k;
    const float* G = MP_GetGradientWeightTable();
    const float* N = MP_GetGradientNormTable();
    const float* fn = MP_GetFunctionTable();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint16_t* px = &src[(size_t(y) * w + x) * 3];
            const float yc = (px[0] * k) * p->lumr + (px[1] * k) * p->lumg + (px[2] * k) * p->lumb;
            float sx = 0, nx = 0, sy = 0, ny = 0;
            for (int32_t dy = std::max(-3, -y); dy <= std::min(3, h - 1 - y); ++dy) {
                const int32_t lw = p->lx[MP_MAX_KERNEL_HEIGHT + dy];
                for (int32_t dx = std::max(-lw, -x); dx <= std::min(lw, w - 1 - x); ++dx) {
                    const float d = yc - plane[size_t(y + dy) * w + x + dx];
                    sx += G[dx] * d;
                    nx += N[dx];
                    sy += G[dy] * d;
                    ny += N[dy];
                }
            }
            const float gx = nx > 0 ? 5.0f * sx / nx : sx, gy = ny > 0 ? 5.0f * sy / ny : sy;
            const float e = std::min(1.0f, std::fabs(gx) + std::fabs(gy));
            const uint16_t expected = uint16_t(int32_t(65535.0f * fn[int32_t(65535.0f * e)]));
            ASSERT_EQ(map[size_t(y) * w + x], expected) << x << "," << y;
        }
}

// Out-of-range controls and footprints stay inside the tables.
TEST_F(GradientSharpen, OutOfRangeControlsStayInTheTables)
{
    const Image src = Noise(W, H);
    for (float v : {1.0e9f, -1.0e9f, NAN}) {
        auto p = Controls(v, v);
        p->p[0][0] = v;
        for (auto& l : p->lx)
            l = 32000;
        const auto map = Contour(src, *p, false);
        EXPECT_EQ(map.size(), size_t(W) * H);
        p->lx[MP_MAX_KERNEL_HEIGHT] = -5;
        Contour(src, *p, true);
    }
}

// The fixed-point mix: w = ((contour >> 2) s14) >> 14 per pixel.
TEST_F(GradientSharpen, FixedPointMixFollowsTheWeight)
{
    const Image src = Noise(W, H, 20000);
    Image lc = Noise(W, H, 3000);
    std::vector<uint16_t> contour(size_t(W) * H);
    for (size_t i = 0; i < contour.size(); ++i)
        contour[i] = uint16_t(i * 997 % 65536);
    for (float sigma : {0.75f, 0.0f, 7.0f}) {
        auto p = Controls(0.5f, sigma);
        Image dst(src.size());
        ASSERT_EQ(
            MP_CalcGradientMix(W, H, src.data(), lc.data(), contour.data(), dst.data(), p.get()),
            MP_SUCCESS);
        const int32_t s14 = int32_t(std::min(sigma, 1.0f) * 16384.0f);
        for (size_t i = 0; i < src.size(); ++i) {
            const int32_t w = ((contour[i / 3] >> 2) * s14) >> 14;
            ASSERT_EQ(dst[i], (lc[i] * w + src[i] * (16384 - w)) >> 14) << sigma << " at " << i;
        }
        if (sigma == 0.0f) {
            EXPECT_EQ(dst, src);
        }
    }
}

// The float mix with the final blend: opacity 50 %.
TEST_F(GradientSharpen, BlendedMixFollowsTheWeight)
{
    const Image src = Noise(W, H, 20000);
    const Image lc = Noise(W, H, 3000);
    std::vector<uint16_t> contour(size_t(W) * H, 40000);
    auto p = Controls(0.5f, 0.6f);
    p->p[5][1] = 50.0f;
    Image dst(src.size());
    ASSERT_EQ(MP_CalcGradientMix(W, H, src.data(), lc.data(), contour.data(), dst.data(), p.get()),
              MP_SUCCESS);
    const float u = 40000.0f * MP_INV65535 * 0.6f;
    for (size_t i = 0; i < src.size(); ++i) {
        const float o = src[i] * MP_INV65535, l = lc[i] * MP_INV65535;
        const float e = u * l + (1.0f - u) * o;
        const float m = 0.5f * e + 0.5f * o;
        ASSERT_EQ(dst[i], MP_StoreSample(m)) << i;
    }
}

// Through the dispatcher. The local-contrast step is a kernel of its own;
// while it is not in the build the entry hands its result on and leaves the
// destination untouched.
TEST_F(GradientSharpen, KernelsRunByName)
{
    const Image flat = Gray(W, H, 30000);
    for (const char* name : {kSharpen, kSoften}) {
        auto p = Controls(0.5f);
        int32_t r = 0;
        const Image out = RunKernel(name, W, H, *p, flat, 1, false, &r);
        if (r == MP_NOTBUILT) {
            EXPECT_EQ(out, Image(flat.size(), 0)) << name;
            continue;
        }
        ASSERT_EQ(r, MP_SUCCESS) << name;
        if (name == kSharpen) {
            EXPECT_EQ(out, flat);  // contour weight 0: the fixed-point mix keeps the source
        }
        const Image noisy = Noise(W, H);
        EXPECT_EQ(RunKernel(name, W, H, *p, noisy, 3), RunKernel(name, W, H, *p, noisy, 1));
        EXPECT_EQ(RunKernel(name, W, H, *p, noisy, 8), RunKernel(name, W, H, *p, noisy, 1));
        EXPECT_EQ(RunKernel(name, W, H, *p, noisy, 3, true), RunKernel(name, W, H, *p, noisy, 1));
    }
}

}  // namespace test_gradient_sharpen
