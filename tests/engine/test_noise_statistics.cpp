#include "AnalysisTestImages.h"
#include "analysis/noise/MP_NoiseEstimate.h"

#include <cmath>

namespace test_noise_statistics {

using namespace testimg;

namespace {

struct Weights {
    float r, g, b;
};

Weights lumWeights()
{
    Weights w{};
    MP_GetLumWeights(&w.r, &w.g, &w.b);
    return w;
}

}  // namespace

TEST(NoiseImageStatistics, GammaIsTheMeanChannelLevel)
{
    struct Case {
        int w, h;
        uint16_t level;
    };
    const Case cases[] = {{64, 48, 32768}, {33, 17, 65535}, {10, 10, 0}, {2, 2, 1000}};
    for (const auto& c : cases) {
        Image img(c.w, c.h, c.level);
        // Samples: every second pixel of every second row; divisor ((w / 2) x h) / 2.
        const int samples = ((c.w + 1) / 2) * ((c.h + 1) / 2);
        const float expect =
            float(samples) * 3.0f * c.level * 0.33333f / 65535.0f / float((c.w / 2) * c.h / 2);
        EXPECT_NEAR(MP_EstimateGamma(c.w, c.h, img.data()), expect, 1e-5f * expect + 1e-7f)
            << c.w << "x" << c.h;
    }
    Image thin(1, 40, 30000);  // no divisor: 0 rather than a division by zero
    EXPECT_EQ(MP_EstimateGamma(thin.w, thin.h, thin.data()), 0.0f);
}

TEST(NoiseImageStatistics, GammaThreadCounts)
{
    ThreadCountGuard guard;
    const Image img = randomImage(57, 41, 5);
    MP_SetThreadCountInternal(1);
    const float ref = MP_EstimateGamma(img.w, img.h, img.data());
    for (int n : {3, 8, 40}) {  // 40 is limited to 32 tasks
        MP_SetThreadCountInternal(n);
        EXPECT_NEAR(MP_EstimateGamma(img.w, img.h, img.data()), ref, 1e-6f) << n;
    }
}

TEST(NoiseImageStatistics, ContrastOfFlatNoisyAndTinyImages)
{
    Image flat(120, 90, 30000);
    EXPECT_EQ(MP_EstimateContrast(flat.w, flat.h, flat.data()), 0.0f);
    Image noisy = ramp(120, 90);
    addGreyNoise(noisy, 2000.0, 8);
    const float c = MP_EstimateContrast(noisy.w, noisy.h, noisy.data());
    // Below 400,000 pixels the image is measured as it is: 10 x this is the
    // noise estimate over all pixels, about sigma / 65535 x 118 x 88 / 116 / 86.
    EXPECT_NEAR(c, 2000.0 / 65535.0 * (118.0 * 88.0) / (116.0 * 86.0), 0.002);
    for (int s : {1, 3, 4, 5}) {
        Image tiny = randomImage(s, s, uint32_t(s));
        const float v = MP_EstimateContrast(tiny.w, tiny.h, tiny.data());
        EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << s;
    }
}

TEST(NoiseImageStatistics, LuminanceWeights)
{
    // No image: one third each.
    MP_CalcLuminanceWeights(nullptr, 0, 0, 1);
    Weights w = lumWeights();
    EXPECT_NEAR(w.r, 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(w.g, 1.0f / 3.0f, 1e-6f);

    // Neutral grey stays at one third after all rounds of sharpening.
    for (int flag : {0, 1}) {
        Image grey(31, 29, 30000);
        MP_CalcLuminanceWeights(grey.data(), grey.w, grey.h, flag);
        w = lumWeights();
        EXPECT_NEAR(w.r, 1.0f / 3.0f, 1e-5f);
        EXPECT_NEAR(w.g, 1.0f / 3.0f, 1e-5f);
        EXPECT_NEAR(w.b, 1.0f / 3.0f, 1e-5f);
    }

    // A strongly tinted mid-tone (0.9, 0.5, 0.1): blue is already below 0.2,
    // so there is no sharpening: the weights are the normalised colour.
    for (int flag : {0, 1}) {
        Image tint(20, 20);
        for (int y = 0; y < tint.h; ++y)
            for (int x = 0; x < tint.w; ++x)
                tint.set(x, y, 58982, 32768, 6554);
        MP_CalcLuminanceWeights(tint.data(), tint.w, tint.h, flag);
        w = lumWeights();
        const float s = 58982.0f + 32768.0f + 6554.0f;
        EXPECT_NEAR(w.r, 58982.0f / s, 1e-5f);
        EXPECT_NEAR(w.g, 32768.0f / s, 1e-5f);
        EXPECT_NEAR(w.b, 6554.0f / s, 1e-5f);
    }

    // A mild tint is sharpened towards its strongest channel.
    Image mild(20, 20);
    for (int y = 0; y < mild.h; ++y)
        for (int x = 0; x < mild.w; ++x)
            mild.set(x, y, 36000, 32768, 30000);
    MP_CalcLuminanceWeights(mild.data(), mild.w, mild.h, 1);
    w = lumWeights();
    EXPECT_GT(w.r, 36000.0f / 98768.0f);
    EXPECT_LT(w.b, 30000.0f / 98768.0f);
    EXPECT_NEAR(w.r + w.g + w.b, 1.0f, 1e-5f);

    // Only black and white pixels: no mid-tone weight at all, equal weights.
    Image bw(16, 16);
    for (int y = 0; y < bw.h; ++y)
        for (int x = 0; x < bw.w; ++x)
            bw.set(x, y, (x & 1) ? 65535 : 0);
    MP_CalcLuminanceWeights(bw.data(), bw.w, bw.h, 1);
    w = lumWeights();
    EXPECT_NEAR(w.g, 1.0f / 3.0f, 1e-6f);
    MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f);
}

TEST(NoiseRectangles, DimsOutsideAndFramesTheBestCells)
{
    ThreadCountGuard guard;
    // One qualifying cell centred at (10, 10) in a 200 x 120 colour image.
    Image src(200, 120);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            src.set(x, y, 40000, 30000, 20000);
    src.set(8, 8, 40100, 30100, 20100);
    MP_FindBestRectangles(src.w, src.h, src.data());
    ASSERT_EQ(MP_GetNoiseGrid()->count, 1);
    ASSERT_FLOAT_EQ(MP_GetNoiseGrid()->rect[0].right, 20.0f / 200.0f);

    std::vector<uint16_t> reference;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        Image img = src;
        MP_UI_ShowDeNoiseRectangles(img.w, img.h, img.data());
        // Far away: grey at a quarter of the contrast around mid-grey.
        const int g = (40000 + 2 * 30000 + 20000) >> 2;
        const uint16_t dim = uint16_t(((g - 32767) >> 2) + 32767);
        EXPECT_EQ(img.at(150, 90)[0], dim);
        EXPECT_EQ(img.at(150, 90)[2], dim);
        // Inside the cell: untouched.
        EXPECT_EQ(img.at(10, 10)[0], 40000);
        // The frame lies on the cell's border.
        int framed = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                framed += img.at(x, y)[1] == 0xD1EB;
        EXPECT_GT(framed, 20);
        if (reference.empty())
            reference = img.px;
        else
            EXPECT_EQ(img.px, reference) << n << " threads";
    }
}

TEST(NoiseRectangles, SmallAndMissingImages)
{
    // Below 50 pixels the blur radius is 0: the marks are used unblurred.
    Image small(40, 40, 32768);
    small.set(5, 5, 32000);
    MP_FindBestRectangles(small.w, small.h, small.data());
    MP_UI_ShowDeNoiseRectangles(small.w, small.h, small.data());
    EXPECT_EQ(small.at(10, 10)[0], 32768);         // inside the cell
    EXPECT_EQ(small.at(20, 10)[0], 0xD1EB);        // right border of the cell (0..20)
    EXPECT_EQ(small.at(1, 1)[0], 32768);           // the image edge is not a border
    EXPECT_NE(small.at(35, 35)[0], 32768);         // dimmed
    MP_UI_ShowDeNoiseRectangles(10, 10, nullptr);  // nothing to draw, no crash
    Image one(1, 1, 5);
    MP_UI_ShowDeNoiseRectangles(1, 1, one.data());
}

}  // namespace test_noise_statistics
