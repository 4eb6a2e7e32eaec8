// Soft contrast and luminance contrast: worked numbers, neutral controls,
// the plane of the caller-buffer pass, and stability over thread counts.
#include "MP_Classify.h"
#include "MP_Progress.h"
#include "contrast/MP_SoftContrast.h"
#include "soft_family_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace test_contrast_softcontrast {

using namespace small_kernels;
using namespace soft_family;

namespace {

constexpr const char* kSoft = "MP_calcPixelSoftContrast";
constexpr const char* kLum = "MP_calcPixelLuminanceContrast";

class SoftContrastTest : public SoftFamilyTest {};

TEST_F(SoftContrastTest, LuminanceContrastBrightensFlatMidGrey)
{
    // A flat 32768 grey must come out near 44300 on every pixel, so at these settings the
    // luminance kernel lifts mid grey.
    const Image out = RunSoft(kLum, 12, 8, *LumBlock(0.5f, 0.5f, 0.5f), Gray(12, 8, 32768));
    for (uint16_t v : out)
        EXPECT_NEAR(v, 44300, 100);
}

TEST_F(SoftContrastTest, LuminanceContrastAtZeroStrengthOnlyConverts)
{
    const Image img = Noise(20, 12);
    const Image out = RunSoft(kLum, 20, 12, *LumBlock(0.0f, 0.5f, 0.5f), img);
    // At strength 0 the output must match RoundTripped(img) bit for bit: only the conversion that
    // helper models remains, with no contrast change.
    EXPECT_EQ(out, soft_family::RoundTripped(img));
}

TEST_F(SoftContrastTest, SoftContrastAtHalfStrengthIsExactAndNeutral)
{
    const auto p = SoftBlock(0.75f, 0.5f);
    const Image img = Noise(20, 12);
    // Strength 0.5 is the neutral point: the output equals the input exactly, MP_KernelHasEffect
    // reports 0 for it and non-zero for 0.2.
    EXPECT_EQ(RunSoft(kSoft, 20, 12, *p, img), img);
    EXPECT_EQ(MP_KernelHasEffect(kSoft, p.get()), 0);
    EXPECT_NE(MP_KernelHasEffect(kSoft, SoftBlock(0.75f, 0.2f).get()), 0);
}

// Unblurred plane (smoothing 0) on a flat grey: the gain follows the overlay
// of the luminance with the inverted plane.
TEST_F(SoftContrastTest, SoftContrastGainOnFlatGrey)
{
    const Image out = RunSoft(kSoft, 10, 6, *SoftBlock(0.0f, 0.25f), Gray(10, 6, 20000));
    const float k = MP_INV65535;
    const float lum = (0.299f * 20000.0f + 0.587f * 20000.0f + 0.114f * 20000.0f) * k;
    // Below half strength the plane on a flat 20000 grey is 32767 - 9998, as the pass test further
    // down shows; scaled to 0..1 that is about 0.6949.
    const float f = float(32767 - 9998) * (1.0f / 32767.0f);
    // Worked: the weights sum to 1, so lum ≈ 0.3052; 2·lum·f/(lum+0.001) ≈ 1.3852, so x ≈ 1.7704
    // and each pixel ≈ 35409, which is why out[0] must exceed 35000.
    const float x = 2.0f * (2.0f * lum * f) / (lum + 0.001f) - 1.0f;
    for (uint16_t v : out)
        EXPECT_NEAR(v, x * 20000.0f, 2.0f);
    EXPECT_GT(out[0], 35000);
}

TEST_F(SoftContrastTest, FullStrengthTurnsLowOverlayBlack)
{
    // Strength 1: A = 4, plane L/2, so O = L^2, far below 0.75 L: black.
    const Image dark = RunSoft(kSoft, 9, 9, *SoftBlock(0.0f, 1.0f), Gray(9, 9, 6000));
    // Every pixel must be exactly 0, not merely dark.
    for (uint16_t v : dark)
        EXPECT_EQ(v, 0);
}

TEST_F(SoftContrastTest, PassPlaneIsInvertedBelowHalfStrength)
{
    // The plane value expected on every pixel of a flat 20000 grey: inverted (32767 - 9998) at
    // 0.25, plain 9998 at 0.5 and 0.75.
    struct Case {
        float strength;
        int16_t plane;
    } cases[] = {{0.25f, int16_t(32767 - 9998)}, {0.5f, 9998}, {0.75f, 9998}};
    for (const Case& c : cases) {
        Image img = Gray(8, 5, 20000);
        // Prefilled with -1 so any entry the pass leaves unwritten fails the comparison; there is
        // one entry per pixel of 8 x 5, and the work buffer holds three per pixel.
        std::vector<int16_t> plane(40, -1);
        std::vector<uint16_t> work(120, 0);
        auto p = SoftBlock(0.0f, c.strength);
        EXPECT_EQ(MP_CalcSoftContrastPass(8, 5, nullptr, img.data(), 6, 6, p.get(), plane.data(),
                                          work.data()),
                  0);
        for (int16_t v : plane)
            EXPECT_EQ(v, c.plane) << c.strength;
    }
}

// Collects the fractions the progress sink receives; it sits at namespace scope so the
// capture-less lambda can append to it.
std::vector<float> g_seen;

TEST_F(SoftContrastTest, PassWithoutBuffersFailsSilently)
{
    Image img = Noise(8, 5);
    const Image before = img;
    std::vector<int16_t> plane(40);
    std::vector<uint16_t> work(120);
    auto p = SoftBlock(0.5f, 0.8f);
    g_seen.clear();
    MP_SetProgressSink([](int32_t, float f) { g_seen.push_back(f); });
    EXPECT_EQ(
        MP_CalcSoftContrastPass(8, 5, nullptr, img.data(), 6, 6, p.get(), nullptr, work.data()),
        -1);
    EXPECT_EQ(
        MP_CalcSoftContrastPass(8, 5, nullptr, img.data(), 6, 6, p.get(), plane.data(), nullptr),
        -1);
    MP_SetProgressSink(nullptr);
    // Neither refused call may report progress or touch the image.
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(img, before);
}

TEST_F(SoftContrastTest, ChromaticityMapGivesChannelLuminanceOnGrey)
{
    // This variant is set only for the one pass and is reset straight after it, before any check,
    // so later tests see variant 0.
    MP_SetTMVariant(0x100);
    Image img = Gray(8, 5, 20000);
    std::vector<int16_t> plane(40);
    std::vector<uint16_t> work(120);
    auto p = SoftBlock(0.0f, 0.75f);
    EXPECT_EQ(MP_CalcSoftContrastPass(8, 5, nullptr, img.data(), 6, 6, p.get(), plane.data(),
                                      work.data()),
              0);
    MP_SetTMVariant(0);
    // Equal weights; the plane is the weighted sum on halved products.
    const int32_t c = work[0];
    EXPECT_GT(c, 10000);
    EXPECT_EQ(work[1], c);
    EXPECT_EQ(work[2], c);
    // Worked with c = 16384: (20000·16384)>>1 = 163840000, times 3 = 491520000, and >>15 gives
    // 15000; for any 16-bit c the products stay below 2^31.
    for (int16_t v : plane)
        EXPECT_EQ(v, (3 * ((20000 * c) >> 1)) >> 15);
}

}  // namespace

}  // namespace test_contrast_softcontrast
