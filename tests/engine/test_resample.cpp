/*
 * Tests the preview resamplers: plain copy, box averaging and 14-bit bilinear over a source
 * region, the dispatcher MP_UI_zoomPreviewPicture that picks among them, the per-row and per-plane
 * variants, and the row-callback form. Each multi-threaded entry point is checked against its
 * single-threaded result for several thread counts set with MP_SetThreadCountInternal. The fixture
 * builds the samplers' shared zoom table before every test and resets the thread count to 1
 * afterwards, so tests do not leak state into one another. Output bytes are pinned by hashes, and
 * a final test runs resamplers and mirroring concurrently from several threads.
 */
#include "MP_Samplers.h"
#include "MP_State.h"
#include "byte_hash.h"
#include "engine/image/MP_Orientation.h"
#include "engine/image/MP_Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace test_resample {

namespace {

using Image = std::vector<uint16_t>;

// Deterministic for a given seed; each sample keeps only the low 16 bits of the generator output,
// so values cover the whole uint16_t range.
Image noiseImage(int w, int h, int channels, unsigned seed)
{
    std::mt19937 gen(seed);
    Image v(size_t(w) * h * channels);
    for (auto& x : v)
        x = uint16_t(gen());
    return v;
}

using RegionFn = void (*)(float, float, float, float, float, float, float, float, float,
                          const uint16_t*, uint16_t*);

// Target size tw x th, source size sw x sh, and the source-space region from (x0, y0) to (x1, y1)
// that is mapped onto the target.
struct Region {
    float tw, th, sw, sh, x0, y0, x1, y1;
};

// Pixels the resampler does not write keep the fill value 0x1234, which lets tests tell skipped
// pixels from written ones.
Image run(RegionFn fn, const Region& r, const Image& src, uint16_t fill = 0x1234, int ch = 3)
{
    Image dst(size_t(r.tw) * size_t(r.th) * ch, fill);
    // The third argument is the destination row width; passing tw packs the rows with no padding.
    fn(r.tw, r.th, r.tw, r.sw, r.sh, r.x0, r.y0, r.x1, r.y1, src.data(), dst.data());
    return dst;
}

class Resample : public ::testing::Test {
protected:
    // The row resamplers weight with the samplers' zoom table, which start-up
    // builds with the linear type.
    void SetUp() override { MP_UI_CalcZoomTable(1); }
    // Tests change the thread count, so it is reset here to keep later tests on one thread.
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

}  // namespace

TEST_F(Resample, ExactRegionIsCopiedUnchanged)
{
    const int sw = 300, sh = 150;
    const auto src = noiseImage(sw, sh, 3, 1);
    // The region is exactly 200 x 100, the same as the target, so no scaling is needed and both
    // entry points must copy the pixels unchanged.
    const Region r{200, 100, sw, sh, 50, 20, 250, 120};
    for (RegionFn fn : {MP_UI_zoomPreviewPicture, MP_UI_zoomPreviewPictureMT}) {
        const auto dst = run(fn, r, src);
        for (int y = 0; y < 100; y += 7)
            for (int x = 0; x < 200; x += 3)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(dst[(y * 200 + x) * 3 + c], src[((y + 20) * sw + x + 50) * 3 + c]);
    }
}

TEST_F(Resample, CopyIsCutAtTheSourceEdges)
{
    const int sw = 6, sh = 5;
    const auto src = noiseImage(sw, sh, 3, 2);
    // 4 x 4 region starting at (4, 3): only 2 x 2 pixels lie inside the source.
    const auto dst = run(MP_CopyRegion, {4, 4, sw, sh, 4, 3, 8, 7}, src);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Source columns 4 and 5 and rows 3 and 4 exist in the 6 x 5 source, which is target x
            // < 2 and y < 2; every other target pixel keeps the fill.
            const bool inside = x < 2 && y < 2;
            const uint16_t expected = inside ? src[((y + 3) * sw + x + 4) * 3] : 0x1234;
            EXPECT_EQ(dst[(y * 4 + x) * 3], expected) << x << "," << y;
        }
}

TEST_F(Resample, ReductionRatioChoosesTheMethod)
{
    const int sw = 40, sh = 40;
    const auto src = noiseImage(sw, sh, 3, 3);
    struct Case {
        float tw, th;
        RegionFn expected;
    };
    // 40 to 20 is a reduction of 2 on both axes and gives box; a reduction of 2 across but about
    // 1.54 down, or 1.33 on both, gives bilinear.
    const Case cases[] = {
        {20, 20, MP_ResampleRegionBox},
        {20, 40 / 1.5f, MP_ResampleRegionBilinear},
        {30, 30, MP_ResampleRegionBilinear},
    };
    for (const auto& c : cases) {
        // Target sizes are truncated to whole pixels, so 26.67 becomes 26.
        const Region r{float(int(c.tw)), float(int(c.th)), sw, sh, 0, 0, 40, 40};
        EXPECT_EQ(run(MP_UI_zoomPreviewPicture, r, src), run(c.expected, r, src)) << c.tw;
        EXPECT_EQ(run(MP_UI_zoomPreviewPictureMT, r, src), run(c.expected, r, src)) << c.tw;
    }
    // a reduction of 1.99 in both directions
    const Region r199{20, 20, sw, sh, 0, 0, 39.8f, 39.8f};
    // A region of 39.8 onto 20 pixels reduces by 1.99, just under 2, and must still take the
    // bilinear path.
    EXPECT_EQ(run(MP_UI_zoomPreviewPicture, r199, src), run(MP_ResampleRegionBilinear, r199, src));
}

TEST_F(Resample, BoxWindowSitsUpAndLeftAndIsCutAtTheBorder)
{
    Image src(4 * 4 * 3);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            src[i * 3 + c] = uint16_t(1000 * i + c);
    // The source value 1000 * i + c encodes pixel index i and channel c, so each average shows
    // which source pixels were summed.
    const auto dst = run(MP_ResampleRegionBox, {2, 2, 4, 4, 0, 0, 4, 4}, src);
    EXPECT_EQ(dst[0], 0);  // target (0, 0): only source (0, 0)
    EXPECT_EQ(dst[1], 1);
    // target (1, 1): source pixels 5, 6, 9, 10
    EXPECT_EQ(dst[(1 * 2 + 1) * 3], (5000 + 6000 + 9000 + 10000) / 4);
    EXPECT_EQ(dst[(1 * 2 + 1) * 3 + 2], (5000 + 6000 + 9000 + 10000) / 4 + 2);
    // a region wholly outside the source averages nothing and gives black
    const auto outside = run(MP_ResampleRegionBox, {2, 2, 4, 4, 100, 100, 104, 104}, src);
    // The whole target is written as 0 here, replacing the 0x1234 fill, rather than being left
    // untouched.
    EXPECT_EQ(outside, Image(12, 0));
}

TEST_F(Resample, BilinearUsesFourteenBitWeightsWithClampedTaps)
{
    // one row 0, 65535: target column 1 of 4 over a 2-pixel region sits at x = 0.5
    Image src = {0, 0, 0, 65535, 65535, 65535};
    // Target column k samples x = 0.5 * k; at x = 0.5 both taps get weight 8192 of 16384, so 65535
    // * 8192 >> 14 = 32767.
    const auto dst = run(MP_ResampleRegionBilinear, {4, 1, 2, 1, 0, 0, 2, 1}, src);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[3], (65535 * 8192) >> 14);
    EXPECT_EQ(dst[6], 65535);
    EXPECT_EQ(dst[9], 65535);  // x = 1.5: both taps on the last column

    Image plane = {0, 65535, 1000, 3000};
    Image out(4, 7);
    // Target 2 x 2 with row width 2 from a 2 x 2 plane over the region (0.5, 0.5) to (1.5, 1.5);
    // the output is prefilled with 7.
    MP_ResamplePlaneBilinearMT(2, 2, 2, 2, 2, 0.5f, 0.5f, 1.5f, 1.5f, plane.data(), out.data());
    // (0.5, 0.5): ((0 + 1000) / 2 and (65535 + 3000) / 2, then their mean
    const int left = (0 * 8192 + 1000 * 8192) >> 14, right = (65535 * 8192 + 3000 * 8192) >> 14;
    EXPECT_EQ(out[0], (left * 8192 + right * 8192) >> 14);
}

TEST_F(Resample, RowTasksGiveTheSingleThreadedResult)
{
    const int sw = 37, sh = 29;
    const auto src = noiseImage(sw, sh, 3, 4);
    // The second region's 7 target rows are fewer than the 8 threads used below, and the third
    // region starts before the source and ends past it.
    const Region regions[] = {{15, 11, sw, sh, 1.5f, 2.25f, 36, 28},
                              {9, 7, sw, sh, 0, 0, sw, sh},
                              {50, 40, sw, sh, -3, -2, 40, 30}};
    for (const auto& r : regions) {
        const auto expected = run(MP_UI_zoomPreviewPicture, r, src);
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            EXPECT_EQ(run(MP_UI_zoomPreviewPictureMT, r, src), expected) << threads;
        }
    }
}

TEST_F(Resample, NothingIsWrittenForUnusableArguments)
{
    const auto src = noiseImage(8, 8, 3, 5);
    const Image untouched(4 * 4 * 3, 0x1234);
    // Zero target width, negative target height, zero source width, a NaN origin and an
    // overflowing corner; each must leave the destination untouched.
    const Region bad[] = {{0, 4, 8, 8, 0, 0, 8, 8},
                          {4, -1, 8, 8, 0, 0, 8, 8},
                          {4, 4, 0, 8, 0, 0, 8, 8},
                          {4, 4, 8, 8, std::nanf(""), 0, 8, 8},
                          {4, 4, 8, 8, 0, 0, 1e30f, 8}};
    for (const auto& r : bad)
        for (RegionFn fn : {MP_UI_zoomPreviewPicture, MP_UI_zoomPreviewPictureMT}) {
            Image dst(4 * 4 * 3, 0x1234);
            fn(r.tw, r.th, 4, r.sw, r.sh, r.x0, r.y0, r.x1, r.y1, src.data(), dst.data());
            EXPECT_EQ(dst, untouched);
        }
    Image dst(48, 0x1234);
    // A null source must also leave the destination untouched.
    MP_UI_zoomPreviewPicture(4, 4, 4, 8, 8, 0, 0, 8, 8, nullptr, dst.data());
    EXPECT_EQ(dst, untouched);
}

TEST_F(Resample, FitRatio)
{
    // 4000 x 3000 into 800 x 600 scales by 0.2 either way round; a zero source size gives 0.
    EXPECT_FLOAT_EQ(MP_GetFitRatio(4000, 3000, 800, 600), 0.2f);
    EXPECT_FLOAT_EQ(MP_GetFitRatio(3000, 4000, 600, 800), 0.2f);
    EXPECT_EQ(MP_GetFitRatio(0, 0, 600, 800), 0.0f);
}

TEST_F(Resample, RowResamplersOfTheAlignmentZoom)
{
    const int w = 16, h = 3;
    // Each value is 1000 per column plus 10000 per row, the same in all three channels.
    Image src(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(y * w + x) * 3 + c] = uint16_t(1000 * x + 10000 * y);
    Image row(w * 3, 7);
    // Start x -10, step 1, row 1: target columns 0 to 9 fall left of the source and keep 7, and
    // column k >= 10 reads source column k - 10 of row 1.
    MP_ResampleRowBilinearClamped(-10.0f, 1.0f, 1.0f, w, h, src.data(), row.data());
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(row[k * 3], 7) << k;  // left untouched
    for (int k = 10; k < w; ++k)
        EXPECT_EQ(row[k * 3], 1000 * (k - 10) + 10000) << k;

    // Unlike the clamped form, x = -10 is pulled onto column 0: (10000 * 8193 + 20000 * 8191) >>
    // 14 = 14999.
    MP_ResampleRowBilinear(-10.0f, 1.0f, 1.5f, w, h, src.data(), row.data());
    EXPECT_EQ(row[0], 14999);  // column 0, rows 1 and 2 weighted 8193 and 8191
    // Target column 0 sits at x = 2.5: (2000 * 8193 + 3000 * 8191) >> 14 = 2499; column 1 sits at
    // x = 3.0 and reads 3000 exactly.
    MP_ResampleRowBilinear(2.5f, 0.5f, 0.0f, w, h, src.data(), row.data());
    EXPECT_EQ(row[0], 2499);  // weights from the linear zoom table: 8191 of 16384
    EXPECT_EQ(row[3], 3000);
    // positions that are not numbers or far outside stay defined
    MP_ResampleRowBilinear(std::nanf(""), 1e30f, -1e30f, w, h, src.data(), row.data());
    MP_ResampleRowBilinearClamped(1e30f, 1.0f, 0.0f, w, h, src.data(), row.data());
}

// The resamplers' output pinned byte for byte (hashes taken from the plain
// per-pixel implementation), for both the single-threaded call and the row
// tasks; the destination rows are wider than the target where the column
// after the target must stay untouched.
TEST_F(Resample, OutputBytesArePinned)
{
    // dw is the destination row width and may exceed tw; the hash covers the whole buffer, so the
    // 0x1234 padding after each target row is pinned as well.
    struct Case {
        const char* what;
        RegionFn fn;
        int channels;
        int sw, sh;
        float tw, th, dw, x0, y0, x1, y1;
        uint64_t hash;
    };
    const Case cases[] = {
        {"browser preview 320x256", MP_ResampleRegionBilinear, 3, 320, 256, 249, 200, 249, 0, 0,
         320, 256, 0x4e545cffcea8d5d6},
        {"enlarged, region before the image", MP_ResampleRegionBilinear, 3, 37, 29, 50, 40, 53, -3,
         -2, 40, 30, 0x6a449f9989ffb0b3},
        {"fractional crop", MP_ResampleRegionBilinear, 3, 37, 29, 15, 11, 15, 1.5f, 2.25f, 36, 28,
         0x18f1a6aa9494759d},
        {"reversed region", MP_ResampleRegionBilinear, 3, 37, 29, 15, 11, 15, 36, 28, 1.5f, 2.25f,
         0x88c8184ddce3782c},
        {"reduced 3.3x across only", MP_ResampleRegionBilinear, 3, 100, 20, 30, 20, 31, 0, 0, 100,
         20, 0xfbc5376cc41c2794},
        {"reduced 10x across only", MP_ResampleRegionBilinear, 3, 200, 20, 20, 20, 20, 0, 0, 200,
         20, 0xeda5eef7db6e09bd},
        {"region past the image", MP_ResampleRegionBilinear, 3, 40, 30, 33, 27, 33, 20, 10, 70, 50,
         0xb55193b43550a870},
        {"single source column and row", MP_ResampleRegionBilinear, 3, 1, 1, 5, 4, 5, 0, 0, 1, 1,
         0x8668b36c5bfd5813},
        {"plane", MP_ResamplePlaneBilinearMT, 1, 64, 48, 50, 37, 52, 0.5f, 0.25f, 63.5f, 47,
         0x9ee85ceff685844b},
        {"plane enlarged", MP_ResamplePlaneBilinearMT, 1, 16, 9, 41, 23, 41, -1, -1, 17, 10,
         0x81a9c962715bba60},
        {"box 701x503 to 273x196", MP_ResampleRegionBox, 3, 701, 503, 273, 196, 273, 0, 0, 701, 503,
         0x8dbbbdeb757e646f},
        {"box, region past the image", MP_ResampleRegionBox, 3, 90, 70, 20, 15, 23, -13, 7, 107, 97,
         0x618acef60ba67f13},
        {"box 4.6x, odd window", MP_ResampleRegionBox, 3, 97, 61, 21, 13, 21, 0.5f, 0, 97, 61,
         0x7aead7e52b5ece9a},
    };
    for (const Case& c : cases) {
        const auto src = noiseImage(c.sw, c.sh, c.channels, 21);
        // Each case runs through its base function and, for bilinear and box regions, the row-task
        // counterpart; plane cases run the same function twice.
        RegionFn fns[2] = {c.fn, c.fn};
        if (c.fn == MP_ResampleRegionBilinear)
            fns[1] = MP_ResampleRegionBilinearMT;
        else if (c.fn == MP_ResampleRegionBox)
            fns[1] = MP_ResampleRegionBoxMT;
        for (int threads : {1, 3}) {
            MP_SetThreadCountInternal(threads);
            for (RegionFn fn : fns) {
                Image dst(size_t(c.dw) * size_t(c.th) * c.channels, 0x1234);
                fn(c.tw, c.th, c.dw, float(c.sw), float(c.sh), c.x0, c.y0, c.x1, c.y1, src.data(),
                   dst.data());
                // On a mismatch the actual hash is printed in hex for comparison.
                EXPECT_EQ(byteHash(dst.data(), int64_t(dst.size())), c.hash)
                    << c.what << ", threads " << threads << std::hex << " 0x"
                    << byteHash(dst.data(), int64_t(dst.size()));
            }
        }
    }
}

// Rows made on demand give the zoom of the image they make up, and each row
// is made once even though two target rows (bilinear) or a whole window
// (box) read it.
TEST_F(Resample, ZoomFromRowsMatchesTheZoomOfTheWholeImage)
{
    // Supplies source rows on request by copying them from the image, counting in made how often
    // each row index is asked for.
    struct SRows {
        const Image* image;
        int width;
        std::vector<int> made;
        static void make(void* user, int32_t y, uint16_t* row)
        {
            auto* self = static_cast<SRows*>(user);
            ++self->made[size_t(y)];
            std::copy_n(self->image->data() + size_t(y) * self->width * 3, self->width * 3, row);
        }
    };
    const int sw = 97, sh = 61;
    const auto src = noiseImage(sw, sh, 3, 31);
    struct Case {
        const char* what;
        Region r;
        float dw;
        bool everyRowOnce;
    };
    // Only the full-image reduction must ask for every source row; the other cases may skip rows
    // outside their region, so for them only at-most-once is checked.
    const Case cases[] = {
        {"bilinear reduction", {75, 47, sw, sh, 0, 0, sw, sh}, 75, true},
        {"bilinear enlargement past both edges", {130, 90, sw, sh, -4, -3, 101, 64}, 131, false},
        {"bilinear, rows upwards", {40, 30, sw, sh, 80, 50, 10, 5}, 40, false},
        {"box", {21, 13, sw, sh, 0, 0, sw, sh}, 21, false},
        {"box past the edges", {30, 20, sw, sh, -20, -15, 117, 76}, 33, false},
        {"copy", {30, 20, sw, sh, 10, 5, 40, 25}, 30, false},
        {"copy cut at the edges", {30, 20, sw, sh, 80, 50, 110, 70}, 30, false},
    };
    for (const Case& c : cases) {
        const Region& r = c.r;
        Image expected(size_t(c.dw) * size_t(r.th) * 3, 0x1234);
        // The reference is the whole-image zoom with the same destination row width.
        MP_UI_zoomPreviewPicture(r.tw, r.th, c.dw, r.sw, r.sh, r.x0, r.y0, r.x1, r.y1, src.data(),
                                 expected.data());
        SRows rows{&src, sw, std::vector<int>(sh, 0)};
        Image dst(expected.size(), 0x1234);
        MP_UI_zoomPreviewPictureFromRows(r.tw, r.th, c.dw, r.sw, r.sh, r.x0, r.y0, r.x1, r.y1,
                                         &SRows::make, &rows, dst.data());
        EXPECT_EQ(dst, expected) << c.what;
        EXPECT_LE(*std::max_element(rows.made.begin(), rows.made.end()), 1) << c.what;
        if (c.everyRowOnce) {
            EXPECT_EQ(std::count(rows.made.begin(), rows.made.end(), 1), sh) << c.what;
        }
    }
    // no row function: nothing written
    Image dst(12, 7);
    // A null row function writes nothing, so the buffer keeps its 7s.
    MP_UI_zoomPreviewPictureFromRows(2, 2, 2, sw, sh, 0, 0, sw, sh, nullptr, nullptr, dst.data());
    EXPECT_EQ(dst, Image(12, 7));
}

// The window's preview, the preset thumbnails and a geometry command resample
// and mirror from different threads at the same time: each call's result is
// the one it gives alone.
TEST_F(Resample, ThreadsResamplingAtOnceGetTheirOwnResults)
{
    const Region a{96, 64, 160, 120, 0, 0, 160, 120}, b{40, 90, 160, 120, 20, 10, 120, 110};
    const Image src = noiseImage(160, 120, 3, 11);
    // References are computed alone, before any concurrent calls, and every concurrent result is
    // compared with them.
    const Image wantA = run(MP_ResampleRegionBilinearMT, a, src);
    const Image wantB = run(MP_ResampleRegionBoxMT, b, src);
    Image mirrored = src;
    MP_MirrorImage(mirrored.data(), 160, 120);
    int badA = 0, badB = 0, badMirror = 0;
    // Three threads each repeat their call 150 times at once, counting results that differ from
    // the reference.
    std::thread first([&] {
        for (int i = 0; i < 150; ++i)
            badA += run(MP_ResampleRegionBilinearMT, a, src) != wantA;
    });
    std::thread second([&] {
        for (int i = 0; i < 150; ++i)
            badB += run(MP_ResampleRegionBoxMT, b, src) != wantB;
    });
    std::thread third([&] {
        for (int i = 0; i < 150; ++i) {
            Image img = src;
            MP_MirrorImage(img.data(), 160, 120);
            badMirror += img != mirrored;
        }
    });
    first.join();
    second.join();
    third.join();
    EXPECT_EQ(badA, 0);
    EXPECT_EQ(badB, 0);
    EXPECT_EQ(badMirror, 0);
}

}  // namespace test_resample
