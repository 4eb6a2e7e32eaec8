// Bloom and neon glow: neutral controls, worked numbers on flat images
// (the bloom's tinted squared mean, the neon glow of its own hue and the
// darkening of other hues), geometry, thread counts and in-place use.
#include "MP_Curves.h"
#include "image/MP_Statistics.h"
#include "small_kernel_fixture.h"

#include <cmath>
#include <cstdlib>

namespace test_contrast_bloom {

using namespace small_kernels;

namespace {

// The name under which the dispatcher finds the neon-light kernel; each NeonLight test passes it.
constexpr const char* kNeon = "MP_calcPixelNeonLight";

// Gain, softness, darkening; glow colour (1, 0.2, 0.2); layer row 4.
std::unique_ptr<MP_Params> Controls(float gain, float soft, float dark)
{
    // No curve row (-1); layer in row 4.
    auto p = Block(-1, 4);
    p->p[0][0] = gain;
    p->p[1][0] = soft;
    p->p[2][0] = dark;
    // The glow colour sits in row 3, columns 2 to 4, as red-dominant (1, 0.2, 0.2).
    p->p[3][2] = 1.0f;
    p->p[3][3] = 0.2f;
    p->p[3][4] = 0.2f;
    return p;
}

class NeonLight : public ::testing::Test {
protected:
    // The tables are rebuilt before every test, since the kernel needs them.
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(NeonLight, NoGainNoDarkeningKeepsTheImage)
{
    const Image img = Noise(12, 9);
    auto p = Controls(0.0f, 0.5f, 0.0f);
    // With gain and darkening both 0, each channel may differ from the source by at most 1 level
    // of float rounding.
    const Image out = RunKernel(kNeon, 12, 9, *p, img);
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_NEAR(out[i], img[i], 1) << i;
}

TEST_F(NeonLight, GlowColourHueGlowsOtherHuesOnlyDarken)
{
    // A flat area of the glow hue: mask near full, gain 1 adds the glow colour.
    auto p = Controls(0.2f, 0.5f, 0.0f);
    // The flat red area matches the glow's hue. Red clips at 65535, and green rises by the glow's
    // green share, 12000 + 0.2 × 65535 ≈ 25107, within 800 levels.
    const Image red = RunKernel(kNeon, 16, 16, *p, Flat(16, 16, 60000, 12000, 12000));
    EXPECT_EQ(Get(red, 16, 8, 8, 0), 65535);
    EXPECT_NEAR(Get(red, 16, 8, 8, 1), 12000 + 0.2 * 65535, 800);
    // The complementary hue gets no glow: only the darkening curve v^11.
    auto d = Controls(0.2f, 0.5f, 1.0f);
    const Image cyan = RunKernel(kNeon, 16, 16, *d, Flat(16, 16, 0, 40000, 40000));
    // For the cyan area, 40000 / 65535 ≈ 0.6104, and 0.6104^11 ≈ 0.00438, so green should land
    // near 287 ± 1. Red is 0 and stays 0.
    const double v = std::pow(double(40000.0f * MP_INV65535), 11.0);
    EXPECT_EQ(Get(cyan, 16, 8, 8, 0), 0);
    EXPECT_NEAR(Get(cyan, 16, 8, 8, 1), v * 65535.0, 1.0);
}

TEST_F(NeonLight, GeometryKeepsPixelsOutsideTheSet)
{
    const Image img = Noise(16, 12);
    auto p = Controls(0.5f, 0.5f, 0.3f);
    // Geometry in row 5 without a layer row.
    AddBlend(*p, 5, -1);
    const Image out = RunKernel(kNeon, 16, 12, *p, img);
    int32_t kept = 0, changed = 0;
    for (size_t i = 0; i < img.size(); ++i)
        (out[i] == RoundTrip(img[i]) ? kept : changed)++;
    EXPECT_GT(kept, 0);
    EXPECT_GT(changed, 0);
}

TEST_F(NeonLight, ThreadCountsAndInPlaceAgree)
{
    const Image img = Noise(21, 140);
    auto p = Controls(0.5f, 0.5f, 0.1f);
    ExpectStableResult(kNeon, 21, 140, *p, img);
    auto b = Controls(0.5f, 0.5f, 0.1f);
    AddBlend(*b, 5, 4);
    ExpectStableResult(kNeon, 21, 140, *b, img);
    // The guard lives to the end of the test, so only the third check runs under it.
    PanoramaGuard pano(1);
    ExpectStableResult(kNeon, 21, 140, *p, img);
}

// ---------------------------------------------------------------------------
// Bloom
// ---------------------------------------------------------------------------

constexpr const char* kBloom = "MP_calcPixelImageBloom";

// Radius factor, strength, temperature; curve row 3 at 1; layer row 4.
std::unique_ptr<MP_Params> BloomControls(float radius, float strength, float temperature)
{
    // Curve row 3, layer row 4. Scaling factors of 1 and loop step 1 keep the window width set by
    // the radius alone.
    auto p = Block(3, 4);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 1000.0f;
    p->kernel_exponent = 2.0f;
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->p[2][0] = temperature;
    // Radius 0.01 gives MP_CalcKernelWidths a width of 5.
    MP_CalcKernelWidths(int32_t(radius * 500.0f), p.get());
    return p;
}

class ImageBloom : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
};

TEST_F(ImageBloom, NoStrengthKeepsTheImage)
{
    const Image img = Noise(14, 10);
    auto p = BloomControls(0.01f, 0.0f, 0.4f);
    const Image out = RunKernel(kBloom, 14, 10, *p, img);
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_EQ(out[i], RoundTrip(img[i])) << i;
}

TEST_F(ImageBloom, FlatGreyWorkedNumbers)
{
    // On a flat image the window mean is the pixel's own luminance.
    struct Case {
        uint16_t v;
        float strength, temperature;
    } cases[] = {{20000, 1.0f, 0.387097f}, {50000, 0.6f, 0.0f}, {8000, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        auto p = BloomControls(0.01f, c.strength, c.temperature);
        const Image out = RunKernel(kBloom, 9, 7, *p, Gray(9, 7, c.v));
        float t[3];
        // The temperature control maps linearly onto 1000 to 16500 K; 0.387097 gives 7000 K.
        MP_ColorTemperatureToRGB(c.temperature * 15500.0f + 1000.0f, &t[0], &t[1], &t[2]);
        const double vsum = 1.0 + 0.33333 * (t[0] + t[1] + t[2]);
        // L is the 14-bit luminance scaled to 1. For 20000, 16382 × 20000 >> 14 = 19997, so L =
        // 19997 / 65535.
        const double L = double((16382 * int32_t(c.v)) >> 14) / 65535.0;
        const double c0 = c.v / 65535.0, q = std::sqrt(L), s = 0.5 * c.strength;
        for (int32_t ch = 0; ch < 3; ++ch) {
            // Each channel's glow is weighted by vsum − t[ch] and mixes L with the pixel over the
            // window mean, by √L.
            const double a = (vsum - t[ch]) * L * ((1.0 - q) + q * c0 / (L + 0.001));
            // s is half the strength, so at strength 1 half the result is still the plain channel.
            // The sum is capped at 1.
            const double e = std::min(1.0, s * 1.7 * a * a + (1.0 - s) * c0);
            EXPECT_NEAR(Get(out, 9, 4, 3, ch), e * 65535.0, 3.0) << c.v << " " << ch;
        }
    }
}

TEST_F(ImageBloom, ThreadCountsAndInPlaceAgree)
{
    // The same stability check runs plain, with a blend (geometry row 5, layer row 4), and under
    // the panorama guard.
    const Image img = Noise(25, 140);
    auto p = BloomControls(0.01f, 0.8f, 0.3f);
    ExpectStableResult(kBloom, 25, 140, *p, img);
    auto b = BloomControls(0.01f, 0.8f, 0.3f);
    AddBlend(*b, 5, 4);
    ExpectStableResult(kBloom, 25, 140, *b, img);
    PanoramaGuard pano(1);
    ExpectStableResult(kBloom, 25, 140, *p, img);
}

}  // namespace

}  // namespace test_contrast_bloom
