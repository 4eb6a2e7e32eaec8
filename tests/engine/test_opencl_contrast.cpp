// The OpenCL program's kernel set, and the device versions of the
// edge-preserving smoothing, the chroma balance and the black and white
// point stretch on the OpenCL CPU device, compared with their CPU kernels
// within the differences each device version is allowed.
#include "opencl/OpenCLManager.h"

#include "image_smooth_model.h"

#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "opencl_denoise_test_support.h"
#include "opencl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test_opencl_contrast {

namespace {

using namespace opencl_denoise_tests;

// The kernels the program compiles: those without a guard of their own and
// those whose guard the prologue leaves on.
const char* const kCompiledNames =
    "ColorSpaceConversion DeNoiseMedian SyntheticExposePicture ReExposePicture bwpoint "
    "DeNoiseHD DeNoiseLumHD DeNoiseLumIterHD DeNoiseLumUHD ChromaticAberration PencilPaint "
    "ImageSmooth BalanceChroma ColorClouds DeNoiseBanding DeNoiseColor DeNoiseFlatten "
    "ColorSmooth HDSharpen HDLumSharpen UHDLumSharpen Warp";

std::set<std::string> Compiled()
{
    std::istringstream words(kCompiledNames);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// Every kernel name the engine knows, the program's switched-off kernels
// among them.
const std::vector<std::string> kKnown = {
#define MP_KERNEL(name, state, device) #name,
#include "MP_KernelList.h"
#undef MP_KERNEL
};

class OpenCLProgram : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

TEST_F(OpenCLProgram, HoldsExactlyTheCompiledKernels)
{
    MP_REQUIRE_OPENCL(m);
    const std::set<std::string> compiled = Compiled();
    ASSERT_EQ(compiled.size(), 22u);
    std::set<std::string> held;
    testing::internal::CaptureStdout();
    for (const std::string& name : kKnown)
        if (m->hasKernel(MP_CALCMODE_OPENCL_CPU, ("MP_calcPixel" + name).c_str()))
            held.insert(name);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(held, compiled);
    // Kernels of the program that the prologue or a switch keeps out.
    for (const char* name : {"MP_calcPixelTMintense", "MP_calcPixelRotate", "MP_calcPixelHDRlinear",
                             "MP_calcPixelLocalContrast"})
        EXPECT_FALSE(m->hasKernel(MP_CALCMODE_OPENCL_CPU, name)) << name;
    EXPECT_FALSE(m->hasKernel(MP_CALCMODE_OPENCL_GPU, "MP_calcPixelImageSmooth"));
}

// ---------------------------------------------------------------------------
// Smoothing and chroma balance against their CPU kernels
// ---------------------------------------------------------------------------

// Radius 6 at the engine's unit multiplier 0.5; sharpness between sharp and
// soft.
void Smooth(MP_Params& p)
{
    p.p[0][0] = 0.024f;
    p.p[1][0] = 0.6f;
}
// Strong balance over several iterations.
void Balance(MP_Params& p)
{
    p.p[0][0] = 0.8f;
    p.p[1][0] = 0.3f;
}

const SDeviceKernel kKernels[] = {
    {"MP_calcPixelImageSmooth", 2, 3, 4, Smooth},
    {"MP_calcPixelBalanceChroma", 2, 3, 4, Balance},
};

struct SCompareCase {
    const char* kernel;
    int maxDiff;
    double meanDiff;
    const char* why;
};

const SCompareCase kCompareCases[] = {
    // Checked against the two forms' models instead (image_smooth_model).
    {"MP_calcPixelImageSmooth", 0, 0.0, "other spatial weight, float luminances"},
    // The power curve computed per channel instead of from the table at
    // trunc(65535 c), the fourth pull component of 0.001, the mask curve
    // from the spline: rounding-level differences.
    {"MP_calcPixelBalanceChroma", 2, 0.4, "curve without the table, fourth pull component"},
};

void PrintTo(const SCompareCase& c, std::ostream* os) { *os << c.kernel; }

class ContrastDeviceCompare : public ::testing::TestWithParam<SCompareCase> {
public:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// Each kernel on the noisy ramp, 32 x 40 and one row high, with a flat curve
// at full opacity and with a rising curve at 60 % and a preview scale of
// 0.5; the device run logs no error and does not fall back to the CPU.
TEST_P(ContrastDeviceCompare, NoisyRampMatchesTheCPUKernel)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const SCompareCase& c = GetParam();
    const SDeviceKernel& k = FindKernel(kKernels, c.kernel);
    for (int h : {40, 1}) {
        const Image src = NoisyRamp(kWidth, h, 2000, 23);
        for (int blend = 0; blend < 2; ++blend) {
            SCOPED_TRACE(testing::Message() << k.name << " h " << h << " blend " << blend);
            MP_Params p = blend ? Block(k, kRisingCurve, 60.0f) : Block(k, kFlatCurve);
            if (blend)
                p.previewscalingfactor = 0.5f;
            UseDevice(1e9);
            testing::internal::CaptureStdout();
            const Image dev = RunDevice(m, k.name, kWidth, h, src, p);
            const std::string log = testing::internal::GetCapturedStdout();
            EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
            EXPECT_NE(dev, src);
            const Image cpu = RunCPU(m, k.name, kWidth, h, src, p);
            const SDiff d = Compare(dev, cpu);
            if (c.maxDiff > 0) {
                EXPECT_LE(d.max, c.maxDiff) << c.why << ", mean " << d.mean;
                EXPECT_LE(d.mean, c.meanDiff) << c.why << ", max " << d.max;
                continue;
            }
            namespace model = image_smooth_model;
            const MP_Params& block = g_testLastCPUParams;
            EXPECT_LE(
                model::Residual(dev, cpu, model::Run(src, kWidth, h, block, model::EForm::Device),
                                model::Run(src, kWidth, h, block, model::EForm::CPU)),
                model::kResidual)
                << c.why << ", device and CPU differ by up to " << d.max;
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<SCompareCase>& info)
{
    return std::string(info.param.kernel).substr(std::strlen("MP_calcPixel"));
}

INSTANTIATE_TEST_SUITE_P(OpenCLContrast, ContrastDeviceCompare, ::testing::ValuesIn(kCompareCases),
                         CaseName);

class ContrastDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// A curve of 0 keeps the source; outside the one additive geometry set the
// source is kept too (copied, or passed through float and back).
TEST_F(ContrastDevice, ZeroCurveAndPixelsOutsideTheSetKeepTheSource)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 24;
    const Image src = NoisyRamp(w, h, 2000, 9);
    for (const auto& k : kKernels) {
        SCOPED_TRACE(k.name);
        EXPECT_LE(Compare(RunDevice(m, k.name, w, h, src, Block(k, kZeroCurve)), src).max, 1);
        MP_Params p = Block(k, kFlatCurve);
        std::copy(kLeftHalfSet, kLeftHalfSet + 8, p.p[k.geometryRow]);
        const SHalves d = CompareHalves(RunDevice(m, k.name, w, h, src, p), src, w, h);
        EXPECT_LE(d.outside, 1);
        EXPECT_GT(d.centreChanged, 20);
    }
}

// Black stays black and white stays white on both paths (the device keeps
// the CPU's guard of a zero curve sum); a flat grey has no chroma to move.
TEST_F(ContrastDevice, BalanceKeepsBlackWhiteAndGrey)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    const SDeviceKernel& k = FindKernel(kKernels, "MP_calcPixelBalanceChroma");
    struct Case {
        uint16_t v;
        int tolerance;
    } cases[] = {{0, 0}, {65535, 1}};
    for (const Case& c : cases) {
        const Image src = Flat(kWidth, 3, c.v, c.v, c.v);
        UseDevice(1e9);
        const Image dev = RunDevice(m, k.name, kWidth, 3, src, Block(k, kFlatCurve));
        const Image cpu = RunCPU(m, k.name, kWidth, 3, src, Block(k, kFlatCurve));
        EXPECT_LE(Compare(dev, src).max, c.tolerance) << c.v;
        EXPECT_LE(Compare(cpu, src).max, c.tolerance) << c.v;
    }
}

// A tall image beyond the device limit runs in stripes whose overlap covers
// the smoothing's footprint: the whole image's result.
TEST_F(ContrastDevice, SmoothingStripesGiveTheWholeImageResult)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    MP_SetTimingLog(1);
    const int w = kWidth, h = 1050;
    const Image src = NoisyRamp(w, h, 2000, 17);
    const SDeviceKernel& k = FindKernel(kKernels, "MP_calcPixelImageSmooth");
    MP_Params p = Block(k, kRisingCurve, 80.0f);
    p.p[0][0] = 0.05f;
    ExpectStripesGiveTheWholeImage(m, k.name, w, h, src, p, 25);
}

// ---------------------------------------------------------------------------
// Black and white point stretch
// ---------------------------------------------------------------------------

// The device version (through a test kernel that calls the program's pixel
// function: the scheduler keeps the kernel on the CPU) against the CPU kernel: the same stretch without the table, so at
// most one unit apart where the device fuses the multiply and the subtract.
TEST_F(ContrastDevice, BWPointMatchesTheCPUKernel)
{
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    UseDevice(1e9);
    const int w = kWidth, h = 6;
    const Image src = NoisyRamp(w, h, 3000, 4);
    struct Case {
        float black, white;
    } cases[] = {{0.0f, 1.0f}, {0.15f, 0.7f}, {0.4f, 0.4f}, {0.6f, 0.2f}, {NAN, 0.5f}};
    for (const Case& c : cases) {
        MP_Params p = MP_TestParams();
        p.lummin = c.black;
        p.lummax = c.white;
        p.width = w;
        p.height = h;
        Image dev(src.size(), 0), cpu(src.size(), 0);
        ASSERT_EQ(m->executeKernelWhole("MP_calcPixelTestBWPoint", w, h,
                                        const_cast<uint16_t*>(src.data()), dev.data(), kBpp, kBpp,
                                        &p, -1, 0, 0, true, true),
                  MP_SUCCESS);
        ASSERT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU);
        MP_Params q = p;
        ASSERT_EQ(MP_DispatchKernel("MP_calcPixelbwpoint", w, h, const_cast<uint16_t*>(src.data()),
                                    cpu.data(), kBpp, kBpp, &q, -1, 0, 0),
                  MP_SUCCESS);
        EXPECT_LE(Compare(dev, cpu).max, 1) << c.black << " " << c.white;
        // The worked value of the middle case: 30000 -> (30000 / 65535 -
        // 0.15) / 0.55 = 0.55958 -> 36672 (+-1).
        if (c.black == 0.15f) {
            Image one = Flat(1, 1, 30000, 30000, 30000);
            Image out(3, 0);
            MP_Params r = p;
            r.width = 1;
            r.height = 1;
            ASSERT_EQ(m->executeKernelWhole("MP_calcPixelTestBWPoint", 1, 1, one.data(), out.data(),
                                            kBpp, kBpp, &r, -1, 0, 0, true, true),
                      MP_SUCCESS);
            EXPECT_NEAR(out[0], 36672, 1);
        }
    }
}

}  // namespace

}  // namespace test_opencl_contrast
