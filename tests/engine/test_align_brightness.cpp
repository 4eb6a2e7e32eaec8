// Brightness match of an exposure to a target mean luminance.
#include "MP_State.h"
#include "analysis/align/MP_AlignSearch.h"
#include "image/MP_Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The curve itself belongs to ghost detection; without it in the build the
// searches that need it are skipped.
int32_t MP_ApplyBrightnessCurve(int32_t width, int32_t height, uint16_t* source,
                                uint16_t* destination, int32_t sourceBpp, int32_t destinationBpp,
                                MP_Params* params);

namespace test_align_brightness {

namespace {

using Image = std::vector<uint16_t>;

// The same picture at any size: a ramp across the frame.
Image gradient(int w, int h)
{
    // Each pixel holds three interleaved 16-bit channels. Values stay below 6000 + 19000 + 9000 +
    // 2000 = 36000, so even the 1.4 gain in the first test keeps them under 65535 (36000 x 1.4 =
    // 50400).
    Image img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] =
                    uint16_t(6000 + 19000 * x / w + 9000 * y / h + 1000 * c);
    return img;
}

float mean(const Image& img, int w, int h)
{
    // The luminance weights come from the fixture's SetUp, so means taken here are comparable
    // across tests.
    return MP_GetMeanLuminance(float(w), float(h), img.data());
}

bool curveBuilt()
{
    // This probe reuses one pixel as both source and destination. Only the return code matters:
    // MP_NOTBUILT tells the tests to skip rather than fail.
    uint16_t pixel[3] = {1000, 2000, 3000};
    std::unique_ptr<MP_Params> p(new MP_Params());
    p->p[0][0] = p->p[1][0] = 0.5f;
    return MP_ApplyBrightnessCurve(1, 1, pixel, pixel, 6, 6, p.get()) != MP_NOTBUILT;
}

class MatchBrightness : public ::testing::Test {
protected:
    // The weights are nearly equal, so luminance is close to the plain channel mean of the
    // grey-ish gradient.
    void SetUp() override { MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f); }
};

}  // namespace

TEST_F(MatchBrightness, BrightensAndDarkensTowardsTheTarget)
{
    if (!curveBuilt())
        GTEST_SKIP() << "brightness curve not in this build";
    // The full image is twice the preview in each dimension. The last check below confirms that
    // the curve found on the preview was applied to the full image too.
    const int pw = 64, ph = 48, fw = 128, fh = 96;
    for (float factor : {1.4f, 0.6f}) {
        Image preview = gradient(pw, ph), full = gradient(fw, fh);
        const float current = mean(preview, pw, ph);
        const float target = current * factor;
        ASSERT_EQ(MP_MatchExposureBrightness(fw, fh, pw, ph, current, target, full.data(), nullptr,
                                             preview.data()),
                  0);
        const float after = mean(preview, pw, ph);
        EXPECT_NEAR(after, target, 0.02f) << factor;
        // Beyond the absolute bound, under a fifth of the starting gap may remain. For example, a
        // gap of 0.05 must end below 0.01.
        EXPECT_LT(std::fabs(after - target), 0.2f * std::fabs(current - target)) << factor;
        // The full image received the same curve.
        EXPECT_NEAR(mean(full, fw, fh), after, 0.03f) << factor;
    }
}

TEST_F(MatchBrightness, ATargetWithinTheToleranceChangesNothing)
{
    // There is no curve check here: a target already within the tolerance returns 0 before any
    // curve is needed.
    const int pw = 40, ph = 30;
    Image preview = gradient(pw, ph), full = preview;
    const Image before = preview;
    const float current = mean(preview, pw, ph);
    // A target only 0.0005 above the current mean counts as matched, so both buffers must stay
    // bit-identical to the snapshot.
    EXPECT_EQ(MP_MatchExposureBrightness(pw, ph, pw, ph, current, current + 0.0005f, full.data(),
                                         nullptr, preview.data()),
              0);
    EXPECT_EQ(preview, before);
    EXPECT_EQ(full, before);
}

TEST_F(MatchBrightness, ATinyPreviewIsSearchedOnATwoByTwoCopy)
{
    if (!curveBuilt())
        GTEST_SKIP() << "brightness curve not in this build";
    // A preview smaller than 8 pixels still searches on a 2 x 2 copy.
    Image preview = gradient(3, 1), full = gradient(3, 1);
    // A 3 x 1 preview has only 3 pixels. Only the direction of change is checked, not how close it
    // lands.
    const float current = mean(preview, 3, 1);
    EXPECT_EQ(MP_MatchExposureBrightness(3, 1, 3, 1, current, current * 1.5f, full.data(), nullptr,
                                         preview.data()),
              0);
    EXPECT_GT(mean(preview, 3, 1), current);
}

TEST_F(MatchBrightness, AMissingPreviewIsRefused)
{
    // This test also runs without the curve, because the null preview is refused with
    // MP_ZEROPOINTER before the full image is touched.
    Image full = gradient(8, 8);
    const Image before = full;
    EXPECT_EQ(MP_MatchExposureBrightness(8, 8, 8, 8, 0.2f, 0.5f, full.data(), nullptr, nullptr),
              MP_ZEROPOINTER);
    EXPECT_EQ(full, before);
}

}  // namespace test_align_brightness
