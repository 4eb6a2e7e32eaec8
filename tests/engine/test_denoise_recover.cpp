// Detail recovery run by name through the dispatcher: the source is the
// reference image, the destination the processed image that receives the
// result.
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace test_denoise_recover {

namespace {

using small_kernels::Image;

constexpr const char* kRecover = "MP_calcPixelDeNoiseRecover";

// Luminance weights exact in 14-bit fixed point: the luminance plane of a
// flat image then equals the centre's float luminance, so the detail measure
// of a flat image is 0. (With weights that truncate in fixed point the two
// differ by a few units and a flat image is restored a little.)
constexpr float kLum[3] = {0.25f, 0.5f, 0.25f};

// Block as the scheduler hands it over: full size, unit multiplier 1, flat
// curve at 1 in row 2, normal layer at 100 % in row 3, footprint widths for
// the scheduler's radius p0 x 50.
MP_Params Controls(float radius, float strength)
{
    MP_Params p = *small_kernels::Block(2, 3);
    p.lumr = kLum[0];
    p.lumg = kLum[1];
    p.lumb = kLum[2];
    p.loopstep = 1;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 4.0f;
    p.cpu_loopstep_mulitplier = 11.375f;
    p.p[0][0] = radius;
    p.p[1][0] = strength;
    MP_CalcKernelWidths(std::max(1, int32_t(double(radius) * 50.0)), &p);
    return p;
}

// Runs the kernel on a copy of `processed` (the destination) with
// `reference` as the source; sameBuffer passes the processed copy as both.
Image Recover(const Image& reference, const Image& processed, int32_t w, int32_t h,
              const MP_Params& controls, int32_t threads = 1, bool sameBuffer = false)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    Image ref = reference;
    Image out = processed;
    EXPECT_EQ(MP_DispatchKernel(kRecover, w, h, sameBuffer ? out.data() : ref.data(), out.data(), 6,
                                6, &p, -1, 0.0f, 1.0f),
              MP_SUCCESS);
    MP_SetThreadCountInternal(1);
    return out;
}

int32_t MaxDifference(const Image& a, const Image& b)
{
    int32_t m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return m;
}

uint16_t Sample(double v) { return uint16_t(std::lround(v * 65535.0)); }

class DeNoiseRecover : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    void SetUp() override { MP_SetPanoramaMode(0); }
};

// A coloured pixel in a black processed image: every footprint sample lies a
// full luminance away, so the detail measure saturates (D = 1) and each
// channel becomes min(1, c (1 - c s) + c s c M), M = lum(reference) / lum(c).
// The black neighbours (lc = 0) keep their zero channels.
TEST_F(DeNoiseRecover, RestoresEachChannelByItsOwnValue)
{
    struct Case {
        double r, g, b;    // processed centre pixel
        double reference;  // grey of the reference image
        float strength;
    };
    const Case cases[] = {
        {0.8, 0.4, 0.2, 0.225, 1.0f},  // M = 0.5: (0.48, 0.32, 0.18)
        {0.8, 0.4, 0.2, 0.225, 0.5f},  // (0.64, 0.36, 0.19)
        {0.8, 0.4, 0.2, 0.225, 0.0f},  // no effect
        {0.8, 0.4, 0.2, 0.900, 1.0f},  // M = 2: red clamped at 1
        {0.3, 0.6, 0.9, 0.3000, 1.0f},
    };
    constexpr int32_t w = 9, h = 9;
    const MP_Params p = Controls(0.1f, 0.0f);  // k = 4
    for (const Case& c : cases) {
        Image processed = small_kernels::Gray(w, h, 0);
        uint16_t* px = small_kernels::At(processed, w, 4, 4);
        px[0] = Sample(c.r);
        px[1] = Sample(c.g);
        px[2] = Sample(c.b);
        const uint16_t ref = Sample(c.reference);
        MP_Params q = p;
        q.p[1][0] = c.strength;
        const Image out = Recover(small_kernels::Gray(w, h, ref), processed, w, h, q);

        const double ch[3] = {px[0] / 65535.0, px[1] / 65535.0, px[2] / 65535.0};
        const double lc = kLum[0] * ch[0] + kLum[1] * ch[1] + kLum[2] * ch[2];
        const double m = (ref / 65535.0) / lc;
        const double s = c.strength;
        for (int k = 0; k < 3; ++k) {
            const double expected =
                std::min(1.0, ch[k] * (1.0 - ch[k] * s) + ch[k] * s * ch[k] * m);
            EXPECT_NEAR(small_kernels::Get(out, w, 4, 4, k), expected * 65535.0, 2.0)
                << "channel " << k << " strength " << s << " reference " << c.reference;
        }
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                if (x != 4 || y != 4)
                    for (int k = 0; k < 3; ++k)
                        ASSERT_EQ(small_kernels::Get(out, w, x, y, k), 0) << x << "," << y;
    }
}

// Where the kernel must give back the processed image (up to the one unit of
// truncation of a sample passed through float).
TEST_F(DeNoiseRecover, LeavesProcessedImageWhereNothingIsRestored)
{
    constexpr int32_t w = 24, h = 20;
    const Image noisy = small_kernels::Noise(w, h);
    const Image darker = small_kernels::Gray(w, h, 9000);
    struct Case {
        const char* name;
        Image reference;
        Image processed;
        float strength;
        float curve;
    };
    const Case cases[] = {
        {"flat processed image (D = 0)", noisy, small_kernels::Flat(w, h, 40000, 30000, 20000),
         1.0f, 1.0f},
        {"identical reference (M = 1)", noisy, noisy, 1.0f, 1.0f},
        {"strength 0", darker, noisy, 0.0f, 1.0f},
        {"curve at 0", darker, noisy, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        MP_Params p = Controls(0.1f, c.strength);
        small_kernels::SetCurve(p, 2, c.curve);
        const Image out = Recover(c.reference, c.processed, w, h, p);
        EXPECT_LE(MaxDifference(out, c.processed), 1) << c.name;
    }
    // The same images restored at full strength do change.
    EXPECT_GT(MaxDifference(Recover(darker, noisy, w, h, Controls(0.1f, 1.0f)), noisy), 100);
}

// The same buffer as reference and processed image is the identical-copy
// case; a pixel may come out one unit lower, never more.
TEST_F(DeNoiseRecover, SameBufferEqualsIdenticalCopy)
{
    constexpr int32_t w = 24, h = 20;
    const Image noisy = small_kernels::Noise(w, h);
    MP_Params plain = Controls(0.1f, 1.0f);
    MP_Params blend = plain;
    small_kernels::AddBlend(blend, 4, 3);
    for (const MP_Params* p : {&plain, &blend}) {
        const Image same = Recover(noisy, noisy, w, h, *p, 1, true);
        EXPECT_EQ(same, Recover(noisy, noisy, w, h, *p, 3));
        if (p == &plain)
            EXPECT_LE(MaxDifference(same, noisy), 1);
    }
}

TEST_F(DeNoiseRecover, ResultDoesNotDependOnThreadCount)
{
    constexpr int32_t w = 30, h = 41;
    const Image processed = small_kernels::Noise(w, h, 9000);
    Image reference = small_kernels::Noise(w, h, 2000);
    for (uint16_t& v : reference)
        v = uint16_t(v * 3 / 4);
    MP_Params plain = Controls(0.2f, 0.8f);
    MP_Params blend = plain;
    small_kernels::AddBlend(blend, 4, 3);
    for (const MP_Params* p : {&plain, &blend}) {
        const Image one = Recover(reference, processed, w, h, *p, 1);
        EXPECT_NE(one, processed);
        EXPECT_EQ(Recover(reference, processed, w, h, *p, 3), one);
        EXPECT_EQ(Recover(reference, processed, w, h, *p, 8), one);
    }
}

// At full size the default radius gives k = 48: a pixel sees the rows
// -48..48 around it in steps of 4, so a bright line in the processed image
// restores exactly the rows a multiple of 4 away, up to 48.
TEST_F(DeNoiseRecover, DefaultRadiusReachesFortyEightRowsInStepsOfFour)
{
    constexpr int32_t w = 8, h = 112, line = 60;
    Image processed = small_kernels::Gray(w, h, 32768);
    for (int32_t x = 0; x < w; ++x)
        std::fill_n(small_kernels::At(processed, w, x, line), 3, uint16_t(65535));
    const Image out =
        Recover(small_kernels::Gray(w, h, 16384), processed, w, h, Controls(1.0f, 1.0f));
    for (int32_t y = 0; y < h; ++y) {
        if (y == line)
            continue;
        const int32_t d = std::abs(y - line);
        const bool sees = d % 4 == 0 && d <= 48;
        const int32_t change = 32768 - small_kernels::Get(out, w, 3, y);
        if (sees)
            EXPECT_GT(change, 20) << "row " << y;
        else
            EXPECT_LE(std::abs(change), 1) << "row " << y;
    }
}

// The smallest radius (k = 1 with the fixed step of 4) walks only row -1 of
// the footprint, column -1 in it: the first row and the first column have no
// sample at all and keep the processed pixel (no division by a zero weight).
TEST_F(DeNoiseRecover, EmptyFootprintKeepsProcessedPixel)
{
    constexpr int32_t w = 10, h = 8;
    const Image processed = small_kernels::Noise(w, h, 9000);
    const Image out =
        Recover(small_kernels::Gray(w, h, 5000), processed, w, h, Controls(0.01f, 1.0f));
    int32_t changed = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k) {
                const int32_t d = std::abs(small_kernels::Get(out, w, x, y, k) -
                                           small_kernels::Get(processed, w, x, y, k));
                if (x == 0 || y == 0)
                    EXPECT_LE(d, 1) << x << "," << y;
                else
                    changed += d > 1;
            }
    EXPECT_GT(changed, (w - 1) * (h - 1));
}

// Opacity 50 % takes the blending worker and lands half-way between the
// processed image and the full result.
TEST_F(DeNoiseRecover, OpacityMixesWithProcessedPixel)
{
    constexpr int32_t w = 20, h = 16;
    const Image processed = small_kernels::Noise(w, h, 9000);
    const Image reference = small_kernels::Gray(w, h, 12000);
    MP_Params p = Controls(0.1f, 1.0f);
    const Image full = Recover(reference, processed, w, h, p);
    p.p[3][1] = 50.0f;
    const Image half = Recover(reference, processed, w, h, p);
    ASSERT_GT(MaxDifference(full, processed), 500);
    for (size_t i = 0; i < half.size(); ++i)
        ASSERT_NEAR(half[i], (double(full[i]) + double(processed[i])) / 2.0, 1.5) << i;
}

// Controls from a damaged preset: the radius is held to the tables, the
// strength to 0..1, a wild layer method blends like none.
TEST_F(DeNoiseRecover, OutOfRangeControlsStayInsideTables)
{
    constexpr int32_t w = 12, h = 10;
    const Image processed = small_kernels::Noise(w, h, 9000);
    const Image reference = small_kernels::Gray(w, h, 20000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float radius : {-3.0f, nan, 1e9f, 40.0f}) {
        MP_Params p = Controls(0.1f, 1.0f);
        p.p[0][0] = radius;
        std::fill(std::begin(p.lx), std::end(p.lx), int16_t(32767));
        const Image out = Recover(reference, processed, w, h, p);
        EXPECT_EQ(out.size(), processed.size()) << radius;
    }
    const Image atOne = Recover(reference, processed, w, h, Controls(0.1f, 1.0f));
    EXPECT_EQ(Recover(reference, processed, w, h, Controls(0.1f, 50.0f)), atOne);
    const Image none = Recover(reference, processed, w, h, Controls(0.1f, -5.0f));
    EXPECT_LE(MaxDifference(none, processed), 1);
    MP_Params wild = Controls(0.1f, 1.0f);
    wild.p[3][0] = 1e9f;
    EXPECT_EQ(Recover(reference, processed, w, h, wild), atOne);
}

}  // namespace

}  // namespace test_denoise_recover
