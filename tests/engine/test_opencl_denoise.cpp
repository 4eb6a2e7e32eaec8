// Device versions of the noise-reduction kernels on the OpenCL CPU device
// (calculation mode 2), compared with the CPU kernels on the same images
// within the differences each device version is allowed, plus the
// properties both must share: flat images, the layer and geometry rows,
// and stripes that give the whole image's result.
#include "opencl/OpenCLManager.h"

#include "MP_Geometry.h"
#include "MP_State.h"
#include "opencl_denoise_test_support.h"
#include "opencl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace opencl_denoise_tests;

// Controls: strength and quality (non-local means), strength (median),
// radius and strength (bilateral kernels, radii that keep the footprint
// inside a small image at the engine's unit multiplier 0.5).
void Median(MP_Params& p) { p.p[0][0] = 0.8f; }
void LumHD(MP_Params& p)
{
    p.p[0][0] = 0.3f;
    p.p[1][0] = 0.223f;  // q = 2: patch radius 2, search radius 3
}
void LumIterHD(MP_Params& p)
{
    p.p[0][0] = 0.4f;
    p.p[1][0] = 0.34f;  // q = 3: patch radius 1, search radius 4
    p.p[2][0] = 0.05f;
}
void LumUHD(MP_Params& p)
{
    p.p[0][0] = 0.3f;
    p.p[1][0] = 0.0f;  // q = 0: search radius 11
}
void Clouds(MP_Params& p)
{
    p.p[0][0] = 0.024f;  // k = 6
    p.p[1][0] = 0.5f;
}
void Banding(MP_Params& p)
{
    p.p[0][0] = 0.024f;
    p.p[1][0] = 0.7f;
}
void Colour(MP_Params& p)
{
    p.p[0][0] = 1.0f;  // k = 8, step 4
    p.p[1][0] = 0.6f;
}
void Flatten(MP_Params& p)
{
    p.p[0][0] = 0.2f;  // k = 5
    p.p[1][0] = 0.5f;
}

// Reference kernel: a device kernel's cases are one row here (its curve,
// layer and geometry rows and its controls); the tests below run every row
// on the device and compare with the CPU kernel.
const SDeviceKernel kKernels[] = {
    {"MP_calcPixelDeNoiseMedian", 1, 2, 3, Median},
    {"MP_calcPixelDeNoiseLumHD", 2, 3, 4, LumHD},
    {"MP_calcPixelDeNoiseLumIterHD", 3, 4, 5, LumIterHD},
    {"MP_calcPixelDeNoiseLumUHD", 2, 3, 4, LumUHD},
    {"MP_calcPixelColorClouds", 2, 3, 4, Clouds},
    {"MP_calcPixelDeNoiseBanding", 2, 3, 4, Banding},
    {"MP_calcPixelDeNoiseColor", 2, 3, 4, Colour},
    {"MP_calcPixelDeNoiseFlatten", 2, 3, 4, Flatten},
};

const SDeviceKernel& Kernel(const std::string& name) { return FindKernel(kKernels, name); }

// ---------------------------------------------------------------------------
// Device against CPU on a noisy ramp
// ---------------------------------------------------------------------------

// Per kernel: the largest and the mean difference allowed between device
// and CPU on a noisy ramp, and why. Each kernel runs with a flat curve, a
// plain layer at full opacity and full size (the CPU takes its workers
// without the final blend), and with a rising curve at 60 % opacity and a
// preview scale of 0.5 (the workers with the final blend; a weaker
// non-local-means strength and smaller bilateral footprints).
struct SCompareCase {
    const char* kernel;
    int maxDiff;
    double meanDiff;
    const char* why;
};

const SCompareCase kCompareCases[] = {
    // Float instead of 16-bit arithmetic, the curve at the exact luminance
    // instead of the truncated table index: one unit of truncation.
    {"MP_calcPixelDeNoiseMedian", 1, 0.1, "float arithmetic, curve at the exact luminance"},
    // Rounding-level only: the weight exp(-D^2/h^2) computed directly
    // instead of from the table at trunc(65535 D), the curve from the
    // spline, h from the fast power function. One index step moves a weight
    // near D = h by up to 2 / (65535 h), 2.5 % at the preview's h = 0.0012:
    // a few units where many candidates sit on the slope.
    {"MP_calcPixelDeNoiseLumHD", 6, 1.0, "weight without the index table"},
    {"MP_calcPixelDeNoiseLumIterHD", 6, 1.0, "weight without the index table"},
    {"MP_calcPixelDeNoiseLumUHD", 6, 1.0, "weight without the index table"},
    // The spatial weight exp(-r^2/k^2) instead of exp(-r^2/(2k^2)) with the
    // e^-1 floor shifts the weighted mean and the mean luminance distance
    // (and so the mix factor) by a small part of the noise (+-2000 here,
    // about 100 units at most); sample luminances come from the float
    // colour instead of the 14-bit plane; ColorClouds divides by lum(c_m)
    // without adding 0.001.
    {"MP_calcPixelColorClouds", 150, 40.0, "other spatial weight"},
    {"MP_calcPixelDeNoiseBanding", 150, 50.0, "other spatial weight"},
    // Besides the spatial weight: the range weight 1 / (|lum0 - lum1| +
    // 0.001) is symmetric and taken on float luminances; being ten times
    // steeper near 0 than the clouds' weight, it turns the luminance
    // differences into larger shifts of the mean (about twice here).
    {"MP_calcPixelDeNoiseColor", 250, 60.0, "other spatial and range weight"},
    // Plain means: lum0 <= 0 replaced by 0.001 instead of 0.001 added to the
    // divisor, which brightens by 0.1 to 0.3 % of the pixel (up to about 100
    // units here), sample luminances from the float colour.
    {"MP_calcPixelDeNoiseFlatten", 120, 50.0, "no 0.001 added to the divisor"},
};

void PrintTo(const SCompareCase& c, std::ostream* os) { *os << c.kernel; }

class DeNoiseDeviceCompare : public ::testing::TestWithParam<SCompareCase> {
public:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// The ramp at 32 x 48, and one row high (the filters run along the row).
TEST_P(DeNoiseDeviceCompare, NoisyRampMatchesTheCPUKernel)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const SCompareCase& c = GetParam();
    const SDeviceKernel& k = Kernel(c.kernel);
    const int w = kWidth;
    bool built = true;
    for (int h : {48, 1}) {
        const Image src = NoisyRamp(w, h, 2000, 21);
        for (int blend = 0; blend < 2 && built; ++blend) {
            MP_Params p = blend ? Block(k, kRisingCurve, 60.0f) : Block(k, kFlatCurve);
            if (blend)
                p.previewscalingfactor = 0.5f;
            const Image dev = RunDevice(m, k.name, w, h, src, p);
            // Whatever the CPU kernel does, the device result is filtered.
            if (h > 2) {
                EXPECT_LT(Roughness(dev, w, h), 0.95 * Roughness(src, w, h)) << k.name;
            }
            const Image cpu = RunCPU(m, k.name, w, h, src, p, &built);
            if (!built)
                break;
            const SDiff d = Compare(dev, cpu);
            EXPECT_LE(d.max, c.maxDiff)
                << k.name << " " << w << "x" << h << " blend " << blend << " (" << c.why
                << "), mean " << d.mean;
            EXPECT_LE(d.mean, c.meanDiff)
                << k.name << " " << w << "x" << h << " blend " << blend << " (" << c.why
                << "), max " << d.max;
        }
    }
    if (!built)
        GTEST_SKIP() << k.name << ": the CPU kernel is not in this build yet; only the device "
                                  "result's noise reduction was checked";
}

std::string CaseName(const ::testing::TestParamInfo<SCompareCase>& info)
{
    return std::string(info.param.kernel).substr(std::strlen("MP_calcPixel"));
}

INSTANTIATE_TEST_SUITE_P(OpenCLDeNoise, DeNoiseDeviceCompare, ::testing::ValuesIn(kCompareCases),
                         CaseName);

// ---------------------------------------------------------------------------
// Properties of the device results
// ---------------------------------------------------------------------------

class DeNoiseDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// A flat image: every weighted mean is the pixel itself. The median, the
// non-local means, Banding, ColorClouds (which divides by lum(c_m) without
// adding 0.001) and Flatten (mean / lum0 = 1) return the pixel up to the
// truncating store; DeNoiseColor scales it by s lum0 / (lum0 + 0.001) + 1 - s.
TEST_F(DeNoiseDevice, FlatImageComesBackUnchangedOrScaledAsListed)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 16;
    const uint16_t rgb[3] = {30000, 24000, 18000};
    const Image src = Flat(w, h, rgb[0], rgb[1], rgb[2]);
    for (const auto& k : kKernels) {
        const MP_Params p = Block(k, kFlatCurve);
        const Image dev = RunDevice(m, k.name, w, h, src, p);
        float f = 1.0f;
        if (std::string(k.name) == "MP_calcPixelDeNoiseColor") {
            const float lum0 = (p.lumr * rgb[0] + p.lumg * rgb[1] + p.lumb * rgb[2]) / 65535.0f;
            f = p.p[1][0] * lum0 / (lum0 + 0.001f) + 1.0f - p.p[1][0];
        }
        for (size_t i = 0; i < dev.size(); ++i)
            ASSERT_NEAR(dev[i], rgb[i % 3] * f, 1.5) << k.name << " at " << i / 3;
    }
}

// A curve that is 0 everywhere keeps the source (through float and back).
TEST_F(DeNoiseDevice, ZeroCurveKeepsTheSource)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 14;
    const Image src = NoisyRamp(w, h, 2000, 5);
    for (const auto& k : kKernels) {
        const Image dev = RunDevice(m, k.name, w, h, src, Block(k, kZeroCurve));
        EXPECT_LE(Compare(dev, src).max, 1) << k.name;
    }
}

// The right half lies outside the one additive geometry set of the
// kernel's geometry row: it keeps the source (the bilateral kernels copy
// it, the others pass it through float); the set's centre is filtered.
TEST_F(DeNoiseDevice, PixelsOutsideTheGeometrySetsKeepTheSource)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 24;
    const Image src = NoisyRamp(w, h, 2000, 9);
    for (const auto& k : kKernels) {
        MP_Params p = Block(k, kFlatCurve);
        std::copy(kLeftHalfSet, kLeftHalfSet + 8, p.p[k.geometryRow]);
        const Image dev = RunDevice(m, k.name, w, h, src, p);
        const bool copies = std::strstr(k.name, "Color") || std::strstr(k.name, "Banding") ||
                            std::strstr(k.name, "Flatten");
        const SHalves d = CompareHalves(dev, src, w, h);
        EXPECT_LE(d.outside, copies ? 0 : 1) << k.name;
        EXPECT_GT(d.centreChanged, 20) << k.name;
    }
}

// Panorama mode: the median wraps its columns on both sides, as on the CPU.
TEST_F(DeNoiseDevice, MedianWrapsColumnsInPanoramaMode)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int32_t panorama = MP_GetPanoramaMode();
    MP_SetPanoramaMode(1);
    const int w = kWidth, h = 7;
    // Bright last column: in panorama mode it is a neighbour of column 0.
    Image src = NoisyRamp(w, h, 300, 3);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 3; ++c)
            src[(size_t(y) * w + w - 1) * 3 + c] = 65000;
    const SDeviceKernel& k = Kernel("MP_calcPixelDeNoiseMedian");
    MP_Params p = Block(k, kFlatCurve);
    p.p[0][0] = 1.0f;
    const Image dev = RunDevice(m, k.name, w, h, src, p);
    bool built = false;
    const Image cpu = RunCPU(m, k.name, w, h, src, p, &built);
    MP_SetPanoramaMode(panorama);
    if (built) {
        EXPECT_LE(Compare(dev, cpu).max, 1);
    }
    // Column 0 sees the bright column only through the wrap: the result
    // differs from the one with clamped columns.
    MP_Params q = Block(k, kFlatCurve);
    q.p[0][0] = 1.0f;
    const Image clamped = RunDevice(m, k.name, w, h, src, q);
    EXPECT_NE(Compare(dev, clamped).max, 0);
}

// ---------------------------------------------------------------------------
// Stripes
// ---------------------------------------------------------------------------

// A tall image whose whole size exceeds the device limit runs in stripes of
// 500 rows with an overlap of the kernel's radius; where the overlap covers
// the kernel's reach, the stripes give exactly the whole image's result.
TEST_F(DeNoiseDevice, StripesGiveTheWholeImageResult)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    MP_SetTimingLog(1);
    const int w = kWidth, h = 1050;
    const Image src = NoisyRamp(w, h, 2000, 17);
    struct SStripeCase {
        const char* kernel;
        float p0;
        float p1;
        int radius;  // before the unit multiplier
    };
    // LumHD at q = 3: reach L + d = 6 within an overlap of 40; ColorClouds
    // with k = 25 within 25; the median's one row within 1.
    const SStripeCase cases[] = {{"MP_calcPixelDeNoiseLumHD", 0.3f, 0.34f, 80},
                                 {"MP_calcPixelColorClouds", 0.1f, 0.5f, 50},
                                 {"MP_calcPixelDeNoiseMedian", 0.7f, 0.0f, 1}};
    for (const auto& c : cases) {
        const SDeviceKernel& k = Kernel(c.kernel);
        MP_Params p = Block(k, kRisingCurve, 80.0f);
        p.p[0][0] = c.p0;
        p.p[1][0] = c.p1;
        ExpectStripesGiveTheWholeImage(m, k.name, w, h, src, p, c.radius);
    }
}

}  // namespace
