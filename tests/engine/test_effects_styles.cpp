// Photo styles: each style's table of steps, worked values of the centre
// pixel on a flat colour, the Indian Summer colour pass at its hue limits, a
// style's plain layer giving its work image, a missing step kernel, threads
// and in place.
#include "MP_Curves.h"
#include "MP_Kernels.h"
#include "colour_test_support.h"

#include <array>
#include <vector>

namespace test_effects_styles {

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

// The header fields the scheduler fills, at a small preview scale (radii of
// a few pixels).
void SchedulerHeader(MP_Params& p)
{
    p.previewscalingfactor = 0.05f;
    p.unit_kernel_multiplier = 0.5f;
    p.kernel_exponent = 2.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 17.5f;
    MP_CalcKernelWidths(3, &p);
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
        SchedulerHeader(*p);
        ExpectStableResult(c.name, 70, 12, *p, src);
        AddBlend(*p, c.layer + 1, c.layer);
        ExpectStableResult(c.name, 70, 12, *p, src);
    }
}

// ---------------------------------------------------------------------------
// Each style's recipe (kernel, rows of the step block, cleared geometry row,
// recomputed widths, order) written out as a table and run step by step on a
// work image: the style's result must equal it byte for byte, so a wrong
// step, row or value shows.
// ---------------------------------------------------------------------------
using Entry = int32_t (*)(int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t, MP_Params*);
using Points = std::array<float, 12>;

struct SSet {
    int32_t row, col;
    float v;
};
using Sets = std::vector<SSet>;

Sets operator+(Sets a, const Sets& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Sets V(int32_t row, float v) { return {{row, 0, v}}; }
Sets V(int32_t row, int32_t col, float v) { return {{row, col, v}}; }
Sets Layer(int32_t row, float type, float opacity) { return {{row, 0, type}, {row, 1, opacity}}; }
Sets Curve(int32_t row, const Points& q)
{
    Sets s;
    for (int32_t i = 0; i < 12; ++i)
        s.push_back({row, i, q[size_t(i)]});
    return s;
}

struct SStep {
    Entry kernel;
    Sets sets;
    int32_t clear;         // geometry row zeroed before the step
    float widths = -1.0f;  // >= 0: widths recomputed for this radius slider
};

// The style's sliders p[0][0] .. p[5][0]; row 3 also holds a position
// (p[3][0], p[3][1]) or a colour (p[3][2..4]).
constexpr float S0 = 0.7f, S1 = 0.62f, S2 = 0.35f, S3 = 0.45f, S4 = 0.3f, S5 = 0.55f;
constexpr float kPy = 0.6f, kCR = 0.9f, kCG = 0.6f, kCB = 0.3f;
constexpr float I = S0;

const Points kBell = {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0};
const Points kFlat = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};

SStep DynamicLuminance(float H)
{
    return {MP_calcPixelDynamicLuminance, V(0, H) + V(1, 0) + Layer(2, 0, 100), 3};
}
SStep Grain(float K)
{
    return {MP_calcPixelAddGrain, V(0, K) + V(1, 0.1f) + Curve(2, kBell) + Layer(3, 0, 100), 4};
}
SStep LocalContrast(float r, float strength, const Points& curve, bool widths)
{
    return {MP_calcPixelLocalContrast,
            V(0, r) + V(1, strength) + Curve(2, curve) + Layer(3, 0, 100), 4, widths ? r : -1.0f};
}
SStep Gradation(const Points& curve)
{
    return {MP_calcPixelGradationLagrange, Curve(0, curve) + Layer(1, 0, 100), 2};
}
SStep Bloom(float r, float strength, float t, const Points& curve)
{
    return {MP_calcPixelImageBloom,
            V(0, r) + V(1, strength) + V(2, t) + Curve(3, curve) + Layer(4, 0, 100), 5, r};
}
Sets Colour(int32_t row) { return V(row, 2, kCR) + V(row, 3, kCG) + V(row, 4, kCB); }
Sets Position(int32_t row) { return V(row, 0, S3) + V(row, 1, kPy); }

// High-Key and Low-Key: steps 1..10 around their mask and gradation curves.
std::vector<SStep> KeySteps(float D, float F, float S, const Points& mask, const Points& grad)
{
    return {{MP_calcPixelColorIntensity, V(0, 0.5f * F) + Curve(1, kFlat) + Layer(2, 0, 100), 3},
            LocalContrast(0.05f, 0.25f - 0.2f * S, kFlat, true),
            LocalContrast(0.1f, 0.25f + 0.5f * D, mask, true),
            Gradation(grad),
            LocalContrast(0.2f, 0.25f + 0.5f * D, mask, true),
            Gradation(grad),
            LocalContrast(0.3f, 0.25f + 0.5f * D, mask, true),
            Gradation(grad),
            LocalContrast(0.1f, 0.25f - 0.2f * S, kFlat, true),
            {MP_calcPixelWeighedBW, V(0, 0) + Layer(1, 0, 100), 2}};
}

Points CrossCurve(float d)
{
    return {0,    0,
            0.2f, 0.2f + 0.195f * d,
            0.4f, 0.4f + 0.095f * d,
            0.6f, 0.6f - 0.095f * d,
            0.8f, 0.8f - 0.195f * d,
            1,    1};
}

struct SStyleCase {
    const char* name;
    int32_t layerRow;
    std::vector<SStep> steps;
};

std::vector<SStyleCase> StyleRecipes()
{
    const float H = S1;
    std::vector<SStyleCase> v;
    v.push_back(
        {"MP_calcPixelStyleButtercream",
         4,
         {{MP_calcPixelLightShadow,
           V(0, 1) + V(1, 0) + V(2, 0.5f - 0.25f * I) + V(3, 0.5f + 0.25f * I) + Layer(4, 0, 100),
           5},
          {MP_calcPixelColorMix, V(0, 0.8f * I) + Colour(1) + Layer(2, 0, 100), 3},
          {MP_calcPixelSepia,
           Curve(0, {0, 1, 0.2f, 0.8f, 0.4f, 0.2f, 0.6f, 0.04f, 0.8f, 0.02f, 1, 0}) +
               V(1, 2, 0.1f) + V(1, 3, 0.1f) + V(1, 4, 0.8f) + Layer(2, 0, 100 * I),
           3},
          LocalContrast(0.1f, 0.25f - 0.25f * I, kBell, false),
          {MP_calcPixelBasicTools,
           V(0, 0.5f) + V(1, 0.5f) + V(2, 0.5f + 0.25f * I) + Curve(3, kFlat) + Layer(4, 0, 100),
           5},
          DynamicLuminance(H),
          Grain(S2)}});
    v.push_back(
        {"MP_calcPixelStyleHolga",
         4,
         {{MP_calcPixelChromaticMove,
           V(0, 1) + V(1, 1) + V(2, 0) + V(3, 0) + V(4, 0, S3) + V(4, 1, kPy) +
               Layer(5, 1, 100 * I),
           6},
          {MP_calcPixelFocus, V(0, 0.16f) + V(1, 0.7f) + Position(2) + Layer(3, 6, 100 * I), 4},
          {MP_calcPixelLightShadow,
           V(0, 1) + V(1, 0) + V(2, 0.5f - 0.3f * I) + V(3, 0.5f + 0.25f * I) + Layer(4, 0, 100),
           5},
          {MP_calcPixelCenterLight,
           V(0, 0.5f + 0.25f * I) + V(1, 0.5f - 0.4f * I) + V(2, 1) + Position(3) +
               Layer(4, 0, 100),
           5},
          DynamicLuminance(H),
          Grain(S2)}});
    v.push_back(
        {"MP_calcPixelStyleOrton",
         3,
         {{MP_calcPixelBasicTools,
           V(0, 0.5f) + V(1, 0.5f) + V(2, 0.5f + 0.1f * I) + Curve(3, kBell) + Layer(4, 0, 100), 5},
          {MP_calcPixelImageSmooth,
           V(0, 0.2f) + V(1, 0.5f) + Curve(2, kBell) + Layer(3, 0, 100 * I), 4},
          LocalContrast(0.2f, 0.25f + 0.5f * I, kBell, false),
          {MP_calcPixelSoftRGBContrast,
           V(0, 0.5f) + V(1, I) +
               Curve(2, {0, 0, 0.2f, 0.8f, 0.4f, 1, 0.6f, 0.9f, 0.8f, 0.5f, 1, 0}) +
               Layer(3, 0, 100),
           4},
          DynamicLuminance(H),
          Grain(S2)}});
    v.push_back(
        {"MP_calcPixelStyleLomo",
         4,
         {{MP_calcPixelCenterLight,
           V(0, 0.5f + 0.15f * I) + V(1, 0.5f - 0.5f * I) + V(2, 1) + Position(3) +
               Layer(4, 0, 100),
           5},
          {MP_calcPixelBasicTools,
           V(0, 0.5f - 0.05f * I) + V(1, 0.5f + 0.25f * I) + V(2, 0.5f) + Curve(3, kBell) +
               Layer(4, 0, 100),
           5},
          {MP_calcPixelFocus, V(0, 0.2f) + V(1, 0.7f) + Position(2) + Layer(3, 6, 100 * I), 4},
          {MP_calcPixelGammaColor,
           V(0, 0.5f + 0.15f * I) + V(1, 0.5f + 0.1f * I) + V(2, 0.5f - 0.075f * I) +
               Layer(3, 0, 100),
           4},
          Gradation(
              {0, 0, 0.2f, 0.2f + 0.04f * I, 0.4f, 0.4f + 0.03f * I, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1}),
          DynamicLuminance(H),
          Grain(S2)}});
    const float D = S2, F = S3;
    v.push_back(
        {"MP_calcPixelStyleDragan",
         4,
         {{MP_calcPixelBleachBypass,
           V(0, 0.3f * I) + V(1, 1 - F) + Curve(2, kBell) + Layer(3, 0, 100), 4},
          LocalContrast(0.1f, 0.25f - 0.125f * I, kFlat, true),
          {MP_calcPixelEnhance,
           V(0, 0.1f) + V(1, 0.5f * D + 0.1f * I) + V(2, I) + Curve(3, kFlat) + Layer(4, 0, 100), 5,
           0.1f},
          LocalContrast(0.3f, 0.25f + 0.5f * I, kBell, true),
          LocalContrast(1.0f, 0.25f + 0.5f * I, kBell, true),
          {MP_calcPixelSharpen, V(0, I) + Curve(1, kFlat) + Layer(2, 0, 100), 3},
          {MP_calcPixelDeNoiseAverage, V(0, I) + Curve(1, kFlat) + Layer(2, 0, 100), 3},
          {MP_calcPixelSharpen, V(0, I) + Curve(1, kFlat) + Layer(2, 0, 100), 3},
          DynamicLuminance(H)}});
    v.push_back({"MP_calcPixelStyleLithPrint",
                 4,
                 {Gradation({0, 0, 0.2f, 0.2f - 0.18f * I, 0.4f, 0.4f - 0.12f * I, 0.6f,
                             0.6f + 0.05f * I, 0.8f, 0.8f + 0.1f * I, 1, 1}),
                  LocalContrast(0.1f, 0.25f - 0.25f * I, kBell, true),
                  LocalContrast(1.0f, 0.25f + 0.5f * I, kBell, true),
                  {MP_calcPixelSepia, Curve(0, kFlat) + Colour(1) + Layer(2, 0, 100), 3},
                  Bloom(0.15f, I, 0.35385185f,
                        {0, 0, 0.2f, 0.04f, 0.4f, 0.1f, 0.6f, 0.6f, 0.8f, 0.8f, 1, 1}),
                  DynamicLuminance(H),
                  Grain(S2)}});
    v.push_back(
        {"MP_calcPixelStyleInfrared",
         3,
         {LocalContrast(0.1f, 0.25f - 0.25f * I, kFlat, true),
          DynamicLuminance(H),
          {MP_calcPixelColorFilter, V(0, 0) + V(1, 0.5f * I) + V(2, 0) + Layer(3, 0, 100), 4},
          {MP_calcPixelColorFilter, V(0, 0.291f) + V(1, 0.95f * I) + V(2, 1) + Layer(3, 0, 100), 4},
          Bloom(0.1f, 0.3f * I, 0.34814799f,
                {0, 0, 0.2f, 0.6f, 0.4f, 1, 0.6f, 1, 0.8f, 0.6f, 1, 0}),
          Grain(S2)}});
    {
        const Points mask = {0, 0, 0.2f, 0.1f, 0.4f, 0.25f, 0.6f, 0.65f, 0.8f, 1, 1, 0};
        const Points grad = {0,    0,
                             0.2f, 0.2f + 0.08f * I,
                             0.4f, 0.4f + 0.24f * I,
                             0.6f, 0.6f + 0.22f * I,
                             0.8f, 0.8f + 0.13f * I,
                             1,    1};
        std::vector<SStep> s = KeySteps(S1, S2, S3, mask, grad);
        s.push_back(
            {MP_calcPixelColorTint, V(0, 0.5f * S4) + Curve(1, kFlat) + Layer(2, 0, 100), 3});
        v.push_back({"MP_calcPixelStyleHighKey", 5, s});
    }
    {
        const Points mask = {0, 0, 0.2f, 1, 0.4f, 0.35f, 0.6f, 0.1f, 0.8f, 0.05f, 1, 0};
        const Points grad = {0,    0,
                             0.2f, 0.2f - 0.13f * I,
                             0.4f, 0.4f - 0.22f * I,
                             0.6f, 0.6f - 0.24f * I,
                             0.8f, 0.8f - 0.08f * I,
                             1,    1};
        v.push_back({"MP_calcPixelStyleLowKey", 4, KeySteps(S1, S2, S3, mask, grad)});
    }
    {
        const float r = (S0 * 2 - 1) * 0.5f, g = (S1 * 2 - 1) * 0.5f, b = (2 * S2 - 1) * 0.5f;
        const float dR = r - (g + b) * 0.25f, dG = g - (r + b) * 0.25f, dB = b - (g + r) * 0.25f;
        v.push_back({"MP_calcPixelStyleCross",
                     6,
                     {{MP_calcPixelColorGradation,
                       Curve(0, CrossCurve(dR)) + Curve(1, CrossCurve(dG)) +
                           Curve(2, CrossCurve(dB)) + Layer(3, 0, 100),
                       4},
                      DynamicLuminance(S3),
                      Grain(S4),
                      {MP_calcPixelSoftBorderlight,
                       V(0, 0.75f) + V(1, 0.05f) + V(2, S5) + V(3, S5) + V(4, S5) + V(5, S5) +
                           Curve(6, kFlat) + Layer(7, 0, 100),
                       8}}});
    }
    // Indian Summer: its colour pass copies pixels whose largest channel is
    // blue (the picture below), then its glow and grain steps run.
    v.push_back({"MP_calcPixelStyleIndianSummer",
                 5,
                 {Bloom(0.05f, 0.75f * S4, 0.34814799f,
                        {0, 0, 0.2f, 0.6f, 0.4f, 1, 0.6f, 1, 0.8f, 0.6f, 1, 0}),
                  {MP_calcPixelAddGrain,
                   V(0, S3) + V(1, 0.1f) +
                       Curve(2, {0, 0.3f, 0.2f, 0.8f, 0.4f, 1, 0.6f, 1, 0.8f, 0.8f, 1, 0.3f}) +
                       Layer(3, 0, 100),
                   4}}});
    return v;
}

constexpr int32_t kW = 24, kH = 16;

// The style's block: its sliders (the rows before the layer row), position
// and colour in row 3, a plain layer and an empty geometry row; the header
// as the scheduler fills it.
MP_Params StyleBlock(int32_t layerRow)
{
    auto p = Block(-1, layerRow);
    const float sliders[6] = {S0, S1, S2, S3, S4, S5};
    for (int32_t r = 0; r < layerRow; ++r)
        p->p[r][0] = sliders[r];
    if (layerRow != 3) {
        p->p[3][1] = kPy;
        p->p[3][2] = kCR;
        p->p[3][3] = kCG;
        p->p[3][4] = kCB;
    }
    SchedulerHeader(*p);
    return *p;
}

// The steps run one after the other on a work image: the first from the
// source, the later ones in place, on one step block.
Image RunSteps(const std::vector<SStep>& steps, MP_Params block, Image src)
{
    Image work = src;
    bool first = true;
    for (const SStep& s : steps) {
        for (const SSet& set : s.sets)
            block.p[set.row][set.col] = set.v;
        std::memset(block.p[s.clear], 0, sizeof(block.p[s.clear]));
        if (s.widths >= 0.0f)
            MP_CalcKernelWidths(int32_t(s.widths * 500.0f * block.previewscalingfactor *
                                        block.unit_kernel_multiplier),
                                &block);
        s.kernel(kW, kH, first ? src.data() : work.data(), work.data(), 6, 6, &block);
        first = false;
    }
    return work;
}

// Noise whose largest channel is blue.
Image BluePicture()
{
    Image img = Noise(kW, kH, 9000);
    for (size_t i = 0; i < img.size(); i += 3)
        img[i + 2] = uint16_t(std::min(65535, std::max<int32_t>(img[i], img[i + 1]) + 3000));
    return img;
}

TEST_F(Styles, EveryStyleIsItsTableOfSteps)
{
    for (const SStyleCase& c : StyleRecipes()) {
        const Image src = BluePicture();
        const MP_Params block = StyleBlock(c.layerRow);
        const Image expected = RunSteps(c.steps, block, src);
        EXPECT_NE(expected, src) << c.name;
        EXPECT_EQ(RunKernel(c.name, kW, kH, block, src), expected) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Worked values: the centre pixel of each style on a picture of one flat
// colour, worked out by hand from the step formulas. On a flat picture every
// window and blur sees the colour itself (local contrast finds no detail and
// copies), so the chain reduces to per-pixel formulas; the zero-spread black
// and white stretch then maps the smallest channel minus one unit to 0 and
// the largest to 65535, out = (c - min + 1) / (max - min + 1). A gain common
// to all three channels cancels in that stretch, so the worked values lie
// where a step acts per channel or clamps one channel at 65535. Curves are the
// engine's natural splines through the six points (outer knots at -0.01 and
// 1.01), clamped to 0..1.
// ---------------------------------------------------------------------------
constexpr int32_t kWW = 64, kWH = 48, kCX = 32, kCY = 24;

struct SWorked {
    const char* name;
    int32_t layerRow;
    std::vector<float> sliders;  // p[0][0], p[1][0], ...
    std::array<uint16_t, 3> source, expected;
    std::array<float, 3> colour = {0, 0, 0};  // p[3][2..4] for the styles with a colour
};

std::vector<SWorked> WorkedCases()
{
    return {
        // Dragan, I = 1, H = 0.5, D = 0.5, F = 0.3. Bleach bypass: a = 1.3,
        // curve (0.2, 0.2^a = 0.1234), (0.4, 0.4^a = 0.3039), (0.6, 0.6961),
        // (0.8, 0.8766); lum = 0.299 R + 0.587 G + 0.114 B = 47233, its gain
        // curve(0.7207) / 0.7207 = 1.1490, so C1 = (65535 (clamped), 51704,
        // 22980), lum1 = 52565; with E = 1 - F = 0.7 and the bell mask
        // k = 0.9350 at 0.7207: out = k ((1 - E) C1 + E lum1) + (1 - k) C =
        // (56816, 51831, 42150). The local contrast, enhance, sharpen and
        // averaging steps see a flat window; the brightness step at H = 0.5
        // (curve through the identity points, one gain) and its stretch:
        // (65535, (51831 - 42149) / (56816 - 42149) x 65535 = 43262, 4).
        {"MP_calcPixelStyleDragan",
         4,
         {1.0f, 0.5f, 0.5f, 0.3f},
         {62000, 45000, 20000},
         {65535, 43262, 4}},
        // Low-Key, I = 0.5, D = 0.25, F = 1, S = 0.5. Colour intensity at
        // u = 0.5 F = 0.5: p = 1.25; lifted c = 0.001 + 0.999 v / 65535 =
        // (0.60040, 0.40060, 0.20080); t = log2(1 + c)^p = (0.61572, 0.40583,
        // 0.18923) at trunc(65535 c); f = sum c / sum t = 0.99259; out =
        // trunc(65535 f t) = (40052, 26398, 12309). The three gradations
        // (low-key curve at I) scale all channels by one gain each (to
        // (14126, 9310, 4340)), which the final zero-spread stretch removes:
        // (65535, (9310 - 4339) / (14126 - 4339) x 65535 = 33286, 6).
        {"MP_calcPixelStyleLowKey",
         4,
         {0.5f, 0.25f, 1.0f, 0.5f},
         {39321, 26214, 13107},
         {65535, 33286, 6}},
        // High-Key, same sliders, "Bleichen" 0: after the same colour
        // intensity the high-key gradation lifts the colour three times,
        // (51501, 33944, 15827), (62063, 40905, 19072) and then red clamps:
        // (65535, 46519, 21689); the stretch gives (65535, (46519 - 21688) /
        // (65535 - 21688) x 65535 = 37113, 1) and the tint at 0 keeps it.
        {"MP_calcPixelStyleHighKey",
         5,
         {0.5f, 0.25f, 1.0f, 0.5f, 0.0f},
         {39321, 26214, 13107},
         {65535, 37113, 1}},
        // Infrared, I = 0.2, H = 0.5, K = 0. Local contrast copies; the
        // brightness stretch: (65535, 32767, 2). Red filter at 0.5 I = 0.1:
        // g = 0.4, filter 0.3 + 0.4 (1, 0.1, 0.1) = (0.7, 0.34, 0.34), Y =
        // (0.7 R + 0.34 G + 0.34 B) / 1.38 = 41315.9, colour kept (k = 1):
        // v Y / A with A = the mean, (65535 (clamped), 41315, 2). Second
        // filter at hue 0.291 (h6 = 1.746 between yellow and green: (0.3286,
        // 1, 0.1)), g = 3.8 x 0.95 I = 0.76: (0.36974, 0.88, 0.196), grey Y =
        // 41908. Glow at T = 0.34815 x 15500 + 1000 = 6396 K: tint (1,
        // 0.98514, 0.98509), f = v - t with v = 1 + (tR + tG + tB) / 3; on a
        // flat grey the mean is the pixel (L0 = 0.63948, qs = sqrt L0), s =
        // 0.5 x 0.3 I = 0.03, b = s 1.7 a^2 + (1 - s) c0 with a = f mean ((1 -
        // qs) + qs c0 / (L0 + 0.001)), mask m = curve(L0) = 0.94700: (41982,
        // 42021, 42021). Grain n = -86 (as for Cross) at the bell weight
        // 16206: (41896, 41935, 41935).
        {"MP_calcPixelStyleInfrared",
         3,
         {0.2f, 0.5f, 0.0f},
         {39321, 26214, 13107},
         {41896, 41935, 41935}},
        // Lith-Print, I = 0.5, H = 0.5, K = 0, colour (0.98, 0.82, 0.63). The
        // lith gradation at lum 28638 (one gain): (35303, 23535, 11767); two
        // local contrast copies; sepia with the flat mask (u = 16384): Y =
        // (4898 R + 9617 G + 1867 B) >> 14 = 25709, tints t = c - mean + 1 =
        // (1.17, 1.01, 0.82), out = (trunc(16383 t) Y) >> 14 = (30077, 25963,
        // 21079). Glow at 0.35385 x 15500 + 1000 = 6485 K (tint (1, 0.99586,
        // 1)), s = 0.5 I, plane L0 = 26633, mask curve(L0) = 0.11080, the
        // formula as for Infrared per channel: (29837, 25738, 20876). The
        // brightness stretch: (65535, (25738 - 20875) / (29837 - 20875) x
        // 65535 = 35560, 7); grain n = -86: (65449, 35474, 0).
        {"MP_calcPixelStyleLithPrint",
         4,
         {0.5f, 0.5f, 0.0f},
         {39321, 26214, 13107},
         {65449, 35474, 0},
         {0.98f, 0.82f, 0.63f}},
        // Orton, I = 0.5, H = 0.5, K = 0. Basic tools at brightness 0,
        // contrast 1, gamma slider 0.5 + 0.1 I: q = 0.45 x 1.99 + 0.005 =
        // 0.9005 = gamma, bell weight W = 1 at lum 0.437: out = x^0.9005 =
        // (41371, 28716, 15383). The smoothing and the local contrast see a
        // flat window. Soft RGB contrast: its blur radius 2 trunc(64 x
        // 0.0175 x 0.5) = 0 leaves the planes v >> 1, so F = x; D = 2 I = 1,
        // X = overlay(x, F) / (x + 0.001), mask curve at the mean 0.4 = 1:
        // (47639, 25108, 7190). The brightness stretch: (65535, (25108 -
        // 7189) / (47639 - 7189) x 65535 = 29031, 1); grain n = -86.
        {"MP_calcPixelStyleOrton", 3, {0.5f, 0.5f, 0.0f}, {39321, 26214, 13107}, {65449, 28945, 0}},
        // Buttercream, I = 0.5, H = 0.5, K = 0, colour (0.63, 0.40, 0.40).
        // Light and shadow at no clipping, h = (1 - 0.375) x 1.9 + 0.05 =
        // 1.2375, s = (1 - 0.625) x 1.9 + 0.05 = 0.7625, L = 0.43700: X = L^2
        // highlight(c) + (1 - L^2) c with highlight = c^(h^2), effect = U
        // shadow(X) + (1 - U) X with U = (1 - L) / 2 and shadow = (0.001 +
        // 0.999 X)^s: (39037, 26113, 13349). Colour mix s = 0.8 I = 0.4: y =
        // L s / (lum(colour) + 0.001), e = colour y + (1 - s) c: (38722,
        // 25382, 17723). Sepia towards (0.1, 0.1, 0.8) (tints (0.7667,
        // 0.7667, 1.4667)) with its falling mask at y = 0.43484 (m = 0.13449)
        // at opacity I: (37587, 25144, 19341). Local contrast copies; basic
        // tools with the gamma slider 0.5 + 0.25 I: q = 0.75125: (43161,
        // 31908, 26199). The brightness stretch: (65535, (31908 - 26198) /
        // (43161 - 26198) x 65535 = 22058, 3); grain n = -86.
        {"MP_calcPixelStyleButtercream",
         4,
         {0.5f, 0.5f, 0.0f},
         {39321, 26214, 13107},
         {65449, 21972, 0},
         {0.63f, 0.40f, 0.40f}},
        // Holga and Lomo at I = 0: their centre light is flat only at "Mitte"
        // and "Ränder" 0.5, which I = 0 gives (c = k = 0, exponent 1);
        // otherwise its fall-off
        // reaches the black and white stretch through the corners, so these
        // two pin the neutral chain. Holga: the chromatic shift and the focus
        // blur at opacity 100 I = 0 give the source; light and shadow at
        // "Lichter/Schatten anpassen" 0.5 (h = s = 1): highlight(c) = c and
        // effect = U (0.001 + 0.999 X) + (1 - U) X, a lift of the darks:
        // (39328, 26225, 13121); centre light neutral; the stretch: (65535,
        // (26225 - 13120) / (39328 - 13120) x 65535 = 32768, 2); grain n =
        // -86.
        {"MP_calcPixelStyleHolga",
         4,
         {0.0f, 0.5f, 0.0f, 0.5f},
         {39321, 26214, 13107},
         {65449, 32682, 0}},
        // Lomo: centre light neutral; basic tools at brightness 0, contrast
        // 1, gamma 1 and gamma colour at exponents 1.0 give the float round
        // trip (39320, 26213, 13106); focus at opacity 0; the gradation
        // through the identity points one gain; the stretch (65535, 32766,
        // 2); grain n = -86.
        {"MP_calcPixelStyleLomo",
         4,
         {0.0f, 0.5f, 0.0f, 0.5f},
         {39321, 26214, 13107},
         {65449, 32680, 0}},
        // Cross, "Rot" 1, "Grün" 0.5, "Blau" 0, H = 0.5, K = 0, V = 0.5:
        // r = 0.5, g = 0, b = -0.5, so dR = 0.625, dG = 0, dB = -0.625. The
        // colour gradation at lum 28638 (x = 0.4370) takes each channel
        // through its own cross curve: (42734, 26218, 11974); the brightness
        // stretch: (65535, (26218 - 11973) / (42734 - 11973) x 65535 = 30347,
        // 2). Grain at "Körnung" 0: A = 1, the hash noise (seed 12345) of the
        // 3 x 3 pixels around the centre through one box pass of radius 1
        // (((S >> 8) x 21845) >> 8 per direction) gives n = -86, with the bell
        // weight 16384 at k = 37403: (65449, 30261, 0). Border light: all
        // four borders at 1 - V = 0.5 give a flat plane of 16384, which two
        // box passes of radius 7 lower to 16332 (F = 0.49843); L = mean =
        // 0.48681, O = 2 L F, D = |8 x 0.05 - 4| = 3.6, X = D O / (L + 0.001)
        // + 1 - D = 0.98133 on every channel: (64226, 29695, 0).
        {"MP_calcPixelStyleCross",
         6,
         {1.0f, 0.5f, 0.0f, 0.5f, 0.0f, 0.5f},
         {39321, 26214, 13107},
         {64226, 29695, 0}},
    };
}

// Each table step and the stretch may truncate one unit differently from the
// hand computation in double precision.
TEST_F(Styles, WorkedValueAtTheCentre)
{
    for (const SWorked& c : WorkedCases()) {
        auto p = Block(-1, c.layerRow);
        for (size_t r = 0; r < c.sliders.size(); ++r)
            p->p[r][0] = c.sliders[r];
        for (int32_t i = 0; i < 3; ++i)
            p->p[3][2 + i] = c.colour[size_t(i)];
        SchedulerHeader(*p);
        MP_SetRandomSeed(12345);
        const Image out =
            RunKernel(c.name, kWW, kWH, *p, Flat(kWW, kWH, c.source[0], c.source[1], c.source[2]));
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(Get(out, kWW, kCX, kCY, ch), c.expected[size_t(ch)], 2)
                << c.name << " channel " << ch;
    }
}

}  // namespace

}  // namespace test_effects_styles
