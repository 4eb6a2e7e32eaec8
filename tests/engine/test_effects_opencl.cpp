// Device versions of the effect kernels against their CPU kernels on the
// OpenCL CPU device.
#include "opencl_denoise_test_support.h"

namespace
{

using namespace opencl_denoise_tests;

class EffectsOpenCL : public ::testing::Test {
protected:
    OpenCLSettingsScope m_scope;
};

// The conversion's matrices in units of 1/1024, so that the CPU kernel's
// coefficient quantisation loses nothing and only its shifts differ.
float Q(float v) { return float(int32_t(v * 1024.0f)) / 1024.0f; }

TEST_F(EffectsOpenCL, ColorSpaceConversionMatchesTheCPU)
{
    MP_REQUIRE_OPENCL(m);
    const float a[9] = {0.4361f, 0.3851f, 0.1431f, 0.2225f, 0.7169f, 0.0606f,
                        0.0139f, 0.0971f, 0.7141f};
    const float b[9] = {3.13386f, -1.61687f, -0.49061f, -0.97877f, 1.91614f, 0.03345f,
                        0.07195f, -0.22899f, 1.40524f};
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

}  // namespace
