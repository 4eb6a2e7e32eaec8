#include "MP_Progress.h"
#include "MP_State.h"
#include "analysis/MP_AnalysisCaches.h"
#include "analysis/masks/MP_WeightMaps.h"
#include "image/MP_CachedTables.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace test_weight_maps {

namespace {

// A set of up to three w x h exposures with their own planes.
struct Fixture {
    int w, h;
    std::vector<uint16_t> images[3], weights[3], output, selection;
    std::vector<int16_t> corrections[3];
    SExposureBlendSet set;

    Fixture(int w_, int h_, int n) : w(w_), h(h_)
    {
        set.width = w;
        set.height = h;
        for (int k = 0; k < n; ++k)
            use(k);
        output.assign(size_t(w) * h * 3, 4321);
        selection.assign(size_t(w) * h, 4321);
        set.outputImage = output.data();
        set.selectionPlane = selection.data();
    }
    void use(int k)
    {
        images[k].assign(size_t(w) * h * 3, 0);
        weights[k].assign(size_t(w) * h, 0);
        corrections[k].assign(size_t(w) * h, 0);
        set.images[k] = images[k].data();
        set.weightMaps[k] = weights[k].data();
        set.correctionMaps[k] = corrections[k].data();
    }
    void fill(int k, uint16_t v, uint16_t weight, int16_t correction = 0)
    {
        std::fill(images[k].begin(), images[k].end(), v);
        std::fill(weights[k].begin(), weights[k].end(), weight);
        std::fill(corrections[k].begin(), corrections[k].end(), correction);
    }
};

struct BitmapDeleter {
    void operator()(FIBITMAP* b) const { FreeImage_Unload(b); }
};
using Bitmap = std::unique_ptr<FIBITMAP, BitmapDeleter>;

FIRGBF pixelOf(FIBITMAP* b, int x, int y)  // y counted from the top
{
    return reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(b, FreeImage_GetHeight(b) - 1 - y))[x];
}

std::vector<float> g_progress;
void recordProgress(int32_t, float f) { g_progress.push_back(f); }

class WeightMaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();  // the clamp table
        MP_SetGamma(1.0f);
        MP_SetMergeParameter(0.0f);
        MP_SetPanoramaImage(0);
        MP_GetGainTable(0.5f);  // T[c] = trunc(c / 32768 x 32767)
    }
    void TearDown() override
    {
        MP_ResetSettings();
        MP_SetThreadCountInternal(4);
    }
};

}  // namespace

TEST_F(WeightMaps, RowBlendSharesInThirteenBits)
{
    struct Case {
        int n;
        uint16_t v[3], weight[3];
        int16_t correction[3];
        uint16_t expected;
    };
    const Case cases[] = {
        {1, {40000}, {0}, {0}, 40000},             // weight 32: share 8192, exact
        {1, {65535}, {65535}, {0}, 65527},         // share 8191 (2^30 / 65535 truncated)
        {2, {1000, 3000}, {20, 5}, {0, 0}, 2000},  // all at or below 32: equal halves
        {2, {1000, 3000}, {30000, 30000}, {0, 0}, 1999},
        {3, {3000, 6000, 9000}, {0, 0, 0}, {0, 0, 0}, 5998},  // shares 2730
        // Correction 16384 adds 2 x 16383: weights 32766 and 0 + 32766, shares 4095.
        {2, {0, 60000}, {32766, 0}, {0, 16384}, 29992},
        // A strong negative correction leaves the floor weight 32: share 86 of 8192.
        {2, {0, 60000}, {3000, 30000}, {0, -32768}, 629},
    };
    for (const Case& c : cases) {
        Fixture f(3, 2, c.n);
        for (int k = 0; k < c.n; ++k)
            f.fill(k, c.v[k], c.weight[k], c.correction[k]);
        MP_BlendExposureRows(&f.set, 0, 2);
        for (uint16_t o : f.output)
            ASSERT_EQ(o, c.expected) << c.n << " " << c.v[0] << " " << c.weight[0];
    }
}

TEST_F(WeightMaps, RowBlendWritesOnlyItsRowsAndIndependentOfThreads)
{
    std::vector<uint16_t> reference;
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        MP_GetGainTable(0.37f);
        Fixture f(4, 5, 2);
        for (size_t i = 0; i < f.images[0].size(); ++i) {
            f.images[0][i] = uint16_t(i * 997);
            f.images[1][i] = uint16_t(65535 - i * 311);
        }
        for (size_t i = 0; i < f.weights[0].size(); ++i) {
            f.weights[0][i] = uint16_t(i * 3001);
            f.corrections[1][i] = int16_t(int(i * 2999) - 30000);
        }
        MP_BlendExposureRows(&f.set, 1, 3);
        for (int y : {0, 3, 4})
            for (int i = 0; i < 12; ++i)
                EXPECT_EQ(f.output[y * 12 + i], 4321);
        if (reference.empty())
            reference = f.output;
        EXPECT_EQ(f.output, reference) << threads;
    }
    Fixture none(2, 2, 0);  // no exposure in use: nothing happens
    MP_BlendExposureRows(&none.set, 0, 2);
    EXPECT_EQ(none.output[0], 4321);
}

TEST_F(WeightMaps, FloatBlendNormalisesTheMeanRange)
{
    // Three pixels in a row: black in both, dark and bright, white in both.
    Fixture f(3, 1, 2);
    f.fill(0, 0, 1000);
    f.fill(1, 0, 1000);
    for (int c = 0; c < 3; ++c) {
        f.images[0][3 + c] = uint16_t(0.2 * 65535);
        f.images[1][3 + c] = uint16_t(0.8 * 65535 + 1);
        f.images[0][6 + c] = f.images[1][6 + c] = 65535;
    }
    Bitmap bmp(FreeImage_AllocateT(FIT_RGBF, 3, 1));
    f.set.outputBitmap = bmp.get();
    MP_BlendExposures(&f.set, 0, 1, 4);
    EXPECT_NEAR(pixelOf(bmp.get(), 1, 0).red, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(pixelOf(bmp.get(), 0, 0).green, 0.0f);
    EXPECT_FLOAT_EQ(pixelOf(bmp.get(), 2, 0).blue, 1.0f);
    // Before any HDR calculation the darker exposure is favoured:
    // (0.8 x 0.2 + 0.2 x 0.8) / (0.8 + 0.2) = 0.32.
    MP_SetMergeParameter(1.0f);
    MP_BlendExposures(&f.set, 0, 1, 4);
    EXPECT_NEAR(pixelOf(bmp.get(), 1, 0).red, 0.32f, 1e-4f);
    EXPECT_NEAR(pixelOf(bmp.get(), 2, 0).red, 1.0f, 1e-5f);
}

TEST_F(WeightMaps, FloatBlendRowsAreStoredBottomUpWithGamma)
{
    Fixture f(1, 3, 1);
    f.fill(0, 0, 500);
    f.images[0][3] = f.images[0][4] = f.images[0][5] = 32768;  // row 1 mid grey
    f.images[0][6] = f.images[0][7] = f.images[0][8] = 65535;  // row 2 white
    MP_SetGamma(2.2f);
    Bitmap bmp(FreeImage_AllocateT(FIT_RGBF, 1, 3));
    f.set.outputBitmap = bmp.get();
    MP_BlendExposures(&f.set, 0, 3, 4);
    const float mid = 32768.0f / 65535.0f;
    EXPECT_FLOAT_EQ(reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(bmp.get(), 0))->red, 1.0f);
    EXPECT_NEAR(pixelOf(bmp.get(), 0, 1).green, std::pow(mid, 2.2f), 1e-5f);
    EXPECT_FLOAT_EQ(pixelOf(bmp.get(), 0, 0).blue, 0.0f);
}

TEST_F(WeightMaps, FloatBlendWithoutRangeOrWeightStaysDefined)
{
    // Every pixel has the same mean: only the gamma is applied.
    Fixture f(2, 2, 2);
    f.fill(0, 32768, 100);
    f.fill(1, 32768, 100);
    MP_SetGamma(2.0f);
    Bitmap bmp(FreeImage_AllocateT(FIT_RGBF, 2, 2));
    f.set.outputBitmap = bmp.get();
    MP_BlendExposures(&f.set, 0, 2, 4);
    const float mid = 32768.0f / 65535.0f;
    EXPECT_NEAR(pixelOf(bmp.get(), 1, 1).red, mid * mid, 1e-5f);
    // Every weight 0 with the darker-favouring blend: black, never NaN.
    MP_SetMergeParameter(1.0f);
    f.fill(0, 30000, 0);
    f.fill(1, 50000, 0);
    MP_BlendExposures(&f.set, 0, 2, 4);
    EXPECT_FLOAT_EQ(pixelOf(bmp.get(), 0, 0).red, 0.0f);
    // A bitmap of another size is not written.
    Bitmap small(FreeImage_AllocateT(FIT_RGBF, 1, 2));
    f.set.outputBitmap = small.get();
    MP_BlendExposures(&f.set, 0, 2, 4);
}

TEST_F(WeightMaps, FloatBlendReportsProgressEvery128Rows)
{
    Fixture f(1, 300, 1);
    f.fill(0, 1000, 100);
    f.images[0][0] = 60000;
    Bitmap bmp(FreeImage_AllocateT(FIT_RGBF, 1, 300));
    f.set.outputBitmap = bmp.get();
    g_progress.clear();
    const MP_ProgressSink previous = MP_GetProgressSink();
    MP_SetProgressSink(recordProgress);
    MP_BlendExposures(&f.set, 0, 300, 4);
    MP_SetProgressSink(previous);
    const std::vector<float> expected = {
        0.0f, 128.0f / 300 * 0.4f,        256.0f / 300 * 0.4f,
        0.4f, 0.4f + 128.0f / 300 * 0.4f, 0.4f + 256.0f / 300 * 0.4f,
        0.8f};
    ASSERT_EQ(g_progress.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(g_progress[i], expected[i], 1e-6f);
}

TEST_F(WeightMaps, SelectionPlaneOfTheDominantExposure)
{
    struct Case {
        int n;
        uint16_t weight[3];
        int16_t correction[3];
        int invert;
        uint16_t expected;
    };
    const Case cases[] = {
        {1, {500}, {0}, 0, 0},
        {1, {500}, {0}, 1, 65535},
        {2, {700, 700}, {0, 0}, 0, 65535},          // tie: the lower slot
        {2, {700, 600}, {0, 100}, 0, 0},            // raw correction x 2: 600 + 200 > 700
        {3, {100, 900, 900}, {0, 0, 0}, 0, 32767},  // middle of three: trunc(32767.5)
        {3, {100, 900, 900}, {0, 0, 0}, 1, 32768},
        {3, {100, 0, 900}, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        Fixture f(2, 2, c.n);
        for (int k = 0; k < c.n; ++k)
            f.fill(k, 1000, c.weight[k], c.correction[k]);
        MP_CalcBestExposureMap(&f.set, 0, 2, c.invert);
        EXPECT_EQ(f.selection[3], c.expected) << c.n << " " << c.weight[1];
    }
    Fixture noOutput(2, 2, 1);
    noOutput.set.outputImage = nullptr;
    MP_CalcBestExposureMap(&noOutput.set, 0, 2, 0);
    EXPECT_EQ(noOutput.selection[0], 4321);
}

TEST_F(WeightMaps, FalseColourRampFromMagentaToNearlyRed)
{
    struct Case {
        uint16_t v0, v2;
        uint16_t r, g, b;
    };
    const Case cases[] = {
        {0, 0, 65535, 0, 65535},          // black: magenta
        {65535, 65535, 65535, 1279, 0},   // white: entry 255, t = 0.98046875 towards red
        {32768, 32768, 0, 65535, 32767},  // index 128: half-way from cyan to green
    };
    for (const Case& c : cases) {
        Fixture f(2, 1, 0);
        f.use(0);
        f.use(2);  // slots 0 and 2: the present images count wherever they are
        f.fill(0, c.v0, 0);
        f.fill(2, c.v2, 0);
        MP_DrawExposureMapFalseColor(&f.set, 0, 1);
        EXPECT_EQ(f.output[3], c.r) << c.v0;
        EXPECT_EQ(f.output[4], c.g) << c.v0;
        EXPECT_EQ(f.output[5], c.b) << c.v0;
    }
    Fixture empty(2, 1, 0);  // no image: nothing drawn
    MP_DrawExposureMapFalseColor(&empty.set, 0, 1);
    EXPECT_EQ(empty.output[0], 4321);
}

TEST_F(WeightMaps, NormalisedWeightsAddUpToAbout65536)
{
    struct Case {
        uint16_t a, b;
        uint16_t ea, eb;
    };
    const Case cases[] = {
        {1000, 0, 65535, 0},         // one map holds the whole weight
        {1000, 1000, 32765, 32765},  // 2^24 / 2000 = 8388
        {0, 0, 0, 0},                // no weight stays none
        {65535, 65535, 32767, 32767},
    };
    for (const Case& c : cases) {
        Fixture f(1, 1, 2);
        f.weights[0][0] = c.a;
        f.weights[1][0] = c.b;
        MP_NormalizeWeightMaps(&f.set, 0, 1, 0);
        EXPECT_EQ(f.weights[0][0], c.ea) << c.a << "," << c.b;
        EXPECT_EQ(f.weights[1][0], c.eb) << c.a << "," << c.b;
    }
    Fixture one(1, 1, 1);
    one.weights[0][0] = 1000;
    MP_NormalizeWeightMaps(&one.set, 0, 1, 0);
    EXPECT_EQ(one.weights[0][0], 1000);
    EXPECT_FLOAT_EQ(MP_GetPixelWeight(0, 1, 1, 1), 1.0f - 3 * 0.33333f);
}

TEST_F(WeightMaps, ParabolicBlob)
{
    const int W = 15, H = 11;
    std::vector<int16_t> map(W * H, 0);
    MP_PaintWeightBlob(W, H, 7.9f, 5.2f, map.data(), 5.0f, 1.0f);
    const float o = 1.0f / 25.0f * 32767.0f;
    EXPECT_EQ(map[5 * W + 7], int(o * 25.0f));  // about 32767 at the centre
    EXPECT_EQ(map[5 * W + 10], int(o * 16.0f));
    EXPECT_EQ(map[1 * W + 10], int(o * 0.0f));  // 9 + 16 = 25: on the rim
    EXPECT_EQ(map[5 * W + 13], 0);              // outside the disc
    // Sums are clamped; strength beyond -1 counts as -1.
    MP_PaintWeightBlob(W, H, 7, 5, map.data(), 5.0f, 1.0f);
    EXPECT_EQ(map[5 * W + 7], 32767);
    MP_PaintWeightBlob(W, H, 7, 5, map.data(), 5.0f, -9.0f);
    EXPECT_EQ(map[5 * W + 7], 32767 - int(o * 25.0f));
    // Nothing for strength 0, a radius below 1, a disc outside, a null map.
    const std::vector<int16_t> before = map;
    MP_PaintWeightBlob(W, H, 7, 5, map.data(), 5.0f, 0.0f);
    MP_PaintWeightBlob(W, H, 7, 5, map.data(), 0.9f, 1.0f);
    MP_PaintWeightBlob(W, H, -6, 5, map.data(), 5.0f, 1.0f);
    MP_PaintWeightBlob(W, H, 3e12f, 5, map.data(), 5.0f, 1.0f);
    MP_PaintWeightBlob(W, H, 7, 5, nullptr, 5.0f, 1.0f);
    EXPECT_EQ(map, before);
    // Over the edge only the pixels inside change.
    std::vector<int16_t> corner(W * H, 0);
    MP_PaintWeightBlob(W, H, 0, 0, corner.data(), 3.0f, 0.5f);
    EXPECT_EQ(corner[0], int(0.5f / 9.0f * 32767.0f * 9.0f));
    EXPECT_EQ(corner[3], 0);
    EXPECT_GT(corner[W + 1], 0);
}

TEST_F(WeightMaps, SmoothingBlendsTheBlurIntoTheDisc)
{
    const int W = 120, H = 60;
    std::vector<int16_t> map(W * H, 0);
    map[30 * W + 60] = 30000;  // a spike
    map[30 * W + 80] = -7000;  // beyond the disc
    MP_SmoothMapAtPos(W, H, 60.5f, 30.5f, map.data(), 10.0f);
    EXPECT_LT(map[30 * W + 60], 30000);  // the centre takes the blurred value
    EXPECT_GT(map[30 * W + 60], 0);
    EXPECT_EQ(map[30 * W + 80], -7000);
    EXPECT_EQ(map[30 * W + 70], 0);  // the rim keeps its value
    // A radius below 1 or a null map changes nothing.
    const std::vector<int16_t> before = map;
    MP_SmoothMapAtPos(W, H, 60, 30, map.data(), 0.5f);
    MP_SmoothMapAtPos(W, H, 60, 30, nullptr, 10.0f);
    EXPECT_EQ(map, before);
}

TEST_F(WeightMaps, SmoothingWrapsOnPanoramas)
{
    const int W = 100, H = 40;
    std::vector<int16_t> base(W * H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 90; x < W; ++x)
            base[y * W + x] = 20000;
    std::vector<int16_t> plain = base, pano = base;
    MP_SmoothMapAtPos(W, H, 1, 20, plain.data(), 8.0f);
    MP_SetPanoramaImage(1);
    MP_SmoothMapAtPos(W, H, 1, 20, pano.data(), 8.0f);
    EXPECT_EQ(plain[20 * W + 1], 0);
    EXPECT_GT(pano[20 * W + 1], 1000);  // columns left of 0 came from the right edge
}

TEST_F(WeightMaps, ResampledMapIsABoxAverage)
{
    std::vector<int16_t> src(16);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src[y * 4 + x] = int16_t(x + 10 * y);
    std::vector<int16_t> dst(2 * 3, -1);
    MP_ResampleSignedMap(2, 2, 3, 4, 4, 0, 0, 4, 4, src.data(), dst.data());
    EXPECT_EQ(dst[0], 5);   // rows and columns 0..1: mean 5.5
    EXPECT_EQ(dst[1], 7);   // columns 1..3, rows 0..1: mean 7
    EXPECT_EQ(dst[3], 20);  // rows 1..3, columns 0..1: 20.5
    EXPECT_EQ(dst[4], 22);
    EXPECT_EQ(dst[2], -1);  // beyond the target width
    std::vector<int16_t> neg = {-3, -4, -5, -6};
    int16_t one = 0;
    MP_ResampleSignedMap(1, 1, 1, 2, 2, 0, 0, 2, 2, neg.data(), &one);
    EXPECT_EQ(one, -4);  // trunc(-4.5) toward zero
    MP_ResampleSignedMap(0, 1, 1, 2, 2, 0, 0, 2, 2, neg.data(), &one);
    MP_ResampleSignedMap(1, 1, 1, 2, 2, 0, 0, 2, 2, nullptr, &one);
    EXPECT_EQ(one, -4);
}

TEST_F(WeightMaps, WeightCurveAndItsDrawing)
{
    float k, m, lo, hi;
    MP_CalcWeightCurve(0.5f, &k, &m, &lo, &hi);
    EXPECT_FLOAT_EQ(k, 0.1f);
    EXPECT_FLOAT_EQ(m, 0.871f);
    EXPECT_NEAR(lo, 1.0 / (std::exp(0.5) * 0.871 + 1), 1e-6);
    EXPECT_NEAR(hi, 1.0 / (std::exp(-0.5) * 0.871 + 1), 1e-6);
    MP_CalcWeightCurve(1.0f, &k, nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(k, 0.8f);

    EXPECT_EQ(MP_UI_DrawWeightCurve(nullptr, 8, 8, 8, 0.5f), MP_ZEROPOINTER);
    const int W = 9, H = 8, S = 10;
    std::vector<uint32_t> buf(S * H, 0x12345678u);
    EXPECT_EQ(MP_UI_DrawWeightCurve(buf.data(), W, H, S, 0.5f), 0);
    const uint32_t bg = 0xFF000000u | uint32_t(MP_GetBackgroundColor());
    EXPECT_EQ(buf[1 * S + 1], bg);           // above the curve, off the grid
    EXPECT_EQ(buf[7 * S + 1], 0xFF1C1C1Cu);  // q = 0.125: the bottom row, grey trunc(1/9 x 255)
    EXPECT_EQ(buf[0 * S + 8], 0xFFE2E2E2u);  // last column filled to the top: grey trunc(8/9 x 255)
    EXPECT_EQ(buf[7 * S + 0], 0xFF808080u);  // first column: q = 0 fills nothing, the grid shows
    EXPECT_EQ(buf[3 * S + 3], bg);           // a grid row at odd columns
    EXPECT_EQ(buf[9], 0x12345678u);          // beyond the width
}

TEST_F(WeightMaps, BrushCursorIsCachedUntilAValueChanges)
{
    MP_UI_DrawBrushCursor(9, 9, 255, 128, 0, 1.0f);
    uint32_t* img = MP_GetBrushCursorCache();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img[4 * 9 + 4], 0x1FFF8000u);  // centre: alpha 31 (d^2 = 0.5)
    EXPECT_EQ(img[0], 0u);                   // corner: outside the disc
    img[0] = 0xDEADBEEFu;
    MP_UI_DrawBrushCursor(9, 9, 255, 128, 0, 1.0f);  // same values: no rebuild
    EXPECT_EQ(MP_GetBrushCursorCache()[0], 0xDEADBEEFu);
    MP_UI_DrawBrushCursor(9, 9, 255, 128, 0, 20.0f);  // strength changed: rebuilt
    EXPECT_EQ(MP_GetBrushCursorCache()[0], 0u);
    EXPECT_EQ(MP_GetBrushCursorCache()[4 * 9 + 4] >> 24, 255u);
    MP_ReleaseAnalysisCaches();  // released at shut-down: the next call rebuilds
    MP_UI_DrawBrushCursor(9, 9, 255, 128, 0, 20.0f);
    EXPECT_NE(MP_GetBrushCursorCache(), nullptr);
    MP_UI_DrawBrushCursor(0, 9, 255, 128, 0, 20.0f);
    EXPECT_EQ(MP_GetBrushCursorCache(), nullptr);
}

}  // namespace test_weight_maps
