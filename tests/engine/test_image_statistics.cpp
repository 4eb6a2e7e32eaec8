/*
 * Checks the engine's image statistics and orientation routines against small hand-built images.
 * The routines covered are mirroring and flipping of interleaved 16-bit RGB images and 8-bit
 * planes, average and mean luminance, luminance range, colour temperature to RGB, average and
 * white colour, border colour, and fitting a size to a megapixel budget. Every test runs in the
 * fixture, which sets near-equal luminance weights before the test and restores one thread and a
 * preview scaling factor of 1 after it, so global settings changed by one test do not reach the
 * next.
 */
#include "MP_State.h"
#include "engine/image/MP_Orientation.h"
#include "engine/image/MP_Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace test_image_statistics {

namespace {

using Image = std::vector<uint16_t>;

// Builds a w by h three-channel image whose samples count up from 0 in memory order, so every
// sample is distinct and a moved sample shows where it came from; values wrap past 65535, which
// only happens above 21845 pixels.
Image indexImage(int w, int h)
{
    Image img(size_t(w) * h * 3);
    std::iota(img.begin(), img.end(), uint16_t(0));
    return img;
}

class ImageStatistics : public ::testing::Test {
protected:
    // The weights sum to 1, so a uniform image's mean luminance is its channel value over 65535,
    // which the expectations below rely on.
    void SetUp() override { MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f); }
    void TearDown() override
    {
        MP_SetThreadCountInternal(1);
        MP_SetPreviewScalingFactor(1.0f);
    }
};

}  // namespace

TEST_F(ImageStatistics, MirrorAndFlipSwapPixelsAndRows)
{
    // A 5-row image run on 1, 3 and 8 threads also covers slicing with more threads than rows.
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        const int w = 3, h = 5;
        const Image orig = indexImage(w, h);
        Image m = orig, f = orig;
        MP_MirrorImage(m.data(), w, h);
        MP_FlipImage(f.data(), w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Mirroring maps column x to w-1-x within the same row and keeps a pixel's
                    // three channels together and in order; flipping maps row y to h-1-y.
                    ASSERT_EQ(m[(y * w + x) * 3 + c], orig[(y * w + (w - 1 - x)) * 3 + c]);
                    ASSERT_EQ(f[(y * w + x) * 3 + c], orig[((h - 1 - y) * w + x) * 3 + c]);
                }
        std::vector<uint8_t> plane(4 * 3), mp, fp;
        std::iota(plane.begin(), plane.end(), uint8_t(0));
        mp = fp = plane;
        MP_MirrorPlane8(mp.data(), 4, 3);
        MP_FlipPlane8(fp.data(), 4, 3);
        // For the 4 by 3 plane holding bytes 0..11, mirroring reverses each row of 4 and flipping
        // reverses the order of the 3 rows.
        EXPECT_EQ(mp, (std::vector<uint8_t>{3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8}));
        EXPECT_EQ(fp, (std::vector<uint8_t>{8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3}));
    }
}

TEST_F(ImageStatistics, AverageLuminanceOfWhite)
{
    struct Case {
        int w, h;
        float expected;
    };
    const Case cases[] = {
        {8, 8, 65279.0f / 65536.0f},
        {6, 8, 1.0f},                 // two samples per row, one group: clamped
        {2, 2, 65279.0f / 65536.0f},  // smaller than one group: one sample
        {1, 7, 65279.0f / 65536.0f},
    };
    for (const auto& c : cases) {
        const Image white(size_t(c.w) * c.h * 3, 65535);
        // The sampled UI average stays slightly under 1 for white except in the clamped case,
        // while the mean over every pixel gives 1 within 1e-6 at every size.
        EXPECT_NEAR(MP_UI_GetAverageLuminance(c.w, c.h, white.data()), c.expected, 1e-6f)
            << c.w << "x" << c.h;
        EXPECT_NEAR(MP_GetMeanLuminance(c.w, c.h, white.data()), 1.0f, 1e-6f);
    }
    // A null image gives 0 from all three luminance functions.
    EXPECT_EQ(MP_UI_GetAverageLuminance(8, 8, nullptr), 0.0f);
    EXPECT_EQ(MP_GetMeanLuminance(8, 8, nullptr), 0.0f);
    EXPECT_EQ(MP_GetMeanLuminanceMT(8, 8, nullptr), 0.0f);
}

TEST_F(ImageStatistics, MeanLuminanceOnTheRowTasksMatches)
{
    const int w = 7, h = 13;
    Image img(w * h * 3);
    // Multiplying the index by 7919 modulo 65536 spreads the samples over the full 16-bit range.
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = uint16_t((i * 7919) % 65536);
    const float expected = MP_GetMeanLuminance(w, h, img.data());
    double direct = 0;
    // Recomputes the mean in double with the fixture's weights, divided by 65535 and by the pixel
    // count, as an independent check of the single-thread result.
    for (int i = 0; i < w * h; ++i)
        direct += 0.3333 * img[i * 3] + 0.3334 * img[i * 3 + 1] + 0.3333 * img[i * 3 + 2];
    EXPECT_NEAR(expected, direct / 65535.0 / (w * h), 1e-6);
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        // The row-task version must match the single-thread mean for uneven splits of 91 pixels
        // over 3 and 8 threads.
        EXPECT_NEAR(MP_GetMeanLuminanceMT(w, h, img.data()), expected, 1e-6f) << threads;
    }
    // rows wider than 29,999 pixels are summed per pixel
    const Image wide(30001 * 2 * 3, 32768);
    // Mid-grey 32768 gives just over 0.5; the looser 1e-5 tolerance allows for the rounding of
    // per-pixel summing.
    EXPECT_NEAR(MP_GetMeanLuminance(30001, 2, wide.data()), 32768.0f / 65535.0f, 1e-5f);
}

TEST_F(ImageStatistics, LuminanceRange)
{
    // Black, white and a dim colour: the minimum comes from black and the maximum from white.
    const Image img = {0, 0, 0, 65535, 65535, 65535, 100, 200, 300};
    float lo = -1, hi = -1;
    MP_GetLuminanceRange(3, 1, img.data(), &lo, &hi);
    EXPECT_EQ(lo, 0.0f);
    // k sums the three weights, each scaled by 16384 and truncated, so the expected maximum
    // follows integer fixed-point weights rather than the float ones.
    const int k = int(0.3333f * 16384) + int(0.3334f * 16384) + int(0.3333f * 16384);
    EXPECT_FLOAT_EQ(hi, float(double(k) * 65535 / 1073725440.0));
    // With no image, lo is the largest int32 over the same divisor and hi is 0.
    MP_GetLuminanceRange(3, 1, nullptr, &lo, &hi);
    EXPECT_FLOAT_EQ(lo, float(2147483647.0 / 1073725440.0));
    EXPECT_EQ(hi, 0.0f);
    MP_GetLuminanceRange(3, 1, img.data(), nullptr, nullptr);
}

TEST_F(ImageStatistics, ColourTemperatures)
{
    struct Case {
        float t, r, g, b;
    };
    // Besides four ordinary temperatures, 799 and 800 sit on either side of where red jumps to 1,
    // and 0 and NaN both give black.
    const Case cases[] = {
        {2000, 1.0f, 0.2878f, 0.0115f}, {5000, 1.0f, 0.8027f, 0.6480f},
        {6500, 1.0f, 0.9977f, 1.0f},    {10000, 0.6406f, 0.7389f, 1.0f},
        {799, 0.0f, 0.0311f, 0.0f},     {800, 1.0f, 0.0313f, 0.0f},
        {0, 0.0f, 0.0f, 0.0f},          {std::nanf(""), 0.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        float r = -1, g = -1, b = -1;
        MP_ColorTemperatureToRGB(c.t, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-4f) << c.t;
        EXPECT_NEAR(g, c.g, 1e-4f) << c.t;
        EXPECT_NEAR(b, c.b, 1e-4f) << c.t;
    }
    // Null output pointers must be accepted.
    MP_ColorTemperatureToRGB(5000, nullptr, nullptr, nullptr);
}

TEST_F(ImageStatistics, AverageColourAndWhiteValue)
{
    const Image grey(8 * 8 * 3, 32768);
    float r = 0, g = 0, b = 0;
    // A temperature of -1 takes the white value from the image: uniform grey 32768 gives 0.25 in
    // red and blue.
    MP_GetWhiteValue(-1, 8, 8, grey.data(), &r, &g, &b);
    EXPECT_NEAR(r, 0.25f, 1e-4f);
    EXPECT_NEAR(b, 0.25f, 1e-4f);
    // A given temperature of 6500 gives the same green as the colour temperature case for 6500
    // above.
    MP_GetWhiteValue(6500, 8, 8, grey.data(), &r, &g, &b);
    EXPECT_NEAR(g, 0.9977f, 1e-4f);

    Image img(5 * 5 * 3, 0);
    img[0] = 65535;  // sampled (0, 0)
    img[3] = 65535;  // (1, 0) is not sampled
    // On 5 by 5 the samples sit at x and y in {0, 4}, four pixels, so the lit red at (0,0)
    // averages to 1/4.
    MP_GetAverageColor(5, 5, img.data(), &r, &g, &b);
    EXPECT_NEAR(r, 1.0f / 4.0f, 1e-6f);  // samples at x, y in {0, 4}
    EXPECT_EQ(g, 0.0f);
    MP_GetAverageColor(5, 5, nullptr, &r, &g, &b);
    EXPECT_EQ(r, 0.0f);
}

TEST_F(ImageStatistics, BorderColourBands)
{
    const int w = 1000, h = 600;
    // The expected channels show red taken from bits 16 to 23, green from bits 8 to 15 and blue
    // from the lowest byte.
    std::vector<uint32_t> img(size_t(w) * h, 0xff102030u);
    // the inner area never counts
    for (int y = 10; y < h - 10; ++y)
        for (int x = 10; x < w - 10; ++x)
            img[size_t(y) * w + x] = 0xffffffffu;
    uint8_t r = 0, g = 0, b = 0;
    MP_GetBorderColor(w, h, img.data(), &r, &g, &b);
    EXPECT_EQ(r, 0x10);
    EXPECT_EQ(g, 0x20);
    EXPECT_EQ(b, 0x30);
    // 20 pixels wide: no column bands, only the rows
    std::vector<uint32_t> narrow(20 * 50, 0xff000000u);
    for (int x = 0; x < 20; ++x)  // bands of 50 / 25 = 2 rows
        for (int y : {0, 1, 48, 49})
            narrow[y * 20 + x] = 0xff646464u;
    // Green and blue outputs may be null while red is still written.
    MP_GetBorderColor(20, 50, narrow.data(), &r, nullptr, nullptr);
    EXPECT_EQ(r, 100);
    // no samples at all
    MP_GetBorderColor(20, 20, narrow.data(), &r, &g, &b);
    EXPECT_EQ(r, 0);
    MP_GetBorderColor(20, 20, nullptr, &r, &g, &b);
    EXPECT_EQ(g, 0);
}

TEST_F(ImageStatistics, FitToMegapixels)
{
    float w = 0, h = 0, f = 0;
    // Fitting 4000 by 3000 into one megapixel gives a factor near sqrt(1/12) = 0.2887.
    MP_FitToMegapixels(4000, 3000, 1, &w, &h, &f);
    EXPECT_NEAR(f, 0.2886f, 1e-4f);
    EXPECT_LE(w * h, 1000000.0f);
    // The width is the scaled width plus 0.001, truncated.
    EXPECT_EQ(w, std::trunc(4000 * f + 0.001f));
    // The factor is also stored as the global preview scaling factor.
    EXPECT_FLOAT_EQ(MP_GetPreviewScalingFactor(), f);
    // 12 megapixels already holds 4000 by 3000, so size and stored factor stay unchanged; a null
    // factor pointer is accepted.
    MP_FitToMegapixels(4000, 3000, 12, &w, &h, nullptr);
    EXPECT_EQ(w, 4000);
    EXPECT_EQ(h, 3000);
    EXPECT_EQ(MP_GetPreviewScalingFactor(), 1.0f);
    // A zero budget does not give a zero factor, only a tiny one.
    MP_FitToMegapixels(4000, 3000, 0, &w, &h, &f);  // floor of the scale
    EXPECT_LT(f, 0.0003f);
    // A NaN width falls back to a factor of 1.
    MP_FitToMegapixels(std::nanf(""), 3000, 1, &w, &h, &f);
    EXPECT_EQ(f, 1.0f);
}

}  // namespace test_image_statistics
