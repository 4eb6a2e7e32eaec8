// Histogram-driven composites: the sampled luminance histogram and its
// median, the curves of the white correction, tone calibration, histogram
// equalisation and dynamic luminance, the curve display, and the kernels
// run by name.
#include "MP_Curves.h"
#include "colour/MP_HistogramComposites.h"
#include "composite_test_support.h"

#include <cmath>
#include <limits>
#include <vector>

namespace test_histogram_composites {

using namespace small_kernels;
using namespace composite_kernels;

namespace {

// Checks the histogram-driven composites: the sampled luminance histogram and its median bin, the
// curve builders for white-correction positions, tone calibration, dynamic luminance and
// equalisation, the curve display drawn into an image, and the four kernels run by name. The curve
// builders fill twelve floats, six (x, y) pairs, and each case compares them with ExpectCurve.
// Kernel tests build a control block, run the kernel by name and compare its return code with the
// codes of the steps it chains, taken from StepCode or ChainCode. The fixture adds nothing to the
// colour-kernel fixture it derives from.
class HistogramComposites : public colour_kernels::ColourKernel {};

constexpr const char* kBW = "MP_calcPixelBWcorrection";
constexpr const char* kTone = "MP_calcPixelToneCalibrate";
constexpr const char* kEqualize = "MP_calcPixelHistogramEqualize";
constexpr const char* kDynamic = "MP_calcPixelDynamicLuminance";

// Only the length of want bounds the loop, so got must hold at least that many values; the failure
// message names the element index.
void ExpectCurve(const float* got, std::initializer_list<float> want, const char* what,
                 float tolerance = 1e-5f)
{
    int32_t i = 0;
    for (float v : want) {
        EXPECT_NEAR(got[i], v, tolerance) << what << " element " << i;
        ++i;
    }
}

// Element 0 of rows 0..7 at 0.5: NeutralWhiteCorrectionCopiesTheSource expects this block to
// return the source unchanged.
std::unique_ptr<MP_Params> BWNeutral()
{
    auto p = Block(-1, 8);
    for (int32_t r = 0; r < 8; ++r)
        p->p[r][0] = 0.5f;
    return p;
}

}  // namespace

TEST_F(HistogramComposites, SampledHistogramCountsEveryThirdPixelOfEveryThirdRow)
{
    auto p = Block(-1, -1);
    std::vector<int32_t> hist(MP_LUM_HISTOGRAM_BINS);
    Image img = Gray(7, 4, 0);
    At(img, 7, 1, 0)[0] = 65535;  // not sampled
    At(img, 7, 3, 3)[1] = 65535;  // sampled
    // Sampling a 7 x 4 image takes x 0, 3, 6 in rows 0 and 3, six samples; the green pixel at (3,
    // 3) is one of them and the other five fall in bin 0.
    EXPECT_EQ(MP_SampledLuminanceHistogram(7, 4, img.data(), *p, hist.data()), 6);
    EXPECT_EQ(hist[0], 5);
    EXPECT_EQ(hist[(65535u * 9616u) >> 16], 1);  // trunc(0.587 x 16383) = 9616

    // Mid grey: bin (32768 x 16381) >> 16 = 8190, the median, m close to 0.
    Image grey = Gray(10, 10, 32768);
    // A 10 x 10 image gives x and y in 0, 3, 6, 9: 4 x 4 = 16 samples.
    const int64_t n = MP_SampledLuminanceHistogram(10, 10, grey.data(), *p, hist.data());
    EXPECT_EQ(n, 16);
    const int32_t median = MP_HistogramMedianBin(hist.data(), n);
    EXPECT_EQ(median, 8190);
    // Maps the median bin to about -1..1: (8190 / 16384 - 0.5) x 2 is about -0.00024, so the
    // positions checked next are those of a centred image.
    const float m = (float(median) / 16384.0f - 0.5f) * 2.0f;
    float x[4];
    MP_BWCorrectionPositions(m, false, x);
    ExpectCurve(x, {0.2f, 0.5f, 0.65f, 0.8f}, "highlight positions", 1e-4f);
    MP_BWCorrectionPositions(1.0f, true, x);
    ExpectCurve(x, {0.16f, 0.26f, 0.38f, 0.75f}, "shadow positions of a bright image");
}

TEST_F(HistogramComposites, HistogramStaysInsideItsBinsForAnyWeights)
{
    std::vector<int32_t> hist(MP_LUM_HISTOGRAM_BINS);
    Image white = Gray(4, 4, 65535);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Weights above 1, negative, NaN and huge: whatever luminance they give, every sample must
    // land in some bin, so the bins sum to the returned count.
    const float weights[][3] = {{5.0f, 5.0f, 5.0f}, {-1.0f, 0.5f, nan}, {1e30f, -1e30f, 0.0f}};
    for (const auto& wgt : weights) {
        auto p = Block(-1, -1);
        p->lumr = wgt[0];
        p->lumg = wgt[1];
        p->lumb = wgt[2];
        const int64_t n = MP_SampledLuminanceHistogram(4, 4, white.data(), *p, hist.data());
        int64_t sum = 0;
        for (int32_t v : hist)
            sum += v;
        EXPECT_EQ(sum, n);
    }
    // One pixel: half of one sample is 0, reached at the first bin.
    auto p = Block(-1, -1);
    Image one = Gray(1, 1, 65535);
    const int64_t n = MP_SampledLuminanceHistogram(1, 1, one.data(), *p, hist.data());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(MP_HistogramMedianBin(hist.data(), n), 0);
}

TEST_F(HistogramComposites, ToneCalibrateCurves)
{
    float curve[12];
    // Defaults: every slider 0 and the colour 0.5.
    MP_ToneCalibrateCurve(0.5f, 0.0f, 0.3f, curve);
    // With these settings the curve is the identity at x 0, 0.27, 0.45, 0.55, 0.73 and 1.
    ExpectCurve(curve, {0, 0, 0.27f, 0.27f, 0.45f, 0.45f, 0.55f, 0.55f, 0.73f, 0.73f, 1, 1},
                "defaults");
    // Lifted at the default colour: A = 1, outer E = 0.15, inner E = 0.5.
    MP_ToneCalibrateCurve(0.5f, 1.0f, 0.3f, curve);
    ExpectCurve(curve, {0, 0, 0.27f, 0.3795f, 0.45f, 0.725f, 0.55f, 0.775f, 0.73f, 0.7705f, 1, 1},
                "lifted");
    // Lowered around a dark tone: A = 1 - c = 0.75, E = 0.1875 and 0.375.
    MP_ToneCalibrateCurve(0.25f, -1.0f, 0.5f, curve);
    ExpectCurve(
        curve,
        {0, 0, 0.135f, 0.1096875f, 0.225f, 0.140625f, 0.325f, 0.203125f, 0.595f, 0.4834375f, 1, 1},
        "lowered");
}

TEST_F(HistogramComposites, DynamicLuminanceCurves)
{
    float curve[12];
    MP_DynamicLuminanceCurve(0.0f, 0.0f, curve);
    // Zero arguments give the identity at x steps of 0.2; the next two cases keep those x values
    // and move only the y values.
    ExpectCurve(curve, {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1}, "identity");
    MP_DynamicLuminanceCurve(1.0f, 0.5f, curve);
    ExpectCurve(curve, {0, 0, 0.2f, 0.44f, 0.4f, 0.65f, 0.6f, 0.75f, 0.8f, 0.86f, 1, 1}, "bright");
    MP_DynamicLuminanceCurve(-1.0f, 1.0f, curve);
    ExpectCurve(curve, {0, 0, 0.2f, 0.21f, 0.4f, 0.24f, 0.6f, 0.26f, 0.8f, 0.45f, 1, 1}, "dark");
}

TEST_F(HistogramComposites, EqualizeCurveFromTheCumulativeShares)
{
    std::vector<int32_t> hist(MP_LUM_HISTOGRAM_BINS);
    float curve[12];
    struct Case {
        const char* what;
        uint16_t grey;
        float s;
        std::vector<float> want;
    };
    // Each case samples a 5 x 5 grey image and builds the curve at the given strength.
    const Case cases[] = {
        {"strength 0", 32768, 0.0f, {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1}},
        // All samples in bin 8190: shares 0, 0, 1, 1.
        {"mid grey", 32768, 1.0f, {0, 0, 0.2f, 0.13f, 0.4f, 0.12f, 0.6f, 0.88f, 0.8f, 0.87f, 1, 1}},
        // No sample in bins 10..16374: the identity, finite.
        {"black", 0, 1.0f, {0, 0, 0.2f, 0.2f, 0.4f, 0.4f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1}},
    };
    auto p = Block(-1, -1);
    for (const auto& c : cases) {
        Image img = Gray(5, 5, c.grey);
        MP_SampledLuminanceHistogram(5, 5, img.data(), *p, hist.data());
        MP_HistogramEqualizeCurve(hist.data(), c.s, curve);
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_NEAR(curve[i], c.want[i], 1e-5f) << c.what << " element " << i;
    }
}

TEST_F(HistogramComposites, CurveDisplayStaysInsideTheImage)
{
    std::vector<float> tables(size_t(4) * MP_LUT_SIZE);
    for (int32_t k = 0; k < 4; ++k)
        for (int32_t i = 0; i < MP_LUT_SIZE; ++i)
            tables[size_t(k) * MP_LUT_SIZE + i] = float(i) / 65535.0f;
    // Curve values outside 0..1 (or not a number) still mark inside.
    std::vector<float> wild(size_t(4) * MP_LUT_SIZE, std::numeric_limits<float>::quiet_NaN());
    // Even elements of the first table alternate between +1e9 and -1e9 in runs of two, the rest
    // are NaN, so the drawing code must clamp every value it turns into a position.
    for (int32_t i = 0; i < MP_LUT_SIZE; i += 2)
        wild[i] = (i & 4) ? 1e9f : -1e9f;
    // Five by four pixels of three channels plus three guard values that must stay zero.
    Image guarded(size_t(5) * 4 * 3 + 3, 0);
    MP_ToneCalibrateDrawCurves(5, 4, guarded.data(), wild.data());
    EXPECT_EQ(guarded.back(), 0);
    for (int32_t size : {1, 2}) {
        Image tiny = Gray(size, size, 7);
        MP_ToneCalibrateDrawCurves(size, size, tiny.data(), tables.data());
        // One and two pixel images get no marks at all.
        EXPECT_EQ(tiny, Gray(size, size, 7)) << "no marks on " << size << " x " << size;
    }
    const int32_t w = 16, h = 8;
    Image img(size_t(w) * h * 3 + 3, 0);  // one guard pixel past the end
    MP_ToneCalibrateDrawCurves(w, h, img.data(), tables.data());
    EXPECT_EQ(img[size_t(w) * h * 3], 0);
    int32_t marks = 0;
    for (size_t i = 0; i < size_t(w) * h * 3; ++i) {
        if (img[i] != 0) {
            ++marks;
            EXPECT_GE(img[i], 32767);  // grey from half to full white
        }
    }
    EXPECT_GT(marks, 0);
    // The diagonal rises: the mark at the right end sits near the top.
    EXPECT_NE(Get(img, w, w - 2, 1, 0), 0);
    EXPECT_EQ(Get(img, w, 1, 1, 0), 0);
}

TEST_F(HistogramComposites, NeutralWhiteCorrectionCopiesTheSource)
{
    auto p = BWNeutral();
    const Image src = Noise(9, 7);
    for (int32_t threads : {1, 3, 8}) {
        // The extra true argument must not change the copy either, for any of the three thread
        // counts.
        EXPECT_EQ(RunKernel(kBW, 9, 7, *p, src, threads), src);
        EXPECT_EQ(RunKernel(kBW, 9, 7, *p, src, threads, true), src);
    }
    // Opacity 50 % blends the source with itself: the number format only.
    p->p[8][1] = 50.0f;
    EXPECT_EQ(RunKernel(kBW, 9, 7, *p, src, 3), colour_kernels::RoundTripImage(src));
    // A layer method and a geometry set: one result for every thread count.
    p = BWNeutral();
    AddBlend(*p, 9, 8);
    ExpectStableResult(kBW, 70, 9, *p, Noise(70, 9));
    // Tiny and flat images.
    p = BWNeutral();
    EXPECT_EQ(RunKernel(kBW, 1, 1, *p, Gray(1, 1, 123), 8), Gray(1, 1, 123));
    EXPECT_EQ(RunKernel(kBW, 2, 3, *p, Gray(2, 3, 0), 8), Gray(2, 3, 0));
}

TEST_F(HistogramComposites, WhiteCorrectionStagesRunTheirSteps)
{
    // Step codes for the two steps the white correction runs: the colour gradation and the
    // Lagrange gradation.
    const int32_t colour = StepCode(MP_calcPixelColorGradation, 3);
    const int32_t bright = StepCode(MP_calcPixelGradationLagrange, 1);
    struct Case {
        int32_t row;
        int32_t expected;
    };
    // Moving one slider of the neutral block to 0.8 selects the step: rows 0 and 4 run the
    // Lagrange gradation, the other six the colour gradation.
    const Case cases[] = {{0, bright}, {1, colour}, {2, colour}, {3, colour},
                          {4, bright}, {5, colour}, {6, colour}, {7, colour}};
    for (const auto& c : cases) {
        auto p = BWNeutral();
        p->p[c.row][0] = 0.8f;
        ExpectChainBehaviour(kBW, 9, 7, *p, Noise(9, 7), c.expected);
    }
    // Out-of-range sliders only change the curves' heights.
    auto p = BWNeutral();
    p->p[0][0] = 40.0f;
    p->p[5][0] = -3.0f;
    // The colour-gradation code is expected unless that step succeeds, in which case the Lagrange
    // code is expected.
    ExpectChainBehaviour(kBW, 5, 4, *p, Gray(5, 4, 1000), colour != MP_SUCCESS ? colour : bright);
}

TEST_F(HistogramComposites, ToneCalibrateRunsItsSteps)
{
    // Tone calibration chains the colour gradation and then the Lagrange gradation; ChainCode
    // gives the combined code.
    const int32_t expected =
        ChainCode({{MP_calcPixelColorGradation, 3}, {MP_calcPixelGradationLagrange, 1}});
    auto p = Block(-1, 7);
    for (int32_t r = 0; r < 5; ++r)
        p->p[r][0] = 0.5f;
    p->p[6][2] = p->p[6][3] = p->p[6][4] = 0.5f;
    ExpectChainBehaviour(kTone, 9, 7, *p, Noise(9, 7), expected);
    p->p[5][0] = 1.0f;  // curve display
    p->p[0][0] = 0.9f;
    ExpectChainBehaviour(kTone, 2, 2, *p, Gray(2, 2, 40000), expected);
}

TEST_F(HistogramComposites, EqualizeLeavesItsCurveAndReportsItsStep)
{
    const int32_t expected = StepCode(MP_calcPixelGradationLagrange, 1);
    auto p = Block(-1, 1);
    p->p[0][0] = 1.0f;
    // A copy of the block is passed because the kernel writes its equalisation curve into row 0 of
    // the caller's block.
    MP_Params block = *p;
    Image src = Gray(5, 5, 32768);
    Image dst(src.size(), kSentinel);
    const int32_t r =
        MP_DispatchKernel(kEqualize, 5, 5, src.data(), dst.data(), 6, 6, &block, -1, 0.0f, 1.0f);
    EXPECT_EQ(r, expected);
    // The written curve equals the mid-grey case of EqualizeCurveFromTheCumulativeShares, since
    // the image is the same 5 x 5 grey at 32768 and the strength is 1.
    ExpectCurve(block.p[0], {0, 0, 0.2f, 0.13f, 0.4f, 0.12f, 0.6f, 0.88f, 0.8f, 0.87f, 1, 1},
                "caller's row 0");
    // When the chained step fails, the destination must keep its sentinel values untouched.
    if (expected != MP_SUCCESS)
        EXPECT_EQ(dst, Image(src.size(), kSentinel));
}

TEST_F(HistogramComposites, DynamicLuminanceRunsItsSteps)
{
    // Dynamic luminance chains the Lagrange gradation and then the weighted black-and-white step.
    const int32_t expected =
        ChainCode({{MP_calcPixelGradationLagrange, 1}, {MP_calcPixelWeighedBW, 1}});
    auto p = Block(-1, 2);
    p->p[0][0] = 0.8f;
    p->p[1][0] = 0.3f;
    ExpectChainBehaviour(kDynamic, 70, 9, *p, Noise(70, 9), expected);
    // A single pixel must give the same code as the 70 x 9 noise image.
    ExpectChainBehaviour(kDynamic, 1, 1, *p, Gray(1, 1, 5), expected);
}

}  // namespace test_histogram_composites
