// Focus-stacking weight maps run by name through the dispatcher.
#include "MP_Curves.h"
#include "MP_State.h"
#include "hdr/MP_FocusStackWeights.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_hdr_focus_weights {

using namespace small_kernels;

namespace {

using Map = std::vector<uint16_t>;

// Runs each of the eight focus-stacking weight kernels by name through MP_DispatchKernel on small
// 16-bit RGB images and checks the maps they write. Controls builds a parameter block holding
// window size, series weight and offset strength, with kernel widths derived from the window.
// RunFocus copies that block, sets the worker thread count, fills the destination with 0xABCD so
// unwritten pixels stay visible, runs the kernel, then drops back to one thread. The tests cover
// flat and noisy input, equal results across thread counts, tiny images, a hand-computed two-pixel
// edge, odd pyramid sizes and allocation failure.
const char* const kFocusKernels[] = {
    "MP_calcPixelHDRfocusstacklin",        "MP_calcPixelHDRfocusstacklum",
    "MP_calcPixelHDRfocusstackrgb",        "MP_calcPixelHDRfocusstackvar",
    "MP_calcPixelHDRfocusstackmse",        "MP_calcPixelHDRfocusstackmce",
    "MP_calcPixelHDRfocusstackpyramidmse", "MP_calcPixelHDRfocusstackpyramidmce",
};

class FocusWeights : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    // Resets again after each test, beside RunFocus's own reset, so the next test always starts on
    // one thread.
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

// Window size, series weight and offset strength.
std::unique_ptr<MP_Params> Controls(float window, float weight, float offset)
{
    auto p = Block(-1, -1);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->kernel_exponent = 2.0f;
    p->cpu_loopstep_mulitplier = 1.0f;
    // Row 0 holds the window, row 2 the series weight and row 3 the offset, each in column 0.
    p->p[0][0] = window;
    p->p[2][0] = weight;
    p->p[3][0] = offset;
    // The width argument is the window times 50, truncated: window 0.1 gives 5 and window 50 gives
    // 2500.
    MP_CalcKernelWidths(int32_t(window * 50.0f), p.get());
    return p;
}

Map RunFocus(const char* name, int32_t w, int32_t h, const MP_Params& controls, Image src,
             int32_t threads = 1, int32_t* result = nullptr)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    // The one-element floor keeps data() pointing at storage when a side is 0, and 0xABCD marks
    // any pixel the kernel never wrote.
    Map dst(std::max<size_t>(1, size_t(w) * h), 0xABCD);
    // 6 and 2 are the per-pixel sizes in bytes: three 16-bit channels in, one 16-bit weight out.
    const int32_t r = MP_DispatchKernel(name, w, h, src.data(), dst.data(), 6, 2, &p, -1, 0, 1);
    MP_SetThreadCountInternal(1);
    if (result)
        *result = r;
    return dst;
}

// 1 is the lowest stored weight, so several tests read an all-1 map as no measured detail; an
// empty map also counts as all ones.
bool AllOnes(const Map& m)
{
    return std::all_of(m.begin(), m.end(), [](uint16_t v) { return v == 1; });
}

}  // namespace

TEST(FocusStackScale, WindowAndSizeFactors)
{
    // Window b = 1 gives a x 0.55, b = 0 gives a x 3.625, b = 0.75 leaves a.
    EXPECT_FLOAT_EQ(MP_CalcFocusStackScale(1.0f, 0.45f, 1.0f, 1000, 1000), 0.55f);
    EXPECT_FLOAT_EQ(MP_CalcFocusStackScale(1.0f, 0.45f, 0.0f, 1000, 1000), 3.625f);
    // At 10000 pixels, window 0.75 returns the first argument unchanged.
    EXPECT_FLOAT_EQ(MP_CalcFocusStackScale(2.0f, 0.45f, 0.75f, 100, 100), 2.0f);
    // At 4 megapixels the offset is divided by 4^e; exponent 0 never changes it.
    const float a4 = MP_CalcFocusStackScale(1.0f, 0.45f, 0.75f, 2000, 2000);
    EXPECT_NEAR(a4, 1.0 / std::pow(4.0, 0.45), 1e-6);
    // The reciprocal shows how far the offset shrinks at four megapixels: 4^0.45 is about 1.866.
    EXPECT_NEAR(1.0f / a4, 1.866, 1e-3);
    EXPECT_FLOAT_EQ(MP_CalcFocusStackScale(1.0f, 0.0f, 0.75f, 2000, 2000), 1.0f);
    // A zero first argument gives zero whatever the window and image size.
    EXPECT_FLOAT_EQ(MP_CalcFocusStackScale(0.0f, 0.45f, 0.3f, 2000, 2000), 0.0f);
}

// Only the floor value may come out in two cases: a flat grey frame has no detail even with an
// offset, and a series weight of 0 removes all weight from noise.
TEST_F(FocusWeights, FlatShotAndZeroSeriesWeightGiveMinimum)
{
    const auto offset = Controls(0.1f, 0.5f, 1.0f);
    const auto noWeight = Controls(0.1f, 0.0f, 0.0f);
    for (const char* k : kFocusKernels) {
        SCOPED_TRACE(k);
        int32_t r = -2;
        EXPECT_TRUE(AllOnes(RunFocus(k, 17, 9, *offset, Gray(17, 9, 30000), 3, &r)));
        EXPECT_EQ(r, 0);
        EXPECT_TRUE(AllOnes(RunFocus(k, 17, 9, *noWeight, Noise(17, 9), 3)));
    }
}

// With no offset, a flat frame stays at 1, while noise of amplitude 12000 must average more than 2
// per pixel.
TEST_F(FocusWeights, DetailRaisesWeightWithoutOffset)
{
    const auto p = Controls(0.1f, 2.0f, 0.0f);
    for (const char* k : kFocusKernels) {
        SCOPED_TRACE(k);
        const Map flat = RunFocus(k, 24, 12, *p, Gray(24, 12, 20000));
        const Map busy = RunFocus(k, 24, 12, *p, Noise(24, 12, 12000));
        EXPECT_TRUE(AllOnes(flat));
        int64_t sum = 0;
        for (uint16_t v : busy)
            sum += v;
        EXPECT_GT(sum, int64_t(busy.size()) * 2);
    }
}

// 37x29 does not split evenly over 3 or 8 threads, so band edges fall inside the image, yet the
// maps must match bit for bit.
TEST_F(FocusWeights, SameResultForThreadCounts)
{
    const auto p = Controls(0.12f, 1.0f, 0.2f);
    const Image src = Noise(37, 29, 9000);
    for (const char* k : kFocusKernels) {
        SCOPED_TRACE(k);
        const Map one = RunFocus(k, 37, 29, *p, src, 1);
        EXPECT_EQ(RunFocus(k, 37, 29, *p, src, 3), one);
        EXPECT_EQ(RunFocus(k, 37, 29, *p, src, 8), one);
    }
}

TEST_F(FocusWeights, TinyImagesAndHugeWindow)
{
    struct Case {
        int32_t w, h;
        float window;
    };
    // A 1x1 image, a single column, a single row, a 3x2 image, and a window of 50 (width argument
    // 2500) far wider than a 4x4 image.
    const Case cases[] = {{1, 1, 0.1f}, {1, 5, 0.1f}, {5, 1, 0.1f}, {3, 2, 0.1f}, {4, 4, 50.0f}};
    for (const Case& c : cases) {
        const auto p = Controls(c.window, 1.0f, 0.0f);
        for (const char* k : kFocusKernels) {
            SCOPED_TRACE(std::string(k) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
            int32_t r = -2;
            const Map m = RunFocus(k, c.w, c.h, *p, Gray(c.w, c.h, 1234), 8, &r);
            EXPECT_EQ(r, 0);
            EXPECT_TRUE(AllOnes(m));
            const Map n = RunFocus(k, c.w, c.h, *p, Noise(c.w, c.h), 8, &r);
            EXPECT_EQ(r, 0);
            for (uint16_t v : n)
                EXPECT_GE(v, 1);
        }
    }
}

// A black and a white pixel side by side: every window covers both.
TEST_F(FocusWeights, TwoPixelEdgeMatchesHandComputedWeights)
{
    // Three channels per pixel: the first pixel is black and the second white.
    Image src = {0, 0, 0, 65535, 65535, 65535};
    const auto p = Controls(0.1f, 0.25f, 0.0f);  // W = 0.125, no offset
    const float W = 0.125f, inv = 1.0f / 65535.0f;
    // Mirrors the stored form: clamp to 0..1, then truncate 1 + v x 65534, so 0 becomes 1 and 1
    // becomes 65535.
    auto store = [](float v) {
        v = std::min(std::max(v, 0.0f), 1.0f);
        return uint16_t(int32_t(double(v) * 65534.0 + 1.0));
    };
    // mse: both pixels see 3 x 65535^2 once; sqrt(u / 65535^2) / n.
    const float d = 3.0f * 65535.0f * 65535.0f;
    // With n = 2, each sum is d + d and the 65535^2 cancels: sqrt(6) / 2 x 0.125 is about 0.153.
    const float mse = W * (std::sqrt((d + d) * inv * inv) / 2.0f);
    EXPECT_EQ(RunFocus("MP_calcPixelHDRfocusstackmse", 2, 1, *p, src), Map(2, store(mse)));
    // mce: three of the eight clipped ring neighbours are the other pixel.
    const float q = 0.33333f * (196605.0f * inv);
    // 196605 is 3 x 65535, so q is about 1, dm is about sqrt(3 / 12) = 0.5, and mce is about
    // 0.0625.
    const float dm = std::sqrt((q * q * q + q * q * q + q * q * q) / 12.0f);
    const float mce = W * ((dm + dm) / 2.0f);
    EXPECT_EQ(RunFocus("MP_calcPixelHDRfocusstackmce", 2, 1, *p, src), Map(2, store(mce)));
    // lin: |L_c n - sum L| with L(white) = 65535 x 16382 >> 14.
    const int32_t white = (65535 * (4898 + 9617 + 1867)) >> 14;
    const float lin = W * ((inv / 2.0f) * float(white));
    EXPECT_EQ(RunFocus("MP_calcPixelHDRfocusstacklin", 2, 1, *p, src), Map(2, store(lin)));
    // On this input, lum gives the same map as lin.
    EXPECT_EQ(RunFocus("MP_calcPixelHDRfocusstacklum", 2, 1, *p, src), Map(2, store(lin)));
}

// Sides not divisible by 4 (level sizes truncate): every destination pixel is
// written, and a flat shot still gives 1 everywhere.
TEST_F(FocusWeights, PyramidCoversOddSizes)
{
    // Window 0.06 gives a width argument of 3; 101 and 61 are both odd.
    const auto p = Controls(0.06f, 1.0f, 0.0f);
    for (const char* k :
         {"MP_calcPixelHDRfocusstackpyramidmse", "MP_calcPixelHDRfocusstackpyramidmce"}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(AllOnes(RunFocus(k, 101, 61, *p, Gray(101, 61, 5000), 3)));
        const Map m = RunFocus(k, 101, 61, *p, Noise(101, 61, 12000), 3);
        // Neither the 0xABCD marker nor 0, which lies below the stored floor, may remain.
        EXPECT_TRUE(
            std::none_of(m.begin(), m.end(), [](uint16_t v) { return v == 0xABCD || v == 0; }));
    }
}

// Buffers that cannot be had: -1 at once, the destination untouched. The
// second size would wrap the 64-bit byte count.
TEST_F(FocusWeights, OutOfMemoryLeavesTheDestination)
{
    const auto p = Controls(0.1f, 1.0f, 0.0f);
    for (const int32_t huge : {int32_t(1) << 30, INT32_MAX}) {
        for (const char* k : kFocusKernels) {
            MP_Params q = *p;
            Image s(30, 1000);
            Map d(7, 0xABCD);
            // Calls the dispatcher directly because RunFocus would size the destination from the
            // huge sides; the 7-element marker buffer shows any write.
            EXPECT_EQ(MP_DispatchKernel(k, huge, huge, s.data(), d.data(), 6, 2, &q, -1, 0, 1),
                      MP_OUTOFMEMORY)
                << k;
            EXPECT_EQ(d, Map(7, 0xABCD)) << k;
        }
    }
}

}  // namespace test_hdr_focus_weights
