// Threshold and stacking bitmaps, bitmap smoothing, match measures and the
// buffer probe of the alignment.
#include "AnalysisTestImages.h"
#include "MP_State.h"
#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignQuality.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

namespace test_align_bitmaps {

namespace {

using testimg::Image;
using Bitmap = std::vector<uint8_t>;

// Fixture of the alignment bitmap tests. SetUp makes luminance depend on red alone, so lumImage
// can set each pixel's 14-bit luminance exactly; TearDown turns the timing log back on, restores
// equal weights and resets to one thread. Several tests below change the weights or the thread
// count, and these setters hold their value after the test ends.
class AlignBitmaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Red only: the 14-bit luminance is R >> 2, so R = 4 L sets it exactly.
        MP_SetLumWeights(1.0f, 0.0f, 0.0f);
        MP_SetTimingLog(0);
        MP_SetAlignQuality(1);
    }
    void TearDown() override
    {
        MP_SetTimingLog(1);
        MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f);
        MP_SetThreadCountInternal(1);
    }
};

// Row-major image whose red channel is 4 × lum and whose green and blue are 0. With the fixture's
// red-only weights the luminance comes back exactly: lum 990 gives red 3960, and 3960 >> 2 = 990.
Image lumImage(int w, int h, const std::vector<int>& lum)
{
    Image img(w, h);
    for (int i = 0; i < w * h; ++i)
        img.set(i % w, i / w, uint16_t(lum[size_t(i)] * 4), 0, 0);
    return img;
}

// Reproducible bitmap of values 0 .. levels − 1. The same seed always gives the same bitmap, so a
// failure can be rerun.
Bitmap randomBitmap(int w, int h, uint32_t seed, int levels = 4)
{
    std::mt19937 rng(seed);
    Bitmap b(size_t(w) * h);
    for (auto& v : b)
        v = uint8_t(rng() % uint32_t(levels));
    return b;
}

// The box filter as defined: window i - r + 1 .. i + r clamped to the
// image, sum x floor(2^20 / 2r) >> 20, rows first, then columns.
Bitmap referenceBox(Bitmap b, int w, int h, int r)
{
    // Integer reciprocal of the window length. For r = 2 it is 2^20 / 4 = 262144, so (s × mul) >>
    // 20 is s / 4 truncated. For r = 3 it is floor(2^20 / 6) = 174762, and six 3s give 18 × 174762
    // >> 20 = 2, not 3, because of the truncated multiplier.
    const uint32_t mul = (1u << 20) / uint32_t(2 * r);
    // Indices past an edge read the edge pixel again.
    auto cl = [](int v, int n) { return std::clamp(v, 0, n - 1); };
    Bitmap t(b.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t s = 0;
            // The window holds 2r values and reaches one further right than left: for r = 1 it is
            // x and x + 1.
            for (int k = x - r + 1; k <= x + r; ++k)
                s += b[size_t(y * w + cl(k, w))];
            t[size_t(y * w + x)] = uint8_t((s * mul) >> 20);
        }
    // The column pass reads the row pass's output t and writes the result back into b.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t s = 0;
            for (int k = y - r + 1; k <= y + r; ++k)
                s += t[size_t(cl(k, h) * w + x)];
            b[size_t(y * w + x)] = uint8_t((s * mul) >> 20);
        }
    return b;
}

}  // namespace

TEST_F(AlignBitmaps, ThresholdBitmapLevelsAndPercentilesOfARamp)
{
    // 100 pixels with luminance 0, 10, ..., 990: the cumulative count passes
    // 17, 50 and 83 at the 18th, 51st and 84th pixel.
    std::vector<int> lum(100);
    for (int i = 0; i < 100; ++i)
        lum[size_t(i)] = i * 10;
    const Image img = lumImage(10, 10, lum);
    // Prefilled with 99 so that any pixel the call leaves unwritten fails the level check.
    Bitmap bmp(100, 99);
    float lo = -1, med = -1, hi = -1;
    MP_CalcThresholdBitmap(img.data(), bmp.data(), 10, 10, &lo, &med, &hi);
    // 170 is the luminance of the 18th pixel (index 17); dividing by 16383, the 14-bit maximum,
    // turns it into the reported fraction.
    EXPECT_FLOAT_EQ(lo, 170.0f / 16383.0f);
    EXPECT_FLOAT_EQ(med, 500.0f / 16383.0f);
    EXPECT_FLOAT_EQ(hi, 830.0f / 16383.0f);
    // A pixel equal to a percentile takes the level above it: index 17 (luminance 170 = lo) is
    // level 1, not 0.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(bmp[size_t(i)], i < 17 ? 0 : i < 50 ? 1 : i < 83 ? 2 : 3) << i;

    // The align bitmap forwards; null fraction pointers are allowed.
    Bitmap again(100, 99);
    // Passing null for all three fractions must still fill the bitmap.
    MP_CalcAlignBitmap(img.data(), again.data(), 10, 10, nullptr, nullptr, nullptr);
    EXPECT_EQ(again, bmp);
}

TEST_F(AlignBitmaps, StackingBitmapMarksTheTopFivePercent)
{
    std::vector<int> lum(100);
    for (int i = 0; i < 100; ++i)
        lum[size_t(i)] = i * 10;
    const Image img = lumImage(20, 5, lum);
    // Prefilled with 9, a value neither expected level has, so unwritten pixels show up.
    Bitmap bmp(100, 9);
    float p17 = -1, p50 = -1, p95 = -1;
    MP_CalcStackingBitmap(img.data(), bmp.data(), 20, 5, &p17, &p50, &p95);
    EXPECT_FLOAT_EQ(p17, 170.0f / 16383.0f);
    EXPECT_FLOAT_EQ(p50, 500.0f / 16383.0f);
    // 950 is the luminance at index 95. Pixels at or above it (the last five of the hundred) are
    // marked 1 and all others 0.
    EXPECT_FLOAT_EQ(p95, 950.0f / 16383.0f);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(bmp[size_t(i)], i >= 95 ? 1 : 0) << i;
}

TEST_F(AlignBitmaps, HistogramGridTakesEveryPixelBelow800AndEverySecondAt800)
{
    // Even columns dark (100), odd columns bright (1000), one row.
    for (int w : {799, 800}) {
        std::vector<int> lum(static_cast<size_t>(w));
        for (int x = 0; x < w; ++x)
            lum[size_t(x)] = x % 2 ? 1000 : 100;
        const Image img = lumImage(w, 1, lum);
        Bitmap bmp(static_cast<size_t>(w));
        float lo, med, hi;
        // Only the percentiles are checked here; the bitmap content is not.
        MP_CalcThresholdBitmap(img.data(), bmp.data(), w, 1, &lo, &med, &hi);
        EXPECT_FLOAT_EQ(lo, 100.0f / 16383.0f) << w;
        EXPECT_FLOAT_EQ(med, 100.0f / 16383.0f) << w;
        // At 800 only the even columns are sampled: all three land on 100.
        EXPECT_FLOAT_EQ(hi, (w == 800 ? 100.0f : 1000.0f) / 16383.0f) << w;
    }
}

TEST_F(AlignBitmaps, FlatAndBlackImagesCollapseThePercentiles)
{
    struct Case {
        uint16_t red;
        float fraction;
    } cases[] = {{0, 0.0f}, {4 * 5000, 5000.0f / 16383.0f}, {65535, 1.0f}};
    for (const Case& c : cases) {
        Image img(9, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                img.set(x, y, c.red, 0, 0);
        Bitmap bmp(63);
        float lo, med, hi;
        MP_CalcThresholdBitmap(img.data(), bmp.data(), 9, 7, &lo, &med, &hi);
        EXPECT_FLOAT_EQ(lo, c.fraction);
        EXPECT_FLOAT_EQ(med, c.fraction);
        EXPECT_FLOAT_EQ(hi, c.fraction);
        // Every pixel is equal, but the check allows up to two distinct levels rather than
        // requiring one.
        EXPECT_LE(std::set<uint8_t>(bmp.begin(), bmp.end()).size(), 2u);
    }
}

TEST_F(AlignBitmaps, LuminanceUsesTheEngineWeights)
{
    // Green only: a red ramp is flat, so all percentiles coincide at 0.
    MP_SetLumWeights(0.0f, 1.0f, 0.0f);
    std::vector<int> lum(100);
    for (int i = 0; i < 100; ++i)
        lum[size_t(i)] = i * 10;
    const Image img = lumImage(10, 10, lum);
    Bitmap bmp(100);
    float lo, med, hi;
    MP_CalcThresholdBitmap(img.data(), bmp.data(), 10, 10, &lo, &med, &hi);
    // lumImage leaves green at 0, so with green-only weights every luminance is 0.
    EXPECT_EQ(hi, 0.0f);
}

TEST_F(AlignBitmaps, BoxSmoothingWorkedRow)
{
    // Radius 1 averages i and i + 1 (truncated); one row repeats vertically.
    Bitmap b = {0, 3, 3, 0, 2}, scratch(5);
    ASSERT_TRUE(MP_SmoothBitmapBox(1, 5, 1, b.data(), scratch.data()));
    // Worked: (0+3)/2 = 1, (3+3)/2 = 3, (3+0)/2 = 1, (0+2)/2 = 1, and the last pixel is clamped to
    // (2+2)/2 = 2. With h = 1 the column pass averages a pixel with itself and changes nothing.
    EXPECT_EQ(b, (Bitmap{1, 3, 1, 1, 2}));
}

TEST_F(AlignBitmaps, BoxSmoothingMatchesItsDefinition)
{
    struct Case {
        // used is the radius the filter is expected to apply. In these cases it equals the smaller
        // of r and w − 1, e.g. 6 × 4 with r = 40 uses 5; the height plays no part.
        int w, h, r, used;
    } cases[] = {{7, 5, 1, 1}, {13, 9, 2, 2}, {13, 9, 3, 3}, {11, 17, 5, 5},
                 {6, 4, 6, 5}, {6, 4, 40, 5}, {3, 12, 2, 2}};
    for (const Case& c : cases) {
        const Bitmap src = randomBitmap(c.w, c.h, uint32_t(c.w * 100 + c.r));
        Bitmap b = src, scratch(src.size());
        ASSERT_TRUE(MP_SmoothBitmapBox(c.r, c.w, c.h, b.data(), scratch.data()));
        EXPECT_EQ(b, referenceBox(src, c.w, c.h, c.used)) << c.w << "x" << c.h << " r" << c.r;
    }
}

TEST_F(AlignBitmaps, BoxSmoothingWithoutAWindowLeavesTheBitmap)
{
    // Radius 0, and any radius on a one-pixel-wide bitmap (reduced to 0).
    struct Case {
        int w, h, r;
    } cases[] = {{5, 4, 0}, {5, 4, -3}, {1, 6, 2}, {1, 1, 7}};
    for (const Case& c : cases) {
        const Bitmap src = randomBitmap(c.w, c.h, 7);
        Bitmap b = src, scratch(src.size(), 0);
        EXPECT_TRUE(MP_SmoothBitmapBox(c.r, c.w, c.h, b.data(), scratch.data()));
        EXPECT_EQ(b, src);
    }
}

TEST_F(AlignBitmaps, FixedSmoothingIsTheClampedFourByFourBox)
{
    // The fixed filter keeps radius 2 even on 3- and 1-pixel-wide bitmaps, where the box filter
    // would reduce it.
    for (auto [w, h] : {std::pair{9, 7}, std::pair{3, 2}, std::pair{1, 5}, std::pair{16, 16}}) {
        const Bitmap src = randomBitmap(w, h, uint32_t(w * h));
        Bitmap b = src, scratch(src.size());
        ASSERT_TRUE(MP_SmoothBitmap2(w, h, b.data(), scratch.data()));
        EXPECT_EQ(b, referenceBox(src, w, h, 2)) << w << "x" << h;
    }
}

TEST_F(AlignBitmaps, SmoothingPicksTheFixedBoxOnlyAboveFourPixels)
{
    // On a 2-pixel-wide bitmap the box filter reduces radius 2 to 1, which
    // differs from the clamped fixed box.
    const Bitmap src = {0, 3, 3, 0, 0, 3, 3, 0, 0, 3, 3, 0};
    Bitmap viaChoice = src, viaBox = src, viaFixed = src, s(src.size());
    // The choosing function takes the same arguments as the box filter.
    MP_SmoothBitmap(2, 2, 6, viaChoice.data(), s.data());
    MP_SmoothBitmapBox(2, 2, 6, viaBox.data(), s.data());
    MP_SmoothBitmap2(2, 6, viaFixed.data(), s.data());
    EXPECT_EQ(viaChoice, viaBox);
    EXPECT_NE(viaBox, viaFixed);
}

TEST_F(AlignBitmaps, PlainAndFullMatchesWorkedNumbers)
{
    const Bitmap a = randomBitmap(10, 10, 1);
    Bitmap b = a;
    EXPECT_EQ(MP_CalcBitmapDifference(a.data(), b.data(), 10, 10), 1.0f);
    // The match samples a grid of every fourth row and column, as the flips below show. On 10 × 10
    // that is the 3 × 3 = 9 samples at 0, 4, 8, divided by 100 / 16 = 6.25. The difference counts
    // all 100 pixels.
    EXPECT_FLOAT_EQ(MP_CalcBitmapMatch(a.data(), b.data(), 10, 10), 9.0f / 6.25f);
    // XOR with 1 always changes a value, whatever its level.
    b[3 * 10 + 3] ^= 1;  // not on the 1-in-16 grid
    EXPECT_FLOAT_EQ(MP_CalcBitmapDifference(a.data(), b.data(), 10, 10), 0.99f);
    EXPECT_FLOAT_EQ(MP_CalcBitmapMatch(a.data(), b.data(), 10, 10), 9.0f / 6.25f);
    b[4 * 10 + 4] ^= 1;  // on the grid
    EXPECT_FLOAT_EQ(MP_CalcBitmapDifference(a.data(), b.data(), 10, 10), 0.98f);
    // One grid sample now differs, so 8 / 6.25. The difference has lost two pixels of 100.
    EXPECT_FLOAT_EQ(MP_CalcBitmapMatch(a.data(), b.data(), 10, 10), 8.0f / 6.25f);

    const Bitmap c = randomBitmap(8, 8, 2);
    // On 8 × 8 the grid has 4 samples and 64 / 16 = 4, so identical bitmaps score exactly 1.
    EXPECT_EQ(MP_CalcBitmapMatch(c.data(), c.data(), 8, 8), 1.0f);
}

TEST_F(AlignBitmaps, MatchesOfMissingOrEmptyBitmapsAreZero)
{
    const Bitmap a = randomBitmap(4, 4, 3);
    using Measure = float (*)(const uint8_t*, const uint8_t*, int32_t, int32_t);
    for (Measure m : {Measure(MP_CalcBitmapMatch), Measure(MP_CalcBitmapDifference),
                      Measure(MP_CalcImageDifference)}) {
        // Each measure returns 0 for a null bitmap or a zero width or height, instead of reading
        // or dividing.
        EXPECT_EQ(m(nullptr, a.data(), 4, 4), 0.0f);
        EXPECT_EQ(m(a.data(), nullptr, 4, 4), 0.0f);
        EXPECT_EQ(m(a.data(), a.data(), 0, 4), 0.0f);
        EXPECT_EQ(m(a.data(), a.data(), 4, 0), 0.0f);
    }
    EXPECT_EQ(MP_RotateBitmapMatch(nullptr, a.data(), 4, 4, 0.0f, 2, 2, 0.0f), 0.0f);
    EXPECT_EQ(MP_ZoomBitmapMatch(nullptr, a.data(), nullptr, 4, 4, 1.0f, 2, 2, 0.0f), 0.0f);
}

TEST_F(AlignBitmaps, ParallelDifferenceDoesNotDependOnTheThreadCount)
{
    struct Case {
        int w, h;
    } cases[] = {{37, 11}, {5, 2}, {64, 64}, {1, 9}};
    for (const Case& c : cases) {
        const Bitmap a = randomBitmap(c.w, c.h, 11, 3), b = randomBitmap(c.w, c.h, 12, 3);
        const float single = MP_CalcBitmapDifference(a.data(), b.data(), c.w, c.h);
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            // Exact equality is required: the parallel sum must not depend on how rows are split.
            EXPECT_EQ(MP_CalcImageDifference(a.data(), b.data(), c.w, c.h), single)
                << c.w << "x" << c.h << " threads " << threads;
        }
    }
}

TEST_F(AlignBitmaps, AlignDifferenceOfAnImageWithItsOwnReferenceIsOne)
{
    // Random colour image with equal weights, so the luminance varies across all channels.
    MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f);
    Image img(23, 17);
    std::mt19937 rng(5);
    for (auto& v : img.px)
        v = uint16_t(rng() % 65536);
    Bitmap ref(23 * 17), scratch(ref.size()), dst(ref.size());
    MP_CalcAlignBitmap(img.data(), ref.data(), 23, 17, nullptr, nullptr, nullptr);
    MP_SmoothBitmap(2, 23, 17, ref.data(), scratch.data());
    // The score is 1 and dst ends equal to the smoothed reference, so the call builds and smooths
    // the image's own bitmap the same way before comparing.
    EXPECT_EQ(MP_CalcAlignDifference(ref.data(), scratch.data(), dst.data(), img.data(), 23, 17),
              1.0f);
    EXPECT_EQ(dst, ref);
}

TEST_F(AlignBitmaps, RotatedMatchAtAngleZeroIsTheGridMatch)
{
    // Below 100 pixels per side the rotate grid takes every pixel.
    const Bitmap a = randomBitmap(50, 40, 21), b = randomBitmap(50, 40, 22);
    // With angle 0 about the centre, every sample maps to itself.
    EXPECT_EQ(MP_RotateBitmapMatch(a.data(), b.data(), 50, 40, 0.0f, 25.0f, 20.0f, 0.0f),
              MP_CalcBitmapDifference(a.data(), b.data(), 50, 40));
    EXPECT_EQ(MP_RotateBitmapMatch(a.data(), a.data(), 50, 40, 0.0f, 25.0f, 20.0f, 0.0f), 1.0f);
}

TEST_F(AlignBitmaps, RotatedMatchCountsOutsideSamplesAsUnequal)
{
    // All ones: any change comes only from rotated samples that land outside the bitmap, which
    // count as unequal. A larger angle loses more corners but keeps over half the samples.
    Bitmap a(60 * 60, 1);
    const float small = MP_RotateBitmapMatch(a.data(), a.data(), 60, 60, 0.05f, 30, 30, 0.0f);
    const float large = MP_RotateBitmapMatch(a.data(), a.data(), 60, 60, 0.6f, 30, 30, 0.0f);
    EXPECT_LT(small, 1.0f);
    EXPECT_LT(large, small);
    EXPECT_GT(large, 0.5f);
}

TEST_F(AlignBitmaps, RotatedMatchStopsOnceTheMinimumIsOutOfReach)
{
    const Bitmap a = randomBitmap(60, 60, 31), b = randomBitmap(60, 60, 32);
    const float full = MP_RotateBitmapMatch(a.data(), b.data(), 60, 60, 0.02f, 30, 30, 0.0f);
    // A minimum of 0.9 is out of reach for two unrelated random bitmaps, so the scan stops early
    // and returns a smaller partial score.
    const float cut = MP_RotateBitmapMatch(a.data(), b.data(), 60, 60, 0.02f, 30, 30, 0.9f);
    EXPECT_LT(cut, full);
    // A reachable minimum changes nothing.
    EXPECT_EQ(MP_RotateBitmapMatch(a.data(), b.data(), 60, 60, 0.02f, 30, 30, full * 0.5f), full);
}

TEST_F(AlignBitmaps, ZoomedMatchCountsOnlySamplesWithASourceInside)
{
    const Bitmap a = randomBitmap(50, 40, 41), b = randomBitmap(50, 40, 42);
    std::vector<int32_t> table(MP_ZOOM_TABLE_SIZE);
    // Scale 1 compares every grid sample.
    EXPECT_EQ(MP_ZoomBitmapMatch(table.data(), a.data(), b.data(), 50, 40, 1.0f, 25, 20, 0.0f),
              MP_CalcBitmapDifference(a.data(), b.data(), 50, 40));
    // A uniform bitmap stays a full match when the border maps outside.
    Bitmap u(50 * 40, 2);
    EXPECT_EQ(MP_ZoomBitmapMatch(table.data(), u.data(), u.data(), 50, 40, 1.5f, 25, 20, 0.0f),
              1.0f);
    // Nothing overlaps: 0, not a division by zero.
    EXPECT_EQ(MP_ZoomBitmapMatch(table.data(), u.data(), u.data(), 50, 40, 2.0f, -500, 20, 0.0f),
              0.0f);
}

TEST_F(AlignBitmaps, ZoomedMatchGivesTheSameWithoutItsColumnTable)
{
    const Bitmap a = randomBitmap(70, 45, 51), b = randomBitmap(70, 45, 52, 2);
    std::vector<int32_t> table(MP_ZOOM_TABLE_SIZE);
    // Every scale and minimum must give bit-identical results whether the column table is given or
    // null.
    for (float s : {0.9f, 0.97f, 1.0f, 1.04f, 1.3f})
        for (float minimum : {0.0f, 0.4f, 0.7f}) {
            const float with =
                MP_ZoomBitmapMatch(table.data(), a.data(), b.data(), 70, 45, s, 20, 30, minimum);
            const float without =
                MP_ZoomBitmapMatch(nullptr, a.data(), b.data(), 70, 45, s, 20, 30, minimum);
            EXPECT_EQ(with, without) << s << " " << minimum;
        }
}

TEST_F(AlignBitmaps, BufferProbeStaysWithinOneToThirtyTwo)
{
    // A zero or negative size gives the cap of 32 rather than an error.
    EXPECT_EQ(MP_GetMaxBufferCount(0, 100, 8), 32);
    EXPECT_EQ(MP_GetMaxBufferCount(100, 100, 0), 32);
    EXPECT_EQ(MP_GetMaxBufferCount(64, 64, 8), 32);
    EXPECT_EQ(MP_GetMaxBufferCount(-5, 100, 8), 32);
    // Far beyond any address space: even two sets fail.
    EXPECT_EQ(MP_GetMaxBufferCount(INT_MAX, INT_MAX, INT_MAX), 1);
}

}  // namespace test_align_bitmaps
