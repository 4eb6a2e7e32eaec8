// Photo styles: the Indian Summer colour pass at its hue limits, a style's
// plain layer giving its work image, a missing step kernel, threads and in
// place.
#include "MP_Curves.h"
#include "MP_Kernels.h"
#include "colour_test_support.h"

namespace {

using namespace colour_kernels;

constexpr const char* kSummer = "MP_calcPixelStyleIndianSummer";

class Styles : public ColourKernel {};

std::unique_ptr<MP_Params> SummerBlock(float I, float grain = 0.0f)
{
    auto p = Block(-1, 5);
    p->p[0][0] = I;
    p->p[1][0] = 0.5f;  // brightness and saturation unchanged
    p->p[2][0] = 0.5f;
    p->p[3][0] = grain;
    p->p[4][0] = 0.0f;
    p->previewscalingfactor = 1.0f;
    return p;
}

// A pixel of value 0.8, minimum 0.2 and hue h (50..130, yellow to green).
Image HuePixel(float h)
{
    const float V = 0.8f, m = 0.2f, d = V - m;
    float r, g;
    if (h <= 60.0f) {
        r = V;
        g = m + h / 60.0f * d;
    } else {
        g = V;
        r = m + (120.0f - h) / 60.0f * d;
        if (h > 120.0f)
            r = m;
    }
    float b = m;
    if (h > 120.0f)
        b = m + (h - 120.0f) / 60.0f * d;
    return {uint16_t(r * 65535.0f), uint16_t(g * 65535.0f), uint16_t(b * 65535.0f)};
}

TEST_F(Styles, IndianSummerMovesYellowGreenOnly)
{
    auto p = SummerBlock(0.6f);
    // Hue 75: the full move towards red; hue 50: no move; above 130: outside
    // (131: the 16-bit samples of 130 round a hair below it).
    const Image h75 = HuePixel(75.0f);
    const Image out75 = RunKernel(kSummer, 1, 1, *p, h75);
    EXPECT_GT(out75[0], h75[0] + 3000);
    for (const float hue : {50.0f, 131.0f}) {
        const Image px = HuePixel(hue);
        EXPECT_LE(MaxDiff(RunKernel(kSummer, 1, 1, *p, px), px), 1) << hue;
    }
    // Neutral, blue and very dark pixels are copied exactly.
    const Image kept = {30000, 31000, 30500, 1000, 2000, 40000, 30, 10, 5};
    EXPECT_EQ(RunKernel(kSummer, 3, 1, *p, kept), kept);
}

// A plain layer without geometry copies the work image: on a neutral image
// the colour pass copies every pixel, so the result is the source itself.
TEST_F(Styles, PlainLayerGivesTheWorkImage)
{
    const Image grey = Gray(12, 7, 23456);
    EXPECT_EQ(RunKernel(kSummer, 12, 7, *SummerBlock(0.8f), grey), grey);
    auto p = SummerBlock(0.8f);
    p->p[5][1] = 50.0f;  // half opacity: the blend's number format
    EXPECT_EQ(RunKernel(kSummer, 12, 7, *p, grey), RoundTripImage(grey));
}

// A step kernel missing from the build: the style returns its result and
// leaves the destination as it was.
TEST_F(Styles, MissingStepWritesNothing)
{
    Image probe = Gray(1, 1, 0);
    MP_Params q;
    std::memset(&q, 0, sizeof(q));
    const bool built =
        MP_calcPixelChromaticMove(1, 1, probe.data(), probe.data(), 6, 6, &q) != MP_NOTBUILT;
    auto p = SummerBlock(0.5f);
    p->p[3][0] = p->p[3][1] = 0.5f;
    p->p[4][1] = 100.0f;
    const Image src = Noise(10, 6);
    int32_t r = -9;
    const Image out = RunKernel("MP_calcPixelStyleHolga", 10, 6, *p, src, 1, false, &r);
    if (built)
        EXPECT_EQ(r, MP_SUCCESS);
    else {
        EXPECT_EQ(r, MP_NOTBUILT);
        EXPECT_EQ(out, Image(src.size(), 0));
    }
}

TEST_F(Styles, StableOverThreadsInPlaceAndBlended)
{
    const Image src = Noise(70, 12);
    struct Case {
        const char* name;
        int32_t layer;
    };
    for (const Case& c :
         {Case{kSummer, 5}, Case{"MP_calcPixelStyleCross", 6}, Case{"MP_calcPixelStyleLowKey", 4},
          Case{"MP_calcPixelStyleInfrared", 3}}) {
        auto p = Block(-1, c.layer);
        for (int32_t r = 0; r < c.layer; ++r)
            p->p[r][0] = 0.6f;
        p->previewscalingfactor = 0.05f;
        p->unit_kernel_multiplier = 0.5f;
        p->kernel_exponent = 2.0f;
        p->loopstep = 1;
        p->cpu_loopstep_mulitplier = 17.5f;
        MP_CalcKernelWidths(3, p.get());
        ExpectStableResult(c.name, 70, 12, *p, src);
        AddBlend(*p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 12, *p, src);
    }
}

}  // namespace
