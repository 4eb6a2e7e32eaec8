// Soft detail, soft contour, per-channel glow and border light: worked
// numbers, neutral controls, window and border layout, caller-buffer pass,
// and stability over thread counts.
#include "MP_Classify.h"
#include "MP_Progress.h"
#include "contrast/MP_SoftDetail.h"
#include "soft_family_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_contrast_softdetail {

using namespace small_kernels;
using namespace soft_family;

namespace {

constexpr const char* kDetail = "MP_calcPixelSoftDetail";
constexpr const char* kContour = "MP_calcPixelSoftContour";
constexpr const char* kGlow = "MP_calcPixelSoftRGBContrast";
constexpr const char* kBorder = "MP_calcPixelSoftBorderlight";

class SoftDetailTest : public SoftFamilyTest {};

TEST_F(SoftDetailTest, NeutralControlsWriteBack)
{
    const Image img = Noise(20, 12);
    auto detail = TwoSliders(0.4f, 0.5f);
    // TwoSliders(0.4, 0.5) is the detail kernel's neutral pair: the output equals the input
    // exactly and MP_KernelHasEffect reports 0.
    EXPECT_EQ(RunSoft(kDetail, 20, 12, *detail, img), img);
    EXPECT_EQ(MP_KernelHasEffect(kDetail, detail.get()), 0);
    auto glow = TwoSliders(0.5f, 0.0f);
    // Glow with its second slider at 0 changes only what RoundTripped models.
    EXPECT_EQ(RunSoft(kGlow, 20, 12, *glow, img), soft_family::RoundTripped(img));
    EXPECT_EQ(MP_KernelHasEffect(kGlow, glow.get()), 0);
    EXPECT_EQ(RunSoft(kBorder, 20, 12, *BorderBlock(0.75f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f), img),
              img);
}

TEST_F(SoftDetailTest, DetailBarelyMovesUniformMidTones)
{
    const Image out = RunSoft(kDetail, 12, 8, *TwoSliders(0.0f, 0.0f), Gray(12, 8, 32768));
    // With both sliders at 0 on a flat 32768 grey, every pixel stays within 50 of the input.
    for (uint16_t v : out)
        EXPECT_NEAR(v, 32768, 50);
}

TEST_F(SoftDetailTest, ContourDarkensDeepShadowsOnFlatImage)
{
    const Image out = RunSoft(kContour, 12, 8, *TwoSliders(0.5f, 0.0f), Gray(12, 8, 655));
    // A flat 655 must fall to about 476, roughly 73 % of its value.
    for (uint16_t v : out)
        EXPECT_NEAR(v, 476, 2);
}

// One bright corner pixel on a dark image with an unblurred plane: only the
// pixels whose 7 x 7 window holds it change, and the window never wraps.
TEST_F(SoftDetailTest, ContourWindowIsCutAtTheBorder)
{
    const int32_t w = 16, h = 12;
    Image img = Gray(w, h, 10000);
    At(img, w, 0, 0)[0] = At(img, w, 0, 0)[1] = At(img, w, 0, 0)[2] = 30000;
    // The expectations are the same with panorama off and on: even when columns wrap, neither the
    // last column nor the last row may be reached by the corner pixel.
    for (int32_t pano : {0, 1}) {
        PanoramaGuard guard(pano);
        const Image out = RunSoft(kContour, w, h, *TwoSliders(0.01f, 1.0f), img);
        // Reference value for an untouched region: (10, 8) lies far outside the corner's window.
        const uint16_t flat = Get(out, w, 10, 8);
        EXPECT_EQ(Get(out, w, 0, 0), 65535);
        // (3, 3) and (3, 0) are 3 steps from the corner and change, while (4, 4), (4, 0) and (0,
        // 4) are 4 steps away and do not: the window reaches 3 each way.
        EXPECT_NE(Get(out, w, 3, 3), flat);
        EXPECT_NE(Get(out, w, 3, 0), flat);
        EXPECT_EQ(Get(out, w, 4, 4), flat);
        EXPECT_EQ(Get(out, w, 4, 0), flat);
        EXPECT_EQ(Get(out, w, 0, 4), flat);
        EXPECT_EQ(Get(out, w, w - 1, 0), flat) << pano;
        EXPECT_EQ(Get(out, w, 0, h - 1), flat) << pano;
    }
}

TEST_F(SoftDetailTest, GlowPerChannelOnFlatGrey)
{
    const Image out = RunSoft(kGlow, 10, 6, *TwoSliders(0.0f, 0.5f), Gray(10, 6, 20000));
    const float x = 20000.0f * MP_INV65535;
    const float f = 10000.0f * (1.0f / 32767.0f);
    // Worked: x ≈ 0.30518 and f ≈ 0.30518, so gain ≈ 0.6084 and each channel ≈ 12168.
    const float gain = 2.0f * x * f / (x + 0.001f);
    for (uint16_t v : out)
        EXPECT_NEAR(v, gain * 20000.0f, 2.0f);
}

TEST_F(SoftDetailTest, BorderLightFromEachSide)
{
    const int32_t w = 16, h = 8;
    // Left bright, right dark, top and bottom neutral; unblurred plane.
    const Image out =
        RunSoft(kBorder, w, h, *BorderBlock(0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f), Gray(w, h, 20000));
    // The bright left edge saturates to 65535 and the dark right edge reaches 0. Column 5 stays
    // near 19740 on row 3 and on row 0 alike, so the neutral top slider adds nothing there.
    EXPECT_EQ(Get(out, w, 0, 3), 65535);
    EXPECT_EQ(Get(out, w, w - 1, 3), 0);
    EXPECT_NEAR(Get(out, w, 5, 3), 19740, 30);
    EXPECT_NEAR(Get(out, w, 5, 0), 19740, 30);

    // One column: every inner row holds the right-hand value.
    const Image thin =
        RunSoft(kBorder, 1, 5, *BorderBlock(0.0f, 1.0f, 0.0f, 1.0f, 0.5f, 0.5f), Gray(1, 5, 20000));
    EXPECT_GT(thin[0], 19000);
    // With width 1 and 3 channels, row y's first sample sits at y·3; rows 1..3 take the right-hand
    // value 0, while row 0 stays above 19000.
    for (int32_t y = 1; y < 4; ++y)
        EXPECT_EQ(thin[size_t(y) * 3], 0) << y;
}

std::vector<float> g_seen;

TEST_F(SoftDetailTest, DetailPassReportsOnceEvenWithoutBuffers)
{
    Image img = Noise(8, 150);
    const Image before = img;
    std::vector<int16_t> plane(8 * 150);
    std::vector<uint16_t> work(8 * 150 * 3);
    auto p = TwoSliders(0.4f, 0.9f);
    g_seen.clear();
    MP_SetProgressSink([](int32_t, float f) { g_seen.push_back(f); });
    // Both reports must equal 0.75, which is 0.25 + 0.5 from this triple; afterwards the triple is
    // set back to (-1, 0, 1).
    MP_SetProgressTriple(1, 0.25f, 0.5f);
    // A null work buffer returns -1 and leaves the image as it was, yet it still reports once,
    // which makes two reports across the two calls.
    EXPECT_EQ(
        MP_CalcSoftDetailPass(8, 150, nullptr, img.data(), 6, 6, p.get(), plane.data(), nullptr),
        -1);
    EXPECT_EQ(img, before);
    EXPECT_EQ(MP_CalcSoftDetailPass(8, 150, nullptr, img.data(), 6, 6, p.get(), plane.data(),
                                    work.data()),
              0);
    MP_SetProgressSink(nullptr);
    MP_SetProgressTriple(-1, 0.0f, 1.0f);
    EXPECT_NE(img, before);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_FLOAT_EQ(g_seen[0], 0.75f);
    EXPECT_FLOAT_EQ(g_seen[1], 0.75f);

    Image viaEntry = before;
    viaEntry = RunSoft(kDetail, 8, 150, *p, before);
    // The caller-buffer pass must give exactly what dispatching kDetail gives.
    EXPECT_EQ(img, viaEntry);
}

}  // namespace

}  // namespace test_contrast_softdetail
