#include "AnalysisTestImages.h"
#include "analysis/noise/MP_NoiseEstimate.h"

#include <cmath>

namespace test_noise_estimate {

using namespace testimg;

namespace {

constexpr double kSigma = 655.35;  // 1 % of the 16-bit range

// A 40 x 40 image holds exactly one cell (centre 10, 10; window rows and
// columns 1..19). The cell gets a base level and a range D through one dark
// and one bright pixel inside the window.
Image oneCell(int base, int range)
{
    Image img(40, 40, uint16_t(base));
    const int lo = std::max(0, base - range / 2);
    img.set(5, 5, uint16_t(lo));
    img.set(6, 6, uint16_t(lo + range));
    return img;
}

// Category of the single cell, or 0 when the search fell back to the
// centred rectangle (whose right edge is 1.0 instead of 0.5).
int cellCategory(const Image& img)
{
    MP_FindBestRectangles(img.w, img.h, img.data());
    const SNoiseGrid& g = *MP_GetNoiseGrid();
    EXPECT_EQ(g.count, 1);
    if (g.rect[0].right == 1.0f)
        return 0;
    EXPECT_FLOAT_EQ(g.rect[0].right, 0.5f);
    return g.rect[0].category;
}

// Category-weighted mean of the grid's levels, as the combined estimate forms it.
float weightedGridLevel(float f = 1.0f)
{
    const SNoiseGrid& g = *MP_GetNoiseGrid();
    float num = 0, den = 0;
    for (int i = 0; i < g.count; ++i) {
        const float w = std::exp(float(7 - g.rect[i].category) * f);
        num += w * g.rect[i].level;
        den += w;
    }
    return num / den;
}

Image noisyRamp(int w, int h, double sigma, uint32_t seed, int block = 1)
{
    Image img = ramp(w, h, 20000, 20, 15);
    addGreyNoise(img, sigma, seed, block);
    return img;
}

}  // namespace

TEST(NoiseGrid, CategoryFollowsMeanAndRangeBounds)
{
    struct Case {
        int base, range, category;
    };
    const Case cases[] = {
        {32768, 1, 1},
        {32768, 6399, 1},
        {32768, 6400, 2},
        {32768, 13567, 2},
        {32768, 13568, 3},
        {32768, 21503, 3},
        {32768, 21504, 4},
        {32768, 29951, 4},
        {32768, 29952, 5},
        {32768, 39167, 5},
        {32768, 39168, 6},
        {32768, 49151, 6},
        {32768, 49152, 7},
        {32768, 59391, 7},
        {32768, 59392, 0},
        {32768, 0, 0},
        // 8-bit mean 4 is the lowest of category 1; 3 is too dark.
        {1030, 2, 1},
        {1023, 2, 0},
        // A range too large for category 1 needs the mean bounds of category 2.
        {2100, 7000, 2},
        {1100, 7000, 0},
        // 8-bit mean 251 is the highest of category 1; 252 is too bright.
        {64400, 2, 1},
        {64700, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellCategory(oneCell(c.base, c.range)), c.category)
            << "base " << c.base << " range " << c.range;
}

TEST(NoiseGrid, FlatBlackAndWhiteImagesGiveOneCentredRectangle)
{
    for (uint16_t level : {uint16_t(0), uint16_t(30000), uint16_t(65535)}) {
        Image img(300, 200, level);
        MP_FindBestRectangles(img.w, img.h, img.data());
        const SNoiseGrid& g = *MP_GetNoiseGrid();
        ASSERT_EQ(g.count, 1);
        EXPECT_EQ(g.rect[0].category, 1);
        EXPECT_EQ(g.minCategory, 1);
        // c = 20: (150 - 20) / 300 .. (150 + 20) / 300 and (100 - 20) / 200 ..
        EXPECT_FLOAT_EQ(g.rect[0].left, 130.0f / 300.0f);
        EXPECT_FLOAT_EQ(g.rect[0].right, 170.0f / 300.0f);
        EXPECT_FLOAT_EQ(g.rect[0].top, 80.0f / 200.0f);
        EXPECT_FLOAT_EQ(g.rect[0].bottom, 120.0f / 200.0f);
        EXPECT_EQ(MP_EstimateNoiseAll(img.w, img.h, img.data(), 1), 0.0f);
    }
}

// 200 x 200 pixels hold 9 x 9 cells (centres 10, 30, .. 170) in row order.
TEST(NoiseGrid, SpreadWidensUntilSixteenCellsOrAll)
{
    struct Case {
        std::vector<int> ranges;  // per cell in row order; missing cells are flat
        int count, minCategory, spread;
    };
    std::vector<int> all81(81, 20000);    // category 3 everywhere
    std::vector<int> five(5, 7000);       // five of category 2
    std::vector<int> tenAndTen(20, 100);  // ten of 1, then ten of 3
    std::fill(tenAndTen.begin() + 10, tenAndTen.end(), 20000);
    std::vector<int> threeAndThree = {100, 100, 100, 50000, 50000, 50000};  // 1 and 7
    const Case cases[] = {
        {all81, 81, 3, 0},
        {five, 5, 2, 1},
        {tenAndTen, 20, 1, 2},
        {threeAndThree, 6, 1, 7},
    };
    for (const auto& c : cases) {
        Image img(200, 200, 32768);
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            const int cx = 10 + 20 * int(i % 9), cy = 10 + 20 * int(i / 9);
            const int lo = 32768 - c.ranges[i] / 2;
            img.set(cx - 3, cy - 3, uint16_t(lo));
            img.set(cx + 3, cy + 3, uint16_t(lo + c.ranges[i]));
        }
        MP_FindBestRectangles(img.w, img.h, img.data());
        const SNoiseGrid& g = *MP_GetNoiseGrid();
        EXPECT_EQ(g.count, c.count);
        EXPECT_EQ(g.minCategory, c.minCategory);
        EXPECT_EQ(g.spread, c.spread) << c.ranges.size() << " marked cells";
    }
    // Cells are stored row by row, left to right: the fifth cell of "five" is
    // the fifth of the first row.
    Image img(200, 200, 32768);
    img.set(90 - 3, 10, 30000);
    img.set(10, 30 + 3, 30000);
    MP_FindBestRectangles(img.w, img.h, img.data());
    const SNoiseGrid& g = *MP_GetNoiseGrid();
    ASSERT_EQ(g.count, 2);
    EXPECT_FLOAT_EQ(g.rect[0].left, 80.0f / 200.0f);
    EXPECT_FLOAT_EQ(g.rect[0].top, 0.0f);
    EXPECT_FLOAT_EQ(g.rect[1].left, 0.0f);
    EXPECT_FLOAT_EQ(g.rect[1].top, 20.0f / 200.0f);
}

TEST(NoiseGrid, CellSizeGrowsWithTheLongerSide)
{
    // 1100 px: cells of 22 (50 per side), margins 0; below 1000 px: 20.
    Image big = noisyRamp(1100, 60, 300.0, 7);
    MP_FindBestRectangles(big.w, big.h, big.data());
    EXPECT_FLOAT_EQ(MP_GetNoiseGrid()->rect[0].right - MP_GetNoiseGrid()->rect[0].left,
                    22.0f / 1100.0f);
    Image small = noisyRamp(990, 60, 300.0, 7);
    MP_FindBestRectangles(small.w, small.h, small.data());
    EXPECT_NEAR(MP_GetNoiseGrid()->rect[0].right - MP_GetNoiseGrid()->rect[0].left, 20.0f / 990.0f,
                1e-6);
}

TEST(NoiseGrid, SameGridForEveryThreadCount)
{
    ThreadCountGuard guard;
    Image img = noisyRamp(250, 170, 900.0, 11);
    std::vector<SNoiseRect> reference;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        MP_FindBestRectangles(img.w, img.h, img.data());
        const SNoiseGrid& g = *MP_GetNoiseGrid();
        std::vector<SNoiseRect> rects(g.rect, g.rect + g.count);
        if (reference.empty()) {
            reference = rects;
            continue;
        }
        ASSERT_EQ(rects.size(), reference.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].category, reference[i].category);
            EXPECT_EQ(rects[i].left, reference[i].left);
            EXPECT_EQ(rects[i].top, reference[i].top);
        }
    }
}

TEST(NoiseEstimate, ScaleMatchesKnownNoiseAndIgnoresRamps)
{
    const Image clean = ramp(160, 120);
    EXPECT_EQ(MP_EstimateNoise(clean.w, clean.h, clean.data(), 1), 0.0f);
    EXPECT_EQ(MP_EstimateNoiseByMask(clean.w, clean.h, clean.data(), 1, 3), 0.0f);

    // Grey noise of sigma 1 %: 10 x sigma / 65535 = 0.1. The estimate's count
    // is two samples short per side, (158 x 118) / (156 x 116) = 1.030.
    Image noisy = ramp(160, 120);
    addGreyNoise(noisy, kSigma, 1234);
    const float v = MP_EstimateNoise(noisy.w, noisy.h, noisy.data(), 1);
    EXPECT_NEAR(v, 0.1 * 1.030, 0.1 * 0.05);

    // Smoothing removes most of the pixel noise.
    const Image smooth = boxBlur3(noisy);
    EXPECT_LT(MP_EstimateNoise(smooth.w, smooth.h, smooth.data(), 1), 0.3f * v);

    // Twice the noise, twice the estimate.
    Image noisier = ramp(160, 120);
    addGreyNoise(noisier, 2 * kSigma, 1234);
    EXPECT_NEAR(MP_EstimateNoise(noisier.w, noisier.h, noisier.data(), 1) / v, 2.0, 0.05);

    // Step 2 samples a quarter of the pixels with the same scale.
    EXPECT_NEAR(MP_EstimateNoise(noisy.w, noisy.h, noisy.data(), 2), v, 0.12 * v);
    EXPECT_EQ(MP_EstimateNoise(noisy.w, noisy.h, noisy.data(), 0),
              MP_EstimateNoise(noisy.w, noisy.h, noisy.data(), 1));
}

TEST(NoiseEstimate, MaskSizes)
{
    Image noisy = ramp(150, 110);
    addGreyNoise(noisy, kSigma, 99);
    const float m3 = MP_EstimateNoiseByMask(noisy.w, noisy.h, noisy.data(), 1, 3);
    // All sizes divide by (w - 8)(h - 8) = 142 x 102; M3 samples 148 x 104.
    EXPECT_NEAR(m3, 0.1 * (148.0 * 104.0) / (142.0 * 102.0), 0.005);
    EXPECT_EQ(MP_EstimateNoiseByMask(noisy.w, noisy.h, noisy.data(), 1, 4), m3);
    EXPECT_EQ(MP_EstimateNoiseByMask(noisy.w, noisy.h, noisy.data(), 1, 9), m3);
    // On white noise a mask's mean response scales with its L2 norm (M3: 6,
    // M5: sqrt 168 x 0.6, M7: sqrt 588 x 0.32) and its column count.
    const float m5 = MP_EstimateNoiseByMask(noisy.w, noisy.h, noisy.data(), 1, 5);
    const float m7 = MP_EstimateNoiseByMask(noisy.w, noisy.h, noisy.data(), 1, 7);
    EXPECT_NEAR(m5 / m3, std::sqrt(168.0) * 0.6 / 6.0 * 146.0 / 148.0, 0.04);
    EXPECT_NEAR(m7 / m3, std::sqrt(588.0) * 0.32 / 6.0 * 144.0 / 148.0, 0.04);
    const Image clean = ramp(150, 110);
    EXPECT_EQ(MP_EstimateNoiseByMask(clean.w, clean.h, clean.data(), 1, 7), 0.0f);
}

TEST(NoiseEstimate, CombinedValueUsesCellLevelsAndAreaScale)
{
    // 525 x 525: area factor 0.25, square root 0.5, result 0.25 x v.
    Image img = noisyRamp(525, 525, kSigma, 5);
    MP_FindBestRectangles(img.w, img.h, img.data());
    const float r = MP_EstimateNoiseAll(img.w, img.h, img.data(), 1);
    const float v = weightedGridLevel();
    EXPECT_NEAR(r, 0.25f * v, 1e-6);
    // Cells of 20 px measure 20 rows and columns over a count of 16 each: the
    // levels are 400 / 256 times 10 x sigma.
    EXPECT_NEAR(v, 0.1 * 400.0 / 256.0, 0.1 * 400.0 / 256.0 * 0.05);
}

TEST(NoiseEstimate, ThirtyThreePercentCheckOnlyFromSize1050x1051)
{
    // Noise in 6 x 6 blocks hardly shows at full size but is pixel noise at
    // 33 %: the check raises the value when it runs.
    Image blocky = noisyRamp(1050, 1051, 800.0, 21, 6);
    MP_FindBestRectangles(1050, 1050, blocky.data());
    const float without = MP_EstimateNoiseAll(1050, 1050, blocky.data(), 1);
    const float vFull = weightedGridLevel();  // levels of the full size (no check)
    MP_FindBestRectangles(1050, 1051, blocky.data());
    const float with = MP_EstimateNoiseAll(1050, 1051, blocky.data(), 1);
    EXPECT_NEAR(without, 0.5f * vFull, 1e-6);  // area factor 1: sqrt(1) x v x 0.5
    EXPECT_GT(with, 1.2f * without);

    // The check only ever raises the value (v + (u - 2v) / 3 with u > 2v):
    // pixel noise keeps at least its full-size estimate.
    Image white = noisyRamp(1050, 1051, kSigma, 22);
    MP_FindBestRectangles(1050, 1050, white.data());
    const float a = MP_EstimateNoiseAll(1050, 1050, white.data(), 1);
    MP_FindBestRectangles(1050, 1051, white.data());
    const float b = MP_EstimateNoiseAll(1050, 1051, white.data(), 1);
    EXPECT_GE(b, 0.99f * a);
    EXPECT_LT(b, 1.5f * a);
}

TEST(NoiseEstimate, ClampedAt1999)
{
    // A full-range checkerboard has no flat cell; the centred fallback
    // rectangle measures a huge level.
    Image img(300, 300);
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            img.set(x, y, ((x + y) & 1) ? 65535 : 0);
    MP_FindBestRectangles(img.w, img.h, img.data());
    EXPECT_EQ(MP_EstimateNoiseAll(img.w, img.h, img.data(), 1), 1.999f);
}

TEST(NoiseEstimate, WithoutGridUsesTheMaskEstimate)
{
    Image img = noisyRamp(210, 180, kSigma, 3);
    MP_ClearNoiseGrid();
    const float m3 = MP_EstimateNoiseByMask(img.w, img.h, img.data(), 1, 3);
    const float a = float(210 * 180) / 1102500.0f;
    // The 33 % copy is smoother than the original here, so the full-size value stands.
    EXPECT_NEAR(MP_EstimateNoiseAll(img.w, img.h, img.data(), 1), std::sqrt(a) * m3 * 0.5f, 1e-6);
}

TEST(NoiseEstimate, TinyImagesGiveFiniteValues)
{
    for (int s : {1, 2, 3, 4, 5, 6, 7, 9, 11}) {
        Image img = randomImage(s, s + 1, uint32_t(s));
        MP_FindBestRectangles(img.w, img.h, img.data());
        const float all = MP_EstimateNoiseAll(img.w, img.h, img.data(), 1);
        EXPECT_TRUE(std::isfinite(all) && all >= 0.0f && all <= 1.999f) << s;
        for (int step : {1, 2, 3}) {
            const float n = MP_EstimateNoise(img.w, img.h, img.data(), step);
            EXPECT_TRUE(std::isfinite(n) && n >= 0.0f) << s << " step " << step;
            for (int m : {3, 5, 7}) {
                const float b = MP_EstimateNoiseByMask(img.w, img.h, img.data(), step, m);
                EXPECT_TRUE(std::isfinite(b) && b >= 0.0f) << s << " mask " << m;
            }
        }
        MP_ClearNoiseGrid();
        EXPECT_TRUE(std::isfinite(MP_EstimateNoiseAll(img.w, img.h, img.data(), 1)));
        EXPECT_TRUE(std::isfinite(MP_EstimateGamma(img.w, img.h, img.data())));
        EXPECT_TRUE(std::isfinite(MP_EstimateContrast(img.w, img.h, img.data())));
    }
    EXPECT_EQ(MP_EstimateNoise(0, 0, nullptr, 1), 0.0f);
    EXPECT_EQ(MP_EstimateNoiseAll(10, 10, nullptr, 1), 0.0f);
}

TEST(NoiseEstimate, NearlyIndependentOfThreadCount)
{
    ThreadCountGuard guard;
    Image img = noisyRamp(190, 150, kSigma, 17);
    MP_SetThreadCountInternal(1);
    MP_FindBestRectangles(img.w, img.h, img.data());
    const float all1 = MP_EstimateNoiseAll(img.w, img.h, img.data(), 1);
    const float n1 = MP_EstimateNoise(img.w, img.h, img.data(), 1);
    const float m1 = MP_EstimateNoiseByMask(img.w, img.h, img.data(), 1, 5);
    // Sampling every second row stays on one grid however the rows are split.
    const float s1 = MP_EstimateNoise(img.w, img.h, img.data(), 2);
    const float b1 = MP_EstimateNoiseByMask(img.w, img.h, img.data(), 3, 3);
    for (int n : {3, 8}) {
        MP_SetThreadCountInternal(n);
        EXPECT_NEAR(MP_EstimateNoise(img.w, img.h, img.data(), 2), s1, 1e-5 * s1);
        EXPECT_NEAR(MP_EstimateNoiseByMask(img.w, img.h, img.data(), 3, 3), b1, 1e-5 * b1);
    }
    for (int n : {3, 8}) {
        MP_SetThreadCountInternal(n);
        // Each cell is measured by one task: the combined value is exact.
        EXPECT_EQ(MP_EstimateNoiseAll(img.w, img.h, img.data(), 1), all1);
        // Image-wide float sums are split per task: equal up to rounding.
        EXPECT_NEAR(MP_EstimateNoise(img.w, img.h, img.data(), 1), n1, 1e-5 * n1);
        EXPECT_NEAR(MP_EstimateNoiseByMask(img.w, img.h, img.data(), 1, 5), m1, 1e-5 * m1);
    }
}

}  // namespace test_noise_estimate
