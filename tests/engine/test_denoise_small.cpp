// The 3 x 3 denoise kernels: median, gap-fill, min-max and neighbourhood
// average, run by name through the dispatcher.
#include "MP_Progress.h"
#include "common/MP_Window3.h"
#include "denoise/MP_DeNoiseGapfill.h"
#include "denoise/MP_DeNoiseMinMax.h"
#include "small_kernel_fixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace test_denoise_small {

using namespace small_kernels;

namespace {

constexpr const char* kMedian = "MP_calcPixelDeNoiseMedian";
constexpr const char* kGapfill = "MP_calcPixelDeNoiseGapfill";
constexpr const char* kMinMax = "MP_calcPixelDeNoiseMinMax";
constexpr const char* kAverage = "MP_calcPixelDeNoiseAverage";
constexpr const char* kSubAverage = "MP_calcPixelSubDeNoiseAverage";

// Median: strength row 0, curve 1, layer 2.
std::unique_ptr<MP_Params> MedianBlock(float s)
{
    auto p = Block(1, 2);
    p->p[0][0] = s;
    return p;
}

// Gap-fill: threshold, "Iterationen" control, smoothing; curve 3, layer 4.
std::unique_ptr<MP_Params> GapfillBlock(float t, float passes, float g)
{
    auto p = Block(3, 4);
    p->p[0][0] = t;
    p->p[1][0] = passes;
    p->p[2][0] = g;
    return p;
}

// Min-max and average: control row 0, curve 1, layer 2.
std::unique_ptr<MP_Params> Row0Block(float s)
{
    auto p = Block(1, 2);
    p->p[0][0] = s;
    return p;
}

std::unique_ptr<MP_Params> SubAverageBlock(float w, float u)
{
    auto p = Block(-1, -1);
    p->p[0][0] = w;
    p->p[1][0] = u;
    return p;
}

// A gray w x h image with one pixel at (x, y) set to v.
Image Spot(int32_t w, int32_t h, uint16_t flat, int32_t x, int32_t y, uint16_t v)
{
    Image img = Gray(w, h, flat);
    uint16_t* px = At(img, w, x, y);
    px[0] = px[1] = px[2] = v;
    return img;
}

}  // namespace

// ---------------------------------------------------------------------------
// Median
//
// Reference kernel: its tests run it by name through the dispatcher on tiny
// synthetic images and state exact outputs: the effect itself on every
// binary window, a worked number, the edge and panorama rules, and the
// neutral control that must leave the source as it is.
// ---------------------------------------------------------------------------

// Every binary 3 x 3 pattern as a block of its own; each channel carries a
// different pattern, so the channels must be sorted independently.
TEST(DeNoiseMedian, KernelTakesTheMedianOfEveryBinaryWindow)
{
    const int32_t w = 3 * 512, h = 3;
    Image src(size_t(w) * h * 3);
    auto bit = [](uint32_t mask, int32_t k) { return (mask >> k) & 1; };
    for (uint32_t mask = 0; mask < 512; ++mask)
        for (int32_t k = 0; k < 9; ++k) {
            uint16_t* px = At(src, w, int32_t(3 * mask) + k % 3, k / 3);
            px[0] = bit(mask, k) ? 65535 : 0;
            px[1] = bit(mask, k) ? 0 : 40000;
            px[2] = bit(mask, (k + 4) % 9) ? 1234 : 50000;
        }
    const Image out = RunKernel(kMedian, w, h, *MedianBlock(1.0f), src);
    for (uint32_t mask = 0; mask < 512; ++mask) {
        const int32_t ones = std::popcount(mask);
        const int32_t x = int32_t(3 * mask) + 1;
        EXPECT_EQ(Get(out, w, x, 1, 0), ones >= 5 ? 65535 : 0) << mask;
        EXPECT_EQ(Get(out, w, x, 1, 1), ones >= 5 ? 0 : 40000) << mask;
        EXPECT_EQ(Get(out, w, x, 1, 2), ones >= 5 ? 1234 : 50000) << mask;
    }
}

// Every pixel of a noisy image wider than two chunks of the row workers,
// against the median of its window taken by sorting.
TEST(DeNoiseMedian, EveryPixelIsTheMedianOfItsWindow)
{
    const int32_t w = 150, h = 7;
    const Image src = Noise(w, h);
    for (int32_t pano = 0; pano < 2; ++pano) {
        PanoramaGuard guard(pano);
        const Image out = RunKernel(kMedian, w, h, *MedianBlock(1.0f), src);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                for (int32_t ch = 0; ch < 3; ++ch) {
                    uint16_t v[9];
                    Window(src, w, h, 3, ch, x, y, pano != 0, v);
                    std::nth_element(v, v + 4, v + 9);
                    ASSERT_EQ(Get(out, w, x, y, ch), v[4]) << x << "," << y << " pano " << pano;
                }
    }
}

// A bright pixel on a flat area: at strength s it keeps (1 - s) of its
// excess; a curve at v mixes that with the source, v f + (1 - v) o; the
// blending worker (opacity o_l) gives the same in 0..1 units.
TEST(DeNoiseMedian, SingleBrightPixelKeepsItsShareOfTheExcess)
{
    struct Case {
        float s, curve, opacity;
        uint16_t expected;
    };
    const Case cases[] = {{1.0f, 1.0f, 100.0f, 1000},   {0.5f, 1.0f, 100.0f, 30500},
                          {0.25f, 1.0f, 100.0f, 45250}, {1.0f, 0.5f, 100.0f, 30500},
                          {1.0f, 1.0f, 50.0f, 30500},   {0.5f, 0.5f, 50.0f, 52625}};
    for (const Case& c : cases) {
        auto p = MedianBlock(c.s);
        SetCurve(*p, 1, c.curve);
        p->p[2][1] = c.opacity;
        const Image out = RunKernel(kMedian, 7, 7, *p, Spot(7, 7, 1000, 3, 3, 60000));
        EXPECT_NEAR(Get(out, 7, 3, 3), c.expected, c.opacity < 100.0f ? 1 : 0)
            << c.s << " " << c.curve;
        EXPECT_NEAR(Get(out, 7, 2, 3), 1000, c.opacity < 100.0f ? 1 : 0);
    }
}

// Pixel (0, 0) of a 2 x 2 image: the corner four times, right and lower
// neighbours twice, the diagonal once.
TEST(DeNoiseMedian, CornerWindowRepeatsTheEdgePixels)
{
    struct Case {
        uint16_t corner, right, lower, diagonal, expected;
    };
    for (const Case& c : {Case{500, 100, 100, 100, 100}, Case{500, 100, 900, 100, 500},
                          Case{100, 900, 900, 500, 500}, Case{100, 900, 900, 900, 900}}) {
        Image src = Gray(2, 2, c.corner);
        At(src, 2, 1, 0)[0] = c.right;
        At(src, 2, 0, 1)[0] = c.lower;
        At(src, 2, 1, 1)[0] = c.diagonal;
        const Image out = RunKernel(kMedian, 2, 2, *MedianBlock(1.0f), src);
        EXPECT_EQ(Get(out, 2, 0, 0), c.expected) << c.corner << " " << c.right;
    }
}

TEST(DeNoiseMedian, PanoramaWrapsColumnsButNotRows)
{
    Image row = Gray(4, 1, 10);
    for (int32_t x = 0; x < 4; ++x)
        At(row, 4, x, 0)[0] = uint16_t(10 * (x + 1));  // 10 20 30 40
    Image rows = Gray(3, 3, 900);
    for (int32_t x = 0; x < 3; ++x)
        At(rows, 3, x, 0)[0] = 100;
    const auto p = MedianBlock(1.0f);
    {
        PanoramaGuard off(0);
        const Image out = RunKernel(kMedian, 4, 1, *p, row);
        EXPECT_EQ(Get(out, 4, 0, 0), 10);
        EXPECT_EQ(Get(out, 4, 3, 0), 40);
    }
    PanoramaGuard on(1);
    const Image out = RunKernel(kMedian, 4, 1, *p, row);
    EXPECT_EQ(Get(out, 4, 0, 0), 20);  // 40 10 20
    EXPECT_EQ(Get(out, 4, 3, 0), 30);  // 30 40 10
    // The top row repeats itself (100 six times), it does not take row 2.
    EXPECT_EQ(Get(RunKernel(kMedian, 3, 3, *p, rows), 3, 1, 0), 100);
}

TEST(DeNoiseMedian, NoEffectLeavesTheSource)
{
    const Image src = Noise(37, 23);
    EXPECT_EQ(RunKernel(kMedian, 37, 23, *MedianBlock(0.0f), src), src);
    auto zeroCurve = MedianBlock(1.0f);
    SetCurve(*zeroCurve, 1, 0.0f);
    EXPECT_EQ(RunKernel(kMedian, 37, 23, *zeroCurve, src), src);
    const Image one = Flat(1, 1, 123, 45678, 9);
    EXPECT_EQ(RunKernel(kMedian, 1, 1, *MedianBlock(1.0f), one), one);
}

// ---------------------------------------------------------------------------
// Gap-fill
// ---------------------------------------------------------------------------

TEST(DeNoiseGapfill, PassCountOfTheControl)
{
    EXPECT_EQ(MP_GapfillPassCount(0.0f), 1);
    EXPECT_EQ(MP_GapfillPassCount(0.30f), 3);
    EXPECT_EQ(MP_GapfillPassCount(1.0f), 10);
    EXPECT_EQ(MP_GapfillPassCount(7.0f), 10);  // held to 1..10
    EXPECT_EQ(MP_GapfillPassCount(-3.0f), 1);
}

// One pass over a flat 30000 area with a centre raised by delta: the centre
// is filtered only when floor <= D < t (floor = min(t / 4, 0.02)).
TEST(DeNoiseGapfill, ThresholdAndFloorDecideWhatIsFiltered)
{
    struct Case {
        float t;
        uint16_t delta;
        bool filtered;
    };
    const Case cases[] = {{0.25f, 1200, false}, {0.25f, 2000, true}, {0.25f, 20000, false},
                          {0.04f, 500, false},  {0.04f, 1000, true}, {0.04f, 3000, false}};
    for (const Case& c : cases) {
        const Image src = Spot(5, 5, 30000, 2, 2, uint16_t(30000 + c.delta));
        const Image out = RunKernel(kGapfill, 5, 5, *GapfillBlock(c.t, 0.0f, 0.0f), src);
        if (c.filtered)
            EXPECT_NEAR(Get(out, 5, 2, 2), 30000, 1) << c.t << " " << c.delta;
        else
            EXPECT_EQ(Get(out, 5, 2, 2), RoundTrip(uint16_t(30000 + c.delta)))
                << c.t << " " << c.delta;
        EXPECT_NEAR(Get(out, 5, 0, 0), 30000, 1);
    }
}

TEST(DeNoiseGapfill, FullSmoothingTakesTheMean)
{
    const Image src = Spot(5, 5, 30000, 2, 2, 32000);
    const Image out = RunKernel(kGapfill, 5, 5, *GapfillBlock(0.25f, 0.0f, 1.0f), src);
    EXPECT_NEAR(Get(out, 5, 2, 2), 30000 + 2000 / 9, 1);
}

// With t = 0 no pixel is filtered: each pass passes every pixel through
// float once.
TEST(DeNoiseGapfill, ZeroThresholdOnlyRoundTripsEachPass)
{
    const Image src = Noise(19, 11);
    for (float passes : {0.0f, 0.12f, 0.30f}) {
        Image expected = src;
        for (int32_t k = 0; k < MP_GapfillPassCount(passes); ++k)
            for (auto& v : expected)
                v = RoundTrip(v);
        EXPECT_EQ(RunKernel(kGapfill, 19, 11, *GapfillBlock(0.0f, passes, 0.3f), src), expected);
    }
}

TEST(DeNoiseGapfill, FinalBlendAtZeroOpacityKeepsTheSource)
{
    const Image src = Noise(19, 11);
    auto p = GapfillBlock(0.25f, 0.30f, 0.0f);
    p->p[4][1] = 0.0f;
    Image expected = src;
    for (auto& v : expected)
        v = RoundTrip(v);
    EXPECT_EQ(RunKernel(kGapfill, 19, 11, *p, src), expected);
}

// ---------------------------------------------------------------------------
// Min-max
// ---------------------------------------------------------------------------

TEST(DeNoiseMinMax, StrengthOfTheControl)
{
    EXPECT_EQ(MP_MinMaxStrength(0.0f), 0.0f);
    EXPECT_NEAR(MP_MinMaxStrength(0.5f), 0.8325f, 1e-4f);
    EXPECT_FLOAT_EQ(MP_MinMaxStrength(1.0f), 0.99f);
    EXPECT_FLOAT_EQ(MP_MinMaxStrength(4.0f), 0.99f);  // held to 0..1
}

TEST(DeNoiseMinMax, CasesThatLeaveThePixel)
{
    const Image noise = Noise(23, 17);
    EXPECT_EQ(RunKernel(kMinMax, 23, 17, *Row0Block(0.0f), noise), noise);
    auto zeroCurve = Row0Block(1.0f);
    SetCurve(*zeroCurve, 1, 0.0f);
    EXPECT_EQ(RunKernel(kMinMax, 23, 17, *zeroCurve, noise), noise);
    const Image flat = Flat(6, 5, 30000, 20000, 10000);
    EXPECT_EQ(RunKernel(kMinMax, 6, 5, *Row0Block(1.0f), flat), flat);
    // Luminance 0 in a brighter window.
    const Image black = Spot(5, 5, 3000, 2, 2, 0);
    EXPECT_EQ(Get(RunKernel(kMinMax, 5, 5, *Row0Block(1.0f), black), 5, 2, 2), 0);
}

// At the default 0.5 a window range of 10,576 or more leaves the pixel.
// Every pixel of a noisy image wider than two chunks, against the rule
// computed pixel by pixel (flat curve at 1).
TEST(DeNoiseMinMax, EveryPixelFollowsTheRule)
{
    const int32_t w = 150, h = 7;
    const Image src = Noise(w, h, 2000);
    const std::vector<int32_t> plane = LumPlane(src);
    const float s = MP_MinMaxStrength(0.5f);
    const float a = 10.0f * (1.0f - std::pow(s, 4.0f)) + 1.0f, e = std::pow(s, 0.25f);
    for (int32_t pano = 0; pano < 2; ++pano) {
        PanoramaGuard guard(pano);
        const Image out = RunKernel(kMinMax, w, h, *Row0Block(0.5f), src);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                int32_t v[9];
                Window(plane, w, h, 1, 0, x, y, pano != 0, v);
                const int32_t l0 = v[4];
                const int32_t mn = *std::min_element(v, v + 9), mx = *std::max_element(v, v + 9);
                int32_t sum = 0;
                for (int32_t k : v)
                    sum += k;
                float f = 1.0f;
                if (l0 > 0 && mn < mx) {
                    const float k = std::min(1.0f, float(mx - mn) / 65535.0f * a);
                    const float m = float(sum) * (0.111111f / (float(l0) + 0.001f));
                    f = 1.0f - e + e * (k + m * (1.0f - k));
                }
                for (int32_t ch = 0; ch < 3; ++ch) {
                    const float r =
                        std::min(std::max(f * float(Get(src, w, x, y, ch)), 0.0f), 65535.0f);
                    ASSERT_EQ(Get(out, w, x, y, ch), uint16_t(r)) << x << "," << y;
                }
            }
    }
}

TEST(DeNoiseMinMax, WideRangeIsLeftNarrowRangeIsPulled)
{
    struct Case {
        uint16_t neighbour;
        bool changed;
    };
    for (const Case& c : {Case{31000, false}, Case{23000, true}}) {
        Image src = Gray(3, 3, 20000);
        At(src, 3, 0, 0)[0] = At(src, 3, 0, 0)[1] = At(src, 3, 0, 0)[2] = c.neighbour;
        const Image out = RunKernel(kMinMax, 3, 3, *Row0Block(0.5f), src);
        EXPECT_EQ(Get(out, 3, 1, 1) != 20000, c.changed) << c.neighbour;
    }
}

TEST(DeNoiseMinMax, DarkPixelIsBrightenedKeepingItsColour)
{
    Image src = Gray(3, 3, 20000);
    uint16_t* centre = At(src, 3, 1, 1);
    centre[0] = 16000;
    centre[1] = 12000;
    centre[2] = 8000;
    const Image out = RunKernel(kMinMax, 3, 3, *Row0Block(0.5f), src);
    const uint16_t* o = out.data() + 4 * 3;
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_GT(o[ch], centre[ch]);
    EXPECT_NEAR(double(o[0]) / o[2], 2.0, 1e-3);
    EXPECT_NEAR(double(o[1]) / o[2], 1.5, 1e-3);

    // A saturated red of low luminance among brighter grays: clamped.
    Image red = Gray(3, 3, 22000);
    uint16_t* r = At(red, 3, 1, 1);
    r[0] = 65000;
    r[1] = r[2] = 0;
    EXPECT_EQ(Get(RunKernel(kMinMax, 3, 3, *Row0Block(0.5f), red), 3, 1, 1, 0), 65535);
}

TEST(DeNoiseMinMax, PanoramaTakesTheLastColumn)
{
    Image src = Gray(4, 1, 20000);
    At(src, 4, 3, 0)[0] = At(src, 4, 3, 0)[1] = At(src, 4, 3, 0)[2] = 21000;
    const auto p = Row0Block(0.5f);
    {
        PanoramaGuard off(0);
        EXPECT_EQ(Get(RunKernel(kMinMax, 4, 1, *p, src), 4, 0, 0), 20000);
    }
    PanoramaGuard on(1);
    EXPECT_NE(Get(RunKernel(kMinMax, 4, 1, *p, src), 4, 0, 0), 20000);
}

// ---------------------------------------------------------------------------
// Neighbourhood average
// ---------------------------------------------------------------------------

TEST(DeNoiseAverage, FlatAreaKeepsThePixel)
{
    const Image src = Flat(9, 7, 40000, 25000, 777);
    const Image out = RunKernel(kAverage, 9, 7, *Row0Block(0.1f), src);
    for (size_t i = 0; i < src.size(); ++i)
        EXPECT_NEAR(out[i], src[i], 1) << i;
}

// "Schärfe" near 0 hardly changes the noise; 1 averages it strongly.
TEST(DeNoiseAverage, SharpnessSetsTheSmoothing)
{
    const Image src = Noise(31, 29, 1500);
    auto change = [&](float s) {
        const Image out = RunKernel(kAverage, 31, 29, *Row0Block(s), src);
        double sum = 0.0;
        for (size_t i = 0; i < src.size(); ++i)
            sum += std::abs(int32_t(out[i]) - int32_t(src[i]));
        return sum / double(src.size());
    };
    const double soft = change(1.0f), hard = change(0.0f);
    EXPECT_GT(soft, 4.0 * hard);
    EXPECT_LT(hard, 200.0);
}

TEST(DeNoiseAverage, PanoramaTakesTheLastColumn)
{
    Image src = Gray(3, 1, 20000);
    At(src, 3, 2, 0)[0] = At(src, 3, 2, 0)[1] = At(src, 3, 2, 0)[2] = 20500;
    const auto p = Row0Block(1.0f);
    {
        PanoramaGuard off(0);
        EXPECT_NEAR(Get(RunKernel(kAverage, 3, 1, *p, src), 3, 0, 0), 20000, 1);
    }
    PanoramaGuard on(1);
    EXPECT_GT(Get(RunKernel(kAverage, 3, 1, *p, src), 3, 0, 0), 20050);
}

TEST(SubDeNoiseAverage, ZeroWeightCopiesTheSource)
{
    const Image src = Noise(21, 13);
    EXPECT_EQ(RunKernel(kSubAverage, 21, 13, *SubAverageBlock(0.0f, 0.7f), src), src);
}

// The sub-step's corner: three rows (the border row twice) and two columns,
// n = 6 (panorama off); rows inside only with panorama on.
TEST(SubDeNoiseAverage, CornerWindowCountsSixPixels)
{
    Image src = Gray(2, 2, 30000);
    At(src, 2, 1, 0)[0] = At(src, 2, 1, 0)[1] = At(src, 2, 1, 0)[2] = 36000;
    // Sums of pixel (0, 0): rows 0, 0, 1 and columns 0, 1.
    const int64_t sum = 2 * 30000 + 2 * 36000 + 30000 + 30000;
    const uint32_t w14[3] = {uint32_t(0.299f * 16383.0f), uint32_t(0.587f * 16383.0f),
                             uint32_t(0.114f * 16383.0f)};
    const int64_t l0 = (int64_t(w14[0] + w14[1] + w14[2]) * 30000) >> 14;
    const int64_t lm = ((int64_t(w14[0] + w14[1] + w14[2]) * sum) / 6) >> 14;
    const int64_t x = lm;  // u = 1
    const float r = float(std::llabs(l0 - x / 6)) * (1.0f / 6.0f) * MP_INV65535;
    const double expected = 30000.0 + (1.0 - r) * (double(sum) / 6.0 - 30000.0);
    PanoramaGuard off(0);
    const Image out = RunKernel(kSubAverage, 2, 2, *SubAverageBlock(1.0f, 1.0f), src);
    EXPECT_NEAR(Get(out, 2, 0, 0), expected, 1.0);
}

// ---------------------------------------------------------------------------
// Common rules of the five kernels
// ---------------------------------------------------------------------------

TEST(SmallDenoise, SameResultForThreadCountsAndInPlace)
{
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> block;
        int32_t geometryRow, layerRow;  // rows of the blend variant (-1: no layer row)
        bool pano;
    };
    std::vector<Case> cases;
    for (int32_t blend = 0; blend < 2; ++blend)
        for (int32_t pano = 0; pano < 2; ++pano) {
            Case set[] = {{kMedian, MedianBlock(0.8f), 3, 2, pano != 0},
                          {kGapfill, GapfillBlock(0.25f, 0.12f, 0.3f), 5, 4, pano != 0},
                          {kGapfill, GapfillBlock(0.25f, 0.30f, 0.0f), 5, 4, pano != 0},
                          {kMinMax, Row0Block(0.5f), 3, 2, pano != 0},
                          {kAverage, Row0Block(0.6f), 3, 2, pano != 0},
                          {kSubAverage, SubAverageBlock(0.8f, 0.6f), 2, -1, pano != 0}};
            for (Case& c : set) {
                if (blend)
                    AddBlend(*c.block, c.geometryRow, c.layerRow);
                cases.push_back(std::move(c));
            }
        }
    const int32_t w = 141, h = 300;  // several bands with one thread, uneven chunks
    const Image src = Noise(w, h);
    for (const Case& c : cases) {
        PanoramaGuard pano(c.pano ? 1 : 0);
        SCOPED_TRACE(c.pano ? "panorama" : "plain");
        ExpectStableResult(c.name, w, h, *c.block, src);
    }
}

TEST(SmallDenoise, OtherPixelSizesAreRefused)
{
    for (const char* name : {kMedian, kGapfill, kAverage, kSubAverage}) {
        auto p = Row0Block(0.5f);
        Image src = Noise(8, 8), dst(src.size(), 7);
        EXPECT_EQ(
            MP_DispatchKernel(name, 8, 8, src.data(), dst.data(), 6, 8, p.get(), -1, 0.0f, 1.0f),
            MP_OUTOFMEMORY)
            << name;
        EXPECT_EQ(dst, Image(src.size(), 7)) << name;
    }
}

namespace {

std::vector<std::pair<int32_t, float>> g_reports;

void RecordProgress(int32_t level, float fraction) { g_reports.emplace_back(level, fraction); }

// Runs a kernel with progress handle 3, offset 0.2 and span 0.5 and returns
// the reports it made.
std::vector<std::pair<int32_t, float>> Reports(const char* name, const MP_Params& controls)
{
    g_reports.clear();
    const MP_ProgressSink saved = MP_GetProgressSink();
    MP_SetProgressSink(RecordProgress);
    MP_Params p = controls;
    Image src = Noise(20, 10), dst(src.size());
    EXPECT_EQ(MP_DispatchKernel(name, 20, 10, src.data(), dst.data(), 6, 6, &p, 3, 0.2f, 0.5f),
              MP_SUCCESS);
    MP_SetProgressSink(saved);
    return g_reports;
}

}  // namespace

// A low image is one band: one report at its end. Gap-fill reports each
// pass at offset + span (k + 1) / N, and nothing more for its final blend.
TEST(SmallDenoise, ProgressReports)
{
    const auto median = Reports(kMedian, *MedianBlock(0.5f));
    ASSERT_EQ(median.size(), 1u);
    EXPECT_EQ(median[0].first, 3);
    EXPECT_FLOAT_EQ(median[0].second, 0.7f);
    auto plain = GapfillBlock(0.25f, 0.30f, 0.0f);
    auto blended = GapfillBlock(0.25f, 0.30f, 0.0f);
    blended->p[4][1] = 50.0f;
    for (const MP_Params* p : {plain.get(), blended.get()}) {
        const auto passes = Reports(kGapfill, *p);
        ASSERT_EQ(passes.size(), 3u);
        for (int32_t k = 0; k < 3; ++k)
            EXPECT_NEAR(passes[k].second, 0.2f + 0.5f * float(k + 1) / 3.0f, 1e-6f) << k;
    }
}

}  // namespace test_denoise_small
