/*
 * Tests the chroma-balance kernel. They check how the strength and iteration controls map to an
 * iteration count and an exponent, the ends of the kernel's log-power table, that black and white
 * stay put, and that strength 0 still reshapes colour while keeping the channel sum. They also
 * check that a zero mask curve or a pixel outside the geometry only round-trips through float, and
 * that results match across thread counts and in-place use. Every test builds its parameter block
 * with BalanceBlock and runs the kernel by name.
 */
#include "MP_Curves.h"
#include "MP_State.h"
#include "contrast/MP_ChromaBalance.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

namespace test_contrast_chroma_balance {

namespace {

using namespace small_kernels;

constexpr const char* kBalance = "MP_calcPixelBalanceChroma";
constexpr int32_t W = 24, H = 20;

class ContrastChromaBalance : public ::testing::Test {
protected:
    // The global tables are built once for the whole suite, before any test dispatches the kernel.
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
};

// "Stärke" row 0, "Iterationen" row 1, curve row 2 at y, layer row 3.
std::unique_ptr<MP_Params> BalanceBlock(float strength = 0.5f, float iterations = 0.49f,
                                        float curve = 1.0f)
{
    // Curve row 2, layer row 3. The default iterations 0.49 gives 10 iterations, as ControlRules
    // shows.
    auto p = Block(2, 3);
    p->p[0][0] = strength;
    p->p[1][0] = iterations;
    SetCurve(*p, 2, curve);
    return p;
}

// The 16-bit value through float and back with the product in double.
uint16_t Back(uint16_t v) { return uint16_t(int32_t(double(float(v) * MP_INV65535) * 65535.0)); }

TEST_F(ContrastChromaBalance, ControlRules)
{
    // The count spans 1 to 20: 0 gives 1, 1 gives 20 and 0.49 gives 10. Inputs outside [0, 1]
    // clamp to the nearest end.
    EXPECT_EQ(MP_BalanceChromaIterations(0.0f), 1);
    EXPECT_EQ(MP_BalanceChromaIterations(1.0f), 20);
    EXPECT_EQ(MP_BalanceChromaIterations(0.49f), 10);
    EXPECT_EQ(MP_BalanceChromaIterations(-4.0f), 1);
    EXPECT_EQ(MP_BalanceChromaIterations(1e9f), 20);
    // The exponent rises with both arguments, from 1.25 at (0, 1) through 1.625 at (0.05, 10) to
    // 2.75 at (0.1, 20).
    EXPECT_FLOAT_EQ(MP_BalanceChromaExponent(0.05f, 10), 1.625f);
    EXPECT_FLOAT_EQ(MP_BalanceChromaExponent(0.0f, 1), 1.25f);
    EXPECT_FLOAT_EQ(MP_BalanceChromaExponent(0.1f, 20), 2.75f);
}

TEST_F(ContrastChromaBalance, LogPowerTableEnds)
{
    // The kernel runs once, with its output discarded, so the table exists before it is read.
    RunKernel(kBalance, W, H, *BalanceBlock(), Gray(W, H, 1000));
    const float* t = MP_GetBalanceChromaTable();
    EXPECT_EQ(t[0], 0.0f);
    EXPECT_NEAR(t[65535], 1.0f, 1e-6f);
    EXPECT_LT(t[32768], 0.5f);  // the power curve bends below the diagonal
}

TEST_F(ContrastChromaBalance, BlackAndWhiteStay)
{
    for (float s : {0.0f, 0.5f, 1.0f}) {
        // Black must come back exactly. White may lose up to 2 levels to the float path.
        const Image black = RunKernel(kBalance, W, H, *BalanceBlock(s, 1.0f), Gray(W, H, 0));
        EXPECT_EQ(black, Gray(W, H, 0));
        const Image white = RunKernel(kBalance, W, H, *BalanceBlock(s, 1.0f), Gray(W, H, 65535));
        for (uint16_t v : white)
            ASSERT_GE(v, 65533);
    }
}

TEST_F(ContrastChromaBalance, StrengthZeroStillReshapes)
{
    const Image src = Flat(W, H, 40000, 20000, 8000);
    // Even at strength 0 the curve moves the channels, so the output differs from the source.
    const Image out = RunKernel(kBalance, W, H, *BalanceBlock(0.0f), src);
    EXPECT_NE(out, src);
    // The curve keeps the channel sum (to a few levels).
    const int32_t before = 40000 + 20000 + 8000;
    const int32_t after = out[0] + out[1] + out[2];
    // The sum 68000 may drift by at most 6 levels after rounding each channel.
    EXPECT_NEAR(after, before, 6);
    // The stronger the balance, the closer the dominant channel comes to the
    // others.
    const Image strong = RunKernel(kBalance, W, H, *BalanceBlock(1.0f, 1.0f), src);
    // At strength 1 with 20 iterations, the red-minus-blue gap must be smaller than at strength 0
    // with 10 iterations.
    EXPECT_LT(strong[0] - strong[2], out[0] - out[2]);
}

TEST_F(ContrastChromaBalance, MaskCurveZeroRoundTrips)
{
    const Image src = Noise(W, H);
    // A curve at 0 masks the effect out. Every channel then equals its float round trip Back(v),
    // not the raw value.
    const Image out = RunKernel(kBalance, W, H, *BalanceBlock(0.7f, 0.3f, 0.0f), src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], Back(src[i])) << i;
}

TEST_F(ContrastChromaBalance, GeometryOutsideRoundTrips)
{
    const Image src = Noise(W, H);
    auto p = BalanceBlock(0.7f, 0.5f);
    // Geometry in row 4 with layer row 3. The corner lies outside the set and only round-trips,
    // while the centre is changed.
    AddBlend(*p, 4, 3);
    const Image out = RunKernel(kBalance, W, H, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Get(out, W, 0, 0, ch), Back(Get(src, W, 0, 0, ch)));
    EXPECT_NE(Get(out, W, W / 2, H / 2), Back(Get(src, W, W / 2, H / 2)));
}

TEST_F(ContrastChromaBalance, InPlaceAndThreadCountsAgree)
{
    const Image src = Noise(W, H);
    for (bool blend : {false, true}) {
        auto p = BalanceBlock(0.8f, 0.6f);
        if (blend)
            AddBlend(*p, 4, 3);
        // The one-thread result is the reference. Runs with 3 and 8 threads and an in-place run
        // must match it bit for bit.
        const Image one = RunKernel(kBalance, W, H, *p, src, 1);
        EXPECT_EQ(RunKernel(kBalance, W, H, *p, src, 3), one);
        EXPECT_EQ(RunKernel(kBalance, W, H, *p, src, 8), one);
        EXPECT_EQ(RunKernel(kBalance, W, H, *p, src, 3, true), one);
    }
}

TEST_F(ContrastChromaBalance, HeavyLuminanceWeightsStayFinite)
{
    // Weights summing above 1 make 1 - Ls negative for light pixels.
    auto p = BalanceBlock(1.0f, 1.0f);
    // Weights summing to 1.8 push a 60000 grey's weighted luminance above 1. The output must still
    // stay light, above 50000.
    p->lumr = 0.6f;
    p->lumg = 0.6f;
    p->lumb = 0.6f;
    const Image out = RunKernel(kBalance, W, H, *p, Gray(W, H, 60000));
    EXPECT_GT(out[0], 50000);
}

}  // namespace

}  // namespace test_contrast_chroma_balance
