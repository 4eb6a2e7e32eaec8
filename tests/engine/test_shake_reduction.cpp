// Shake reduction: the radius schedule, the kernel from the similarity
// table, and the kernel run by name through the dispatcher.
#include "MP_State.h"
#include "sharpen/MP_ShakeReduction.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_shake_reduction {

using namespace small_kernels;

namespace {

constexpr const char* kKernel = "MP_calcPixelKernelSharpen";
constexpr int32_t W = 48, H = 40;

// The operator's defaults at full size; layer row 7, geometry row 8.
std::unique_ptr<MP_Params> Defaults(float shake = 0.5f)
{
    auto p = Block(-1, 7);
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = shake;
    p->p[1][0] = 0.0f;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.499f;
    p->p[4][0] = 0.4975f;
    p->p[5][0] = 0.75f;
    p->p[6][0] = 0.5f;
    return p;
}

// A blurred bright square on a darker background.
Image BlurredSquare()
{
    Image img(size_t(W) * H * 3);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const float tx = std::clamp(std::min(x - 12, 36 - x) / 4.0f, 0.0f, 1.0f);
            const float ty = std::clamp(std::min(y - 10, 30 - y) / 4.0f, 0.0f, 1.0f);
            uint16_t* px = At(img, W, x, y);
            px[0] = px[1] = px[2] = uint16_t(10000.0f + 30000.0f * tx * ty);
        }
    return img;
}

// Sum of squared differences between horizontal and vertical neighbours.
double Detail(const Image& img)
{
    double e = 0.0;
    for (int32_t y = 0; y + 1 < H; ++y)
        for (int32_t x = 0; x + 1 < W; ++x) {
            const double v = Get(img, W, x, y);
            e += std::pow(Get(img, W, x + 1, y) - v, 2) + std::pow(Get(img, W, x, y + 1) - v, 2);
        }
    return e;
}

class ShakeReduction : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

}  // namespace

TEST_F(ShakeReduction, RadiusSchedule)
{
    struct Case {
        float r0, f;
        int32_t w, h;
        std::vector<int32_t> radii;
    };
    const Case cases[] = {
        {25.5f, 0.2f + 0.6f * 0.499f, 400, 400, {25, 12, 6, 3, 1}},  // the defaults
        {1.0f, 0.4994f, 400, 400, {1}},                              // "Verwacklung" 0
        {2.9f, 0.8f, 400, 400, {2, 1}},                              // equal whole radii run once
        {25.5f, 0.4994f, 48, 40, {10, 10, 6, 3, 1}},  // cut to a quarter of the image
        {50.0f, 0.8f, 400, 400, {50, 40, 32, 25, 20, 16, 13, 10, 8, 6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        int32_t radii[MP_SHAKE_MAX_PASSES];
        const int32_t n = MP_ShakeRadii(c.r0, c.f, c.w, c.h, radii);
        EXPECT_EQ(std::vector<int32_t>(radii, radii + n), c.radii) << c.r0 << " " << c.f;
    }
}

// R = 1: centre 1, its row neighbours 0.9, the rest 0.5 and one 0. With
// e = 3 the neighbours map to 0.8^3 = 0.512; a share of 0.05 keeps the
// centre alone, 0.25 the whole middle row.
TEST_F(ShakeReduction, KernelFromTheSimilarityTable)
{
    auto job = std::make_unique<SShakeJob>();
    for (float q : {0.05f, 0.25f}) {
        job->radius = 1;
        float* t = job->similarity + MP_SHAKE_MAX_RADIUS * MP_SHAKE_SPAN + MP_SHAKE_MAX_RADIUS;
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                t[dy * MP_SHAKE_SPAN + dx] = dy == 0 ? (dx == 0 ? 1.0f : 0.9f) : 0.5f;
        t[-MP_SHAKE_SPAN - 1] = 0.0f;
        ASSERT_TRUE(MP_BuildShakeKernel(*job, 3.0f, q));
        const int32_t* k = job->kernel + MP_SHAKE_MAX_RADIUS * MP_SHAKE_SPAN + MP_SHAKE_MAX_RADIUS;
        const int32_t side = q < 0.1f ? 0 : int32_t(0.512f * 255.0f);
        EXPECT_EQ(k[0], 255);
        EXPECT_EQ(k[-1], side);
        EXPECT_EQ(k[1], side);
        for (int32_t dx = -1; dx <= 1; ++dx) {
            EXPECT_EQ(k[-MP_SHAKE_SPAN + dx], 0);
            EXPECT_EQ(k[MP_SHAKE_SPAN + dx], 0);
        }
        EXPECT_EQ(job->rowFirst, 0);
        EXPECT_EQ(job->rowLast, 0);
        EXPECT_EQ(job->colMin[MP_SHAKE_MAX_RADIUS], q < 0.1f ? 0 : -1);
        EXPECT_EQ(job->colMax[MP_SHAKE_MAX_RADIUS], q < 0.1f ? 0 : 1);
        EXPECT_EQ(job->colMin[MP_SHAKE_MAX_RADIUS - 1], 1);  // a row without weights
        EXPECT_EQ(job->colMax[MP_SHAKE_MAX_RADIUS - 1], -1);
    }
    // A constant table keeps no weight at all.
    float* t = job->similarity;
    std::fill(t, t + MP_SHAKE_SPAN * MP_SHAKE_SPAN, 0.7f);
    EXPECT_FALSE(MP_BuildShakeKernel(*job, 1.5f, 0.1f));
}

// A flat image (no variation, no kernel) and images too small for a kernel
// come back unchanged.
TEST_F(ShakeReduction, FlatAndTinyImagesStay)
{
    const Image flat = Flat(W, H, 20000, 30000, 40000);
    EXPECT_EQ(RunKernel(kKernel, W, H, *Defaults(), flat), flat);
    for (int32_t s : {1, 3})
        EXPECT_EQ(RunKernel(kKernel, s, s, *Defaults(), Noise(s, s)), Noise(s, s));
    EXPECT_NE(RunKernel(kKernel, 4, 4, *Defaults(), Noise(4, 4)), Noise(4, 4));
}

TEST_F(ShakeReduction, SharpenRaisesEdgeContrast)
{
    const Image src = BlurredSquare();
    const Image out = RunKernel(kKernel, W, H, *Defaults(0.5f), src);
    EXPECT_GT(Detail(out), Detail(src) * 1.5);
    EXPECT_LT(Get(out, W, 12, 20), Get(src, W, 12, 20));  // dark foot of the edge
    EXPECT_GT(Get(out, W, 16, 20), Get(src, W, 16, 20));  // bright top of the edge
}

// "Verwacklung" 0: one pass with R = 1, whose kernel at the default quality
// keeps the centre alone. A pixel of a flat region then has ratio
// L0 / (L0 + 1) and is brightened by 1 + n s' / (L0 + 1), n = 1 - nr.
TEST_F(ShakeReduction, FlatRegionGainOfASinglePass)
{
    const Image src = BlurredSquare();
    const Image out = RunKernel(kKernel, W, H, *Defaults(0.0f), src);
    for (uint16_t v : {uint16_t(10000), uint16_t(40000)}) {
        const int32_t l0 = (16382 * v) >> 14;  // Rec. 601 weights in 14 bits
        const float n = 0.5f, s = 0.5f * 15.0f;
        const float ratio = float(255 * l0) / (float(l0 + 1) * 255.0f);
        const float gain = 1.0f - n + n * (1.0f - s * (ratio - 1.0f));
        const float d = float(l0) * MP_INV65535 * (gain - 1.0f);
        const float a = 0.25f + 0.75f * std::pow(1.0f - d, 16.0f);
        const float f = gain * a + (1.0f - a);
        const int32_t expected = int32_t(f * float(v));
        EXPECT_GT(expected, v);
        const int32_t x = v == 10000 ? 4 : 24, y = v == 10000 ? 4 : 20;
        EXPECT_NEAR(Get(out, W, x, y), expected, 1) << v;
    }
}

TEST_F(ShakeReduction, ThreadCountsAndInPlaceAgree)
{
    std::vector<std::unique_ptr<MP_Params>> blocks;
    blocks.push_back(Defaults());
    blocks.push_back(Defaults());
    AddBlend(*blocks.back(), 8, 7);
    blocks.push_back(Defaults());
    blocks.back()->p[1][0] = 0.5f;  // similarity on the mix of both planes
    for (const auto& p : blocks)
        ExpectStableResult(kKernel, W, H, *p, Noise(W, H));
    // The chroma-weighted luminance of the tone-mapping variant.
    const int32_t variant = MP_GetTMVariant();
    MP_SetTMVariant(0x240);
    ExpectStableResult(kKernel, W, H, *blocks.front(), Noise(W, H));
    const Image chroma = RunKernel(kKernel, W, H, *blocks.front(), Noise(W, H));
    MP_SetTMVariant(variant);
    EXPECT_NE(chroma, RunKernel(kKernel, W, H, *blocks.front(), Noise(W, H)));
}

// Passes after the first work in the source buffer; the caller gets its
// source back when the destination is another buffer.
TEST_F(ShakeReduction, SeparateSourceIsKept)
{
    Image src = Noise(W, H);
    const Image before = src;
    Image dst(src.size());
    MP_Params p = *Defaults();
    ASSERT_EQ(MP_DispatchKernel(kKernel, W, H, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(src, before);
    EXPECT_NE(dst, before);
}

// Controls far outside their sliders end the radius schedule and stay
// inside the tables.
TEST_F(ShakeReduction, OutOfRangeControls)
{
    for (float v : {1.0e9f, -1.0e9f, NAN}) {
        auto p = Defaults(v);
        for (int32_t row = 0; row < 7; ++row)
            p->p[row][0] = v;
        RunKernel(kKernel, W, H, *p, Noise(W, H));
    }
}

}  // namespace test_shake_reduction
