/*
 * Tests the spline and table helpers that the kernels share. MP_cubicSpline is checked on its own
 * and against the coefficients MP_CalcSplineCoefficients writes into a parameter block. Further
 * cases cover the 65536-entry gradation table filled from a curve row, the lx kernel-width table,
 * the loop-step and work-split lookups, and the Gauss weight table. Curves are given as six x and
 * six y knots, while the table builders read a curve row as interleaved x, y pairs. Several cases
 * require identical tables at different thread counts, so the fixture resets the thread count to 4
 * before and after every test.
 */
#include "MP_Curves.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace test_curves {

namespace {

struct Curve {
    float x[6], y[6];
};

float Spline(const Curve& c, float x, int32_t clamp)
{
    return MP_cubicSpline(x, c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1], c.y[2],
                          c.y[3], c.y[4], c.y[5], clamp);
}

void Coefficients(const Curve& c, MP_Params* p)
{
    MP_CalcSplineCoefficients(c.x[0], c.x[1], c.x[2], c.x[3], c.x[4], c.x[5], c.y[0], c.y[1],
                              c.y[2], c.y[3], c.y[4], c.y[5], p);
}

std::unique_ptr<MP_Params> ZeroBlock()
{
    auto p = std::make_unique<MP_Params>();
    *p = MP_Params{};
    return p;
}

// This is the row layout the table fill reads: p[row][0] = x1, [1] = y1, and so on up to [11] =
// y6.
void PutCurve(MP_Params* p, int row, const Curve& c)
{
    for (int i = 0; i < 6; ++i) {
        p->p[row][2 * i] = c.x[i];
        p->p[row][2 * i + 1] = c.y[i];
    }
}

// An S-shaped curve whose first point (0, 0.3) is not where the curve starts.
const Curve kS{{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.3f, 0.1f, 0.35f, 0.7f, 0.9f, 0.95f}};
// Values that overshoot 0..1 between the knots.
const Curve kWave{{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f}};

class Curves : public ::testing::Test {
protected:
    void SetUp() override { MP_SetThreadCountInternal(4); }
    void TearDown() override { MP_SetThreadCountInternal(4); }
};

}  // namespace

TEST_F(Curves, SplineRunsThroughItsKnots)
{
    EXPECT_NEAR(Spline(kS, -0.01f, 0), 0.3f, 1e-6f);  // y1 at -0.01, not at x1
    for (int i = 1; i <= 4; ++i)
        EXPECT_NEAR(Spline(kS, kS.x[i], 0), kS.y[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(Spline(kS, 1.01f, 0), 0.95f);  // y6 at 1.01 and beyond
    EXPECT_FLOAT_EQ(Spline(kS, 3.0f, 0), 0.95f);
    // With clamping on, x = 0 already lies inside the first segment, which starts at -0.01, so it
    // must not return 0.3.
    EXPECT_GT(std::fabs(Spline(kS, 0.0f, 1) - 0.3f), 1e-3f);
}

TEST_F(Curves, SplineOfCollinearPointsIsTheLine)
{
    // With y1 at -0.01 and y6 at 1.01 on y = x, the natural spline is y = x.
    const Curve line{{0.5f, 0.1f, 0.3f, 0.55f, 0.9f, 0.5f},
                     {-0.01f, 0.1f, 0.3f, 0.55f, 0.9f, 1.01f}};
    for (float x : {-0.005f, 0.05f, 0.2f, 0.5f, 0.7f, 0.99f})
        EXPECT_NEAR(Spline(line, x, 0), x, 1e-5f) << x;
    // Clamped, the line's value at -0.005 becomes 0.
    EXPECT_EQ(Spline(line, -0.005f, 1), 0.0f);
    auto p = ZeroBlock();
    Coefficients(line, p.get());
    // x1 and x6 of the curve (both 0.5) are not used: xp puts y1 at -0.01 and y6 at 1.01, xp[0] =
    // -0.02 lies one step before, and xp[2..5] are x2..x5 unchanged.
    const float xp[7] = {-0.02f, -0.01f, 0.1f, 0.3f, 0.55f, 0.9f, 1.01f};
    for (int i = 0; i <= 6; ++i)
        EXPECT_FLOAT_EQ(p->xp[i], xp[i]) << i;
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(p->b[i], 1.0f, 1e-4f) << i;
        EXPECT_NEAR(p->c[i], 0.0f, 1e-3f) << i;
        EXPECT_NEAR(p->d[i], 0.0f, 1e-2f) << i;
        // For segment i, a holds the y value of its start knot; for a line, b is the slope 1 and c
        // and d are near 0.
        EXPECT_FLOAT_EQ(p->a[i], line.y[i - 1]);
    }
    EXPECT_FLOAT_EQ(p->a[6], 1.01f);
    EXPECT_EQ(p->a[0], 0.0f);
    EXPECT_EQ(p->b[6], 0.0f);
    EXPECT_EQ(p->c[6], 0.0f);
    // Only segments 1..5 get coefficients, plus a[6] = y6; a[0] and segment 6's b, c and d stay 0.
    EXPECT_EQ(p->d[6], 0.0f);
}

TEST_F(Curves, CoefficientsJoinSmoothlyAndMatchTheDirectSpline)
{
    auto p = ZeroBlock();
    Coefficients(kS, p.get());
    EXPECT_EQ(p->c[1], 0.0f);  // natural end
    // At each inner knot, the cubic of segment i run to t = the segment length must meet segment
    // i+1's value a, slope b and second derivative 2c.
    for (int i = 1; i <= 4; ++i) {
        const float t = p->xp[i + 1] - p->xp[i];
        const float value = ((p->d[i] * t + p->c[i]) * t + p->b[i]) * t + p->a[i];
        const float slope = (3.0f * p->d[i] * t + 2.0f * p->c[i]) * t + p->b[i];
        const float curvature = 6.0f * p->d[i] * t + 2.0f * p->c[i];
        EXPECT_NEAR(value, p->a[i + 1], 1e-5f) << i;
        EXPECT_NEAR(slope, p->b[i + 1], 1e-3f) << i;
        EXPECT_NEAR(curvature, 2.0f * p->c[i + 1], 1e-2f) << i;
    }
    for (float x : {-0.005f, 0.1f, 0.33f, 0.5f, 0.77f, 1.0f}) {
        // The segment is the last k whose xp[k] is at or below x; with kS, x = 0.33 falls past the
        // knot at 0.2 but before 0.4, so i = 2 and t = 0.13.
        int i = 1;
        for (int k = 2; k <= 6; ++k)
            if (x >= p->xp[k])
                i = k;
        const float t = x - p->xp[i];
        const float v = ((p->d[i] * t + p->c[i]) * t + p->b[i]) * t + p->a[i];
        EXPECT_NEAR(v, Spline(kS, x, 0), 1e-6f) << x;
    }
}

TEST_F(Curves, ClampHoldsOvershootInsideZeroToOne)
{
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        const float v = Spline(kWave, i / 1000.0f, 0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float c = Spline(kWave, i / 1000.0f, 1);
        EXPECT_GE(c, 0.0f);
        EXPECT_LE(c, 1.0f);
    }
    EXPECT_GT(hi, 1.0f);  // the unclamped curve does overshoot
    EXPECT_LT(lo, 0.0f);
    // The LUT fill writes 65536 entries from the same knots and must clamp as well, since kWave
    // overshoots between its knots.
    std::vector<float> table(65536);
    MP_FillSplineLut(0, 65536, table.data(), kWave.x[0], kWave.x[1], kWave.x[2], kWave.x[3],
                     kWave.x[4], kWave.x[5], kWave.y[0], kWave.y[1], kWave.y[2], kWave.y[3],
                     kWave.y[4], kWave.y[5]);
    for (float v : table) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST_F(Curves, EqualNeighbouringKnotsStayFinite)
{
    const Curve step{{0.0f, 0.2f, 0.5f, 0.5f, 0.8f, 1.0f}, {0.0f, 0.1f, 0.2f, 0.9f, 0.95f, 1.0f}};
    auto p = ZeroBlock();
    Coefficients(step, p.get());
    for (int i = 0; i <= 6; ++i) {
        EXPECT_TRUE(std::isfinite(p->a[i]) && std::isfinite(p->b[i]) && std::isfinite(p->c[i]) &&
                    std::isfinite(p->d[i]))
            << i;
    }
    // The duplicate knot is nudged to 0.501, so the segment between the twins has non-zero length
    // and the step from 0.2 to 0.9 happens inside it.
    EXPECT_FLOAT_EQ(p->xp[4], 0.501f);  // moved just right of its twin
    EXPECT_NEAR(Spline(step, 0.5f, 0), 0.2f, 1e-5f);
    EXPECT_NEAR(Spline(step, 0.501f, 0), 0.9f, 1e-5f);
    for (int i = 0; i <= 100; ++i) {
        const float v = Spline(step, i / 100.0f, 1);
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << i;
    }
}

TEST_F(Curves, GradationTableFromTheCurveRow)
{
    auto p = ZeroBlock();
    PutCurve(p.get(), 2, kS);
    std::vector<float> reference;
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        // Prefilled with -1 so an entry that no slice writes would show; the table must come out
        // identical for 1, 3 and 8 threads.
        std::fill(MP_GetGradationTable(), MP_GetGradationTable() + 65536, -1.0f);
        TaskFuncParams t;
        t.params = p.get();
        // The curve is taken from row 2 of the block handed over in t.params.
        MP_RunTablePass(MP_FillSplineLut_Rows, t);
        std::vector<float> table(MP_GetGradationTable(), MP_GetGradationTable() + 65536);
        if (reference.empty())
            reference = table;
        EXPECT_EQ(table, reference) << threads;
    }
    // Entry 0 is the curve at 0, entry i the curve at i / 65535.
    for (int i : {0, 1, 13107, 32767, 65535})
        EXPECT_FLOAT_EQ(reference[i], Spline(kS, float(i) * (1.0f / 65535.0f), 1)) << i;

    // Another row through the general form, and a block without that row.
    PutCurve(p.get(), 5, kWave);
    MP_FillGradationTable(p.get(), 5);
    EXPECT_FLOAT_EQ(MP_GetGradationTable()[13107], Spline(kWave, 13107.0f / 65535.0f, 1));
    // Row -1 means there is no curve row: the table is filled with 1.0, which is checked at both
    // ends.
    MP_FillGradationTable(p.get(), -1);
    EXPECT_EQ(MP_GetGradationTable()[0], 1.0f);
    EXPECT_EQ(MP_GetGradationTable()[65535], 1.0f);
}

TEST_F(Curves, KernelWidths)
{
    struct Case {
        int r;
        float e;
        // lx is indexed from the centre 500, as lx[500 ± dy]; entries past r must be 0 and lx_max
        // must equal max.
        std::vector<int> half;  // lx for |dy| = 0..r
        int max;
    };
    const Case cases[] = {
        {0, 4.0f, {1}, 1},
        {3, 4.0f, {3, 1, 1, 1}, 3},
        {3, 1.0f, {3, 3, 3, 1}, 3},
        {5, 2.0f, {5, 5, 3, 3, 1, 1}, 5},
    };
    for (const auto& c : cases) {
        auto p = ZeroBlock();
        // Prefilled with 7 so that widths left over from an earlier call would show.
        std::fill(p->lx, p->lx + 1001, int16_t(7));  // stale values are cleared
        p->kernel_exponent = c.e;
        MP_CalcKernelWidths(c.r, p.get());
        for (int i = 0; i <= c.r; ++i) {
            EXPECT_EQ(p->lx[500 + i], c.half[i]) << "r " << c.r << " e " << c.e << " dy " << i;
            EXPECT_EQ(p->lx[500 - i], c.half[i]);
        }
        EXPECT_EQ(p->lx[500 + c.r + 1], 0);
        EXPECT_EQ(p->lx[500 - c.r - 1], 0);
        EXPECT_EQ(p->lx_max, c.max);
    }
    // A radius past 500 or below 0 writes no width at all; lx_max becomes 501 for 600 and 0 for
    // -1.
    for (const auto& [r, max] : {std::pair{600, 501}, std::pair{-1, 0}}) {
        auto p = ZeroBlock();
        std::fill(p->lx, p->lx + 1001, int16_t(7));
        p->kernel_exponent = 4.0f;
        MP_CalcKernelWidths(r, p.get());
        EXPECT_EQ(p->lx_max, max);
        EXPECT_EQ(std::count(p->lx, p->lx + 1001, int16_t(0)), 1001) << r;
    }
    // Every width is odd for a degenerate exponent too (a zeroed block).
    auto p = ZeroBlock();
    // The block is zeroed, so kernel_exponent is 0 here.
    MP_CalcKernelWidths(4, p.get());
    for (int i = -4; i <= 4; ++i)
        EXPECT_EQ(p->lx[500 + i] % 2, 1) << i;
}

TEST_F(Curves, LoopStep)
{
    struct Case {
        int32_t loopstep, size;
        float divisor;
        int32_t expected;
    };
    // The cases fit loopstep + size / int(divisor), with a divisor below 1 counted as 1: 11.375
    // truncates to 11 and gives 1 + 4 = 5, 3.9 truncates to 3 and gives 2 + 2 = 4, and a divisor
    // taken as 1 gives 1 + 50 = 51.
    const Case cases[] = {
        {1, 50, 0.65f * 17.5f, 5},                     // 1 + 50 / 11
        {2, 7, 3.9f, 4},                               // the divisor is truncated first
        {1, 50, 1.0f, 51},         {1, 50, 0.5f, 51},  // below 1: counted as 1, never a division by zero
        {1, 50, 0.0f, 51},         {1, 50, -3.0f, 51}, {1, 50, NAN, 51},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MP_calcLoopstep(c.loopstep, c.size, c.divisor), c.expected) << c.divisor;
}

TEST_F(Curves, KernelWorkSplit)
{
    auto p = ZeroBlock();
    struct Case {
        const char* name;
        float quality;
        int32_t expected;
    };
    // Quality is read from p[1][0]. For the HD names the split falls 64, 32, 16, 8, 4 as quality
    // rises, the UHD names give 2 at both ends, and TMfattal and the over-long HDX name give 0.
    const Case cases[] = {
        {"MP_calcPixelDeNoiseLumHD", 0.5f, 32},  // q = 4
        {"MP_calcPixelDeNoiseHD", 0.0f, 64},
        {"MP_calcPixelDeNoiseLumIterHD", 2.0f / 9.0f, 64},
        {"MP_calcPixelHDSharpen", 3.0f / 9.0f, 32},
        {"MP_calcPixelHDLumSharpen", 5.0f / 9.0f, 16},
        {"MP_calcPixelDeNoiseHD", 7.0f / 9.0f, 8},
        {"MP_calcPixelDeNoiseHD", 1.0f, 4},
        {"MP_calcPixelDeNoiseLumUHD", 0.0f, 2},
        {"MP_calcPixelUHDLumSharpen", 1.0f, 2},
        {"MP_calcPixelTMfattal", 0.5f, 0},
        {"MP_calcPixelDeNoiseLumU", 0.5f, 2},  // a prefix matches its entry
        {"MP_calcPixelDeNoiseLumHDX", 0.5f, 0},
    };
    for (const auto& c : cases) {
        p->p[1][0] = c.quality;
        EXPECT_EQ(MP_GetKernelWorkSplit(c.name, p.get()), c.expected) << c.name << " " << c.quality;
    }
    EXPECT_EQ(MP_GetKernelWorkSplit(nullptr, p.get()), 0);
}

TEST_F(Curves, GaussTableRowsAndEntries)
{
    MP_BuildGlobalTables();
    const float* g = MP_GetGaussTable();
    // g points at the table's centre, so dy and dx may be negative; rows lie MP_GAUSS_TABLE_STRIDE
    // apart.
    const auto at = [g](int dy, int dx) { return g[dy * MP_GAUSS_TABLE_STRIDE + dx]; };

    MP_FillGaussTable(5, 0.0f);  // every weight 1
    const float s = 65535.0f / (2.0f * 9.0f);
    MP_FillGaussTable(3, s);
    EXPECT_EQ(at(0, 0), 1.0f);
    // Here dy² + dx² = 5, and the expected weight truncates s·5 to an integer before
    // exp(-value/65535).
    EXPECT_NEAR(at(1, 2), std::exp(-double(int(s * 5.0f)) / 65535.0), 1e-6);
    EXPECT_NEAR(at(-2, 1), at(1, 2), 0.0f);
    EXPECT_NEAR(at(3, 3), std::exp(-1.0), 1e-6);  // s x 18 = 65535
    EXPECT_NEAR(at(-3, -3), std::exp(-1.0), 1e-6);
    // The radius-5 fill with factor 0 set these to 1, and the radius-3 fill leaves them alone.
    EXPECT_EQ(at(4, 4), 1.0f);  // outside -r..r untouched
    EXPECT_EQ(at(0, -4), 1.0f);

    // Every row -r..r is written once whatever the slicing (inclusive ends).
    std::vector<float> reference;
    for (int threads : {1, 3, 8, 16}) {
        MP_SetThreadCountInternal(threads);
        // Factor 0 first resets every weight in -10..10 to 1, so the next fill must overwrite each
        // entry for the exp(-1) checks to pass.
        MP_FillGaussTable(10, 0.0f);
        MP_FillGaussTable(10, 1e30f);  // huge factor: exp(-1) except the centre
        std::vector<float> square;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -10; dx <= 10; ++dx) {
                square.push_back(at(dy, dx));
                if (dy != 0 || dx != 0) {
                    EXPECT_NEAR(at(dy, dx), std::exp(-1.0), 1e-6) << dy << "," << dx;
                }
            }
        if (reference.empty())
            reference = square;
        EXPECT_EQ(square, reference) << threads;
    }

    // The worker includes its end row.
    SGaussJobContext ctx;
    ctx.radius = 2;
    ctx.gaussFactor = -5.0f;  // negative: index 0, weight 1
    MP_FillGaussTable(2, 1e30f);
    TaskFuncParams t;
    t.context = &ctx;
    // Rows 1 and 2 must both return to weight 1, while row 0 keeps exp(-1) from the fill just
    // before.
    t.begin = 1;
    t.end = 2;
    MP_FillGaussTable_Rows(t);
    EXPECT_EQ(at(2, 2), 1.0f);
    EXPECT_EQ(at(1, -2), 1.0f);
    EXPECT_NEAR(at(0, 2), std::exp(-1.0), 1e-6);
}

}  // namespace test_curves
