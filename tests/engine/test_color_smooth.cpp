// Colour-selective smoothing (colour and sky kernels) run by name through the
// dispatcher.
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "byte_hash.h"
#include "denoise/MP_DifferenceTables.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace test_color_smooth {

namespace {

using small_kernels::Image;

constexpr const char* kColour = "MP_calcPixelColorSmooth";
constexpr const char* kSky = "MP_calcPixelSkySmooth";

struct Colour {
    float r, g, b;
};
constexpr Colour kSkyBlue = {0.39f, 0.50f, 0.74f};
constexpr Colour kWhite = {1.0f, 1.0f, 1.0f};

// Block as the scheduler hands it over: full size, unit multiplier 1, loop
// step 1, normal layer at 100 % in row 3, footprint widths for the
// scheduler's radius p0 x 500. radius 0.006 gives k = 3 with step 1.
MP_Params Controls(Colour target, float sharpness = 1.0f, float radius = 0.006f)
{
    MP_Params p = *small_kernels::Block(-1, 3);
    p.loopstep = 1;
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 4.0f;
    p.cpu_loopstep_mulitplier = 11.375f;
    p.p[0][0] = radius;
    p.p[1][0] = sharpness;
    p.p[2][2] = target.r;
    p.p[2][3] = target.g;
    p.p[2][4] = target.b;
    MP_CalcKernelWidths(std::max(1, int32_t(double(radius) * 500.0)), &p);
    return p;
}

// Left half colour a, right half colour b, each channel with seeded noise of
// +-amplitude.
Image TwoRegions(int32_t w, int32_t h, Colour a, Colour b, int32_t amplitude)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(0x13572468);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const Colour c = x < w / 2 ? a : b;
            const float v[3] = {c.r, c.g, c.b};
            for (int k = 0; k < 3; ++k) {
                const int32_t n = int32_t(MP_Random() % uint32_t(2 * amplitude + 1)) - amplitude;
                const int32_t s = int32_t(v[k] * 65535.0f) + n;
                small_kernels::At(img, w, x, y)[k] = uint16_t(std::clamp(s, 0, 65535));
            }
        }
    return img;
}

// Mean squared difference between the pixels of columns [x0, x1) and the
// mean colour of those columns.
double Variance(const Image& img, int32_t w, int32_t h, int32_t x0, int32_t x1)
{
    double mean[3] = {}, sq = 0.0;
    const double n = double(h) * double(x1 - x0);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = x0; x < x1; ++x)
            for (int k = 0; k < 3; ++k)
                mean[k] += small_kernels::Get(img, w, x, y, k) / n;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = x0; x < x1; ++x)
            for (int k = 0; k < 3; ++k) {
                const double d = small_kernels::Get(img, w, x, y, k) - mean[k];
                sq += d * d / n;
            }
    return sq;
}

int32_t MaxDifference(const Image& a, const Image& b)
{
    int32_t m = 0;
    for (size_t i = 0; i < a.size(); ++i)
        m = std::max(m, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return m;
}

class ColorSmooth : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    void SetUp() override { MP_SetPanoramaMode(0); }
};

// The hue power table (left in the gradation table) and the signed
// difference tables after a run.
TEST_F(ColorSmooth, TablesHoldTheWorkedValues)
{
    constexpr int32_t w = 8, h = 6;
    const Image grey = small_kernels::Gray(w, h, 30000);
    small_kernels::RunKernel(kColour, w, h, Controls(kSkyBlue, 1.0f), grey);
    const float* hue = MP_GetGradationTable();
    struct HueCase {
        float s;        // colour distance
        double weight;  // (1 - S / 3)^24
    };
    for (const HueCase& c : {HueCase{0.0f, 1.0}, HueCase{0.04f, 0.72}, HueCase{0.3f, 0.08}}) {
        const int32_t j = int32_t((1.0f - c.s * 0.33333f) * 65535.0f);
        EXPECT_NEAR(hue[j], c.weight, 0.01) << "S = " << c.s;
        EXPECT_FLOAT_EQ(hue[j], float(std::pow(j / 65535.0, 24.0))) << "S = " << c.s;
    }
    const float* power = MP_GetDifferencePowerTable();
    const float* rcp = MP_GetDifferenceReciprocalTable();
    EXPECT_FLOAT_EQ(rcp[0], 20.0f);
    EXPECT_EQ(rcp[-1], rcp[0]);  // d = -1 weighs like d = 0
    EXPECT_EQ(rcp[-1001], rcp[1000]);
    EXPECT_EQ(power[0], 0.0f);
    EXPECT_EQ(power[-1], power[0]);
    EXPECT_NEAR(power[32767], 0.25, 1e-4);  // e = 2 at sharpness 1
    EXPECT_FLOAT_EQ(power[65535], 1.0f);
    EXPECT_EQ(power[-65536], power[65535]);

    // Sharpness 0: e = 0.002, every non-zero difference counts almost fully.
    small_kernels::RunKernel(kColour, w, h, Controls(kSkyBlue, 0.0f), grey);
    EXPECT_NEAR(power[1], std::pow(1.0 / 65535.0, 0.002), 1e-6);
    EXPECT_GT(power[1], 0.97f);
}

// Noise is smoothed where the colour matches the target and left where it
// does not.
TEST_F(ColorSmooth, SelectionLimitsTheEffectToTheTargetColour)
{
    struct Case {
        const char* name;
        const char* kernel;
        Colour target;
        Colour selected;
        Colour other;
    };
    constexpr Colour blue = {0.40f, 0.51f, 0.72f};
    constexpr Colour orange = {0.90f, 0.50f, 0.10f};
    const Case cases[] = {
        {"sky kernel, sky blue", kSky, kSkyBlue, blue, orange},
        {"colour kernel, sky blue", kColour, kSkyBlue, blue, orange},
        {"white selects grey", kColour, kWhite, {0.45f, 0.45f, 0.45f}, {0.80f, 0.20f, 0.20f}},
    };
    constexpr int32_t w = 48, h = 24;
    for (const Case& c : cases) {
        const Image src = TwoRegions(w, h, c.selected, c.other, 1500);
        const Image out = small_kernels::RunKernel(c.kernel, w, h, Controls(c.target), src);
        const double selBefore = Variance(src, w, h, 0, w / 2 - 4);
        const double selAfter = Variance(out, w, h, 0, w / 2 - 4);
        const double othBefore = Variance(src, w, h, w / 2 + 4, w);
        const double othAfter = Variance(out, w, h, w / 2 + 4, w);
        EXPECT_LT(selAfter, 0.3 * selBefore) << c.name;
        EXPECT_GT(othAfter, 0.95 * othBefore) << c.name;
    }
}

// Sharpness 0 keeps each pixel's own colour wherever the footprint is not
// perfectly flat; sharpness 1 lets the average dominate.
TEST_F(ColorSmooth, SharpnessHoldsBackTheAverage)
{
    constexpr int32_t w = 24, h = 16;
    const Image src = TwoRegions(w, h, kSkyBlue, kSkyBlue, 1500);
    const double before = Variance(src, w, h, 0, w);
    const Image sharp = small_kernels::RunKernel(kSky, w, h, Controls(kSkyBlue, 0.0f), src);
    const Image soft = small_kernels::RunKernel(kSky, w, h, Controls(kSkyBlue, 1.0f), src);
    EXPECT_GT(Variance(sharp, w, h, 0, w), 0.75 * before);
    EXPECT_LT(Variance(soft, w, h, 0, w), 0.3 * before);
}

// A constant image is its own weighted mean: it comes back unchanged (up to
// the one unit of truncation), whatever the target.
TEST_F(ColorSmooth, FlatImageComesBackUnchanged)
{
    constexpr int32_t w = 14, h = 9;
    const Image flat = small_kernels::Flat(w, h, 26000, 33000, 48000);
    for (const char* kernel : {kColour, kSky})
        for (Colour target : {kSkyBlue, kWhite}) {
            const Image out = small_kernels::RunKernel(kernel, w, h, Controls(target), flat);
            EXPECT_LE(MaxDifference(out, flat), 1) << kernel;
        }
}

// Both entries share the algorithm: with the blend flag set they run the same
// worker; the plain workers differ only in the rounding of the hue index.
TEST_F(ColorSmooth, SkyAndColourKernelsAgree)
{
    constexpr int32_t w = 30, h = 20;
    const Image src = TwoRegions(w, h, kSkyBlue, {0.5f, 0.55f, 0.6f}, 3000);
    const MP_Params plain = Controls(kSkyBlue);
    const Image colour = small_kernels::RunKernel(kColour, w, h, plain, src);
    EXPECT_LE(MaxDifference(small_kernels::RunKernel(kSky, w, h, plain, src), colour), 1);
    EXPECT_GT(MaxDifference(colour, src), 500);

    MP_Params half = plain;
    half.p[3][1] = 50.0f;
    const Image blended = small_kernels::RunKernel(kColour, w, h, half, src);
    EXPECT_EQ(small_kernels::RunKernel(kSky, w, h, half, src), blended);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(blended[i], (double(colour[i]) + double(src[i])) / 2.0, 1.5) << i;
}

// In place equals separate buffers, and 1, 3 and 8 threads give one result,
// for the plain workers and the blending worker (geometry set and multiply
// layer), with a step above 1.
TEST_F(ColorSmooth, ResultIsStable)
{
    constexpr int32_t w = 34, h = 41;
    const Image src = TwoRegions(w, h, kSkyBlue, {0.42f, 0.5f, 0.7f}, 4000);
    MP_Params plain = Controls(kSkyBlue, 0.7f);
    MP_Params blend = plain;
    small_kernels::AddBlend(blend, 4, 3);
    MP_Params stepped = Controls(kSkyBlue, 0.7f, 0.03f);  // k = 15, step 2
    for (const char* kernel : {kColour, kSky})
        for (const MP_Params* p : {&plain, &blend, &stepped})
            small_kernels::ExpectStableResult(kernel, w, h, *p, src);
}

// Output bytes pinned (hashes taken before the footprint sums near the side
// edges were grouped), plain and blending workers, columns cut at the edges
// and wrapped in panorama mode, a step above 1, at 1 and 8 threads: the
// pixels near the edges are summed in groups and must come out as alone.
TEST_F(ColorSmooth, OutputBytesArePinned)
{
    struct Case {
        const char* kernel;
        float radius;
        bool blend;
        bool panorama;
        uint64_t hash;
    };
    const Case cases[] = {
        {kColour, 0.006f, false, false, 0x92e57a2dab9176d3},
        {kColour, 0.03f, false, false, 0xf4100b2fa777058b},
        {kSky, 0.03f, true, false, 0x160f1e92ba18d6d7},
        {kColour, 0.03f, false, true, 0x0f37f2801680b625},
        {kSky, 0.006f, true, true, 0x78990124fd15c776},
    };
    constexpr int32_t w = 45, h = 23;
    const Image src = TwoRegions(w, h, kSkyBlue, {0.42f, 0.5f, 0.7f}, 4000);
    for (const Case& c : cases) {
        MP_Params p = Controls(kSkyBlue, 0.7f, c.radius);
        if (c.blend)
            small_kernels::AddBlend(p, 4, 3);
        const small_kernels::PanoramaGuard pano(c.panorama ? 1 : 0);
        for (int32_t threads : {1, 8}) {
            const Image out = small_kernels::RunKernel(c.kernel, w, h, p, src, threads);
            const uint64_t got = byteHash(out.data(), int64_t(out.size()));
            EXPECT_EQ(got, c.hash) << c.kernel << " radius " << c.radius
                                   << (c.blend ? " blend" : "") << (c.panorama ? " panorama" : "")
                                   << ", threads " << threads << std::hex << " 0x" << got;
        }
    }
}

// Panorama mode wraps columns: shifting the image round by some columns
// shifts the result the same way.
TEST_F(ColorSmooth, PanoramaWrapsColumns)
{
    constexpr int32_t w = 20, h = 12, shift = 7;
    const Image src = TwoRegions(w, h, kSkyBlue, {0.3f, 0.45f, 0.8f}, 4000);
    Image rolled(src.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            std::copy_n(small_kernels::At(const_cast<Image&>(src), w, x, y), 3,
                        small_kernels::At(rolled, w, (x + shift) % w, y));
    small_kernels::PanoramaGuard pano(1);
    const MP_Params p = Controls(kSkyBlue, 1.0f, 0.01f);  // k = 5
    const Image a = small_kernels::RunKernel(kColour, w, h, p, src);
    const Image b = small_kernels::RunKernel(kColour, w, h, p, rolled);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(small_kernels::Get(a, w, x, y, k),
                          small_kernels::Get(b, w, (x + shift) % w, y, k))
                    << x << "," << y;
}

// A coarse loop step with a tiny radius (k = 1, step 3) walks rows -1 and 2:
// the first row has no sample at all and keeps its source colour (up to
// the one unit of truncation).
TEST_F(ColorSmooth, EmptyFootprintKeepsSourcePixel)
{
    constexpr int32_t w = 12, h = 9;
    const Image src = TwoRegions(w, h, kSkyBlue, kSkyBlue, 3000);
    MP_Params p = Controls(kSkyBlue, 1.0f, 0.002f);
    p.loopstep = 3;
    const Image out = small_kernels::RunKernel(kColour, w, h, p, src);
    for (int32_t x = 0; x < w; ++x)
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(small_kernels::Get(out, w, x, 0, k), small_kernels::Get(src, w, x, 0, k), 1)
                << x;
    EXPECT_NE(out, src);
}

// Controls from a damaged preset stay inside the tables.
TEST_F(ColorSmooth, OutOfRangeControlsStayInsideTables)
{
    constexpr int32_t w = 12, h = 10;
    const Image src = TwoRegions(w, h, kSkyBlue, kWhite, 3000);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Colour targets[] = {{-50.0f, 3.0f, 1e30f}, {nan, 0.5f, 0.5f}};
    for (Colour t : targets) {
        const Image out = small_kernels::RunKernel(kColour, w, h, Controls(t), src);
        EXPECT_EQ(out.size(), src.size());
    }
    for (float radius : {-1.0f, nan, 1e9f}) {
        MP_Params p = Controls(kSkyBlue);
        p.p[0][0] = radius;
        p.loopstep = -7;
        std::fill(std::begin(p.lx), std::end(p.lx), int16_t(-5));
        small_kernels::RunKernel(kSky, w, h, p, src);
    }
    // Sharpness is held to 0..1.
    const Image one = small_kernels::RunKernel(kColour, w, h, Controls(kSkyBlue, 1.0f), src);
    EXPECT_EQ(small_kernels::RunKernel(kColour, w, h, Controls(kSkyBlue, 9.0f), src), one);
    const Image zero = small_kernels::RunKernel(kColour, w, h, Controls(kSkyBlue, 0.0f), src);
    EXPECT_EQ(small_kernels::RunKernel(kColour, w, h, Controls(kSkyBlue, -4.0f), src), zero);
}

}  // namespace

}  // namespace test_color_smooth
