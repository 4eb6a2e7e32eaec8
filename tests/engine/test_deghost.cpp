/*
 * Tests the de-ghosting step. Grey test images are built from 8-bit levels, and reference bitmaps
 * come from the sampled builder (MP_CalcMedianBitmap) or the local one (MP_CalcMedianBitmap2),
 * chosen by the global bitmap mode. MP_DeGhost is then run on a 200 x 140 preview map and a 400 x
 * 280 full-size map of int16 weights, and the tests check where negative values appear. Settings
 * are global, so the fixture resets them around each test and sets luminance weights that follow
 * red alone. The brightness curve and the null-input results are checked too.
 */
#include "MP_State.h"
#include "analysis/align/MP_DeGhost.h"
#include "analysis/align/MP_MedianBitmapDetail.h"
#include "analysis/masks/MP_WeightMaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace test_deghost {

namespace {

using Image = std::vector<uint16_t>;
using Map = std::vector<int16_t>;
using Bitmap = std::vector<uint8_t>;

// Grey image from 8-bit levels: with the luminance weights (1, 0, 0) a red
// value of 256 t has the local builder's value t and luminance 64 t.
Image fromLevels(const std::vector<int>& levels, int scale = 256)
{
    // Each pixel takes three equal samples, so the image is grey. levels times scale must stay
    // within 65535; for example 100 x 512 = 51200.
    Image img(levels.size() * 3);
    for (size_t i = 0; i < levels.size(); ++i)
        img[3 * i] = img[3 * i + 1] = img[3 * i + 2] = uint16_t(levels[i] * scale);
    return img;
}

// Random texture levels 12..100 with a textured square (its own pattern)
// whose top-left corner is at (ox, oy).
std::vector<int> scene(int w, int h, int ox, int oy, int side)
{
    // The two generators are separate and fixed-seeded. The background is identical in every call,
    // and the square's pattern is identical wherever it is placed, so two scenes differ only at
    // the old and new square positions.
    std::mt19937 bg(1234), obj(99);
    std::vector<int> levels(size_t(w) * h);
    for (int& l : levels)
        l = 12 + int(bg() % 89);
    // There is no bounds check, so ox + side must not exceed w and oy + side must not exceed h. A
    // side of 0 leaves the plain background.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            levels[size_t(oy + y) * w + ox + x] = 12 + int(obj() % 89);
    return levels;
}

Bitmap referenceOf(const Image& img, int w, int h)
{
    Bitmap ref(size_t(w) * h);
    // Follows the global bitmap mode, so the reference is built by the builder that mode selects.
    // No thresholds are requested.
    if (MP_GetDeGhostBitmapMode() == 1)
        MP_CalcMedianBitmap2(img.data(), ref.data(), w, h, nullptr, nullptr);
    else
        MP_CalcMedianBitmap(img.data(), ref.data(), w, h, nullptr, nullptr);
    return ref;
}

class DeGhost : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Resetting here keeps a mode, panorama flag or preview scale set by an earlier test from
        // leaking into this one.
        MP_ResetSettings();
        MP_BuildGlobalTables();  // the clamp table of the blob painter
        MP_SetLumWeights(1.0f, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        MP_ResetSettings();
        // Some tests vary the thread count, so it is put back to 4 afterwards.
        MP_SetThreadCountInternal(4);
    }

    // Preview 200 x 140, full size 400 x 280.
    static constexpr int w = 200, h = 140, W = 400, H = 280;
    // Both maps start at zero. The tests read zero as unpainted and a negative value as a ghost
    // weight.
    Map preview = Map(size_t(w) * h, 0), full = Map(size_t(W) * H, 0);

    // In these tests MP_DeGhost returns 1 when it finds a ghost, 0 when it finds none, and
    // MP_ZEROPOINTER for missing inputs.
    int run(const Image& exposure, const Bitmap& ref, float strength = 1.0f)
    {
        return MP_DeGhost(w, h, W, H, exposure.data(), ref.data(), preview.data(), full.data(),
                          strength);
    }
    bool mapsUntouched() const
    {
        for (int16_t v : preview)
            if (v != 0)
                return false;
        for (int16_t v : full)
            if (v != 0)
                return false;
        return true;
    }
};

}  // namespace

TEST_F(DeGhost, SampledBuilderThresholds)
{
    // Luminances 100, 200, ..., 2000: 45 % of 20 samples is 9, 55 % is 11.
    std::vector<int> levels(20);
    for (int i = 0; i < 20; ++i)
        levels[i] = 100 * (i + 1);
    // Scale 4 with weights (1, 0, 0) gives luminances red / 4 on the 14-bit scale, so the pixels
    // hold 100 to 2000.
    const Image img = fromLevels(levels, 4);
    Bitmap bmp(20, 9);
    float t45 = -1, t55 = -1;
    MP_CalcMedianBitmap(img.data(), bmp.data(), 20, 1, &t45, &t55);
    EXPECT_FLOAT_EQ(t45, 899.0f / 16383.0f);
    EXPECT_FLOAT_EQ(t55, 1099.0f / 16383.0f);
    // Luminances 100 to 800 fall below 899 and take class 0. 900 and 1000 lie between 899 and 1099
    // and take class 2. 1100 and above take class 1.
    const Bitmap expected = {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(bmp, expected);
    // Without a crossing the fractions stay 0 and 1.
    const Image black = fromLevels(std::vector<int>(30, 0));
    // Filling with 9 shows that every pixel is overwritten.
    bmp.assign(30, 9);
    MP_CalcMedianBitmap(black.data(), bmp.data(), 5, 6, &t45, &t55);
    EXPECT_EQ(t45, 0.0f);
    EXPECT_EQ(t55, 1.0f);
}

TEST_F(DeGhost, LocalBuilderClassesOfARamp)
{
    // Values 20, 30, ..., 100 on one row: the diamond is a window of up to 9.
    const Image img = fromLevels({20, 30, 40, 50, 60, 70, 80, 90, 100});
    Bitmap bmp(9, 9);
    float t45 = 0, t55 = 0;
    MP_CalcMedianBitmap2(img.data(), bmp.data(), 9, 1, &t45, &t55);
    // The three lowest values are dark (0), the middle three uncertain (2) and the top three
    // bright (1). The reported thresholds are the fixed fractions.
    EXPECT_EQ(bmp, (Bitmap{0, 0, 0, 2, 2, 2, 1, 1, 1}));
    EXPECT_FLOAT_EQ(t45, 0.45f);
    EXPECT_FLOAT_EQ(t55, 0.55f);
    // Very dark pixels are never dark and very bright ones never bright.
    const Image ends = fromLevels({5, 30, 40, 50, 60, 70, 80, 90, 250});
    MP_CalcMedianBitmap2(ends.data(), bmp.data(), 9, 1, nullptr, nullptr);
    EXPECT_EQ(bmp[0], 2);
    EXPECT_EQ(bmp[8], 2);
    // A uniform image is uncertain everywhere.
    const Image flat = fromLevels(std::vector<int>(12, 77));
    bmp.assign(12, 9);
    MP_CalcMedianBitmap2(flat.data(), bmp.data(), 4, 3, nullptr, nullptr);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bmp[i], 2);
}

TEST_F(DeGhost, LocalBuilderWithoutValuePlaneGivesTheSameBitmap)
{
    // General weights make luminance mix all three channels. The direct classifier must match the
    // builder for every size, including 1 x 1, a single row and a single column.
    MP_SetLumWeights(0.2125f, 0.7154f, 0.0721f);
    std::mt19937 rng(5);
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {9, 1}, {1, 12}, {23, 17}}) {
        Image img(size_t(w) * h * 3);
        for (uint16_t& v : img)
            v = uint16_t(rng() % 65536);
        Bitmap a(size_t(w) * h), b(size_t(w) * h);
        MP_CalcMedianBitmap2(img.data(), a.data(), w, h, nullptr, nullptr);
        MP_ClassifyLocalDirect(img.data(), b.data(), w, h);
        EXPECT_EQ(a, b) << w << "x" << h;
    }
}

TEST_F(DeGhost, IdenticalExposuresHaveNoGhost)
{
    const Image img = fromLevels(scene(w, h, 30, 30, 24));
    // The reference comes from the same image, so no pixel differs in either mode.
    for (int mode : {1, 0}) {
        MP_SetDeGhostBitmapMode(mode);
        EXPECT_EQ(run(img, referenceOf(img, w, h)), 0) << mode;
        EXPECT_TRUE(mapsUntouched()) << mode;
    }
}

TEST_F(DeGhost, MovingObjectIsAGhostAtBothPlaces)
{
    // The object moves from (24, 24) to (140, 80); the second exposure is
    // twice as bright, which the local bitmaps do not see.
    MP_SetPreviewScalingFactor(0.5f);
    const Image ref = fromLevels(scene(w, h, 24, 24, 24));
    // Scale 512 doubles every value. The local builder must still find only the moved square.
    const Image moved = fromLevels(scene(w, h, 140, 80, 24), 512);
    const Bitmap refBits = referenceOf(ref, w, h);
    Map firstPreview, firstFull;
    // Each thread count must give maps identical to those of the first run.
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        std::fill(preview.begin(), preview.end(), 0);
        std::fill(full.begin(), full.end(), 0);
        EXPECT_EQ(run(moved, refBits), 1);
        // (36, 36) lies inside the old square, 24 to 47. (152, 92) lies inside the new one,
        // columns 140 to 163 and rows 80 to 103.
        EXPECT_LT(preview[36 * w + 36], -10000);   // where the object was
        EXPECT_LT(preview[92 * w + 152], -10000);  // where it is now
        EXPECT_EQ(preview[5 * w + 190], 0);        // far from both
        EXPECT_LT(full[72 * W + 72], -10000);      // the same at full size
        EXPECT_LT(full[184 * W + 304], -10000);
        EXPECT_EQ(full[10 * W + 380], 0);
        // De-ghosting only lowers weights, so no preview value may be positive.
        for (int16_t v : preview)
            ASSERT_LE(v, 0);
        if (firstPreview.empty()) {
            firstPreview = preview;
            firstFull = full;
        }
        EXPECT_EQ(preview, firstPreview) << threads;
        EXPECT_EQ(full, firstFull) << threads;
    }
    // The sampled builder finds it too (same brightness: one global threshold pair).
    MP_SetDeGhostBitmapMode(0);
    std::fill(preview.begin(), preview.end(), 0);
    const Image movedSame = fromLevels(scene(w, h, 140, 80, 24));
    EXPECT_EQ(run(movedSame, referenceOf(ref, w, h)), 1);
    EXPECT_LT(preview[92 * w + 152], -10000);
    EXPECT_EQ(preview[5 * w + 190], 0);
}

TEST_F(DeGhost, StrengthZeroMarksButPaintsNothing)
{
    const Image ref = fromLevels(scene(w, h, 24, 24, 24));
    const Image moved = fromLevels(scene(w, h, 140, 80, 24));
    EXPECT_EQ(run(moved, referenceOf(ref, w, h), 0.0f), 1);
    EXPECT_TRUE(mapsUntouched());
}

TEST_F(DeGhost, NearlyBlackExposureIsSkippedWithTheSampledBuilder)
{
    MP_SetDeGhostBitmapMode(0);
    const Image ref = fromLevels(scene(w, h, 24, 24, 24));
    std::vector<int> levels(size_t(w) * h, 0);
    // One lit pixel among 28000 black ones leaves the 45 % threshold at 0, so the exposure is
    // skipped and nothing is painted.
    levels[5] = 90;  // a few lit pixels do not lift the 45 % threshold
    const Image black = fromLevels(levels);
    EXPECT_EQ(run(black, referenceOf(ref, w, h)), 0);
    EXPECT_TRUE(mapsUntouched());
}

TEST_F(DeGhost, PanoramaBlobsWrapAround)
{
    MP_SetPreviewScalingFactor(0.5f);
    // The square spans columns 0 to 23 and the moved one 100 to 123; row 52 lies in both. Column
    // 199 stays zero until panorama mode lets the left-edge blob wrap to it.
    const Image ref = fromLevels(scene(w, h, 0, 40, 24));
    const Image moved = fromLevels(scene(w, h, 100, 40, 24));
    const Bitmap refBits = referenceOf(ref, w, h);
    EXPECT_EQ(run(moved, refBits), 1);
    EXPECT_EQ(preview[52 * w + 199], 0);
    EXPECT_EQ(full[104 * W + 399], 0);
    MP_SetPanoramaImage(1);
    std::fill(preview.begin(), preview.end(), 0);
    std::fill(full.begin(), full.end(), 0);
    EXPECT_EQ(run(moved, refBits), 1);
    EXPECT_LT(preview[52 * w + 199], 0);  // the blob at the left edge reaches round
    EXPECT_LT(full[104 * W + 399], 0);
}

TEST_F(DeGhost, ConcurrentCallsOnTheirOwnMaps)
{
    const Image ref = fromLevels(scene(w, h, 24, 24, 24));
    const Bitmap refBits = referenceOf(ref, w, h);
    const Image a = fromLevels(scene(w, h, 140, 80, 24)), b = fromLevels(scene(w, h, 80, 60, 24));
    // Each thread writes only its own maps. The results are then compared with single-threaded
    // runs on the fixture maps.
    Map pa(preview.size(), 0), fa(full.size(), 0), pb(preview.size(), 0), fb(full.size(), 0);
    std::thread ta(
        [&] { MP_DeGhost(w, h, W, H, a.data(), refBits.data(), pa.data(), fa.data(), 1); });
    std::thread tb(
        [&] { MP_DeGhost(w, h, W, H, b.data(), refBits.data(), pb.data(), fb.data(), 1); });
    ta.join();
    tb.join();
    EXPECT_EQ(run(a, refBits), 1);
    EXPECT_EQ(preview, pa);
    EXPECT_EQ(full, fa);
    std::fill(preview.begin(), preview.end(), 0);
    std::fill(full.begin(), full.end(), 0);
    run(b, refBits);
    EXPECT_EQ(preview, pb);
}

TEST_F(DeGhost, MissingInputsAreReported)
{
    const Image img = fromLevels(scene(w, h, 24, 24, 24));
    const Bitmap ref = referenceOf(img, w, h);
    // A null exposure, a null reference and a zero width each give MP_ZEROPOINTER.
    EXPECT_EQ(MP_DeGhost(w, h, W, H, nullptr, ref.data(), preview.data(), full.data(), 1),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_DeGhost(w, h, W, H, img.data(), nullptr, preview.data(), full.data(), 1),
              MP_ZEROPOINTER);
    EXPECT_EQ(MP_DeGhost(0, h, W, H, img.data(), ref.data(), preview.data(), full.data(), 1),
              MP_ZEROPOINTER);
    // Null maps are simply not painted.
    const Image moved = fromLevels(scene(w, h, 140, 80, 24));
    // With null output maps the ghost is still found and 1 is returned.
    EXPECT_EQ(MP_DeGhost(w, h, W, H, moved.data(), ref.data(), nullptr, nullptr, 1), 1);
}

TEST_F(DeGhost, BrightnessCurve)
{
    // The values span both ends of the 16-bit range. orig keeps them because later calls work in
    // place.
    Image img = {0, 1000, 32768, 65535, 20000, 50000};
    const Image orig = img;
    MP_Params p{};
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;  // exponent 1: only the table's float rounding
    Image out(img.size());
    // Runs on the six samples as a 2 x 1 image; 0 means success.
    EXPECT_EQ(MP_ApplyBrightnessCurve(2, 1, img.data(), out.data(), 6, 6, &p), 0);
    for (size_t i = 0; i < img.size(); ++i)
        EXPECT_NEAR(out[i], orig[i], 1) << i;
    EXPECT_EQ(out[3], 65535);
    p.p[1][0] = 0.75f;  // exponent 0.75^1.3 = 0.688: brighter, in place
    EXPECT_EQ(MP_ApplyBrightnessCurve(2, 1, img.data(), img.data(), 6, 6, &p), 0);
    // 0.5 raised to about 0.688 is about 0.62, so mid-grey rises to about 40700.
    EXPECT_NEAR(img[2], 65535.0 * std::pow(32768.0 / 65535.0, std::pow(0.75, 1.3)), 2.0);
    EXPECT_GT(img[1], orig[1]);
    EXPECT_EQ(img[0], 0);
    p.p[1][0] = 0.25f;  // darker
    // Below 0.5 the curve darkens, so mid-grey ends below 32768.
    EXPECT_EQ(MP_ApplyBrightnessCurve(2, 1, out.data(), out.data(), 6, 6, &p), 0);
    EXPECT_LT(out[2], 32768);
    EXPECT_EQ(MP_ApplyBrightnessCurve(2, 1, nullptr, out.data(), 6, 6, &p), MP_ZEROPOINTER);
    EXPECT_EQ(MP_ApplyBrightnessCurve(2, 1, out.data(), out.data(), 6, 6, nullptr), MP_ZEROPOINTER);
}

TEST_F(DeGhost, MarkedBlockIsPaintedOnceWithItsOwnStrength)
{
    // The square at (32, 32) holds the background's own values shuffled, so
    // both images share one histogram and the sampled thresholds: only that
    // 16 x 16 block differs, and later rounds see it as uncertain.
    MP_SetDeGhostBitmapMode(0);
    MP_SetPreviewScalingFactor(0.5f);
    // A side of 0 gives the background alone.
    const std::vector<int> levels = scene(w, h, 0, 0, 0);
    std::vector<int> shuffled = levels;
    std::vector<int> square;
    for (int y = 32; y < 48; ++y)
        for (int x = 32; x < 48; ++x)
            square.push_back(levels[y * w + x]);
    // Shuffling keeps the block's values, so both images have one histogram and the same sampled
    // thresholds.
    std::shuffle(square.begin(), square.end(), std::mt19937(8));
    for (int i = 0; i < 256; ++i)
        shuffled[(32 + i / 16) * w + 32 + i % 16] = square[i];
    const Image ref = fromLevels(levels), moved = fromLevels(shuffled);
    const Bitmap refBits = referenceOf(ref, w, h), ownBits = referenceOf(moved, w, h);
    // m counts block pixels where both bitmaps are certain (not 2) but disagree.
    int m = 0;
    for (int y = 32; y < 48; ++y)
        for (int x = 32; x < 48; ++x) {
            const uint8_t a = ownBits[y * w + x], b = refBits[y * w + x];
            m += a != 2 && b != 2 && a != b;
        }
    EXPECT_GT(m, 256 * 0.092);  // above the threshold 0.14 - 0.06 x 0.8
    EXPECT_EQ(run(moved, refBits, 0.8f), 1);
    // The expected blob strength is minus the fourth root of the mismatch fraction, times 0.8. For
    // m = 128: 0.5^0.25 = 0.841, giving about -0.673.
    const float s = -std::sqrt(std::sqrt(float(m) / 256.0f)) * 0.8f;
    Map p(preview.size(), 0), f(full.size(), 0);
    // The block centre is (40, 40) in the preview and (80, 80) at full size, with 66 doubled to
    // 132. Equal maps mean exactly one blob was painted.
    MP_PaintWeightBlob(w, h, 40, 40, p.data(), 66.0f, s);
    MP_PaintWeightBlob(W, H, 80, 80, f.data(), 132.0f, s);
    EXPECT_EQ(preview, p);
    EXPECT_EQ(full, f);
}

}  // namespace test_deghost
