#include "MP_Samplers.h"
#include "MP_State.h"
#include "engine/image/MP_Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using Image = std::vector<uint16_t>;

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

struct Region {
    float tw, th, sw, sh, x0, y0, x1, y1;
};

Image run(RegionFn fn, const Region& r, const Image& src, uint16_t fill = 0x1234, int ch = 3)
{
    Image dst(size_t(r.tw) * size_t(r.th) * ch, fill);
    fn(r.tw, r.th, r.tw, r.sw, r.sh, r.x0, r.y0, r.x1, r.y1, src.data(), dst.data());
    return dst;
}

class Resample : public ::testing::Test {
protected:
    // The row resamplers weight with the samplers' zoom table, which start-up
    // builds with the linear type.
    void SetUp() override { MP_UI_CalcZoomTable(1); }
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

}  // namespace

TEST_F(Resample, ExactRegionIsCopiedUnchanged)
{
    const int sw = 300, sh = 150;
    const auto src = noiseImage(sw, sh, 3, 1);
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
    const Case cases[] = {
        {20, 20, MP_ResampleRegionBox},
        {20, 40 / 1.5f, MP_ResampleRegionBilinear},
        {30, 30, MP_ResampleRegionBilinear},
    };
    for (const auto& c : cases) {
        const Region r{float(int(c.tw)), float(int(c.th)), sw, sh, 0, 0, 40, 40};
        EXPECT_EQ(run(MP_UI_zoomPreviewPicture, r, src), run(c.expected, r, src)) << c.tw;
        EXPECT_EQ(run(MP_UI_zoomPreviewPictureMT, r, src), run(c.expected, r, src)) << c.tw;
    }
    // a reduction of 1.99 in both directions
    const Region r199{20, 20, sw, sh, 0, 0, 39.8f, 39.8f};
    EXPECT_EQ(run(MP_UI_zoomPreviewPicture, r199, src), run(MP_ResampleRegionBilinear, r199, src));
}

TEST_F(Resample, BoxWindowSitsUpAndLeftAndIsCutAtTheBorder)
{
    Image src(4 * 4 * 3);
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            src[i * 3 + c] = uint16_t(1000 * i + c);
    const auto dst = run(MP_ResampleRegionBox, {2, 2, 4, 4, 0, 0, 4, 4}, src);
    EXPECT_EQ(dst[0], 0);  // target (0, 0): only source (0, 0)
    EXPECT_EQ(dst[1], 1);
    // target (1, 1): source pixels 5, 6, 9, 10
    EXPECT_EQ(dst[(1 * 2 + 1) * 3], (5000 + 6000 + 9000 + 10000) / 4);
    EXPECT_EQ(dst[(1 * 2 + 1) * 3 + 2], (5000 + 6000 + 9000 + 10000) / 4 + 2);
    // a region wholly outside the source averages nothing and gives black
    const auto outside = run(MP_ResampleRegionBox, {2, 2, 4, 4, 100, 100, 104, 104}, src);
    EXPECT_EQ(outside, Image(12, 0));
}

TEST_F(Resample, BilinearUsesFourteenBitWeightsWithClampedTaps)
{
    // one row 0, 65535: target column 1 of 4 over a 2-pixel region sits at x = 0.5
    Image src = {0, 0, 0, 65535, 65535, 65535};
    const auto dst = run(MP_ResampleRegionBilinear, {4, 1, 2, 1, 0, 0, 2, 1}, src);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[3], (65535 * 8192) >> 14);
    EXPECT_EQ(dst[6], 65535);
    EXPECT_EQ(dst[9], 65535);  // x = 1.5: both taps on the last column

    Image plane = {0, 65535, 1000, 3000};
    Image out(4, 7);
    MP_ResamplePlaneBilinearMT(2, 2, 2, 2, 2, 0.5f, 0.5f, 1.5f, 1.5f, plane.data(), out.data());
    // (0.5, 0.5): ((0 + 1000) / 2 and (65535 + 3000) / 2, then their mean
    const int left = (0 * 8192 + 1000 * 8192) >> 14, right = (65535 * 8192 + 3000 * 8192) >> 14;
    EXPECT_EQ(out[0], (left * 8192 + right * 8192) >> 14);
}

TEST_F(Resample, RowTasksGiveTheSingleThreadedResult)
{
    const int sw = 37, sh = 29;
    const auto src = noiseImage(sw, sh, 3, 4);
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
    MP_UI_zoomPreviewPicture(4, 4, 4, 8, 8, 0, 0, 8, 8, nullptr, dst.data());
    EXPECT_EQ(dst, untouched);
}

TEST_F(Resample, FitRatio)
{
    EXPECT_FLOAT_EQ(MP_GetFitRatio(4000, 3000, 800, 600), 0.2f);
    EXPECT_FLOAT_EQ(MP_GetFitRatio(3000, 4000, 600, 800), 0.2f);
    EXPECT_EQ(MP_GetFitRatio(0, 0, 600, 800), 0.0f);
}

TEST_F(Resample, RowResamplersOfTheAlignmentZoom)
{
    const int w = 16, h = 3;
    Image src(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                src[(y * w + x) * 3 + c] = uint16_t(1000 * x + 10000 * y);
    Image row(w * 3, 7);
    MP_ResampleRowBilinearClamped(-10.0f, 1.0f, 1.0f, w, h, src.data(), row.data());
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(row[k * 3], 7) << k;  // left untouched
    for (int k = 10; k < w; ++k)
        EXPECT_EQ(row[k * 3], 1000 * (k - 10) + 10000) << k;

    MP_ResampleRowBilinear(-10.0f, 1.0f, 1.5f, w, h, src.data(), row.data());
    EXPECT_EQ(row[0], 14999);  // column 0, rows 1 and 2 weighted 8193 and 8191
    MP_ResampleRowBilinear(2.5f, 0.5f, 0.0f, w, h, src.data(), row.data());
    EXPECT_EQ(row[0], 2499);  // weights from the linear zoom table: 8191 of 16384
    EXPECT_EQ(row[3], 3000);
    // positions that are not numbers or far outside stay defined
    MP_ResampleRowBilinear(std::nanf(""), 1e30f, -1e30f, w, h, src.data(), row.data());
    MP_ResampleRowBilinearClamped(1e30f, 1.0f, 0.0f, w, h, src.data(), row.data());
}
