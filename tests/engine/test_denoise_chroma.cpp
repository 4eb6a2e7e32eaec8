/*
 * Tests the chroma denoise kernel MP_calcPixelDeNoiseHD on interleaved 16-bit RGB images. The
 * first test checks how controls map to a quality index, patch and search radii, and a strength
 * scaled by the preview factor. The remaining tests compare kernel output with the per-pixel
 * reference filter, with the source after RoundTrip where nothing should change, and with itself
 * across thread counts, in-place runs and clamped quality values. Progress reporting uses a global
 * counter installed as the progress sink, so the progress test resets it for each case and removes
 * the sink at the end.
 */
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Progress.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseHD.h"

#include "engine/chroma_hd_reference.h"
#include "engine/chroma_hd_test_support.h"
#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace test_denoise_chroma {

namespace {

using namespace small_kernels;
namespace ref = chroma_reference;

// Name passed to RunKernel and MP_DispatchKernel to select the chroma kernel.
constexpr const char* kDeNoise = "MP_calcPixelDeNoiseHD";
constexpr int32_t W = 48, H = 40;

// The operator's defaults: "Schärfe" 0.3, "Qualität" 0.223, curve 1, normal
// layer at 100 %, no geometry, full size.
std::unique_ptr<MP_Params> Defaults(float strength = 0.3f, float quality = 0.223f)
{
    return chroma_hd_tests::Controls(strength, quality);
}

// Squared deviation of channel ch from the noise image's clean ramp.
double NoiseEnergy(const Image& img, int32_t ch)
{
    double e = 0.0;
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            // The clean ramp depends on x only and is the same on every row and channel. The step
            // x * 40000 / W uses integer division before it is added to 8000.0, so at x = 1 it is
            // 833, and at x = 24 the ramp is 8000 + 20000 = 28000.
            const double d = double(Get(img, W, x, y, ch)) - (8000.0 + x * 40000 / W);
            e += d * d;
        }
    return e;
}

TEST(DeNoiseChromaControls, QualityRadiiAndStrength)
{
    struct Case {
        float control;
        int32_t q, K, L;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row gives a control, the expected quality index, and the patch and search radii at that
    // index. The values -3 and NaN land on index 0, and 40 lands on index 9, the same as 0 and 1.
    const Case cases[] = {{0.0f, 0, 1, 1},  {0.223f, 2, 2, 3}, {0.5f, 4, 2, 5}, {1.0f, 9, 2, 10},
                          {-3.0f, 0, 1, 1}, {40.0f, 9, 2, 10}, {nan, 0, 1, 1}};
    for (const Case& c : cases) {
        const int32_t q = MP_ChromaHDQuality(c.control);
        EXPECT_EQ(q, c.q) << c.control;
        EXPECT_EQ(MP_ChromaHDPatchRadius(q), c.K) << c.control;
        EXPECT_EQ(MP_ChromaHDSearchRadius(q), c.L) << c.control;
    }
    // Strength 0.3 at full size gives 0.024301. A zero preview factor or a zero strength both fall
    // to the floor 0.000001, so the strength never reaches zero.
    EXPECT_NEAR(MP_ChromaHDStrength(0.3f, 1.0f), 0.024301f, 1e-7f);
    EXPECT_FLOAT_EQ(MP_ChromaHDStrength(0.3f, 0.0f), 0.000001f);
    EXPECT_FLOAT_EQ(MP_ChromaHDStrength(0.0f, 1.0f), 0.000001f);
    // A half-size preview keeps about 0.146 of the full-size strength.
    EXPECT_NEAR((MP_ChromaHDStrength(0.3f, 0.5f) - 1e-6f) / (0.024301f - 1e-6f), 0.146f, 0.001f);
}

TEST(DeNoiseChroma, UniformImageComesBackUpToTheRoundTrip)
{
    // Three constant channels, including the full-scale 65535, must come back unchanged apart from
    // the conversion round trip.
    chroma_hd_tests::ExpectFlatComesBack(kDeNoise, W, H, *Defaults(),
                                         Flat(W, H, 1000, 30001, 65535));
}

TEST(DeNoiseChroma, MatchesThePerPixelModel)
{
    struct Case {
        float strength, quality;
        int32_t K, L;
    };
    const Case cases[] = {{0.3f, 0.0f, 1, 1}, {0.3f, 0.223f, 2, 3}, {0.6f, 1.0f, 2, 10}};
    const Image src = Noise(W, H, 5000);
    for (const Case& c : cases) {
        const Image out = RunKernel(kDeNoise, W, H, *Defaults(c.strength, c.quality), src);
        const Image model =
            ref::Filter(src, W, H, c.K, c.L, MP_ChromaHDStrength(c.strength, 1.0f), false);
        EXPECT_LE(ref::MaxDifference(out, model), 1) << c.quality;
    }
}

TEST(DeNoiseChroma, SeededNoiseFalls)
{
    const Image src = Noise(W, H, 5000);
    const Image out = RunKernel(kDeNoise, W, H, *Defaults(0.6f, 0.5f), src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_LT(NoiseEnergy(out, ch), 0.5 * NoiseEnergy(src, ch)) << ch;
}

TEST(DeNoiseChroma, ChannelsAreWeightedSeparately)
{
    // Noisy red over flat green and blue: green and blue weigh every
    // candidate 1 and come back flat, red is smoothed by its own distances.
    Image src = Noise(W, H, 5000);
    // Samples are interleaved RGB, so stepping by 3 visits each pixel once, and offsets 1 and 2
    // overwrite green and blue with constants.
    for (size_t i = 0; i < src.size(); i += 3) {
        src[i + 1] = 20000;
        src[i + 2] = 45000;
    }
    const Image out = RunKernel(kDeNoise, W, H, *Defaults(0.6f, 0.5f), src);
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            EXPECT_NEAR(Get(out, W, x, y, 1), 20000, 1);
            EXPECT_NEAR(Get(out, W, x, y, 2), 45000, 1);
        }
    EXPECT_LT(NoiseEnergy(out, 0), 0.5 * NoiseEnergy(src, 0));
}

TEST(DeNoiseChroma, WeakestStrengthKeepsOnlyExactMatches)
{
    // h = 0.000001: on noise no other candidate's patch matches, so every
    // pixel keeps its own colour.
    const Image src = Noise(W, H, 5000);
    const Image out = RunKernel(kDeNoise, W, H, *Defaults(0.0f, 0.223f), src);
    // The expected image is the source after RoundTrip, so the comparison is exact rather than
    // within one unit.
    Image expected = src;
    for (auto& v : expected)
        v = RoundTrip(v);
    EXPECT_EQ(out, expected);
}

TEST(DeNoiseChroma, CurveAtZeroKeepsTheSource)
{
    auto p = Defaults(0.6f);
    // Setting the curve row to 0 must leave every sample at its round-tripped source value, even
    // at strength 0.6.
    SetCurve(*p, MP_CHROMAHD_CURVE_ROW, 0.0f);
    const Image src = Noise(W, H, 5000);
    Image expected = src;
    for (auto& v : expected)
        v = RoundTrip(v);
    EXPECT_EQ(RunKernel(kDeNoise, W, H, *p, src), expected);
}

TEST(DeNoiseChroma, ThreadCountsAndInPlaceGiveOneResult)
{
    const Image src = Noise(W, H, 5000);
    for (float quality : {0.0f, 0.223f, 1.0f}) {
        auto plain = Defaults(0.5f, quality);
        // Each quality (smallest, default and largest) is run once plain and once with a blend
        // placed in the geometry and layer rows.
        ExpectStableResult(kDeNoise, W, H, *plain, src);
        auto blended = Defaults(0.5f, quality);
        AddBlend(*blended, MP_CHROMAHD_GEOMETRY_ROW, MP_CHROMAHD_LAYER_ROW);
        ExpectStableResult(kDeNoise, W, H, *blended, src);
    }
    // A taller image: several bands of 16 rows per thread.
    const Image tall = Noise(W, 130, 5000);
    ExpectStableResult(kDeNoise, W, 130, *Defaults(0.5f, 0.223f), tall);
}

TEST(DeNoiseChroma, OutOfRangeQualityUsesTheEndsOfTheTables)
{
    const Image src = Noise(W, H, 5000);
    // Quality 50 must match quality 1, and -2 must match 0, byte for byte, so the index is held to
    // the ends of the radius tables.
    EXPECT_EQ(RunKernel(kDeNoise, W, H, *Defaults(0.5f, 50.0f), src),
              RunKernel(kDeNoise, W, H, *Defaults(0.5f, 1.0f), src));
    EXPECT_EQ(RunKernel(kDeNoise, W, H, *Defaults(0.5f, -2.0f), src),
              RunKernel(kDeNoise, W, H, *Defaults(0.5f, 0.0f), src));
}

TEST(DeNoiseChroma, TinyImagesKeepTheCentreAsCandidate)
{
    for (int32_t size : {1, 2, 3}) {
        const Image src = Noise(size, size, 5000);
        const Image out = RunKernel(kDeNoise, size, size, *Defaults(0.5f, 1.0f), src);
        // At quality 1 the radii are K = 2 and L = 10, both larger than these images allow, yet
        // the kernel must still match the reference exactly.
        EXPECT_EQ(out, ref::Filter(src, size, size, 2, 10, MP_ChromaHDStrength(0.5f, 1.0f), false))
            << size;
    }
}

int g_reports = 0;
// Progress sink that ignores its level and fraction and only counts calls.
void CountReport(int32_t, float) { ++g_reports; }

TEST(DeNoiseChroma, ProgressAfterEveryBandOnlyAtFineQualities)
{
    // 40 rows on one thread: two bands of 16 rows.
    struct Case {
        float quality;
        int reports;
    };
    // Quality 1 reports after each of the two bands, while quality 0 reports only once.
    const Case cases[] = {{1.0f, 2}, {0.0f, 1}};
    // A single thread runs every band, so the report count does not depend on how the rows are
    // split between workers.
    MP_SetThreadCountInternal(1);
    MP_SetProgressSink(CountReport);
    for (const Case& c : cases) {
        g_reports = 0;
        auto p = Defaults(0.3f, c.quality);
        Image src = Noise(W, H), dst(src.size());
        EXPECT_EQ(
            MP_DispatchKernel(kDeNoise, W, H, src.data(), dst.data(), 6, 6, p.get(), 0, 0.0f, 1.0f),
            MP_SUCCESS);
        EXPECT_EQ(g_reports, c.reports) << c.quality;
    }
    // The sink is a global setting, and clearing it stops later tests from counting into
    // g_reports.
    MP_SetProgressSink(nullptr);
}

TEST(DeNoiseChroma, RecordsThatCannotBeHadLeaveTheDestination)
{
    auto p = Defaults();
    uint16_t src[6] = {1, 2, 3, 4, 5, 6}, dst[6] = {7, 7, 7, 7, 7, 7};
    for (int32_t side : {1 << 30, std::numeric_limits<int32_t>::max()}) {
        // Sides of 2^30 and INT32_MAX make the working buffers impossible to allocate. The kernel
        // must return MP_OUTOFMEMORY before touching the six-sample buffers, so dst keeps its 7s.
        EXPECT_EQ(MP_calcPixelDeNoiseHD(side, side, src, dst, 6, 6, p.get()), MP_OUTOFMEMORY);
        for (uint16_t v : dst)
            EXPECT_EQ(v, 7);
    }
}

}  // namespace

}  // namespace test_denoise_chroma
