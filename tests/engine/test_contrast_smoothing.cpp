#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_State.h"
#include "contrast/MP_Smoothing.h"

#include "engine/contrast_window_model.h"
#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_contrast_smoothing {

namespace {

using namespace small_kernels;

constexpr const char* kChannel = "MP_calcPixelChannelSmooth";
constexpr const char* kImage = "MP_calcPixelImageSmooth";
constexpr const char* kGauss = "MP_calcPixelGaussSmooth";
constexpr int32_t W = 40, H = 34;

class ContrastSmoothing : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// Window rule inputs: full preview, multiplier 1, loop step 1, divisor 8, the
// half-widths of the resulting radius.
void Window(MP_Params& p, float radius)
{
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 2.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 8.0f;
    p.p[0][0] = radius;
    MP_CalcKernelWidths(int32_t(radius * 500.0f), &p);
}

// ChannelSmooth: shares in rows 1..3, layer row 4.
std::unique_ptr<MP_Params> ChannelBlock(float radius, float r, float g, float b)
{
    auto p = Block(-1, 4);
    Window(*p, radius);
    p->p[1][0] = r;
    p->p[2][0] = g;
    p->p[3][0] = b;
    return p;
}

// ImageSmooth: "Schärfe" row 1, curve row 2 at y, layer row 3.
std::unique_ptr<MP_Params> ImageBlock(float radius, float sharpness, float curve = 1.0f)
{
    auto p = Block(2, 3);
    Window(*p, radius);
    p->p[1][0] = sharpness;
    SetCurve(*p, 2, curve);
    return p;
}

std::unique_ptr<MP_Params> GaussBlock(float radius)
{
    auto p = Block(-1, 1);
    p->p[0][0] = radius;
    return p;
}

int64_t Roughness(const Image& img, int32_t ch)
{
    int64_t s = 0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 1; x < W; ++x)
            s += std::abs(int32_t(Get(img, W, x, y, ch)) - int32_t(Get(img, W, x - 1, y, ch)));
    return s;
}

TEST_F(ContrastSmoothing, ChannelSharesMixOnlyTheirChannel)
{
    const Image src = Noise(W, H);
    // All shares 0: the plain worker gives the source back exactly.
    EXPECT_EQ(RunKernel(kChannel, W, H, *ChannelBlock(0.02f, 0, 0, 0), src), src);
    // Green share 1: green becomes its bilateral mean, red and blue stay.
    const Image out = RunKernel(kChannel, W, H, *ChannelBlock(0.02f, 0, 1, 0), src);
    for (size_t i = 0; i < src.size(); i += 3) {
        EXPECT_EQ(out[i], src[i]);
        EXPECT_EQ(out[i + 2], src[i + 2]);
    }
    EXPECT_LT(Roughness(out, 1), Roughness(src, 1) / 2);
}

TEST_F(ContrastSmoothing, ChannelSmoothMatchesTheWindowModel)
{
    // Radius 0.021 x 500 = 10 with loop step 1 and divisor 8: step 2, R = 10
    // (0.02 would give 9 in extended precision, then R = 8).
    const Image src = Noise(W, H);
    auto p = ChannelBlock(0.021f, 0.25f, 1.0f, 0.6f);
    const auto sums = contrast_model::WindowSums(src, W, H, *p, 10, 2, [](int32_t d) {
        return 1.0f / (float(d < 0 ? -d : d) / 65535.0f + 0.05f);
    });
    const Image out = RunKernel(kChannel, W, H, *p, src);
    const float share[3] = {0.25f, 1.0f, 0.6f};
    for (size_t i = 0; i < sums.size(); ++i) {
        const float m[3] = {sums[i].r / sums[i].w, sums[i].g / sums[i].w, sums[i].b / sums[i].w};
        for (int32_t ch = 0; ch < 3; ++ch) {
            const float c = float(src[3 * i + ch]);
            const float v = c * (1.0f - share[ch]) + share[ch] * m[ch];
            ASSERT_EQ(out[3 * i + ch], uint16_t(int32_t(v))) << i << " " << ch;
        }
    }
}

TEST_F(ContrastSmoothing, ImageSmoothNeutralAndCurve)
{
    const Image src = Noise(W, H);
    // A mask curve of 0 leaves every pixel exactly.
    EXPECT_EQ(RunKernel(kImage, W, H, *ImageBlock(0.02f, 1.0f, 0.0f), src), src);
    // "Schärfe" 0 keeps almost every pixel, as the classifier assumes.
    auto sharp = ImageBlock(0.02f, 0.0f);
    EXPECT_EQ(MP_KernelHasEffect(kImage, sharp.get()), 0);
    const Image kept = RunKernel(kImage, W, H, *sharp, src);
    int64_t total = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        ASSERT_NEAR(kept[i], src[i], 1000) << i;
        total += std::abs(int32_t(kept[i]) - int32_t(src[i]));
    }
    EXPECT_LT(total / int64_t(src.size()), 200);
    // "Schärfe" 100 % smooths the noise.
    const Image soft = RunKernel(kImage, W, H, *ImageBlock(0.02f, 1.0f), src);
    EXPECT_LT(Roughness(soft, 0), Roughness(src, 0) * 3 / 4);
}

TEST_F(ContrastSmoothing, BilateralFlatImageStaysFlat)
{
    const Image flat = Flat(W, H, 30000, 12000, 50000);
    for (const char* name : {kChannel, kImage}) {
        auto p =
            std::string(name) == kChannel ? ChannelBlock(0.02f, 1, 1, 1) : ImageBlock(0.02f, 1.0f);
        const Image out = RunKernel(name, W, H, *p, flat);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_NEAR(out[i], flat[i], 1) << name << " " << i;
    }
}

TEST_F(ContrastSmoothing, GaussRadiusRule)
{
    // 0.48 in single precision is 0.47999999: 2000 x 0.48 truncates to 959.
    EXPECT_EQ(MP_GaussBlurRadius(1.0f, 3000, 2000), 959);
    EXPECT_EQ(MP_GaussBlurRadius(0.0f, 3000, 2000), 0);
    // Out-of-range controls stay inside the image.
    EXPECT_EQ(MP_GaussBlurRadius(-3.0f, 30, 20), 0);
    EXPECT_EQ(MP_GaussBlurRadius(50.0f, 30, 20), 9);
}

TEST_F(ContrastSmoothing, GaussSmallRadiusOnlyRoundTrips)
{
    const Image src = Noise(W, H);
    // min(40, 34) x 0.48 x 0.1^1.3 is below 4: no blur.
    const Image out = RunKernel(kGauss, W, H, *GaussBlock(0.1f), src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTrip(src[i])) << i;
    const Image blurred = RunKernel(kGauss, W, H, *GaussBlock(0.8f), src);
    EXPECT_LT(Roughness(blurred, 0), Roughness(src, 0) / 4);
}

TEST_F(ContrastSmoothing, GeometryOutsideKeepsSource)
{
    const Image src = Noise(W, H);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t geometryRow, layerRow;
    };
    Case cases[] = {{kChannel, ChannelBlock(0.02f, 1, 1, 1), 5, 4},
                    {kImage, ImageBlock(0.02f, 1.0f), 4, 3},
                    {kGauss, GaussBlock(0.8f), 2, 1}};
    for (auto& c : cases) {
        AddBlend(*c.p, c.geometryRow, c.layerRow);
        const Image out = RunKernel(c.name, W, H, *c.p, src);
        // The corner lies outside the ellipse: copied exactly.
        EXPECT_EQ(Get(out, W, 0, 0), Get(src, W, 0, 0)) << c.name;
        EXPECT_NE(out, src) << c.name;
    }
}

TEST_F(ContrastSmoothing, InPlaceAndThreadCountsAgree)
{
    const Image src = Noise(W, H);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
    };
    Case cases[] = {{kChannel, ChannelBlock(0.02f, 0.3f, 0.6f, 1)},
                    {kImage, ImageBlock(0.03f, 0.7f)},
                    {kGauss, GaussBlock(0.6f)}};
    for (auto& c : cases) {
        const Image one = RunKernel(c.name, W, H, *c.p, src, 1);
        EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 3), one) << c.name;
        EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 8), one) << c.name;
        EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 3, true), one) << c.name;
        AddBlend(*c.p,
                 std::string(c.name) == kChannel ? 5 : (std::string(c.name) == kImage ? 4 : 2),
                 std::string(c.name) == kChannel ? 4 : (std::string(c.name) == kImage ? 3 : 1));
        const Image blended = RunKernel(c.name, W, H, *c.p, src, 1);
        EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 8, true), blended) << c.name;
    }
}

TEST_F(ContrastSmoothing, EmptyWindowAtTheCorner)
{
    // Radius 0 raised to 1 with loop step 3: the window of (0, 0) starts at
    // row 2, past its end, so it holds no sample.
    const Image src = Noise(W, H);
    auto image = ImageBlock(0.0f, 1.0f);
    auto channel = ChannelBlock(0.0f, 0.5f, 0.5f, 0.5f);
    for (MP_Params* p : {image.get(), channel.get()}) {
        p->loopstep = 3;
        MP_CalcKernelWidths(1, p);
    }
    // ImageSmooth keeps such a pixel; ChannelSmooth mixes in means of 0.
    EXPECT_EQ(Get(RunKernel(kImage, W, H, *image, src), W, 0, 0), Get(src, W, 0, 0));
    const Image out = RunKernel(kChannel, W, H, *channel, src);
    EXPECT_EQ(Get(out, W, 0, 0), uint16_t(int32_t(float(Get(src, W, 0, 0)) * 0.5f)));
}

TEST_F(ContrastSmoothing, PanoramaAndOutOfRangeControls)
{
    const Image src = Noise(W, H);
    auto p = ImageBlock(0.05f, 0.5f);
    MP_SetPanoramaMode(1);
    const Image one = RunKernel(kImage, W, H, *p, src, 1);
    EXPECT_EQ(RunKernel(kImage, W, H, *p, src, 8), one);
    MP_SetPanoramaMode(0);
    // Controls far outside 0..1 neither crash nor read past a table.
    auto wild = ChannelBlock(0.02f, -5.0f, 9.0f, 1e30f);
    wild->p[0][0] = 40.0f;
    RunKernel(kChannel, W, H, *wild, src);
    auto wild2 = ImageBlock(0.02f, -7.0f);
    wild2->p[0][0] = -1.0f;
    RunKernel(kImage, W, H, *wild2, src);
}

}  // namespace

}  // namespace test_contrast_smoothing
