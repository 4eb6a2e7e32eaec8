// Device versions of the effect kernels against their CPU kernels on the
// OpenCL CPU device.
#include "opencl_denoise_test_support.h"

#include "MP_Classify.h"

#include <cstring>

namespace test_effects_opencl {

namespace {

using namespace opencl_denoise_tests;

class EffectsOpenCL : public ::testing::Test {
protected:
    void SetUp() override { MP_BuildGlobalTables(); }
    OpenCLSettingsScope m_scope;
};

// The conversion's matrices in units of 1/1024, so that the CPU kernel's
// coefficient quantisation loses nothing and only its shifts differ.
float Q(float v) { return float(int32_t(v * 1024.0f)) / 1024.0f; }

TEST_F(EffectsOpenCL, ColorSpaceConversionMatchesTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    const float a[9] = {0.4361f, 0.3851f, 0.1431f, 0.2225f, 0.7169f,
                        0.0606f, 0.0139f, 0.0971f, 0.7141f};
    const float b[9] = {3.13386f, -1.61687f, -0.49061f, -0.97877f, 1.91614f,
                        0.03345f, 0.07195f,  -0.22899f, 1.40524f};
    MP_Params p = MP_TestParams();
    for (int i = 0; i < 9; ++i) {
        p.p[3][i] = Q(a[i]);
        p.p[4][i] = Q(b[i]);
    }
    const Image src = NoisyRamp(kWidth, 24, 3000, 7);
    UseDevice(1e9);
    const Image dev = RunDevice(m, "MP_calcPixelColorSpaceConversion", kWidth, 24, src, p);
    const Image cpu = RunCPU(m, "MP_calcPixelColorSpaceConversion", kWidth, 24, src, p);
    const SDiff d = Compare(dev, cpu);
    EXPECT_LE(d.max, 6);
    EXPECT_LT(d.mean, 2.0);
    EXPECT_NE(cpu, src);
}

// Coefficients a preset cannot hold (NaN, +-1e30) are held as the CPU kernel
// holds them, to -16384..16384 with NaN at the low end: red takes NaN times
// Y = -G, which is +16384 G and saturates; blue takes -1e30 times X = R and
// goes black; green comes back unchanged.
TEST_F(EffectsOpenCL, ColorSpaceConversionHoldsHostileCoefficientsAsTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    const float a[9] = {1, 0, 0, 0, -1, 0, 0, 0, 1};
    const float b[9] = {1, NAN, 0, 0, -1, 0, -1e30f, 0, 1};
    MP_Params p = MP_TestParams();
    for (int i = 0; i < 9; ++i) {
        p.p[3][i] = a[i];
        p.p[4][i] = b[i];
    }
    const Image src = NoisyRamp(kWidth, 8, 3000, 3);
    UseDevice(1e9);
    const Image dev = RunDevice(m, "MP_calcPixelColorSpaceConversion", kWidth, 8, src, p);
    const Image cpu = RunCPU(m, "MP_calcPixelColorSpaceConversion", kWidth, 8, src, p);
    EXPECT_LE(Compare(dev, cpu).max, 1);
    for (size_t i = 0; i < src.size(); i += 3) {
        ASSERT_GT(src[i], 0);
        ASSERT_GT(src[i + 1], 0);
        EXPECT_EQ(dev[i], 65535) << i / 3;
        EXPECT_NEAR(dev[i + 1], src[i + 1], 1) << i / 3;
        EXPECT_EQ(dev[i + 2], 0) << i / 3;
    }
}

}  // namespace

namespace {

TEST_F(EffectsOpenCL, ChromaticAberrationMatchesTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    MP_Params p = MP_TestParams();
    p.p[0][0] = 0.4f;
    p.p[1][0] = 0.25f;
    p.p[2][1] = 100.0f;
    const Image src = NoisyRamp(kWidth, 20, 6000, 11);
    UseDevice(1e9);
    const Image dev = RunDevice(m, "MP_calcPixelChromaticAberration", kWidth, 20, src, p);
    const Image cpu = RunCPU(m, "MP_calcPixelChromaticAberration", kWidth, 20, src, p);
    const SDiff d = Compare(dev, cpu);
    EXPECT_LE(d.max, 3);
    EXPECT_NE(cpu, src);
    // Through a layer method and opacity.
    p.p[2][0] = 3.0f;
    p.p[2][1] = 60.0f;
    const Image devB = RunDevice(m, "MP_calcPixelChromaticAberration", kWidth, 20, src, p);
    const Image cpuB = RunCPU(m, "MP_calcPixelChromaticAberration", kWidth, 20, src, p);
    EXPECT_LE(Compare(devB, cpuB).max, 3);
    // A geometry set over the left half: the right half keeps the source.
    std::memcpy(p.p[3], kLeftHalfSet, sizeof(kLeftHalfSet));
    const SHalves halves = CompareHalves(
        RunDevice(m, "MP_calcPixelChromaticAberration", kWidth, 20, src, p), src, kWidth, 20);
    EXPECT_LE(halves.outside, 1);
    EXPECT_GT(halves.centreChanged, 20);
}

}  // namespace

namespace {

TEST_F(EffectsOpenCL, PencilPaintMatchesTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    MP_Params p = MP_TestParams();
    p.p[0][0] = 0.75f;
    p.p[1][0] = 0.5f;
    SetCurve(p, 2, kRisingCurve);
    p.p[3][1] = 100.0f;
    p.previewscalingfactor = 0.16f;
    Image src = NoisyRamp(kWidth, 16, 1500, 5);
    for (int y = 0; y < 16; ++y)
        for (int c = 0; c < 3; ++c)
            src[(size_t(y) * kWidth + 12) * 3 + c] = 65535;
    UseDevice(1e9);
    const Image dev = RunDevice(m, "MP_calcPixelPencilPaint", kWidth, 16, src, p);
    const Image cpu = RunCPU(m, "MP_calcPixelPencilPaint", kWidth, 16, src, p);
    const SDiff d = Compare(dev, cpu);
    EXPECT_NE(cpu, src);
    // The device reads luminances and powers in floating point where the
    // CPU kernel reads its 16-bit plane and tables.
    // Differences near zero are where the power (exponent about 0.14) is
    // steepest, so single pixels can differ by a few per cent.
    EXPECT_LT(d.mean, 40.0) << d.max;
    EXPECT_LE(d.max, 6000);
    // Both draw the bright line dark.
    EXPECT_LT(dev[(size_t(8) * kWidth + 12) * 3], 45000);
    EXPECT_LT(cpu[(size_t(8) * kWidth + 12) * 3], 45000);
}

}  // namespace

}  // namespace test_effects_opencl
