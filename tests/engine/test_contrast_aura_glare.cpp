#include "MP_Curves.h"
#include "MP_State.h"
#include "contrast/MP_AuraGlare.h"

#include "engine/contrast_window_model.h"
#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace test_contrast_aura_glare {

namespace {

using namespace small_kernels;

constexpr const char* kAura = "MP_calcPixelGaussAura";
constexpr const char* kGlare = "MP_calcPixelVeilingGlare";
constexpr int32_t W = 36, H = 30;

class ContrastAuraGlare : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// Aura: radius row 0, "Intensität" row 1, "Abdunkeln" row 2, layer row 3.
std::unique_ptr<MP_Params> AuraBlock(float radius, float intensity, float darken)
{
    auto p = Block(-1, 3);
    p->p[0][0] = radius;
    p->p[1][0] = intensity;
    p->p[2][0] = darken;
    return p;
}

// Veiling glare: radius row 0, "Stärke" row 1, curve row 2, layer row 3.
std::unique_ptr<MP_Params> GlareBlock(float radius, float strength)
{
    auto p = Block(2, 3);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 8.0f;
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    MP_CalcKernelWidths(int32_t(radius * 500.0f), p.get());
    return p;
}

// A ramp over the full range plus noise: black and white point stay put.
Image FullRange()
{
    Image img = Noise(W, H, 3000);
    for (int32_t ch = 0; ch < 3; ++ch) {
        At(img, W, 0, 0)[ch] = 0;
        At(img, W, W - 1, H - 1)[ch] = 65535;
    }
    return img;
}

TEST_F(ContrastAuraGlare, AuraNeutralOnlyStretches)
{
    const Image src = FullRange();
    // Intensity 0, no darkening, small radius: Y = v / 65535; the range is
    // already full (the white pixel's 14-bit luminance lies 8 levels below
    // 65535), so the stretch changes at most a few levels.
    const Image out = RunKernel(kAura, W, H, *AuraBlock(0.05f, 0.0f, 0.0f), src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(out[i], src[i], 10) << i;
}

TEST_F(ContrastAuraGlare, AuraScreensAndDarkens)
{
    const Image src = FullRange();
    const Image dark = RunKernel(kAura, W, H, *AuraBlock(0.05f, 0.0f, 1.0f), src);
    const Image screen = RunKernel(kAura, W, H, *AuraBlock(0.05f, 1.0f, 0.0f), src);
    // Mid-grey: darkening by e = 4 pulls it down, the full screen lifts it
    // (both then stretched over the same full range).
    const size_t mid = (size_t(H / 2) * W + W / 2) * 3;
    EXPECT_LT(dark[mid], src[mid]);
    EXPECT_GT(screen[mid], src[mid]);
}

TEST_F(ContrastAuraGlare, AuraRewritesTheBlock)
{
    auto p = AuraBlock(0.3f, 0.5f, 0.2f);
    AddBlend(*p, 4, 3);
    const float kept = p->p[4][0];
    MP_Params q = *p;
    Image src = FullRange();
    Image dst(src.size());
    ASSERT_EQ(MP_DispatchKernel(kAura, W, H, src.data(), dst.data(), 6, 6, &q, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    EXPECT_EQ(q.p[0][0], 0.0f);
    EXPECT_EQ(q.p[0][1], 100.0f);
    EXPECT_EQ(q.p[1][0], kept);
    EXPECT_EQ(q.p[2][0], 0.0f);
    EXPECT_EQ(q.p[3][1], 0.0f);
    EXPECT_LE(q.lummin, q.lummax);
}

TEST_F(ContrastAuraGlare, GlareNeutralAndFlat)
{
    const Image src = Noise(W, H);
    // "Stärke" 0 returns the source.
    EXPECT_EQ(RunKernel(kGlare, W, H, *GlareBlock(0.02f, 0.0f), src), src);
    // A channel equal to its local mean stays (gamma[0] = 0).
    const Image flat = Flat(W, H, 30000, 12000, 50000);
    EXPECT_EQ(RunKernel(kGlare, W, H, *GlareBlock(0.02f, 1.0f), flat), flat);
    // A window without samples (radius raised to 1, loop step 3, at the
    // corner) keeps its pixel.
    auto empty = GlareBlock(0.0f, 1.0f);
    empty->loopstep = 3;
    MP_CalcKernelWidths(1, empty.get());
    EXPECT_EQ(Get(RunKernel(kGlare, W, H, *empty, src), W, 0, 0), Get(src, W, 0, 0));
}

TEST_F(ContrastAuraGlare, GlareMatchesTheWindowModel)
{
    // Radius 10, step 2; "Stärke" 60 %: exponent 0.7; curve at 0.8.
    const Image src = Noise(W, H);
    auto p = GlareBlock(0.021f, 0.6f);
    SetCurve(*p, 2, 0.8f);
    const auto sums = contrast_model::WindowSums(src, W, H, *p, 10, 2, [](int32_t d) {
        return 1.0f / (float(d < 0 ? -d : d) * MP_INV65535 + 0.01f);
    });
    const Image out = RunKernel(kGlare, W, H, *p, src);
    const float s = 0.6f;
    const double e = 1.0f - s * 0.5f;
    auto gamma = [&](int32_t i) { return float(std::pow(double(i) * double(MP_INV65535), e)); };
    for (size_t i = 0; i < sums.size(); ++i) {
        const float mean[3] = {sums[i].r / sums[i].w, sums[i].g / sums[i].w, sums[i].b / sums[i].w};
        for (int32_t ch = 0; ch < 3; ++ch) {
            const float c = float(src[3 * i + ch]);
            const float ec = mean[ch] > c ? c - 65535.0f * gamma(int32_t(mean[ch] - c))
                                          : c + 65535.0f * gamma(int32_t(c - mean[ch]));
            const float k = std::clamp(s * ec + (1.0f - s) * c, 0.0f, 65535.0f);
            const float v = k * 0.8f + c * (1.0f - 0.8f);
            ASSERT_EQ(out[3 * i + ch], uint16_t(int32_t(v))) << i << " " << ch;
        }
    }
}

TEST_F(ContrastAuraGlare, GlarePushesAwayFromTheMean)
{
    // One pixel 100 levels below a flat field: at "Stärke" 100 % it moves
    // down by about 65535 x sqrt(100 / 65535) = 2560 (less its share of the
    // mean).
    Image src = Gray(W, H, 30000);
    for (int32_t ch = 0; ch < 3; ++ch)
        At(src, W, W / 2, H / 2)[ch] = 29900;
    const Image out = RunKernel(kGlare, W, H, *GlareBlock(0.02f, 1.0f), src);
    const int32_t v = Get(out, W, W / 2, H / 2);
    EXPECT_LT(v, 29900 - 2000);
    EXPECT_GT(v, 29900 - 2600);
}

TEST_F(ContrastAuraGlare, InPlaceAndThreadCountsAgree)
{
    const Image src = FullRange();
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
    };
    Case cases[] = {{kAura, AuraBlock(0.4f, 0.7f, 0.3f)}, {kGlare, GlareBlock(0.03f, 0.6f)}};
    for (auto& c : cases) {
        for (bool blend : {false, true}) {
            if (blend)
                AddBlend(*c.p, 4, 3);
            const Image one = RunKernel(c.name, W, H, *c.p, src, 1);
            EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 3), one) << c.name;
            EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 8), one) << c.name;
            EXPECT_EQ(RunKernel(c.name, W, H, *c.p, src, 3, true), one) << c.name;
        }
    }
}

TEST_F(ContrastAuraGlare, GeometryOutsideKeepsGlareSource)
{
    const Image src = Noise(W, H);
    auto p = GlareBlock(0.02f, 1.0f);
    AddBlend(*p, 4, 3);
    const Image out = RunKernel(kGlare, W, H, *p, src);
    EXPECT_EQ(Get(out, W, 0, 0), Get(src, W, 0, 0));
    EXPECT_NE(out, src);
}

}  // namespace

}  // namespace test_contrast_aura_glare
