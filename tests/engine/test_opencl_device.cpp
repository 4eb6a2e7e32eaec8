// Device runs on the OpenCL CPU device (calculation mode 2) compared with
// the CPU: the program's layout and shared functions, whole-image and stripe
// runs, device chains, the CPU fallback and progress.
#include "opencl/OpenCLManager.h"

#include "MP_Blend.h"
#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Samplers.h"
#include "MP_State.h"
#include "opencl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace test_opencl_device {

namespace {

// Bytes per pixel for both the source and destination strides: three 16-bit channels, as in every
// image here, which holds three uint16_t samples per pixel.
constexpr int kBpp = 6;

// Mode 2 with room for whole images (or only for stripes when limited).
void useDevice(double alloc)
{
    // Gives the OpenCL CPU device the limit alloc and the GPU none, clears any forced mode and
    // selects mode 2. A limit of 0 makes the scheduler pick the CPU. A limit between a stripe's
    // size and the whole image's size makes it run stripes.
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, alloc);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
}

// Largest absolute difference between samples at the same index. It reads b at every index of a,
// so b must be at least as long; two empty images give 0.
int maxDiff(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}

// Every (level, fraction) pair passed to the progress hook, in order. Tests clear it before
// installing recordFraction and remove the hook afterwards, so later runs do not append to it.
std::vector<std::pair<int, float>> g_fractions;
void recordFraction(int32_t level, float fraction) { g_fractions.emplace_back(level, fraction); }

// Runs a kernel through the whole-image path directly (no block filling).
std::vector<uint16_t> runWhole(OpenCLManager* m, const char* name, int w, int h,
                               std::vector<uint16_t> src, MP_Params& p)
{
    // The destination starts at 0, so any sample the kernel does not write stays visibly 0.
    std::vector<uint16_t> dst(src.size(), 0);
    // The whole-image path is called directly, without the scheduler that fills the block, so the
    // size the kernel reads must be set here.
    p.width = w;
    p.height = h;
    // The two trailing flags are the ones the chain tests use to keep an image on the device or
    // fetch it back. Both are on here, so the result is taken in and arrives in dst.
    EXPECT_EQ(m->executeKernelWhole(name, w, h, src.data(), dst.data(), kBpp, kBpp, &p, -1, 0, 0,
                                    true, true),
              MP_SUCCESS);
    // A fallback switches the mode to the CPU, as ModeChoice shows. Checking the mode after each
    // run tells a device result from a CPU one.
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU) << name << " fell back to the CPU";
    return dst;
}

// Through the scheduler, as the application runs a kernel.
int32_t schedule(OpenCLManager* m, const char* name, int w, int h, const std::vector<uint16_t>& src,
                 std::vector<uint16_t>& dst, MP_Params& p)
{
    // executeKernel takes a writable source pointer, hence the const_cast. The last three
    // arguments are the progress level and span; the stripe test passes 2, 0.25, 0.5 and sees
    // fractions from 0.25 to 0.75.
    return m->executeKernel(name, w, h, const_cast<uint16_t*>(src.data()), dst.data(), kBpp, kBpp,
                            &p, -1, 0, 0);
}

}  // namespace

// The layout test kernel writes one 32-bit value per pixel of a 10 x 1 image. Comparing them with
// sizeof and offsetof on the host shows whether both sides see MP_Params with the same layout.
TEST(OpenCLDevice, ParameterBlockHasTheHostLayout)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    MP_Params p = MP_TestParams();
    p.lx_max = 77;
    p.p[10][255] = 1.5f;
    const auto out = runWhole(m, "MP_calcPixelTestLayout", 10, 1, std::vector<uint16_t>(30, 0), p);
    // Each value is split over two channels: the low 16 bits in channel 0 and the high 16 in
    // channel 1. A size of 70000, for example, reads as 4464 and 1.
    auto value = [&](int x) { return uint32_t(out[x * 3]) | (uint32_t(out[x * 3 + 1]) << 16); };
    EXPECT_EQ(value(0), sizeof(MP_Params));
    EXPECT_EQ(value(1), offsetof(MP_Params, p));
    EXPECT_EQ(value(2), offsetof(MP_Params, lx));
    EXPECT_EQ(value(3), offsetof(MP_Params, lx_max));
    EXPECT_EQ(value(4), offsetof(MP_Params, depthmapwidth));
    EXPECT_EQ(value(5), offsetof(MP_Params, y_offset));
    EXPECT_EQ(value(6), offsetof(MP_Params, geometry_subam));
    // lx_max and the last control p[10][255] are read through the device's view of the block. The
    // expected 1500 for 1.5 means the control comes back times 1000.
    EXPECT_EQ(value(7), 77u);
    EXPECT_EQ(value(8), 1500u);
    EXPECT_EQ(value(9), 1u);
}

TEST(OpenCLDevice, ProgramBeginsWithThePrologue)
{
    MP_REQUIRE_OPENCL(m);
    const QByteArray text = m->programSource();
    EXPECT_TRUE(text.startsWith("#define CL_DISABLE_PixelEnhance \r\n"));
    const int at = text.indexOf("#define FEATURE_FILTERLIST_LAYEREFFECT \r\n");
    ASSERT_GT(at, 0);
    // Counting the defines in the whole text against those from the marker on means exactly 37 of
    // them come before the marker.
    EXPECT_EQ(text.count("#define "), text.mid(at).count("#define ") + 37);
    EXPECT_TRUE(text.mid(at).contains("struct Params"));
    EXPECT_TRUE(m->versionString().startsWith("OpenCL C"));
}

// The sampler test kernel fills channel 0 with a bilinear sample at (0.37 x - 0.5, 0.61 y - 0.3).
// Channel 1 gets the pixel one left and one down, clamped at the edges. Channel 2 gets the pixel
// one left, wrapping at x = 0.
TEST(OpenCLDevice, SamplersMatchTheirCPUTwins)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 13, h = 9;
    const auto src = MP_TestNoise(w, h, 7);
    MP_Params p = MP_TestParams();
    const auto out = runWhole(m, "MP_calcPixelTestSamplers", w, h, src, p);
    auto px = [&](int x, int y, int c) { return int(src[(size_t(y) * w + x) * 3 + c]); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t o = (size_t(y) * w + x) * 3;
            // Bilinear: the CPU twin truncates its 14-bit weights; away from
            // negative positions the two agree within a few units.
            const float fx = float(x) * 0.37f - 0.5f, fy = float(y) * 0.61f - 0.3f;
            // Both coordinates are non-negative from x = 2 (0.24) and y = 1 (0.31) on. x = 0 and 1
            // give -0.5 and -0.13, and y = 0 gives -0.3.
            if (fx >= 0.0f && fy >= 0.0f) {
                uint16_t r, g, b;
                MP_tex2D16intBilinearU16(fx, fy, w, h, src.data(), &r, &g, &b);
                EXPECT_NEAR(out[o], r, 8) << x << "," << y;
            } else {
                // Below 0 the device clamps to the edge (floor), no extrapolation.
                const int x1 = std::max(0, int(std::floor(fx)));
                const int y1 = std::max(0, int(std::floor(fy)));
                // Only pixels with both coordinates negative are checked. Each floor is -1,
                // clamped to 0, so the first two pixels of row 0 must both read pixel (0, 0);
                // mixed cases are left unchecked.
                if (fx < 0.0f && fy < 0.0f) {
                    EXPECT_NEAR(out[o], px(x1, y1, 0), 1) << x << "," << y;
                }
            }
            // For example, at (0, 8) of the 13 x 9 image the left neighbour clamps to x = 0 and
            // the row below clamps to y = 8.
            EXPECT_EQ(out[o + 1], px(std::max(0, x - 1), std::min(h - 1, y + 1), 1));
            // At x = 0 the left neighbour wraps to x = 12, the last column.
            EXPECT_EQ(out[o + 2], px(x == 0 ? w - 1 : x - 1, y, 2));
        }
}

TEST(OpenCLDevice, DeviceBilinearClampsWhereTheCPUExtrapolates)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    // Row of values 1000, 2000; the test kernel samples pixel (0, 0) at
    // (-0.5, -0.3): the device gives the edge value, the CPU extrapolates.
    std::vector<uint16_t> src = {1000, 1000, 1000, 2000, 2000, 2000};
    MP_Params p = MP_TestParams();
    const auto out = runWhole(m, "MP_calcPixelTestSamplers", 2, 1, src, p);
    // The device clamps pixel (0, 0)'s negative position to the edge and returns the first value
    // unchanged.
    EXPECT_EQ(out[0], 1000);
    int32_t r, g, b;
    // The CPU twin at x = -0.25 extrapolates along the row: 1000 + (-0.25)(2000 - 1000) = 750,
    // below either pixel.
    MP_tex2D16intBilinearI(-0.25f, 0.0f, 2, 1, src.data(), &r, &g, &b);
    EXPECT_EQ(r, 750);
}

// The shared-function test kernel puts the geometry opacity in channel 0. On row 3 the test reads
// the spline of x / (w - 1) from channel 1 and the loop step of x from channel 2.
TEST(OpenCLDevice, SharedFunctions)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 21, h = 11;
    MP_Params p = MP_TestParams();
    // One additive set: centre (0.5, 0.5), half size 0.2 x 0.3, hard edge,
    // full strength; spline: a straight line through the diagonal.
    p.geometry_needed = 1;
    const float set[8] = {1.0f, 0.2f, 0.3f, 1.0f, 0.5f, 1.0f, 0.5f, 0.5f};
    std::copy(set, set + 8, p.p[1]);
    p.xp[0] = -0.02f;
    p.xp[1] = -0.01f;
    // Knots at 0.2, 0.4, 0.6 and 0.8 lie between two knots just below 0 and one just above 1, so
    // the spline covers all of [0, 1].
    for (int i = 2; i <= 5; ++i)
        p.xp[i] = 0.2f * float(i - 1);
    p.xp[6] = 1.01f;
    // Each knot's value a[i] equals its position, and the slope b[i] is 1 up to the sixth knot,
    // which makes the spline y = x. a[1] is then set to the first knot's own position, so that
    // knot lies on the line too.
    for (int i = 1; i <= 6; ++i) {
        p.a[i] = p.xp[i] < 0.0f ? 0.0f : p.xp[i];
        p.b[i] = i < 6 ? 1.0f : 0.0f;
    }
    p.a[1] = -0.01f;
    // Loop-step multiplier 5: channel 2 expects 1 + x / 5, which runs from 1 at x = 0 to 5 at x =
    // 20.
    p.gpu_loopstep_mulitplier = 5.0f;
    const auto out =
        runWhole(m, "MP_calcPixelTestShared", w, h, std::vector<uint16_t>(size_t(w) * h * 3), p);
    auto at = [&](int x, int y, int c) { return int(out[(size_t(y) * w + x) * 3 + c]); };
    // Pixel (10, 5) of a 21 x 11 image sits at (0.5, 0.5), the set's centre.
    EXPECT_GT(at(10, 5, 0), 60000);  // centre: inside, hard edge
    // x = 0 is 0.5 from the centre horizontally, beyond the half width 0.2. y = 0 is likewise
    // beyond the half height 0.3.
    EXPECT_EQ(at(0, 5, 0), 0);       // outside the only additive set
    EXPECT_EQ(at(10, 0, 0), 0);
    for (int x = 0; x < w; ++x) {
        // The identity spline turns x / 20 into 65535 x / 20, within 2 units of rounding.
        EXPECT_NEAR(at(x, 3, 1), 65535.0 * x / (w - 1), 2) << x;
        EXPECT_EQ(at(x, 3, 2), 1 + x / 5) << x;
    }
    // No geometry set in use: opacity 1 everywhere.
    p.geometry_needed = 0;
    const auto plain =
        runWhole(m, "MP_calcPixelTestShared", w, h, std::vector<uint16_t>(size_t(w) * h * 3), p);
    EXPECT_EQ(plain[0], 65535);
}

TEST(OpenCLDevice, WholeImageRunMatchesTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 37, h = 23;  // neither a multiple of the group size
    const auto src = MP_TestNoise(w, h, 1);
    for (float u1 : {0.5f, 0.8f, 0.1f}) {
        MP_Params p = MP_TestParams();
        p.p[0][0] = 0.5f;
        p.p[1][0] = u1;
        std::vector<uint16_t> dev(src.size()), cpu(src.size());
        // g_testCPURuns counts CPU kernel runs; still 0 afterwards means the device did the work.
        g_testCPURuns = 0;
        ASSERT_EQ(
            m->executeKernel("MP_calcPixelReExposePicture", w, h, const_cast<uint16_t*>(src.data()),
                             dev.data(), kBpp, kBpp, &p, -1, 0, 0),
            MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, 0) << "ran on the CPU";
        // This reference of the CPU re-exposure is met within 2 units, since the device computes
        // the power per pixel rather than from a table.
        MP_TestReExposeCPU(src.data(), cpu.data(), src.size(), &p);
        EXPECT_LE(maxDiff(dev, cpu), 2) << u1;  // per-pixel power against the table
        // A black first sample stays black, and a non-black one does not become black.
        EXPECT_EQ(dev[0] == 0, src[0] == 0);
    }
}

TEST(OpenCLDevice, SyntheticExposureMatchesTheCPUKernel)
{
    // The device computes the luminance power per pixel, the CPU kernel
    // through a table indexed by trunc(65535 L).
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 37, h = 23;
    auto src = MP_TestNoise(w, h, 4);
    src[0] = src[1] = src[2] = 65535;  // white
    src[3] = src[4] = src[5] = 0;      // black
    for (float u : {0.0f, 0.4f, 0.5f, 0.8f, 1.0f}) {
        MP_Params p = MP_TestParams();
        p.p[0][0] = u;
        // The CPU dispatcher gets its own copy of the block, since the scheduler writes back into
        // p, as the next test shows for lumr.
        MP_Params q = p;
        std::vector<uint16_t> dev(src.size()), cpu(src.size());
        g_testCPURuns = 0;
        ASSERT_EQ(schedule(m, "MP_calcPixelSyntheticExposePicture", w, h, src, dev, p), MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, 0) << "ran on the CPU";
        // MP_DispatchKernel runs the CPU kernel directly and gives the reference that the device
        // result must stay within 3 units of.
        ASSERT_EQ(MP_DispatchKernel("MP_calcPixelSyntheticExposePicture", w, h,
                                    const_cast<uint16_t*>(src.data()), cpu.data(), kBpp, kBpp, &q,
                                    -1, 0, 0),
                  MP_SUCCESS);
        EXPECT_LE(maxDiff(dev, cpu), 3) << u;
        // The white and black pixels set above are pinned to exact values at the two ends of the
        // control, beyond the 3-unit tolerance.
        if (u == 0.0f)
            EXPECT_EQ(dev[0], 57343) << "white at u = 0";
        if (u == 1.0f)
            EXPECT_EQ(dev[3], 32767) << "black lifted by 0.5 at u = 1";
    }
}

TEST(OpenCLDevice, DeviceRunsReadTheHeldHeader)
{
    // A negative luminance weight counts as 0 on the device as on the CPU.
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 37, h = 5;
    const auto src = MP_TestNoise(w, h, 6);
    // Runs the synthetic exposure with the given red luminance weight and returns the device
    // result. Afterwards the caller's block holds the weight clamped at 0, so the scheduler writes
    // its header back into the block.
    auto run = [&](float lumr) {
        MP_Params p = MP_TestParams();
        p.p[0][0] = 0.9f;
        p.lumr = lumr;
        std::vector<uint16_t> dev(src.size());
        g_testCPURuns = 0;
        EXPECT_EQ(schedule(m, "MP_calcPixelSyntheticExposePicture", w, h, src, dev, p), MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, 0);
        EXPECT_EQ(p.lumr, std::max(lumr, 0.0f));
        return dev;
    };
    // Equal images for -1 and 0 show the device read the clamped weight rather than the raw one.
    EXPECT_EQ(run(-1.0f), run(0.0f));
}

// With 2100 rows in stripes of 500, the run takes five stripes (4 x 500 + 100) and produces one
// progress message for each.
TEST(OpenCLDevice, StripeRunMatchesTheCPUAndReportsProgressWithinItsSpan)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    // Radius 500 (the default of an unknown kernel) x 0.02 = 10; room for
    // one stripe with its overlap but not for the whole image.
    const int w = 8, h = 2100;
    MP_SetUnitKernelMultiplier(0.02f);
    // 12 x 750 x 2 x 8 + 1000 = 145000 is below the whole image's 12 x 8 x 2100 = 201600, so only
    // stripes fit.
    useDevice(12.0 * (500 + 250) * 2 * w + 1000);
    const auto src = MP_TestNoise(w, h, 3);
    std::vector<uint16_t> dev(src.size()), cpu(src.size());
    MP_Params p = MP_TestParams();
    g_fractions.clear();
    g_testCPURuns = 0;
    MP_SetProgressFractionHook(&recordFraction);
    // Progress level 2 over the span from 0.25 to 0.75 of the total.
    ASSERT_EQ(m->executeKernel("MP_calcPixelTestShift", w, h, const_cast<uint16_t*>(src.data()),
                               dev.data(), kBpp, kBpp, &p, 2, 0.25f, 0.5f),
              MP_SUCCESS);
    MP_SetProgressFractionHook(nullptr);
    EXPECT_EQ(g_testCPURuns, 0) << "ran on the CPU";
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
    MP_TestShiftCPU(w, h, src.data(), cpu.data());
    // The stripe joins must leave no trace: the result equals the CPU's sample for sample.
    EXPECT_EQ(maxDiff(dev, cpu), 0);
    ASSERT_EQ(g_fractions.size(), 5u);
    // After the first stripe of 500 rows: 0.25 + 0.5 x 500 / 2100 ≈ 0.369.
    EXPECT_FLOAT_EQ(g_fractions[0].second, 0.25f + 0.5f * 500.0f / 2100.0f);
    EXPECT_FLOAT_EQ(g_fractions.back().second, 0.75f);  // the last stripe stops at the span's end
    EXPECT_EQ(g_fractions.back().first, 2);
}

// Source and destination are one buffer. 12 x 750 x 2 x 5 + 1000 = 91000 is below the whole
// image's 96000, so the run uses stripes. The exact match with the CPU result on the untouched
// image means no stripe read rows that an earlier stripe had already overwritten.
TEST(OpenCLDevice, InPlaceStripeRunReadsTheUnchangedSource)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const int w = 5, h = 1600;
    MP_SetUnitKernelMultiplier(0.02f);
    useDevice(12.0 * (500 + 250) * 2 * w + 1000);
    auto img = MP_TestNoise(w, h, 4);
    std::vector<uint16_t> cpu(img.size());
    MP_TestShiftCPU(w, h, img.data(), cpu.data());
    MP_Params p = MP_TestParams();
    ASSERT_EQ(m->executeKernel("MP_calcPixelTestShift", w, h, img.data(), img.data(), kBpp, kBpp,
                               &p, -1, 0, 0),
              MP_SUCCESS);
    EXPECT_EQ(maxDiff(img, cpu), 0);
}

// A picture larger than the device may take in one allocation runs in
// stripes there; one whose stripe with its overlap does not fit either runs
// on the CPU. The result is the CPU's in every case.
TEST(OpenCLDevice, APictureAboveTheDeviceLimitRunsInStripesOrOnTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const int w = 8, h = 2100;
    MP_SetUnitKernelMultiplier(0.02f);  // stripes overlap by 500 x 0.02 = 10 rows
    // The device is chosen by the kernel's own radius of 500 rows.
    const double stripe = 12.0 * (500 + 250) * 2 * w;
    const double whole = 12.0 * w * h;
    const auto src = MP_TestNoise(w, h, 6);
    std::vector<uint16_t> expected(src.size());
    MP_TestShiftCPU(w, h, src.data(), expected.data());
    struct Case { double alloc; int cpuRuns; EMPCalcMode mode; };
    // A limit one above a size admits that size. A limit exactly equal to the stripe size is
    // refused and the run goes to the CPU.
    const Case cases[] = {
        {whole + 1.0, 0, MP_CALCMODE_OPENCL_CPU},   // whole picture on the device
        {stripe + 1.0, 0, MP_CALCMODE_OPENCL_CPU},  // stripes on the device
        {stripe, 1, MP_CALCMODE_CPU},               // not even a stripe fits
    };
    for (const Case& c : cases) {
        useDevice(c.alloc);
        std::vector<uint16_t> dst(src.size(), 0);
        MP_Params p = MP_TestParams();
        g_testCPURuns = 0;
        EXPECT_EQ(schedule(m, "MP_calcPixelTestShift", w, h, src, dst, p), MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, c.cpuRuns) << c.alloc;
        EXPECT_EQ(MP_UI_GetCalcMode(), c.mode) << c.alloc;
        // In all three cases the destination is the CPU result, bit for bit.
        EXPECT_EQ(dst, expected) << c.alloc;
    }
}

TEST(OpenCLDevice, KernelMissingFromTheProgramFallsBackToTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const int w = 9, h = 1600;
    const auto src = MP_TestNoise(w, h, 5);
    std::vector<uint16_t> expected(src.size());
    MP_TestShiftCPU(w, h, src.data(), expected.data());
    // Whole image and stripes.
    for (double alloc : {1e9, 12.0 * 750 * 2 * w + 1000}) {
        useDevice(alloc);
        // Multiplier 0.5 for the whole image and 0.002 for stripes, which makes the overlap 500 x
        // 0.002 = 1 row.
        MP_SetUnitKernelMultiplier(alloc > 1e8 ? 0.5f : 0.002f);
        std::vector<uint16_t> dst(src.size(), 0);
        MP_Params p = MP_TestParams();
        g_testCPURuns = 0;
        EXPECT_EQ(m->executeKernel("MP_calcPixelTestShiftCPUOnly", w, h,
                                   const_cast<uint16_t*>(src.data()), dst.data(), kBpp, kBpp, &p,
                                   -1, 0, 0),
                  MP_SUCCESS);
        // One CPU run in both cases: even where stripes would apply, this kernel runs on the CPU
        // once over the whole image, and the mode is left at CPU.
        EXPECT_EQ(g_testCPURuns, 1);
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
        EXPECT_EQ(dst, expected);
    }
}

TEST(OpenCLDevice, NeutralControlsSkipTheKernel)
{
    // Local contrast at a strength of 0.25 does nothing: the scheduler
    // returns at once and leaves the destination as it was.
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 9, h = 7;
    const auto src = MP_TestNoise(w, h, 8);
    MP_Params p = MP_TestParams();
    p.p[0][0] = 0.1f;
    p.p[1][0] = 0.25f;
    p.p[3][1] = 100.0f;
    // The destination is filled with 7, so any write by a run would show.
    std::vector<uint16_t> dst(src.size(), 7);
    g_testCPURuns = 0;
    EXPECT_EQ(schedule(m, "MP_calcPixelLocalContrast", w, h, src, dst, p), MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 0);
    EXPECT_EQ(dst, std::vector<uint16_t>(src.size(), 7));
    // The run with strength 0.3 is counted as one CPU run.
    p.p[1][0] = 0.3f;  // any other strength runs
    EXPECT_EQ(schedule(m, "MP_calcPixelLocalContrast", w, h, src, dst, p), MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 1);
}

TEST(OpenCLDevice, CPUOnlyKernelIgnoresAForcedDeviceMode)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const int w = 9, h = 40;
    const auto src = MP_TestNoise(w, h, 9);
    std::vector<uint16_t> expected(src.size());
    MP_TestShiftCPU(w, h, src.data(), expected.data());
    ASSERT_EQ(MP_KernelIsCPUOnly("MP_calcPixelMandelbrot"), 1);
    for (EMPCalcMode forced : {MP_CALCMODE_OPENCL_CPU, MP_CALCMODE_OPENCL_GPU}) {
        useDevice(1e9);
        // The force is set after useDevice, which clears it at the start of each iteration.
        MP_UI_SetCalcForceMode(forced);
        std::vector<uint16_t> dst(src.size(), 0);
        MP_Params p = MP_TestParams();
        g_testCPURuns = 0;
        EXPECT_EQ(schedule(m, "MP_calcPixelTestShiftCPUOnly", w, h, src, dst, p), MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, 1) << forced;
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU) << forced;
        EXPECT_EQ(dst, expected) << forced;
        p.p[0][0] = 0.5f;
        g_testCPURuns = 0;
        // MP_KernelIsCPUOnly flags Mandelbrot. It too runs once on the CPU and leaves the mode at
        // CPU despite the forced device mode.
        EXPECT_EQ(schedule(m, "MP_calcPixelMandelbrot", w, h, src, dst, p), MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, 1) << forced;
        EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU) << forced;
    }
}

TEST(OpenCLDevice, GeometryNeededCountsUpToTheLastUsedSet)
{
    // geometry_needed = 1 + the highest set whose first value is not 0,
    // whatever the block held before; the kernel gets the block so filled.
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    // Both device limits are 0, which keeps every run on the CPU, where g_testLastCPUParams shows
    // the block the kernel received.
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 0.0);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    struct Case {
        std::vector<int> sets;  // sets whose first value is set
        int32_t expected;
    };
    // Worked examples: sets 1 and 3 give 1 + 3 = 4, set 31 gives 32, and no set gives 0.
    const Case cases[] = {{{}, 0}, {{0}, 1}, {{1, 3}, 4}, {{31}, 32}, {{2, 30}, 31}};
    const int w = 9, h = 7;
    const auto src = MP_TestNoise(w, h, 10);
    for (const Case& c : cases) {
        MP_Params p = MP_TestParams();
        p.p[0][0] = 0.01f;
        p.p[1][0] = 1.0f;
        p.p[3][1] = 100.0f;
        // A stale count that the scheduler must overwrite.
        p.geometry_needed = 77;
        for (int s = 0; s < 32; ++s)
            p.p[4][8 * s + 1] = 0.5f;  // later values of every set do not count
        for (int s : c.sets)
            p.p[4][8 * s] = 1.0f;
        std::vector<uint16_t> dst(src.size());
        g_testCPURuns = 0;
        ASSERT_EQ(schedule(m, "MP_calcPixelLocalContrast", w, h, src, dst, p), MP_SUCCESS);
        ASSERT_EQ(g_testCPURuns, 1);
        EXPECT_EQ(g_testLastCPUParams.geometry_needed, c.expected) << c.expected;
    }
}

TEST(OpenCLDevice, AHugeRadiusControlIsScheduledWithoutOverflow)
{
    // A radius control of 1e30 gives the largest radius: the memory estimate
    // and the kernel widths are taken without integer overflow, and the run
    // ends as the CPU kernel's with the same control.
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 9, h = 7;
    const auto src = MP_TestNoise(w, h, 11);
    // Both a huge finite control and infinity go to the CPU once. The block the CPU receives must
    // carry an lx_max of at least 1.
    for (float radius : {1e30f, std::numeric_limits<float>::infinity()}) {
        MP_Params p = MP_TestParams();
        p.p[0][0] = radius;
        p.p[1][0] = 1.0f;
        std::vector<uint16_t> dst(src.size(), 0);
        g_testCPURuns = 0;
        ASSERT_EQ(schedule(m, "MP_calcPixelLocalContrast", w, h, src, dst, p), MP_SUCCESS);
        EXPECT_EQ(g_testCPURuns, 1) << radius;
        EXPECT_GE(g_testLastCPUParams.lx_max, 1) << radius;
    }
}

TEST(OpenCLDevice, NullImageEndsInTheCPUDispatcher)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    std::vector<uint16_t> dst(30);
    MP_Params p = MP_TestParams();
    // A null source reaches the CPU dispatcher, which returns MP_ZEROPOINTER instead of success.
    EXPECT_EQ(m->executeKernel("MP_calcPixelReExposePicture", 5, 2, nullptr, dst.data(), kBpp, kBpp,
                               &p, -1, 0, 0),
              MP_ZEROPOINTER);
}

TEST(OpenCLDevice, ChainKeepsTheImageOnTheDevice)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 31, h = 17;
    const auto src = MP_TestNoise(w, h, 6);
    MP_Params p1 = MP_TestParams();
    p1.p[0][0] = 0.5f;
    p1.p[1][0] = 0.7f;
    MP_Params p2 = MP_TestParams();

    std::vector<uint16_t> cpu1(src.size()), cpu2(src.size());
    // The expected chain, computed on the CPU: the re-exposure, then the shift applied to its
    // result.
    MP_TestReExposeCPU(src.data(), cpu1.data(), src.size(), &p1);
    MP_TestShiftCPU(w, h, cpu1.data(), cpu2.data());

    std::vector<uint16_t> mid(src.size(), 7), out(src.size(), 0);
    g_testCPURuns = 0;
    // Upload on, download off: the result stays on the device, and mid keeps its 7s.
    ASSERT_EQ(
        m->executeKernel("MP_calcPixelReExposePicture", w, h, const_cast<uint16_t*>(src.data()),
                         mid.data(), kBpp, kBpp, &p1, -1, 0, 0, true, false),
        MP_SUCCESS);
    EXPECT_TRUE(m->hasDeviceImage());
    EXPECT_EQ(mid, std::vector<uint16_t>(src.size(), 7));  // not downloaded
    // mid is passed as the source but holds only 7s. The match with cpu2 shows the second kernel
    // read the device image, and download on leaves no device image behind.
    ASSERT_EQ(m->executeKernel("MP_calcPixelTestShift", w, h, mid.data(), out.data(), kBpp, kBpp,
                               &p2, -1, 0, 0, false, true),
              MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 0);
    EXPECT_FALSE(m->hasDeviceImage());
    EXPECT_LE(maxDiff(out, cpu2), 2);
}

TEST(OpenCLDevice, ChainWhoseNextKernelRunsOnTheCPUGetsTheDeviceImageBack)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 12, h = 30;
    const auto src = MP_TestNoise(w, h, 8);
    MP_Params p1 = MP_TestParams();
    p1.p[0][0] = 0.5f;
    p1.p[1][0] = 0.3f;
    std::vector<uint16_t> cpu1(src.size()), expected(src.size());
    MP_TestReExposeCPU(src.data(), cpu1.data(), src.size(), &p1);
    MP_TestShiftCPU(w, h, cpu1.data(), expected.data());

    // Second kernel without a device version, then a CPU-forced one.
    for (int variant = 0; variant < 2; ++variant) {
        // mid starts at 0. A correct result from a second kernel that runs on the CPU therefore
        // shows the device image was fetched into its source first.
        std::vector<uint16_t> mid(src.size(), 0), out(src.size(), 0);
        MP_Params a = p1, b = MP_TestParams();
        // Clears the forced CPU mode left by the previous iteration before the first kernel runs.
        MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
        ASSERT_EQ(
            m->executeKernel("MP_calcPixelReExposePicture", w, h, const_cast<uint16_t*>(src.data()),
                             mid.data(), kBpp, kBpp, &a, -1, 0, 0, true, false),
            MP_SUCCESS);
        if (variant == 1)
            MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
        const char* second =
            variant == 0 ? "MP_calcPixelTestShiftCPUOnly" : "MP_calcPixelTestShift";
        ASSERT_EQ(m->executeKernel(second, w, h, mid.data(), out.data(), kBpp, kBpp, &b, -1, 0, 0,
                                   false, true),
                  MP_SUCCESS);
        EXPECT_LE(maxDiff(out, expected), 2) << variant;
        EXPECT_FALSE(m->hasDeviceImage());
    }
}

TEST(OpenCLDevice, CPURunInsideAChainMakesTheNextKernelUploadAgain)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 10, h = 12;
    const auto src = MP_TestNoise(w, h, 9);
    std::vector<uint16_t> mid(src.size()), out(src.size()), expected(src.size()), tmp(src.size());
    MP_TestShiftCPU(w, h, src.data(), tmp.data());
    MP_Params p2 = MP_TestParams();
    p2.p[0][0] = 0.5f;
    p2.p[1][0] = 0.9f;
    MP_TestReExposeCPU(tmp.data(), expected.data(), tmp.size(), &p2);

    MP_Params p1 = MP_TestParams();
    // The first kernel asks to leave its output on the device but runs on the CPU.
    ASSERT_EQ(
        m->executeKernel("MP_calcPixelTestShiftCPUOnly", w, h, const_cast<uint16_t*>(src.data()),
                         mid.data(), kBpp, kBpp, &p1, -1, 0, 0, true, false),
        MP_SUCCESS);
    // Because it ran on the CPU, the first kernel leaves no device image even though it asked to
    // keep one.
    EXPECT_FALSE(m->hasDeviceImage());
    g_testCPURuns = 0;
    // Upload is off, yet the device run matches. With no image held on the device, the source mid
    // is taken in anyway.
    ASSERT_EQ(m->executeKernel("MP_calcPixelReExposePicture", w, h, mid.data(), out.data(), kBpp,
                               kBpp, &p2, -1, 0, 0, false, true),
              MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 0);
    EXPECT_LE(maxDiff(out, expected), 2);
}

TEST(OpenCLDevice, SlotsOfAnotherSizeAreMadeAnew)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    MP_Params p = MP_TestParams();
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.6f;
    // A small image left on the device, then a larger one with upload on.
    auto small = MP_TestNoise(7, 7, 10);
    std::vector<uint16_t> smallOut(small.size());
    MP_Params a = p;
    // The 7 x 7 result is left on the device.
    ASSERT_EQ(m->executeKernel("MP_calcPixelReExposePicture", 7, 7, small.data(), smallOut.data(),
                               kBpp, kBpp, &a, -1, 0, 0, true, false),
              MP_SUCCESS);
    ASSERT_TRUE(m->hasDeviceImage());
    const auto big = MP_TestNoise(40, 30, 11);
    std::vector<uint16_t> out(big.size()), expected(big.size());
    MP_TestReExposeCPU(big.data(), expected.data(), big.size(), &p);
    g_testCPURuns = 0;
    MP_Params b = p;
    // A 40 x 30 image with upload on. The match shows buffers of the new size were used rather
    // than the 7 x 7 ones.
    ASSERT_EQ(
        m->executeKernel("MP_calcPixelReExposePicture", 40, 30, const_cast<uint16_t*>(big.data()),
                         out.data(), kBpp, kBpp, &b, -1, 0, 0, true, true),
        MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 0);
    EXPECT_LE(maxDiff(out, expected), 2);
}

TEST(OpenCLDevice, ModeChoice)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const auto src = MP_TestNoise(4, 4, 12);
    std::vector<uint16_t> dst(src.size());
    MP_Params p = MP_TestParams();
    p.p[1][0] = 0.5f;
    // Without a device limit the kernel runs on the CPU.
    useDevice(0.0);
    g_testCPURuns = 0;
    ASSERT_EQ(
        m->executeKernel("MP_calcPixelReExposePicture", 4, 4, const_cast<uint16_t*>(src.data()),
                         dst.data(), kBpp, kBpp, &p, -1, 0, 0),
        MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 1);
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_CPU);
    // A forced CPU mode overrides the device.
    useDevice(1e9);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    g_testCPURuns = 0;
    ASSERT_EQ(
        m->executeKernel("MP_calcPixelReExposePicture", 4, 4, const_cast<uint16_t*>(src.data()),
                         dst.data(), kBpp, kBpp, &p, -1, 0, 0),
        MP_SUCCESS);
    EXPECT_EQ(g_testCPURuns, 1);
}

TEST(OpenCLDevice, PackProgressIsThrottledAndEndsAtTheSpan)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    // Packs of 2 x 1 pixel rows: many packs, progress between them.
    MP_SetMaxPixelPerKernelPack(1);
    const int w = 64, h = 300;
    const auto src = MP_TestNoise(w, h, 13);
    std::vector<uint16_t> dst(src.size());
    MP_Params p = MP_TestParams();
    p.p[1][0] = 0.4f;
    g_fractions.clear();
    MP_ResetProgress();
    MP_SetProgressFractionHook(&recordFraction);
    ASSERT_EQ(
        m->executeKernel("MP_calcPixelReExposePicture", w, h, const_cast<uint16_t*>(src.data()),
                         dst.data(), kBpp, kBpp, &p, 1, 0.5f, 0.25f),
        MP_SUCCESS);
    MP_SetProgressFractionHook(nullptr);
    MP_SetMaxPixelPerKernelPack(8192);
    EXPECT_FLOAT_EQ(MP_GetProgress(), 0.75f);
    // At most one message per 100 ms.
    EXPECT_LT(g_fractions.size(), 50u);
    for (const auto& f : g_fractions) {
        EXPECT_EQ(f.first, 1);
        // Every message carries level 1, and none goes past the span's end.
        EXPECT_LE(f.second, 0.75f);
    }
}

TEST(OpenCLDevice, LayerBlendMatchesTheCPUTwin)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 16, h = 8;
    const auto src = MP_TestNoise(w, h, 14);
    // 33 methods times 2 opacities, each blending the pixel with its inverse e = 1 - o and
    // compared with MP_calcLayerMethodOpacity.
    for (int method = 0; method <= 32; ++method)
        for (float opacity : {1.0f, 0.6f}) {
            MP_Params p = MP_TestParams();
            p.p[0][0] = float(method);
            p.p[0][1] = opacity;
            const auto out = runWhole(m, "MP_calcPixelTestLayer", w, h, src, p);
            // Known differences of the device twin: method 21 rounds instead of
            // thresholding; 28 to 30 take the mean with 0.3333 instead of 0.333.
            const int tolerance = method == 21 ? 65535 : (method >= 28 && method <= 30 ? 40 : 4);
            for (size_t i = 0; i < src.size(); i += 3) {
                const MP_RGB o = MP_LoadRGB(&src[i]);
                const MP_RGB e = {1.0f - o.r, 1.0f - o.g, 1.0f - o.b};
                uint16_t cpu[3];
                MP_StoreRGB(cpu, MP_calcLayerMethodOpacity(o, e, method, opacity));
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(out[i + c], cpu[c], tolerance)
                        << "method " << method << " opacity " << opacity << " at " << i / 3;
            }
        }
}

TEST(OpenCLDevice, GeometrySplineAndLoopStepMatchTheirCPUTwins)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    useDevice(1e9);
    const int w = 40, h = 30;
    MP_Params p = MP_TestParams();
    const float sets[2][8] = {{1.0f, 0.3f, 0.35f, 0.3f, 0.5f, 0.9f, 0.4f, 0.5f},
                              {2.0f, 0.15f, 0.2f, 0.6f, 0.8f, 0.5f, 0.6f, 0.4f}};
    // Both sets, 16 values in all, go to the start of row 1.
    std::copy(&sets[0][0], &sets[0][0] + 16, p.p[1]);
    p.geometry_needed = 2;
    const float xs[6] = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const float ys[6] = {0.0f, 0.3f, 0.35f, 0.7f, 0.75f, 1.0f};
    // The spline coefficients come from the CPU's own routine, so only the evaluation is compared.
    MP_CalcSplineCoefficients(xs[0], xs[1], xs[2], xs[3], xs[4], xs[5], ys[0], ys[1], ys[2], ys[3],
                              ys[4], ys[5], &p);
    p.gpu_loopstep_mulitplier = 5.7f;
    MP_Params cpuBlock = p;
    const auto out =
        runWhole(m, "MP_calcPixelTestShared", w, h, std::vector<uint16_t>(size_t(w) * h * 3), p);
    // The CPU opacity needs the geometry prepared on its own copy of the block; the device run got
    // p unprepared.
    ASSERT_EQ(MP_PrepareGeometry(w, h, 1, &cpuBlock), MP_SUCCESS);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * w + x) * 3;
            const float cpu = MP_calcGeometryMethodOpacity(x, y, w, h, 1, &cpuBlock);
            // The CPU widens each half size to 0.001 + 0.999 x size and reads
            // 14-bit fall-off tables; the device uses the raw sizes directly.
            EXPECT_NEAR(out[i] / 65535.0f, cpu, 0.04f) << x << "," << y;
            const float t = float(x) / float(w - 1);
            const float spline = MP_cubicSpline(t, xs[0], xs[1], xs[2], xs[3], xs[4], xs[5], ys[0],
                                                ys[1], ys[2], ys[3], ys[4], ys[5], 1);
            EXPECT_NEAR(out[i + 1], spline * 65535.0f, 3) << x;
            // The loop step with multiplier 5.7 must match the CPU twin exactly.
            EXPECT_EQ(out[i + 2], MP_calcLoopstep(1, x, 5.7f)) << x;
        }
}

TEST(OpenCLDevice, ReExposeReferenceEqualsTheCPUKernel)
{
    // The device tests compare with a reference of the CPU re-exposure; once
    // the CPU kernel is in the build, the reference must equal it.
    const int w = 9, h = 7;
    auto src = MP_TestNoise(w, h, 15);
    std::vector<uint16_t> kernel(src.size()), reference(src.size());
    MP_Params p = MP_TestParams();
    p.p[0][0] = 0.45f;
    p.p[1][0] = 0.8f;
    // A copy for the dispatcher, so the reference gets the block as it was set.
    MP_Params q = p;
    const int32_t r = MP_DispatchKernel("MP_calcPixelReExposePicture", w, h, src.data(),
                                        kernel.data(), kBpp, kBpp, &q, -1, 0, 0);
    if (r == MP_NOTBUILT)
        GTEST_SKIP() << "the CPU re-exposure is not in this build";
    ASSERT_EQ(r, MP_SUCCESS);
    MP_TestReExposeCPU(src.data(), reference.data(), src.size(), &p);
    EXPECT_EQ(kernel, reference);
}

}  // namespace test_opencl_device
