// Colour tint (bleaching under a tone mask) and red-eye correction run by
// name.
#include "MP_Classify.h"
#include "colour_kernel_support.h"

#include <limits>
#include <string>

namespace test_colour_tint {

using namespace small_kernels;
using namespace colour_levels;

namespace {

constexpr const char* kTint = "MP_calcPixelColorTint";
constexpr const char* kRedEyes = "MP_calcPixelRedEyes";

// Tint: bleach row 0, mask curve row 1 at `mask`, layer row 2.
std::unique_ptr<MP_Params> Tint(float a, float mask = 1.0f)
{
    auto p = Block(1, 2);
    SetCurve(*p, 1, mask);
    p->p[0][0] = a;
    return p;
}

// Red eyes: correction row 0, layer row 1.
std::unique_ptr<MP_Params> RedEyes(float u)
{
    auto p = Block(-1, 1);
    p->p[0][0] = u;
    return p;
}

Image Pixel(uint16_t r, uint16_t g, uint16_t b) { return Flat(1, 1, r, g, b); }

class ColourTint : public colour_kernels::ColourKernel {};

}  // namespace

TEST_F(ColourTint, BleachMovesTowardsWhite)
{
    const Image src = AllValues();
    // Bleach 0 with a full mask: no effect by the kernel table, the image is
    // unchanged exactly.
    EXPECT_EQ(MP_KernelHasEffect(kTint, Tint(0.0f).get()), 0);
    EXPECT_EQ(RunKernel(kTint, 256, 256, *Tint(0.0f), src), src);
    // Bleach 1 with a full mask: white everywhere.
    EXPECT_EQ(RunKernel(kTint, 256, 256, *Tint(1.0f), src), Gray(256, 256, 65535));
    // A share a of the way to white within the mask, nothing outside it.
    const Image half = RunKernel(kTint, 256, 256, *Tint(0.25f), src);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(half[i], 0.25 * 65535 + 0.75 * src[i], 1.0) << src[i];
    EXPECT_EQ(RunKernel(kTint, 256, 256, *Tint(0.6f, 0.0f), src), src);
    // White stays white at every setting, up to the single-precision sum
    // a 65535 m + 65535 (m (1 - a) + 1 - m), which can land just below 65535.
    for (float a : {0.1f, 0.3f, 0.77f})
        for (float m : {0.2f, 0.5f, 0.9f}) {
            const Image out = RunKernel(kTint, 1, 1, *Tint(a, m), Gray(1, 1, 65535));
            for (uint16_t v : out)
                EXPECT_GE(v, 65534) << a << " " << m;
        }
}

TEST_F(ColourTint, RedEyesPullsRedToTheGreenBlueMean)
{
    struct Case {
        float u;
        Image in, out;
    };
    const Case cases[] = {
        // Pure red turns black at every setting.
        {0.0f, Pixel(40000, 0, 0), Pixel(0, 0, 0)},
        {0.5f, Pixel(65535, 0, 0), Pixel(0, 0, 0)},
        {1.0f, Pixel(1, 0, 0), Pixel(0, 0, 0)},
        // Default threshold 2.5: ratio 3 gives w = 0.375.
        {0.5f, Pixel(30000, 10000, 10000), Pixel(22500, 10000, 10000)},
        {0.5f, Pixel(24000, 10000, 10000), Pixel(24000, 10000, 10000)},
        // Weakest setting: only ratios above 5.
        {0.0f, Pixel(49000, 10000, 10000), Pixel(49000, 10000, 10000)},
        {0.0f, Pixel(51000, 6000, 14000), Pixel(47925, 6000, 14000)},
        // Grey stays grey, also where every pixel is affected.
        {0.95f, Pixel(30000, 30000, 30000), Pixel(30000, 30000, 30000)},
    };
    for (const Case& c : cases) {
        const Image out = RunKernel(kRedEyes, 1, 1, *RedEyes(c.u), c.in);
        EXPECT_EQ(out, c.out) << "u " << c.u << " red " << c.in[0];
    }
    EXPECT_EQ(MP_KernelHasEffect(kRedEyes, RedEyes(0.0f).get()), 0);
    EXPECT_EQ(MP_KernelHasEffect(kRedEyes, RedEyes(0.5f).get()), 1);
}

TEST_F(ColourTint, BlendedPixelsOutsideTheMaskComeBack)
{
    const int32_t w = 48, h = 40;
    Image src = Noise(w, h);
    for (size_t i = 0; i < src.size(); i += 3)
        src[i] = uint16_t(std::min<int32_t>(65535, src[i] * 3));
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t geometryRow;
    };
    Case cases[] = {{kTint, Tint(0.7f, 0.8f), 3}, {kRedEyes, RedEyes(0.9f), 2}};
    for (Case& c : cases) {
        AddBlend(*c.p, c.geometryRow, -1);
        const Image out = RunKernel(c.name, w, h, *c.p, src);
        int32_t outside = 0, changed = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const size_t i = (size_t(y) * w + x) * 3;
                if (MaskAt(x, y, w, h) <= 0.0f) {
                    ++outside;
                    for (int32_t k = 0; k < 3; ++k)
                        ASSERT_EQ(out[i + k], RoundTrip(src[i + k])) << c.name;
                } else {
                    changed += out[i] != RoundTrip(src[i]);
                }
            }
        EXPECT_GT(outside, 0) << c.name;
        EXPECT_GT(changed, 0) << c.name;
    }
}

TEST_F(ColourTint, ThreadCountsAndInPlaceAgree)
{
    const int32_t w = 33, h = 150;
    Image src = Noise(w, h, 9000);
    for (size_t i = 0; i < src.size(); i += 9)
        src[i] = uint16_t(std::min<int32_t>(65535, src[i] * 4));
    for (bool blend : {false, true}) {
        auto tint = Tint(0.4f, 0.7f);
        auto red = RedEyes(0.7f);
        if (blend) {
            AddBlend(*tint, 3, 2);
            AddBlend(*red, 2, 1);
        }
        SCOPED_TRACE(blend ? "blended" : "plain");
        ExpectStableResult(kTint, w, h, *tint, src);
        ExpectStableResult(kRedEyes, w, h, *red, src);
    }
}

TEST_F(ColourTint, OutOfRangeControlsStayInTheTables)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Image src = Noise(20, 9);
    for (float v : {nan, -5.0f, 1e30f, -1e30f}) {
        auto tint = Tint(v);
        tint->lumr = tint->lumg = tint->lumb = 1.0f;  // weights adding up to 3
        const Image a = RunKernel(kTint, 20, 9, *tint, src);
        const Image b = RunKernel(kRedEyes, 20, 9, *RedEyes(v), src);
        EXPECT_EQ(a.size(), b.size());
    }
}

}  // namespace test_colour_tint
