// Colour look kernels (local white balance, greyscale, colour filter,
// under water, solarize) run by name.
#include "MP_Classify.h"
#include "MP_Curves.h"
#include "colour_kernel_support.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace test_colour_look {

using namespace small_kernels;
using namespace colour_levels;

namespace {

constexpr const char* kLocalWb = "MP_calcPixelLocalWhitebalance";
constexpr const char* kGrey = "MP_calcPixelGreyscale";
constexpr const char* kFilter = "MP_calcPixelColorFilter";
constexpr const char* kWater = "MP_calcPixelUnderWater";
constexpr const char* kSolarize = "MP_calcPixelColorSolarize";

// Local white balance: "Radius" row 0 (of 500 px), "Stärke" row 1, layer 2,
// geometry 3; the window table filled as the executor does.
std::unique_ptr<MP_Params> LocalWb(float radius, float strength)
{
    auto p = Block(-1, 2);
    p->p[0][0] = radius;
    p->p[1][0] = strength;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = 1;
    p->cpu_loopstep_mulitplier = 4.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(int32_t(radius * 500.0f), p.get());
    return p;
}

// Greyscale: six sector weights, layer 6.
std::unique_ptr<MP_Params> Grey(std::array<float, 6> u)
{
    auto p = Block(-1, 6);
    for (int32_t i = 0; i < 6; ++i)
        p->p[i][0] = u[i];
    return p;
}

// Colour filter: hue, intensity, bleach; layer 3.
std::unique_ptr<MP_Params> Filter(float hue, float intensity, float bleach)
{
    auto p = Block(-1, 3);
    p->p[0][0] = hue;
    p->p[1][0] = intensity;
    p->p[2][0] = bleach;
    return p;
}

// One slider in row 0, layer 1 (under water, solarize).
std::unique_ptr<MP_Params> One(float u)
{
    auto p = Block(-1, 1);
    p->p[0][0] = u;
    return p;
}

Image Pixels3(std::initializer_list<std::array<uint16_t, 3>> px)
{
    Image img;
    for (const auto& p : px)
        img.insert(img.end(), p.begin(), p.end());
    return img;
}

class ColourLook : public colour_kernels::ColourKernel {};

}  // namespace

TEST_F(ColourLook, ResultsDoNotDependOnThreadsOrInPlace)
{
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t geometryRow;  // blend variant when >= 0
        bool panorama;
    };
    Case cases[] = {
        {kLocalWb, LocalWb(0.01f, 0.8f), -1, false},
        {kLocalWb, LocalWb(0.01f, 0.8f), 3, false},
        {kLocalWb, LocalWb(0.012f, 0.8f), -1, true},
        {kGrey, Grey({1.0f, 0.2f, 0.7f, 0.4f, 0.9f, 0.1f}), -1, false},
        {kGrey, Grey({1.0f, 0.2f, 0.7f, 0.4f, 0.9f, 0.1f}), 7, false},
        {kFilter, Filter(0.3f, 0.4f, 0.5f), -1, false},
        {kFilter, Filter(0.3f, 0.4f, 0.5f), 4, false},
        {kWater, One(0.4f), -1, false},
        {kWater, One(0.4f), 2, false},
        {kSolarize, One(0.3f), -1, false},
        {kSolarize, One(0.3f), 2, false},
    };
    const Image src = Noise(37, 75, 9000);
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " geometry " + std::to_string(c.geometryRow));
        if (c.geometryRow >= 0)
            AddBlend(*c.p, c.geometryRow, c.geometryRow - 1);
        PanoramaGuard pano(c.panorama ? 1 : 0);
        ExpectStableResult(c.name, 37, 75, *c.p, src);
    }
}

TEST_F(ColourLook, LocalWhitebalanceOnUniformImages)
{
    // Neutral grey: every a_k is 1, the image stays up to the write-back.
    const Image grey = Gray(20, 20, 30000);
    EXPECT_LE(
        colour_kernels::MaxDiff(RunKernel(kLocalWb, 20, 20, *LocalWb(0.01f, 1.0f), grey), grey), 2);
    // Strength 0: no effect, also by the kernel table.
    const Image noise = Noise(20, 20);
    EXPECT_EQ(RunKernel(kLocalWb, 20, 20, *LocalWb(0.01f, 0.0f), noise),
              colour_kernels::RoundTripImage(noise));
    EXPECT_EQ(MP_KernelHasEffect(kLocalWb, LocalWb(0.01f, 0.0f).get()), 0);
    // A uniform colour: each channel scaled by (1 - s) + s (F - a_k)^2.
    const uint16_t v[3] = {40000, 20000, 10000};
    const Image flat = Flat(12, 9, v[0], v[1], v[2]);
    const Image out = RunKernel(kLocalWb, 12, 9, *LocalWb(0.006f, 1.0f), flat);
    float a[3];
    for (int32_t k = 0; k < 3; ++k) {
        const float m = F(v[k]);
        a[k] = m * m;
    }
    const float M = a[0];
    for (float& x : a)
        x /= M;
    const float Fs = 1.0f + (a[0] + a[1] + a[2]) * 0.33333f, s = 0.45f;
    for (int32_t k = 0; k < 3; ++k) {
        const float d = Fs - a[k];
        const float e = F(v[k]) * ((1.0f - s) + s * d * d);
        EXPECT_NEAR(out[k], std::min(65535.0f, e * 65535.0f), 2.0) << k;
    }
    EXPECT_LT(out[0], v[0]);  // the strongest channel gets the smallest factor
}

TEST_F(ColourLook, LocalWhitebalancePanoramaReachesAcrossTheEdges)
{
    Image src = Gray(24, 6, 20000);
    for (int32_t y = 0; y < 6; ++y)
        At(src, 24, 23, y)[0] = 60000;  // a red column at the right edge
    const auto p = LocalWb(0.01f, 1.0f);
    const Image flat = RunKernel(kLocalWb, 24, 6, *p, src);
    PanoramaGuard pano(1);
    const Image wrapped = RunKernel(kLocalWb, 24, 6, *p, src);
    EXPECT_NE(Get(wrapped, 24, 0, 3, 0), Get(flat, 24, 0, 3, 0));
    EXPECT_EQ(Get(wrapped, 24, 12, 3, 0), Get(flat, 24, 12, 3, 0));
}

TEST_F(ColourLook, GreyscaleSectorWeights)
{
    const Image src = Noise(16, 4);
    const Image out = RunKernel(kGrey, 16, 4, *Grey({0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), src);
    for (size_t i = 0; i < src.size(); i += 3) {
        const float mean = (float(src[i]) + float(src[i + 1]) + float(src[i + 2])) * 0.3333f;
        ASSERT_NEAR(out[i], mean, 1.0);
        ASSERT_EQ(out[i], out[i + 1]);
        ASSERT_EQ(out[i], out[i + 2]);
    }
    // Red weight 2: a pure red pixel becomes twice its mean.
    const Image red = Flat(1, 1, 30000, 0, 0);
    const Image r = RunKernel(kGrey, 1, 1, *Grey({1.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}), red);
    EXPECT_NEAR(r[0], 2.0f * 30000.0f * 0.3333f, 1.0);
    // Black stays black (no division by the zero maximum).
    EXPECT_EQ(RunKernel(kGrey, 1, 1, *Grey({1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}), Gray(1, 1, 0)),
              Gray(1, 1, 0));
}

TEST_F(ColourLook, ColorFilterWorkedExample)
{
    // Red filter at intensity 1: a pure green pixel has Y = G/12, A = G/3.
    const Image green = Flat(1, 1, 0, 60000, 0);
    EXPECT_EQ(RunKernel(kFilter, 1, 1, *Filter(0.0f, 0.25f, 0.0f), green), Flat(1, 1, 0, 15000, 0));
    const Image grey = RunKernel(kFilter, 1, 1, *Filter(0.0f, 0.25f, 1.0f), green);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_NEAR(grey[k], 5000, 1) << k;
    // The blending worker at full opacity agrees within the write-back.
    auto blend = Filter(0.0f, 0.25f, 0.0f);
    blend->p[3][1] = 99.999f;
    EXPECT_NEAR(RunKernel(kFilter, 1, 1, *blend, green)[1], 15000, 2);
}

TEST_F(ColourLook, UnderWaterAbsorbsWithDepth)
{
    const int32_t h = 10;
    const Image src = Gray(3, h, 50000);
    const Image out = RunKernel(kWater, 3, h, *One(0.0f), src);
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(Get(out, 3, 1, 0, k), 50000);  // the top row keeps all channels
    const float tau = float(h - 1) / float(h) * 0.2f;
    const int32_t aR = 16384 - int32_t(std::min(1.0f, 1.5f * tau) * 16384.0f);
    EXPECT_EQ(Get(out, 3, 2, h - 1, 0), (aR * 50000) >> 14);
    EXPECT_EQ(Get(out, 3, 2, h - 1, 1), 50000);
    EXPECT_NEAR(Get(out, 3, 2, h - 1, 0), 50000 * 0.73, 100);
    // Deep water: red gone, green and blue partly.
    const Image deep = RunKernel(kWater, 3, h, *One(0.8f), src);
    EXPECT_EQ(Get(deep, 3, 0, 0, 0), 0);
    EXPECT_LT(Get(deep, 3, 0, 0, 2), 50000);
}

TEST_F(ColourLook, SolarizeFoldsTheBrightness)
{
    const Image src = Pixels3({{32768, 32768, 32768}, {65535, 65535, 65535}, {0, 0, 0}});
    const Image out = RunKernel(kSolarize, 3, 1, *One(0.2f), src);
    EXPECT_NEAR(out[0], 0.9995 * 65535, 4);
    EXPECT_EQ(out[0], out[1]);
    EXPECT_NEAR(out[3], 0.001 * 65535, 3);
    EXPECT_EQ(out[6], 0);
    // z = 0.999: the largest channel becomes 0.999 L and the hue stays.
    const Image colour = Flat(1, 1, 40000, 20000, 10000);
    const Image c = RunKernel(kSolarize, 1, 1, *One(0.0f), colour);
    const float L = 0.299f * F(40000) + 0.587f * F(20000) + 0.114f * F(10000);
    EXPECT_NEAR(c[0], 0.999f * L * 65535.0f, 3);
    EXPECT_NEAR(float(c[1]) / float(c[0]), 0.5f, 0.001f);
}

TEST_F(ColourLook, OutOfRangeControlsStayInsideTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(19, 13);
    for (float v : {-4.0f, 9.0f, 1.0e30f, nan}) {
        SCOPED_TRACE(v);
        auto wb = LocalWb(0.01f, v);
        wb->p[0][0] = v;
        RunKernel(kLocalWb, 19, 13, *wb, src);
        RunKernel(kGrey, 19, 13, *Grey({v, v, v, v, v, v}), src);
        RunKernel(kFilter, 19, 13, *Filter(v, v, v), src);
        RunKernel(kWater, 19, 13, *One(v), src);
        RunKernel(kSolarize, 19, 13, *One(v), src);
    }
}

}  // namespace test_colour_look
