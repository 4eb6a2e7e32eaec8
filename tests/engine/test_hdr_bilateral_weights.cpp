// Bilateral HDR merge weight maps of the powered luminance plane, run by
// name through the dispatcher.
#include "MP_Curves.h"
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_hdr_bilateral_weights {

using namespace small_kernels;

namespace {

using Map = std::vector<uint16_t>;
// Kernel names looked up by the dispatcher. Each one writes one 16-bit weight per pixel, so a Map
// holds w x h values.
const char* const kQuadric = "MP_calcPixelHDRquadriclinear";
const char* const kEntropy = "MP_calcPixelHDRlumentropy";
const char* const kColour = "MP_calcPixelHDRlumrgb";
const char* const kSat = "MP_calcPixelHDRsatlig";
const char* const kLog = "MP_calcPixelHDRloglinear";

class HDRBilateralWeights : public ::testing::Test {
protected:
    // The global tables are built once, before any kernel of the suite reads them.
    static void SetUpTestSuite() { MP_BuildGlobalTables(); }
    // Restores one thread after each test so that a thread count never carries over into the next
    // test.
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

// Radius row 0 (r0 = trunc(extent x 50)), smoothness, weight, day/night, exponent.
std::unique_ptr<MP_Params> Controls(float extent, float smooth = 0.5f, float g = 1.0f)
{
    auto p = Block(-1, -1);
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->p[0][0] = extent;
    p->p[1][0] = smooth;
    p->p[2][0] = 0.5f;  // W = 1
    p->p[3][0] = 0.5f;
    p->p[5][0] = g;
    // Extent 0.06 gives r0 = 3 and extent 0.1 gives 5. Extent 0 gives 0, which the next line
    // raises to a radius of 1.
    const int32_t r0 = int32_t(extent * 50.0f);
    MP_CalcKernelWidths(r0 > 1 ? r0 : 1, p.get());
    return p;
}

Map RunNamed(const char* name, int32_t w, int32_t h, const MP_Params& controls, Image src,
             int32_t threads = 1)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    // The 0xABCD fill makes any pixel the kernel fails to write stand out against the expected
    // weights.
    Map dst(size_t(w) * h, 0xABCD);
    const int32_t r = MP_DispatchKernel(name, w, h, src.data(), dst.data(), 6, 2, &p, -1, 0, 1);
    MP_SetThreadCountInternal(1);
    EXPECT_EQ(r, MP_SUCCESS) << name;
    return dst;
}

Map RunQuadric(int32_t w, int32_t h, const MP_Params& controls, Image src, int32_t threads = 1)
{
    return RunNamed(kQuadric, w, h, controls, std::move(src), threads);
}

// Maps a weight in [0, 1] to the stored range 1..65535. For example, 0 gives 1, 0.5 gives
// trunc(32767 + 1) = 32768 and 1 gives 65535, so 1 is the smallest stored weight.
double Stored(double v) { return std::trunc(std::clamp(v, 0.0, 1.0) * 65534.0 + 1.0); }

TEST_F(HDRBilateralWeights, FlatImagesGetTheSmallestWeight)
{
    struct Case {
        int32_t w, h;
        float extent;  // 0: radius 1, 0.06: radius 3
    } cases[] = {{7, 5, 0.0f},  {7, 5, 0.06f}, {1, 1, 0.0f},
                 {1, 1, 0.06f}, {1, 6, 0.0f},  {6, 1, 0.06f}};
    // The entropy and colour kernels are left out because a flat level still gives them a non-zero
    // weight, as the tests below show.
    for (const char* name : {kQuadric, kSat, kLog})
        for (const Case& c : cases)
            for (uint16_t v :
                 RunNamed(name, c.w, c.h, *Controls(c.extent), Flat(c.w, c.h, 30000, 9000, 500)))
                EXPECT_EQ(v, 1) << name << " " << c.w << "x" << c.h << " extent " << c.extent;
}

// Radius 1 on two pixels: each has one neighbour, so v = D_150 x (d/65535)^(4 bp).
TEST_F(HDRBilateralWeights, RadiusOneMatchesTheModel)
{
    struct Case {
        uint16_t a, b;
        float smooth;
    } cases[] = {{20000, 24000, 0.5f}, {10000, 10600, 0.0f}, {40000, 30000, 1.0f}};
    for (const Case& c : cases) {
        Image src = Gray(2, 1, c.a);
        src[3] = src[4] = src[5] = c.b;
        const auto p = Controls(0.0f, c.smooth);
        const Map m = RunQuadric(2, 1, *p, src);
        // The smoothness control sets the exponent: 0 gives 1.991, 0.5 gives 0.996 and 1 gives
        // 0.001.
        const double bp = (1.0 - c.smooth) * 1.99 + 0.001;
        const uint16_t lum[2] = {c.a, c.b};
        for (int32_t i = 0; i < 2; ++i) {
            // The integer 14-bit weights are 4898, 9617 and 1867, which sum to 16382, not 16384.
            // So L falls slightly below a grey level: 20000 x 16382 >> 14 = 19997.
            const int32_t L =
                int32_t((int64_t(lum[i]) * (int32_t(0.299f * 16384) + int32_t(0.587f * 16384) +
                                            int32_t(0.114f * 16384))) >>
                        14);
            const int32_t Ln =
                int32_t((int64_t(lum[1 - i]) * (int32_t(0.299f * 16384) + int32_t(0.587f * 16384) +
                                                int32_t(0.114f * 16384))) >>
                        14);
            const double d = std::abs(L - Ln) / 65535.0;
            // The middle-grey factor 1 - |0.5 - L/65535| times 150, times the normalised
            // difference raised to 4bp.
            const double v = (1.0 - std::fabs(0.5 - L / 65535.0)) * 150.0 * std::pow(d, 4 * bp);
            // The model clamps the weight at 1 and takes its eighth root before storing. The
            // tolerance of 3 absorbs float rounding.
            EXPECT_NEAR(m[i], Stored(std::pow(std::min(v, 1.0), 0.125)), 3.0)
                << c.a << "/" << c.b << " pixel " << i;
        }
    }
}

// A step edge: pixels far from it see a flat window, those next to it do not.
TEST_F(HDRBilateralWeights, StepEdgeRaisesOnlyNearbyWeights)
{
    for (float extent : {0.0f, 0.06f}) {
        const int32_t w = 16, h = 4;
        Image src = Gray(w, h, 20000);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 8; x < w; ++x)
                for (int32_t c = 0; c < 3; ++c)
                    src[(size_t(y) * w + x) * 3 + c] = 45000;
        // Every row is the same, so only the first row of the map is checked.
        const Map m = RunQuadric(w, h, *Controls(extent), src);
        const int32_t reach = extent > 0 ? 3 : 1;
        for (int32_t x = 0; x < w; ++x) {
            // The window covers x from 8 - reach up to 8 + reach - 1. At reach 3 that is x 5..10,
            // so pixels 3 to 5 columns from the edge must still weigh 1.
            const bool near = x >= 8 - reach && x < 8 + reach;
            if (near)
                EXPECT_GT(m[x], 1000) << "extent " << extent << " x " << x;
            else
                EXPECT_EQ(m[x], 1) << "extent " << extent << " x " << x;
        }
    }
}

// All five kernels run on odd sizes at radii 1 and 5. The maps from 1, 3 and 8 threads must be
// bit-identical.
TEST_F(HDRBilateralWeights, ThreadCountsGiveIdenticalMaps)
{
    for (const char* name : {kQuadric, kEntropy, kColour, kSat, kLog})
        for (float extent : {0.0f, 0.1f}) {
            const Image src = Noise(37, 29);
            const Map one = RunNamed(name, 37, 29, *Controls(extent), src, 1);
            EXPECT_EQ(RunNamed(name, 37, 29, *Controls(extent), src, 3), one) << name << extent;
            EXPECT_EQ(RunNamed(name, 37, 29, *Controls(extent), src, 8), one) << name << extent;
        }
}

// A flat image keeps the entropy term of its level: v = W x PB2[trunc(H x
// 32767.5)] x the day/night factor, the same on both window paths.
TEST_F(HDRBilateralWeights, EntropyOfAFlatLevel)
{
    struct Case {
        uint16_t level;
        float extent, smooth, dn;
    } cases[] = {{30000, 0.0f, 0.5f, 0.5f}, {30000, 0.06f, 0.5f, 0.5f}, {5000, 0.06f, 0.0f, 0.2f},
                 {60000, 0.0f, 1.0f, 0.9f}, {0, 0.0f, 0.5f, 0.5f},      {20000, 0.0f, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        auto p = Controls(c.extent, c.smooth);
        // The day/night control replaces the 0.5 that Controls sets.
        p->p[3][0] = c.dn;
        const int32_t sum =
            int32_t(0.299f * 16384) + int32_t(0.587f * 16384) + int32_t(0.114f * 16384);
        const int32_t L = int32_t((int64_t(c.level) * sum) >> 14);
        const double l = L / 65535.0;
        // A level of 0 gives H = 0, so black maps to the smallest weight.
        const double H = -l * std::log2(0.999 * l + 0.001);
        const double bp = (1.0 - c.smooth) * 1.99 + 0.001;
        // Worked example: level 30000 gives L = 29996 and l ≈ 0.458, so H ≈ 0.515. After
        // truncation and the power 0.996, the day/night factor 0.958 gives v ≈ 0.49.
        const double pb2 = std::pow(2.0 * std::trunc(H * 32767.5) / 65535.0, bp);
        const double v = pb2 * (1.0 - std::fabs(c.dn - l));
        // A lone pixel and a 5 x 5 image must give the same weight, so a flat level's entropy does
        // not depend on the image size.
        for (int32_t size : {1, 5}) {
            const Map m = RunNamed(kEntropy, size, size, *p, Gray(size, size, c.level));
            for (uint16_t got : m)
                EXPECT_NEAR(got, Stored(v), 4.0) << c.level << " extent " << c.extent;
        }
    }
}

// A flat colour measures its own deviation from its luminance: v = W x
// T1[trunc(A x C)] x the day/night factor, A from the centre's level
// (channels in the window, luminance at radius 1).
TEST_F(HDRBilateralWeights, ColourfulnessOfAFlatColour)
{
    struct Case {
        uint16_t r, g, b;
        float extent, smooth;
    } cases[] = {{30000, 30000, 30000, 0.0f, 0.5f}, {30000, 30000, 30000, 0.06f, 0.5f},
                 {40000, 10000, 10000, 0.0f, 1.0f}, {40000, 10000, 10000, 0.06f, 1.0f},
                 {9000, 12000, 50000, 0.06f, 0.8f}, {40000, 10000, 10000, 0.06f, 0.0f}};
    const int32_t wr = int32_t(0.299f * 16384), wg = int32_t(0.587f * 16384),
                  wb = int32_t(0.114f * 16384);
    for (const Case& c : cases) {
        const auto p = Controls(c.extent, c.smooth);
        // Even a grey has a non-zero C. For 30000 grey, L = 29996, so C = (4 + 4 + 4) >> 2 = 3.
        const int32_t L = (c.r * wr + c.g * wg + c.b * wb) >> 14;
        const int32_t C = (std::abs(c.r - L) + std::abs(c.g - L) + std::abs(c.b - L)) >> 2;
        // At radius 1 the level comes from the integer luminance. Wider windows use the float
        // luminance of the channels, as the heading comment says.
        const double level =
            c.extent > 0 ? (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 65535.0 : L / 65535.0;
        // The quotient is clamped at 65535, so near-black colours with a large C stay inside the
        // table.
        const double i = std::min(65535.0, std::trunc(C / (level + 0.001)));
        const double bp = (1.0 - c.smooth) * 1.99 + 0.001;
        const double v = std::pow(4.0 * i / 65535.0, bp) * (1.0 - std::fabs(0.5 - level));
        const Map m = RunNamed(kColour, 5, 4, *p, Flat(5, 4, c.r, c.g, c.b));
        for (uint16_t got : m)
            EXPECT_NEAR(got, Stored(v), 4.0)
                << c.r << "," << c.g << "," << c.b << " extent " << c.extent;
    }
}

// One pixel at radius 1 has no neighbours, so no weight to divide by.
TEST_F(HDRBilateralWeights, LonePixelAtRadiusOneGetsTheSmallestWeight)
{
    // Entropy is left out because its flat-level weight needs no neighbours (see the 1 x 1 case
    // above).
    for (const char* name : {kQuadric, kColour, kSat, kLog})
        EXPECT_EQ(RunNamed(name, 1, 1, *Controls(0.0f), Flat(1, 1, 40000, 10000, 10000))[0], 1)
            << name;
}

// Grey pixels: M is 65535 (0 for black), so only the brightness V counts.
// Two pixels at radius 1: v = D_10 x o K_d (PB[dM] + PB[dV]) / (K[0] + o K_d).
TEST_F(HDRBilateralWeights, SaturationOfTwoGreyPixels)
{
    struct Case {
        uint16_t a, b;
    } cases[] = {{20000, 21000}, {0, 3000}, {50000, 50000}};
    const int32_t sum = int32_t(0.299f * 16384) + int32_t(0.587f * 16384) + int32_t(0.114f * 16384);
    for (const Case& c : cases) {
        Image src = Gray(2, 1, c.a);
        src[3] = src[4] = src[5] = c.b;
        const Map m = RunNamed(kSat, 2, 1, *Controls(0.0f, 0.5f), src);
        // At smoothness 0.5 the exponent is 0.996. o is the model's factor for a neighbour one
        // pixel away.
        const double bp = 0.5 * 1.99 + 0.001, o = std::exp(-1.0 / 65535.0);
        const uint16_t v[2] = {c.a, c.b};
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t L = int32_t((int64_t(v[i]) * sum) >> 14);
            const int32_t Ln = int32_t((int64_t(v[1 - i]) * sum) >> 14);
            // k falls as the luminance difference grows: equal pixels give 1000 and the widest
            // difference gives about 1.
            const double k = 1.0 / (std::abs(L - Ln) / 65535.0 + 0.001);
            // M is 65535 for grey and 0 for black, so dM is 1 only when exactly one pixel of the
            // pair is black, as in the 0/3000 case.
            const double dM = (v[i] == 0) == (v[1 - i] == 0) ? 0.0 : 1.0;
            const double dV = std::abs(v[i] - v[1 - i]) / 65535.0;
            const double num = o * k * (std::pow(dM, bp) + std::pow(dV, bp));
            // K[0] is taken as 1000 in the model. The 50000/50000 case has dM = dV = 0, so w = 0
            // and the stored value is 1.
            const double w = (1.0 - std::fabs(0.5 - L / 65535.0)) * 10.0 * num / (1000.0 + o * k);
            EXPECT_NEAR(m[i], Stored(std::sqrt(std::min(w, 1.0))), 4.0)
                << c.a << "/" << c.b << " pixel " << i;
        }
    }
}

// g = 0 makes every level 1 and every log difference 0; black pixels with
// g above 0 have no finite logarithm and get the smallest weight.
TEST_F(HDRBilateralWeights, LogarithmicEdgeLevels)
{
    for (float extent : {0.0f, 0.06f}) {
        for (uint16_t v : RunNamed(kLog, 9, 7, *Controls(extent, 0.5f, 0.0f), Noise(9, 7)))
            EXPECT_EQ(v, 1) << extent;
        Image src = Gray(9, 7, 0);
        // Stepping 6 samples lights every even pixel. Because the width is odd, lit and black
        // pixels also alternate down each column.
        for (size_t i = 0; i < src.size(); i += 6)  // every other pixel lit
            src[i] = src[i + 1] = src[i + 2] = 20000;
        const Map m = RunNamed(kLog, 9, 7, *Controls(extent), src);
        for (size_t i = 0; i < m.size(); i += 2)
            EXPECT_EQ(m[i], 1) << extent << " lit pixel " << i;
        for (size_t i = 1; i < m.size(); i += 2)
            EXPECT_EQ(m[i], 1) << extent << " black pixel " << i;
        // Half a stop between neighbours: a non-zero measure.
        Image step = Gray(9, 7, 20000);
        for (size_t i = 0; i < step.size(); i += 6)
            step[i] = step[i + 1] = step[i + 2] = 28284;
        for (uint16_t v : RunNamed(kLog, 9, 7, *Controls(extent), step))
            EXPECT_GT(v, 1000) << extent;
    }
}

// Luminance weights above 1 push L past 65535; the lookups stay in the tables.
TEST_F(HDRBilateralWeights, OversizedLuminanceWeightsStayInTables)
{
    auto p = Controls(0.06f);
    // The weights sum to 3, so L can reach about 3 x 65535. The lower bound is the only value
    // checked; what is tested is that every lookup runs at these levels.
    p->lumr = p->lumg = p->lumb = 1.0f;
    for (const char* name : {kQuadric, kEntropy, kColour, kSat, kLog})
        for (uint16_t v : RunNamed(name, 9, 9, *p, Noise(9, 9)))
            EXPECT_GE(v, 1) << name;
}

}  // namespace

}  // namespace test_hdr_bilateral_weights
