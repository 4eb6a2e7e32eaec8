// Device versions of the noise-reduction kernels and of the sharpen kernels
// built on their estimates, on the OpenCL CPU device (calculation mode 2),
// compared with the CPU kernels on the same images within the differences
// each device version is allowed, plus the properties both must share: flat
// images, the curve, the layer and geometry rows, and stripes that give the
// whole image's result.
#include "opencl/OpenCLManager.h"

#include "MP_Geometry.h"
#include "MP_State.h"
#include "opencl_denoise_test_support.h"

#include "MP_Classify.h"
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

namespace test_opencl_denoise {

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

// Chrominance non-local means and the sharpen kernels: strength and
// quality; colour smoothing: radius, sharpness and target colour (k = 6 at
// the engine's unit multiplier 0.5, a target in the middle of the test
// ramp's colours).
void ChromaHD(MP_Params& p)
{
    p.p[0][0] = 0.3f;
    p.p[1][0] = 0.223f;  // q = 2: patch radius 2, search radius 3
}
void ChromaSharpen(MP_Params& p)
{
    p.p[0][0] = 0.3f;
    p.p[1][0] = 0.0f;  // q = 0: patch radius 1, search radius 1
}
void LumSharpen(MP_Params& p)
{
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.34f;  // q = 3: patch radius 2, search radius 4
}
void LumUHDSharpen(MP_Params& p)
{
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.0f;  // search radius 11
}
void ColorSmooth(MP_Params& p)
{
    p.p[0][0] = 0.024f;
    p.p[1][0] = 0.5f;
    p.p[2][2] = 0.35f;
    p.p[2][3] = 0.42f;
    p.p[2][4] = 0.48f;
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
    {"MP_calcPixelDeNoiseHD", 2, 3, 4, ChromaHD},
    {"MP_calcPixelHDSharpen", 2, 3, 4, ChromaSharpen},
    {"MP_calcPixelHDLumSharpen", 2, 3, 4, LumSharpen},
    {"MP_calcPixelUHDLumSharpen", 2, 3, 4, LumUHDSharpen},
    {"MP_calcPixelColorSmooth", -1, 3, 4, ColorSmooth},
};

const SDeviceKernel& Kernel(const std::string& name) { return FindKernel(kKernels, name); }

// ---------------------------------------------------------------------------
// Device against CPU on a noisy ramp
// ---------------------------------------------------------------------------

// Per kernel: how the device's controls and result are mapped onto the CPU
// kernel's, the largest and the mean difference then allowed (on the image
// and on its one-row version), and why.
//
// The sharpen kernels' device versions use another factor in h (0.2 where
// the CPU has 0.27 or 0.09): the device runs with the strength scaled by
// sqrt(cpu factor / 0.2), which gives both the same h. The luminance
// sharpen kernels' device gain is 1.0 where the CPU has 1.2: every step
// after the estimate (curve mix, layer opacity, geometry blend) is linear
// in the gain, so the CPU result maps to the device's as
// c0 + (cpu - c0) / 1.2 wherever neither side was clamped; those kernels
// compare only the samples that neither side clamped.
struct SCompareCase {
    const char* kernel;
    float strengthScale;  // device strength = CPU strength x this
    float cpuGain;        // CPU sharpening gain over the device's
    bool excludeClamped;  // compare only samples neither side clamped
    int maxDiff;
    double meanDiff;
    int maxDiffRow;  // the one-row image
    double meanDiffRow;
    int roughness;  // -1 the device result is smoother, +1 rougher
    const char* why;
};

const SCompareCase kCompareCases[] = {
    // Float instead of 16-bit arithmetic, the curve at the exact luminance
    // instead of the truncated table index: one unit of truncation.
    {"MP_calcPixelDeNoiseMedian", 1.0f, 1.0f, false, 1, 0.1, 1, 0.1, -1,
     "float arithmetic, curve at the exact luminance"},
    // Rounding-level only: the weight exp(-D^2/h^2) computed directly
    // instead of from the table at trunc(65535 D), the curve from the
    // spline, h from the fast power function. One index step moves a weight
    // near D = h by up to 2 / (65535 h), 2.5 % at the preview's h = 0.0012:
    // a few units where many candidates sit on the slope.
    {"MP_calcPixelDeNoiseLumHD", 1.0f, 1.0f, false, 6, 1.0, 6, 1.0, -1,
     "weight without the index table"},
    {"MP_calcPixelDeNoiseLumIterHD", 1.0f, 1.0f, false, 6, 1.0, 6, 1.0, -1,
     "weight without the index table"},
    {"MP_calcPixelDeNoiseLumUHD", 1.0f, 1.0f, false, 6, 1.0, 6, 1.0, -1,
     "weight without the index table"},
    // The spatial weight exp(-r^2/k^2) instead of exp(-r^2/(2k^2)) with the
    // e^-1 floor shifts the weighted mean and the mean luminance distance
    // (and so the mix factor) by a small part of the noise (+-2000 here,
    // about 100 units at most); sample luminances come from the float
    // colour instead of the 14-bit plane; ColorClouds divides by lum(c_m)
    // without adding 0.001.
    {"MP_calcPixelColorClouds", 1.0f, 1.0f, false, 150, 40.0, 150, 40.0, -1,
     "other spatial weight"},
    {"MP_calcPixelDeNoiseBanding", 1.0f, 1.0f, false, 150, 50.0, 150, 50.0, -1,
     "other spatial weight"},
    // Besides the spatial weight: the range weight 1 / (|lum0 - lum1| +
    // 0.001) is symmetric and taken on float luminances; being ten times
    // steeper near 0 than the clouds' weight, it turns the luminance
    // differences into larger shifts of the mean (about twice here).
    {"MP_calcPixelDeNoiseColor", 1.0f, 1.0f, false, 250, 60.0, 250, 60.0, -1,
     "other spatial and range weight"},
    // Plain means: lum0 <= 0 replaced by 0.001 instead of 0.001 added to the
    // divisor, which brightens by 0.1 to 0.3 % of the pixel (up to about 100
    // units here), sample luminances from the float colour.
    {"MP_calcPixelDeNoiseFlatten", 1.0f, 1.0f, false, 120, 50.0, 120, 50.0, -1,
     "no 0.001 added to the divisor"},
    // Rounding-level only: weights exp(-D^2/h^2) computed directly instead
    // of from the table at trunc(65535 D), the curve from the spline, h from
    // the fast power function, the clamp before the store. One index step
    // moves a weight near D = h by up to 2 / (65535 h), well below one per
    // cent at these strengths: a unit or two of truncation, in each channel
    // on its own.
    {"MP_calcPixelDeNoiseHD", 1.0f, 1.0f, true, 3, 0.5, 3, 0.5, -1,
     "weight without the index table"},
    // The same estimate differences, passed on one to one by 2 c0 - m.
    {"MP_calcPixelHDSharpen", 1.1618950f, 1.0f, true, 3, 0.5, 3, 0.5, 1,
     "weight without the index table"},
    // The same again, the CPU side divided by 1.2 and rounded (one more
    // unit).
    {"MP_calcPixelHDLumSharpen", 0.67082039f, 1.2f, true, 4, 0.6, 4, 0.6, 1,
     "weight without the index table, gain"},
    {"MP_calcPixelUHDLumSharpen", 0.67082039f, 1.2f, true, 4, 0.6, 4, 0.6, 1,
     "weight without the index table, gain"},
    // The spatial weight exp(-r^2/k^2) instead of the table's
    // exp(-r^2/(2k^2)) with its floor shifts the weighted mean and the
    // detail share by a small part of the noise (+-2000 here), as for the
    // bilateral colour-noise kernels; the colour direction then moves the
    // 24th-power hue weight a little; luminances from the float colour, the
    // absolute difference in both weights (d = -1 reads d = 0 on the CPU).
    // In one row the footprint is that row alone and, near the ends, one
    // side of it: the wider CPU weight then reaches further down the ramp
    // (500 per pixel), up to about 250 units at the right end.
    {"MP_calcPixelColorSmooth", 1.0f, 1.0f, true, 150, 30.0, 300, 60.0, -1, "other spatial weight"},
};

void PrintTo(const SCompareCase& c, std::ostream* os) { *os << c.kernel; }

class DeNoiseDeviceCompare : public ::testing::TestWithParam<SCompareCase> {
public:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// The CPU result mapped to the device's gain (see above); *clamped marks the
// samples where either side sits at 0 or 65535.
Image MapGain(const Image& src, const Image& cpu, const Image& dev, float gain,
              std::vector<bool>* clamped)
{
    Image out(cpu.size());
    clamped->assign(cpu.size(), false);
    for (size_t i = 0; i < cpu.size(); ++i) {
        const double c0 = src[i];
        const double v = c0 + (double(cpu[i]) - c0) / gain;
        out[i] = uint16_t(std::clamp(std::lround(v), 0L, 65535L));
        (*clamped)[i] = cpu[i] == 0 || cpu[i] == 65535 || dev[i] == 0 || dev[i] == 65535;
    }
    return out;
}

// The ramp at 32 x 48, and one row high (the filters run along the row).
// Each kernel runs with a flat curve, a plain layer at full opacity and full
// size (the CPU takes its workers without the final blend), and with a
// rising curve at 60 % opacity and a preview scale of 0.5 (the workers with
// the final blend; a weaker non-local-means strength and smaller bilateral
// footprints).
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
            MP_Params pd = p;
            pd.p[0][0] = p.p[0][0] * c.strengthScale;
            const Image dev = RunDevice(m, k.name, w, h, src, pd);
            // Whatever the CPU kernel does, the device result is filtered
            // (smoother) or sharpened (rougher).
            if (h > 2) {
                const double rs = Roughness(src, w, h), rd = Roughness(dev, w, h);
                if (c.roughness < 0) {
                    EXPECT_LT(rd, 0.95 * rs) << k.name << " blend " << blend;
                } else {
                    EXPECT_GT(rd, 1.05 * rs) << k.name << " blend " << blend;
                }
            }
            const Image cpuRaw = RunCPU(m, k.name, w, h, src, p, &built);
            if (!built)
                break;
            std::vector<bool> clamped;
            const Image cpu = MapGain(src, cpuRaw, dev, c.cpuGain, &clamped);
            SDiff d;
            if (c.excludeClamped) {
                d = CompareWhere(dev, cpu, [&](size_t i) { return !clamped[i]; });
                EXPECT_GT(d.count, dev.size() / 2) << k.name;
            } else {
                d = Compare(dev, cpu);
            }
            const int maxDiff = h > 1 ? c.maxDiff : c.maxDiffRow;
            const double meanDiff = h > 1 ? c.meanDiff : c.meanDiffRow;
            EXPECT_LE(d.max, maxDiff) << k.name << " " << w << "x" << h << " blend " << blend
                                      << " (" << c.why << "), mean " << d.mean;
            EXPECT_LE(d.mean, meanDiff) << k.name << " " << w << "x" << h << " blend " << blend
                                        << " (" << c.why << "), max " << d.max;
        }
    }
    if (!built)
        GTEST_SKIP() << k.name
                     << ": the CPU kernel is not in this build yet; only the device "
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

// The colour smoothing has no curve; its target colour decides how much of
// it applies.
void SetTarget(MP_Params& p, float r, float g, float b)
{
    p.p[2][2] = r;
    p.p[2][3] = g;
    p.p[2][4] = b;
}

// A flat image: every weighted mean and every estimate is the pixel itself.
// The median, the non-local means, Banding, ColorClouds (which divides by
// lum(c_m) without adding 0.001) and Flatten (mean / lum0 = 1) return the
// pixel, the sharpen kernels 2 c0 - c0, the colour smoothing (with a target
// of the image's own colour direction, so that it applies in full) its mean
// c0 with a detail share of 0; all up to the truncating store. DeNoiseColor
// scales the pixel by s lum0 / (lum0 + 0.001) + 1 - s.
TEST_F(DeNoiseDevice, FlatImageComesBackUnchangedOrScaledAsListed)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 16;
    const uint16_t rgb[3] = {30000, 24000, 18000};
    const Image src = Flat(w, h, rgb[0], rgb[1], rgb[2]);
    for (const auto& k : kKernels) {
        MP_Params p = Block(k, kFlatCurve);
        if (k.curveRow < 0)
            SetTarget(p, 0.46f, 0.37f, 0.27f);
        const Image dev = RunDevice(m, k.name, w, h, src, p);
        float f = 1.0f;
        if (std::string(k.name) == "MP_calcPixelDeNoiseColor") {
            const float lum0 = (p.lumr * rgb[0] + p.lumg * rgb[1] + p.lumb * rgb[2]) / 65535.0f;
            f = p.p[1][0] * lum0 / (lum0 + 0.001f) + 1.0f - p.p[1][0];
        }
        // Whole expected values allow one unit; a scaled one up to 1.5.
        const double tolerance = f == 1.0f ? 1.0 : 1.5;
        for (size_t i = 0; i < dev.size(); ++i)
            ASSERT_NEAR(dev[i], rgb[i % 3] * f, tolerance) << k.name << " at " << i / 3;
    }
}

// A curve that is 0 everywhere keeps the source (through float and back);
// for the colour smoothing a target far from every colour of the image
// ((1 - S / 3)^24 below 1e-9 here) does the same.
TEST_F(DeNoiseDevice, ZeroCurveOrForeignTargetKeepsTheSource)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 14;
    const Image src = NoisyRamp(w, h, 2000, 5);
    for (const auto& k : kKernels) {
        MP_Params p = Block(k, kZeroCurve);
        if (k.curveRow < 0)
            SetTarget(p, 1.0f, 0.0f, 0.0f);
        const Image dev = RunDevice(m, k.name, w, h, src, p);
        EXPECT_LE(Compare(dev, src).max, 1) << k.name;
    }
}

// The right half lies outside the one additive geometry set of the
// kernel's geometry row: it keeps the source (the bilateral kernels and the
// colour smoothing copy it, the others pass it through float); the set's
// centre is changed.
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

// A strength from a preset outside 0..1 is held alike on both paths: above
// 1 the device picture is that of strength 1; NaN gives that of strength 0,
// the source itself. (A strength of 0 or below is neutral: the scheduler
// skips the kernel.)
TEST_F(DeNoiseDevice, MedianHoldsItsStrengthAsTheCPUDoes)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const int w = kWidth, h = 6;
    const Image src = NoisyRamp(w, h, 3000, 5);
    const SDeviceKernel& k = Kernel("MP_calcPixelDeNoiseMedian");
    MP_Params negative = Block(k, kFlatCurve);
    negative.p[0][0] = -3.0f;
    EXPECT_EQ(MP_KernelHasEffect(k.name, &negative), 0);
    for (float value : {5.0f, INFINITY, NAN}) {
        UseDevice(1e9);
        MP_Params p = Block(k, kFlatCurve);
        p.p[0][0] = value;
        const Image dev = RunDevice(m, k.name, w, h, src, p);
        if (value > 1.0f) {
            MP_Params q = Block(k, kFlatCurve);
            q.p[0][0] = 1.0f;
            EXPECT_EQ(dev, RunDevice(m, k.name, w, h, src, q)) << value;
        } else {
            EXPECT_LE(Compare(dev, src).max, 1) << value;
        }
        bool built = false;
        const Image cpu = RunCPU(m, k.name, w, h, src, p, &built);
        if (built)
            EXPECT_LE(Compare(dev, cpu).max, 1) << value;
    }
}

// A "Schärfe" that is not a number gives the weakest filter on the CPU (the
// strength rule's NaN hold); the device versions hold it alike, so every
// non-local-means kernel returns (close to) the source on both paths instead
// of a picture of NaN weights.
TEST_F(DeNoiseDevice, NonLocalMeansHoldANaNStrengthAsTheCPUDoes)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const int w = kWidth, h = 6;
    const Image src = NoisyRamp(w, h, 3000, 9);
    for (const char* name :
         {"MP_calcPixelDeNoiseLumHD", "MP_calcPixelDeNoiseLumUHD", "MP_calcPixelDeNoiseHD",
          "MP_calcPixelHDLumSharpen", "MP_calcPixelHDSharpen"}) {
        SCOPED_TRACE(name);
        const SDeviceKernel& k = Kernel(name);
        UseDevice(1e9);
        MP_Params p = Block(k, kFlatCurve);
        p.p[0][0] = NAN;
        p.p[1][0] = 0.5f;
        const Image dev = RunDevice(m, k.name, w, h, src, p);
        const Image cpu = RunCPU(m, k.name, w, h, src, p);
        EXPECT_LE(Compare(dev, cpu).max, 1);
        EXPECT_LE(Compare(dev, src).max, 1);
    }
}

// The chrominance filter treats the channels separately: on an image flat
// in green and blue but noisy in red, green and blue come back as they are
// while red is filtered.
TEST_F(DeNoiseDevice, ChromaFilterKeepsFlatChannels)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 16;
    Image src = NoisyRamp(w, h, 3000, 13);
    for (size_t i = 0; i < src.size(); i += 3) {
        src[i + 1] = 20000;
        src[i + 2] = 15000;
    }
    const SDeviceKernel& k = Kernel("MP_calcPixelDeNoiseHD");
    MP_Params p = Block(k, kFlatCurve);
    p.p[0][0] = 1.0f;
    const Image dev = RunDevice(m, k.name, w, h, src, p);
    int redChanged = 0;
    for (size_t i = 0; i < dev.size(); i += 3) {
        ASSERT_NEAR(dev[i + 1], 20000, 1.0);
        ASSERT_NEAR(dev[i + 2], 15000, 1.0);
        redChanged += std::abs(int(dev[i]) - int(src[i])) > 100;
    }
    EXPECT_GT(redChanged, int(dev.size() / 3 / 2));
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
        float p0;  // NaN: the kernel's own control
        float p1;
        int radius;  // before the unit multiplier
    };
    const float own = std::nanf("");
    // LumHD at q = 3: reach L + d = 6 within an overlap of 40; ColorClouds
    // with k = 25 within 25; the median's one row within 1. At radius 80,
    // an overlap of 40 rows: the chrominance filter at q = 4 reaches K + L
    // = 7 rows, the luminance sharpen at q = 9 reaches 12.
    const SStripeCase cases[] = {{"MP_calcPixelDeNoiseLumHD", 0.3f, 0.34f, 80},
                                 {"MP_calcPixelColorClouds", 0.1f, 0.5f, 50},
                                 {"MP_calcPixelDeNoiseMedian", 0.7f, 0.0f, 1},
                                 {"MP_calcPixelDeNoiseHD", own, 0.5f, 80},
                                 {"MP_calcPixelHDLumSharpen", own, 1.0f, 80}};
    for (const auto& c : cases) {
        const SDeviceKernel& k = Kernel(c.kernel);
        MP_Params p = Block(k, kRisingCurve, 80.0f);
        if (!std::isnan(c.p0))
            p.p[0][0] = c.p0;
        p.p[1][0] = c.p1;
        ExpectStripesGiveTheWholeImage(m, k.name, w, h, src, p, c.radius);
    }
}

}  // namespace

}  // namespace test_opencl_denoise
