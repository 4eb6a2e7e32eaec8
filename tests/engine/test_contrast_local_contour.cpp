// Local contour and colour contrast, run by name through the dispatcher on
// small synthetic images.
#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_State.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

namespace test_contrast_local_contour {

using namespace small_kernels;

namespace {

// Odd sizes of 21 by 17: the period-6 stripes end mid-period, and 17 rows split unevenly over 3 or
// 8 threads.
constexpr int32_t kW = 21, kH = 17;
const char* const kContour = "MP_calcPixelLocalContour";
const char* const kColour = "MP_calcPixelColorContrast";

// Radius 4 (step 1), the given strength, flat mask curve of 1, plain layer.
std::unique_ptr<MP_Params> Controls(float strength, float radius = 0.008f)
{
    // The radius times 500 is the integer passed to MP_CalcKernelWidths: 0.008 gives 4, 0.012
    // gives 6 and 0.02 gives 10. Later changes to p[0][0] leave the widths computed here
    // unchanged.
    auto p = Block(2, 3);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 1000.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(int32_t(radius * 500.0f), p.get());
    return p;
}

// Coloured vertical stripes of period 6 with a dark and a black column.
Image Stripes(int32_t w, int32_t h)
{
    // A stripe is on where x/3 is odd, so columns 3 to 5, 9 to 11 and 15 to 17. The red of the off
    // stripes rises 300 per row and the blue of the on stripes 900 per column. Column 7 lies in an
    // off stripe and is blacked out after its colours are set.
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const bool on = (x / 3) % 2 != 0;
            uint16_t* px = At(img, w, x, y);
            px[0] = uint16_t(on ? 42000 : 20000 + 300 * y);
            px[1] = uint16_t(on ? 30000 : 26000);
            px[2] = uint16_t(on ? 12000 + 900 * x : 28000);
            if (x == 7)
                px[0] = px[1] = px[2] = 0;
        }
    return img;
}

// Takes the image by value and passes every channel through RoundTrip, giving the output expected
// when a kernel leaves the pixels unchanged.
Image RoundTripAll(Image img)
{
    for (auto& v : img)
        v = RoundTrip(v);
    return img;
}

class LocalContour : public ::testing::Test {
protected:
    // Panorama mode and the thread count are process-wide settings, so resetting them here keeps
    // one test's choice from reaching the next.
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetPanoramaMode(0);
    }
    void TearDown() override
    {
        MP_SetPanoramaMode(0);
        MP_SetThreadCountInternal(1);
    }
};

}  // namespace

TEST_F(LocalContour, NeutralStrengthAndFlatImagesOnlyRoundTrip)
{
    const auto neutral = Controls(0.5f);
    // Strength 0.5 is neutral: MP_KernelHasEffect reports no effect, yet running the kernel still
    // yields exactly the round-tripped source.
    EXPECT_EQ(MP_KernelHasEffect(kContour, neutral.get()), 0);
    const Image src = Stripes(kW, kH);
    EXPECT_EQ(RunKernel(kContour, kW, kH, *neutral, src), RoundTripAll(src));
    // A flat area: the window mean equals the centre up to float rounding.
    for (float strength : {0.0f, 1.0f}) {
        const Image out = RunKernel(kContour, kW, kH, *Controls(strength), Gray(kW, kH, 30001));
        for (uint16_t v : out)
            ASSERT_NEAR(v, 30001, 1) << strength;
    }
}

TEST_F(LocalContour, PositiveBrightensAndNegativeDarkens)
{
    const Image src = Stripes(kW, kH);
    const Image base = RoundTripAll(src);
    const Image up = RunKernel(kContour, kW, kH, *Controls(1.0f), src);
    const Image down = RunKernel(kContour, kW, kH, *Controls(0.0f), src);
    int32_t raised = 0, lowered = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        // Each value may move only one way: strength 1 never lowers a channel, and strength 0
        // never raises one. Of the 1071 channel values, more than 100 must actually change in each
        // direction.
        ASSERT_GE(up[i], base[i]) << i;
        ASSERT_LE(down[i], base[i]) << i;
        raised += up[i] > base[i];
        lowered += down[i] < base[i];
    }
    EXPECT_GT(raised, 100);
    EXPECT_GT(lowered, 100);
}

TEST_F(LocalContour, ColourContrastAtZeroStrengthDarkensSlightly)
{
    // s = 0: e = c0 L0 / (L0 + 0.001); grey 32768 gives 32768 x 0.5 / 0.501.
    const Image out = RunKernel(kColour, kW, kH, *Controls(0.25f), Gray(kW, kH, 32768));
    // 16384 / 0.501 = 32702.6, so every channel lands within one unit of 32702.
    for (uint16_t v : out)
        ASSERT_NEAR(v, 32702, 1);
}

TEST_F(LocalContour, ColourContrastKeepsBlackAndSpreadsColours)
{
    const Image src = Stripes(kW, kH);
    const Image out = RunKernel(kColour, kW, kH, *Controls(1.0f), src);
    // Column 7 is black in all channels and must stay exactly 0 in every row.
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t ch = 0; ch < 3; ++ch)
            ASSERT_EQ(Get(out, kW, 7, y, ch), 0);
    // The red of the "on" stripes grows against its neighbourhood.
    EXPECT_GT(Get(out, kW, 4, 8, 0), Get(src, kW, 4, 8, 0));
}

TEST_F(LocalContour, SameResultForThreadsAndInPlace)
{
    struct Case {
        const char* name;
        bool blend;
        bool panorama;
    };
    const Case cases[] = {
        {kContour, false, false}, {kContour, true, false}, {kContour, false, true},
        {kColour, false, false},  {kColour, true, true},   {kColour, false, true},
    };
    const Image src = Noise(kW, kH);
    for (const Case& c : cases) {
        auto p = Controls(0.9f, 0.012f);
        if (c.blend)
            AddBlend(*p, 4, 3);
        MP_SetPanoramaMode(c.panorama ? 1 : 0);
        const Image one = RunKernel(c.name, kW, kH, *p, src, 1);
        // Requires the kernel to change the noise, so that the equality checks below compare real
        // output. Each case then needs identical images for 1, 3 and 8 threads and in place.
        EXPECT_NE(one, RoundTripAll(src)) << c.name;
        EXPECT_EQ(RunKernel(c.name, kW, kH, *p, src, 3), one) << c.name << " " << c.blend;
        EXPECT_EQ(RunKernel(c.name, kW, kH, *p, src, 8), one) << c.name << " " << c.blend;
        EXPECT_EQ(RunKernel(c.name, kW, kH, *p, src, 3, true), one) << c.name << " in place";
    }
}

TEST_F(LocalContour, MaskedAndPlainColourContrastAgreeClosely)
{
    // A layer at 100 % through the masked worker: the centre luminance comes
    // from the float weights instead of the plane.
    const Image src = Noise(kW, kH);
    auto p = Controls(0.7f);
    const Image plain = RunKernel(kColour, kW, kH, *p, src);
    // Only the layer value changes, and the tolerance of 40 absorbs the different centre luminance
    // of the masked path.
    p->p[3][1] = 99.9999f;
    const Image masked = RunKernel(kColour, kW, kH, *p, src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(masked[i], plain[i], 40) << i;
}

TEST_F(LocalContour, OutOfRangeControlsStayInBounds)
{
    const Image src = Noise(kW, kH);
    struct Case {
        float radius, strength, curve, scaling;
        int32_t loopstep;
        int16_t widths;
    };
    // Radius, strength, curve and scaling go far outside their usual range, the loop step is 0 or
    // 3, and the window widths are 900 or -40 in every row. Only the output size is checked, in
    // both panorama modes.
    const Case cases[] = {
        {5.0f, 10.0f, 3.0f, 4.0f, 1, 0},
        {-2.0f, -7.0f, -1.0f, 1.0f, 0, 0},
        {0.0f, 1.0f, 1.0f, 1.0f, 3, 900},
        {1.0f, 1.0f, 1.0f, 1.0f, 0, -40},
    };
    for (const Case& c : cases)
        for (const char* name : {kContour, kColour}) {
            auto p = Controls(c.strength);
            p->p[0][0] = c.radius;
            SetCurve(*p, 2, c.curve);
            p->previewscalingfactor = c.scaling;
            p->loopstep = c.loopstep;
            // A width of zero keeps the rows computed by Controls.
            if (c.widths != 0)
                std::fill(std::begin(p->lx), std::end(p->lx), c.widths);
            for (bool panorama : {false, true}) {
                MP_SetPanoramaMode(panorama ? 1 : 0);
                EXPECT_EQ(RunKernel(name, kW, kH, *p, src, 3).size(), src.size());
            }
        }
}

TEST_F(LocalContour, TinyImagesRun)
{
    for (const char* name : {kContour, kColour})
        for (auto [w, h] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{1, 3}, std::pair{4, 2}}) {
            const Image src = Noise(w, h);
            for (bool panorama : {false, true}) {
                MP_SetPanoramaMode(panorama ? 1 : 0);
                EXPECT_EQ(RunKernel(name, w, h, *Controls(1.0f, 0.02f), src, 3).size(), src.size());
            }
        }
}

}  // namespace test_contrast_local_contour
