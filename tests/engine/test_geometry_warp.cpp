// Warp: streaks toward a centre, on the CPU and on the OpenCL device.
#include "geometry_test_support.h"
#include "opencl_denoise_test_support.h"

#include <cmath>
#include <limits>

namespace test_geometry_warp {

namespace {

using namespace geometry_kernels;

class GeometryWarp : public ColourKernel {};

constexpr const char* kWarp = "MP_calcPixelWarp";

TEST_F(GeometryWarp, TheCentrePixelTakesItsOwnGlow)
{
    const int32_t w = 21, h = 15;
    const Image src = Colourful(w, h);
    auto p = Defaults(kWarp);
    Position(*p, 2, 10.0f / w, 7.0f / h);
    p->p[1][0] = 0.0f;  // no glow: the centre keeps its colour
    Image out = RunKernel(kWarp, w, h, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(Get(out, w, 10, 7, ch), Get(src, w, 10, 7, ch), 1);
    p->p[1][0] = 1.0f;  // full glow: min((c0^2 + c0^2) x 0.707, 1)
    out = RunKernel(kWarp, w, h, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float c = MP_SampleToFloat(Get(src, w, 10, 7, ch));
        EXPECT_NEAR(Get(out, w, 10, 7, ch), std::fmin(2.0f * c * c * 0.707f, 1.0f) * 65535.0f,
                    2.0f);
    }
}

TEST_F(GeometryWarp, NeutralCasesAndControlsOutOfRange)
{
    const int32_t w = 17, h = 13;
    const Image src = Colourful(w, h);
    // A flat curve of 0: the source through its fraction.
    auto zero = Defaults(kWarp);
    SetCurve(*zero, 3, 0.0f);
    EXPECT_EQ(RunKernel(kWarp, w, h, *zero, src), RoundTripImage(src));
    // Length 0 without glow: one sample of the pixel itself.
    auto shortest = Defaults(kWarp);
    Sliders(*shortest, {0.0f, 0.0f});
    EXPECT_LE(MaxDiff(RunKernel(kWarp, w, h, *shortest, src), src), 1);
    // A centre at 1.0, one below 0 and a length of 3 (from a file) stay
    // inside the image and give the results of the held values.
    auto edge = Defaults(kWarp);
    Position(*edge, 2, 1.0f, 1.0f);
    const Image atEdge = RunKernel(kWarp, w, h, *edge, src);
    EXPECT_NE(atEdge, src);
    Position(*edge, 2, 4.0f, 7.0f);
    EXPECT_EQ(RunKernel(kWarp, w, h, *edge, src), atEdge);
    auto wild = Defaults(kWarp);
    Position(*wild, 2, -0.5f, -0.5f);
    wild->p[0][0] = 3.0f;
    const Image held = RunKernel(kWarp, w, h, *wild, src);
    Position(*wild, 2, 0.0f, 0.0f);
    wild->p[0][0] = 1.0f;
    EXPECT_EQ(RunKernel(kWarp, w, h, *wild, src), held);
}

TEST_F(GeometryWarp, BenchmarkSizeInPlaceEqualsSeparateBuffers)
{
    const int32_t n = 512;
    const Image src = Noise(n, n);
    auto p = Defaults(kWarp);
    EXPECT_EQ(RunKernel(kWarp, n, n, *p, src, 8, true), RunKernel(kWarp, n, n, *p, src, 8));
}

// The device twin against the CPU kernel on a noisy ramp. The streak sums
// are integers on both sides; what differs is the curve (from the spline
// coefficients instead of the 65,536-entry table: a step of 1 / 65535 in the
// mix), the device's pow and sqrt in the streak length and the order of the
// final blend's float operations: a unit of truncation here and there.
TEST(GeometryWarpDevice, DeviceMatchesTheCPUKernel)
{
    using namespace opencl_denoise_tests;
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    MP_BuildGlobalTables();
    UseDevice(1e9);
    const int w = kWidth, h = 40;
    const Image src = NoisyRamp(w, h, 2000, 7);
    for (int blend = 0; blend < 2; ++blend) {
        MP_Params p = MP_TestParams();
        p.previewscalingfactor = 1.0f;
        p.p[0][0] = 0.5f;
        p.p[1][0] = 0.8f;
        p.p[2][0] = 0.3f;
        p.p[2][1] = 0.6f;
        SetCurve(p, 3, blend ? kRisingCurve : kFlatCurve);
        p.p[4][1] = blend ? 60.0f : 100.0f;
        const Image dev = RunDevice(m, kWarp, w, h, src, p);
        const Image cpu = RunCPU(m, kWarp, w, h, src, p);
        const SDiff d = Compare(dev, cpu);
        EXPECT_LE(d.max, 2) << "blend " << blend << ", mean " << d.mean;
        EXPECT_LE(d.mean, 0.2) << "blend " << blend << ", max " << d.max;
        EXPECT_NE(dev, src);
    }
}

// Length and centre from a file (NaN, infinities, huge values) are held
// on the device as on the CPU: both give the picture of the held values.
// (The length also sets the device scheduler's radius, which keeps it in
// 32 bits only up to about 4e6: the lengths above the range stay below.)
TEST(GeometryWarpDevice, ControlsOutOfRangeAreHeldAsOnTheCPU)
{
    using namespace opencl_denoise_tests;
    MP_REQUIRE_OPENCL(m);
    OpenCLSettingsScope scope;
    MP_BuildGlobalTables();
    UseDevice(1e9);
    const int w = kWidth, h = 40;
    const Image src = NoisyRamp(w, h, 2000, 7);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
    struct SCase {
        float length, cx, cy;  // as stored
        float held[3];         // as held
    };
    const SCase cases[] = {
        {nan, nan, nan, {0.0f, 0.0f, 0.0f}},         {-inf, inf, -inf, {0.0f, 1.0f, 0.0f}},
        {-1e30f, 1e30f, -1e30f, {0.0f, 1.0f, 0.0f}}, {100.0f, -inf, 2.0f, {1.0f, 0.0f, 1.0f}},
        {3.0f, 0.3f, -3.0f, {1.0f, 0.3f, 0.0f}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " " << c.cx << " " << c.cy);
        MP_Params p = MP_TestParams();
        p.previewscalingfactor = 1.0f;
        p.p[1][0] = 0.8f;
        SetCurve(p, 3, kFlatCurve);
        p.p[4][1] = 100.0f;
        MP_Params held = p;
        p.p[0][0] = c.length;
        p.p[2][0] = c.cx;
        p.p[2][1] = c.cy;
        held.p[0][0] = c.held[0];
        held.p[2][0] = c.held[1];
        held.p[2][1] = c.held[2];
        const Image cpu = RunCPU(m, kWarp, w, h, src, p);
        EXPECT_EQ(cpu, RunCPU(m, kWarp, w, h, src, held));
        const SDiff d = Compare(RunDevice(m, kWarp, w, h, src, p), cpu);
        EXPECT_LE(d.max, 2) << "mean " << d.mean;
        EXPECT_LE(d.mean, 0.2) << "max " << d.max;
    }
}

}  // namespace

}  // namespace test_geometry_warp
