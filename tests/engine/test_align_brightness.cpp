// Brightness match of an exposure to a target mean luminance.
#include "analysis/MP_AlignSearch.h"
#include "image/MP_Statistics.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// The brightness power curve lives with ghost detection. Until that file is
// part of the engine this stand-in (the same curve) lets the search be
// tested; as a weak symbol it gives way to the engine's own definition.
__attribute__((weak)) int32_t MP_ApplyBrightnessCurve(int32_t width, int32_t height,
                                                      uint16_t* source, uint16_t* destination,
                                                      int32_t, int32_t, MP_Params* params)
{
    const float a = 1.0f - params->p[0][0] + 0.5f, b = 1.0f - params->p[1][0] + 0.5f;
    const float e = std::pow(b, 1.3f) * (1.0f / std::pow(a, 1.3f));
    std::unique_ptr<uint16_t[]> table(new uint16_t[65536]);
    for (int i = 0; i < 65536; ++i)
        table[i] = uint16_t(int32_t(65535.0f * std::pow(float(i) / 65535.0f, e)));
    const int64_t n = int64_t(width) * height * 3;
    for (int64_t i = 0; i < n; ++i)
        destination[i] = table[source[i]];
    return 0;
}

namespace {

using Image = std::vector<uint16_t>;

// The same picture at any size: a ramp across the frame.
Image gradient(int w, int h)
{
    Image img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] =
                    uint16_t(6000 + 19000 * x / w + 9000 * y / h + 1000 * c);
    return img;
}

float mean(const Image& img, int w, int h) { return MP_GetMeanLuminance(float(w), float(h), img.data()); }

class MatchBrightness : public ::testing::Test {
protected:
    void SetUp() override { MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f); }
};

}  // namespace

TEST_F(MatchBrightness, BrightensAndDarkensTowardsTheTarget)
{
    const int pw = 64, ph = 48, fw = 128, fh = 96;
    for (float factor : {1.4f, 0.6f}) {
        Image preview = gradient(pw, ph), full = gradient(fw, fh);
        const float current = mean(preview, pw, ph);
        const float target = current * factor;
        ASSERT_EQ(MP_MatchExposureBrightness(fw, fh, pw, ph, current, target, full.data(),
                                             nullptr, preview.data()),
                  0);
        const float after = mean(preview, pw, ph);
        EXPECT_NEAR(after, target, 0.02f) << factor;
        EXPECT_LT(std::fabs(after - target), 0.2f * std::fabs(current - target)) << factor;
        // The full image received the same curve.
        EXPECT_NEAR(mean(full, fw, fh), after, 0.03f) << factor;
    }
}

TEST_F(MatchBrightness, ATargetWithinTheToleranceChangesNothing)
{
    const int pw = 40, ph = 30;
    Image preview = gradient(pw, ph), full = preview;
    const Image before = preview;
    const float current = mean(preview, pw, ph);
    EXPECT_EQ(MP_MatchExposureBrightness(pw, ph, pw, ph, current, current + 0.0005f, full.data(),
                                         nullptr, preview.data()),
              0);
    EXPECT_EQ(preview, before);
    EXPECT_EQ(full, before);
}

TEST_F(MatchBrightness, TinyAndMissingPreviews)
{
    // A preview smaller than 8 pixels still searches on a 2 x 2 copy.
    Image preview = gradient(3, 1), full = gradient(3, 1);
    const float current = mean(preview, 3, 1);
    EXPECT_EQ(MP_MatchExposureBrightness(3, 1, 3, 1, current, current * 1.5f, full.data(), nullptr,
                                         preview.data()),
              0);
    EXPECT_GT(mean(preview, 3, 1), current);
    EXPECT_EQ(MP_MatchExposureBrightness(3, 1, 3, 1, 0.2f, 0.5f, full.data(), nullptr, nullptr),
              MP_ZEROPOINTER);
}
