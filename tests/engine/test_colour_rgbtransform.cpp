// RGB transform, weighed RGB and the automatic RGB transform run by name.
#include "MP_Progress.h"
#include "colour_kernel_support.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace test_colour_rgbtransform {

using namespace small_kernels;
using namespace colour_levels;

namespace {

constexpr const char* kTransform = "MP_calcPixelRGBTransform";
constexpr const char* kWeighed = "MP_calcPixelWeighedRGB";
constexpr const char* kAuto = "MP_calcPixelAutoRGBTransform";

// Transform at the defaults (black 0, gamma 0.5, white 1), layer row 9.
std::unique_ptr<MP_Params> Transform()
{
    auto p = Block(-1, 9);
    for (int32_t c = 0; c < 3; ++c) {
        p->p[3 * c + 1][0] = 0.5f;
        p->p[3 * c + 2][0] = 1.0f;
    }
    return p;
}

// Median of channel c of an image.
uint16_t Median(const Image& img, int32_t c)
{
    std::vector<uint16_t> v;
    for (size_t i = size_t(c); i < img.size(); i += 3)
        v.push_back(img[i]);
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

class ColourRGBTransform : public colour_kernels::ColourKernel {};

}  // namespace

TEST_F(ColourRGBTransform, DefaultsAreTheIdentityUpToTheWriteBack)
{
    const Image src = AllValues();
    const Image out = RunKernel(kTransform, 256, 256, *Transform(), src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTrip(src[i])) << src[i];
}

TEST_F(ColourRGBTransform, PointsAndGammaPerChannel)
{
    const Image src = AllValues();
    auto p = Transform();
    p->p[0][0] = 0.8f;  // red: white below black, a steep ramp at the white point
    p->p[2][0] = 0.3f;
    p->p[4][0] = 1.0f;  // green: gamma position 1, exponent 0.01
    p->p[6][0] = 0.2f;  // blue: black 0.1998, gamma 0 (exponent 1.99)
    p->p[7][0] = 0.0f;
    const Image out = RunKernel(kTransform, 256, 256, *p, src);
    const float white = 0.3f * 0.999f + 0.001f;
    const float black = (white - 0.001f) * 0.975f;
    const float blue = 0.2f * 0.999f * 0.975f;
    for (size_t i = 0; i < src.size(); i += 3) {
        const float r = F(src[i]), g = F(src[i + 1]), b = F(src[i + 2]);
        if (r < black)
            ASSERT_EQ(out[i], 0) << src[i];
        if (r > white)
            ASSERT_EQ(out[i], 65535) << src[i];
        ASSERT_NEAR(out[i + 1], std::pow(double(g), 0.01) * 65535.0, 1.0) << src[i + 1];
        const double v = std::clamp((double(b) - blue) / (1.0 - blue), 0.0, 1.0);
        ASSERT_NEAR(out[i + 2], std::pow(v, 1.99) * 65535.0, 1.5) << src[i + 2];
    }
}

TEST_F(ColourRGBTransform, WeighedChannelsStretchBetweenPercentiles)
{
    // Red flat at 30000, green 0 everywhere, blue a ramp.
    const int32_t w = 50, h = 40;
    Image src = Flat(w, h, 30000, 0, 0);
    for (size_t i = 0; i < src.size() / 3; ++i)
        src[3 * i + 2] = uint16_t(i * 32);
    auto p = Block(-1, 3);
    Image out = RunKernel(kWeighed, w, h, *p, src);
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_GE(out[i], 65534);
        ASSERT_EQ(out[i + 1], 0);
    }
    // Blue at the highest spread (s = 0.2501): the lowest quarter black,
    // the highest quarter white.
    p->p[2][0] = 1.0f;
    out = RunKernel(kWeighed, w, h, *p, src);
    const size_t n = src.size() / 3;
    EXPECT_EQ(out[3 * (n / 4 - 2) + 2], 0);
    EXPECT_EQ(out[3 * (3 * n / 4 + 2) + 2], 65535);
    EXPECT_NEAR(out[3 * (n / 2) + 2], 32768, 400);
}

TEST_F(ColourRGBTransform, AutomaticRoundsAndMedianTarget)
{
    // A dark image: after the search each channel's median lies near the
    // target, the closer the more rounds.
    const int32_t w = 64, h = 48;
    Image src = Noise(w, h, 3000);
    for (auto& v : src)
        v = uint16_t(v / 4);
    struct Case {
        float rounds;
        int32_t n;
        int32_t tolerance;
    };
    const Case cases[] = {{0.0f, 5, 6000}, {1.0f, 11, 1200}};
    for (const Case& c : cases) {
        auto p = Block(-1, 2);
        p->p[0][0] = 0.5f;
        p->p[1][0] = c.rounds;
        const Image out = RunKernel(kAuto, w, h, *p, src);
        // The dispatcher's span is left divided by the number of rounds.
        EXPECT_FLOAT_EQ(MP_GetProgressSpan(), 1.0f / float(c.n));
        EXPECT_NEAR(MP_GetProgressOffset(), 1.0f, 1e-5f);
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(Median(out, ch), 32768, c.tolerance) << c.n << " rounds, channel " << ch;
    }
}

TEST_F(ColourRGBTransform, AutomaticBlackPointOfTinyImages)
{
    // Fewer than 400 pixels: the black point of every channel is level 0, so
    // the dark end of an image without black stays well above 0; from 400
    // pixels on the darkest level is the black point.
    auto lifted = [](int32_t w, int32_t h) {
        Image src = Noise(w, h, 3000);
        for (auto& v : src)
            v = uint16_t(20000 + v / 8);
        return src;
    };
    auto p = Block(-1, 2);
    p->p[0][0] = 0.4f;
    const Image tiny = RunKernel(kAuto, 19, 20, *p, lifted(19, 20));
    const Image big = RunKernel(kAuto, 20, 20, *p, lifted(20, 20));
    const uint16_t darkTiny = *std::min_element(tiny.begin(), tiny.end());
    const uint16_t darkBig = *std::min_element(big.begin(), big.end());
    EXPECT_GT(darkTiny, 4 * darkBig) << darkTiny << " " << darkBig;
}

TEST_F(ColourRGBTransform, ThreadCountsAndInPlaceAgree)
{
    const int32_t w = 31, h = 150;
    const Image src = Noise(w, h, 9000);
    for (bool blend : {false, true}) {
        SCOPED_TRACE(blend ? "blended" : "plain");
        auto t = Transform();
        t->p[1][0] = 0.7f;
        t->p[3][0] = 0.1f;
        t->p[8][0] = 0.8f;
        auto wr = Block(-1, 3);
        wr->p[0][0] = 0.4f;
        wr->p[2][0] = 0.9f;
        auto a = Block(-1, 2);
        a->p[0][0] = 0.6f;
        a->p[1][0] = 0.5f;
        if (blend) {
            AddBlend(*t, 10, 9);
            AddBlend(*wr, 4, 3);
            AddBlend(*a, 3, 2);
        }
        ExpectStableResult(kTransform, w, h, *t, src);
        ExpectStableResult(kWeighed, w, h, *wr, src);
        ExpectStableResult(kAuto, w, h, *a, src);
    }
}

TEST_F(ColourRGBTransform, OutOfRangeControlsStayInTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(20, 9);
    for (float v : {nan, -5.0f, 1e30f, -1e30f})
        for (const char* name : {kTransform, kWeighed, kAuto}) {
            auto p = Block(-1, -1);
            for (int32_t r = 0; r < 9; ++r)
                p->p[r][0] = v;
            p->p[9][1] = 100.0f;
            p->p[3][1] = 100.0f;
            p->p[2][1] = 100.0f;
            EXPECT_EQ(RunKernel(name, 20, 9, *p, src).size(), src.size()) << name;
        }
}

}  // namespace test_colour_rgbtransform
