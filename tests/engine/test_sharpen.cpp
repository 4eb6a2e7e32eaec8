// Sharpen and sub-sharpen, run by name through the dispatcher.
#include "small_kernel_fixture.h"

#include <algorithm>
#include <cmath>

namespace test_sharpen {

using namespace small_kernels;

namespace {

// The dispatcher looks these names up at run time.
constexpr const char* kSharpen = "MP_calcPixelSharpen";
constexpr const char* kSubSharpen = "MP_calcPixelSubSharpen";

// Sharpen: strength row 0, curve 1, layer 2, geometry 3.
std::unique_ptr<MP_Params> SharpenBlock(float s)
{
    auto p = Block(1, 2);
    p->p[0][0] = s;
    return p;
}

// SubSharpen: strength row 0, mix factor row 1, geometry 2.
std::unique_ptr<MP_Params> SubSharpenBlock(float s, float mu)
{
    // Both rows are -1, since the SubSharpen block lists neither a curve nor a layer.
    auto p = Block(-1, -1);
    p->p[0][0] = s;
    p->p[1][0] = mu;
    return p;
}

// Sharpen's no-effect output is expected to pass each value through RoundTrip, while SubSharpen's
// flat case must return the raw input.
Image RoundTripped(Image img)
{
    for (auto& v : img)
        v = RoundTrip(v);
    return img;
}

// A gray 3 x 3 image with the centre set to v.
Image Centre(uint16_t flat, uint16_t v)
{
    // In a 3 x 3 image, the centre's window covers every pixel.
    Image img = Gray(3, 3, flat);
    uint16_t* px = At(img, 3, 1, 1);
    px[0] = px[1] = px[2] = v;
    return img;
}

}  // namespace

// Every pixel of a noisy image wider than two chunks, against the gain
// computed pixel by pixel (curve flat at 0.7).
TEST(Sharpen, EveryPixelFollowsTheGain)
{
    const int32_t w = 150, h = 7;
    const Image src = Noise(w, h, 3000);
    const std::vector<int32_t> plane = LumPlane(src);
    auto p = SharpenBlock(0.8f);
    SetCurve(*p, 1, 0.7f);
    const float s = 0.8f, k = 1.0f / 65535.0f;
    for (int32_t pano = 0; pano < 2; ++pano) {
        PanoramaGuard guard(pano);
        const Image out = RunKernel(kSharpen, w, h, *p, src);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                int32_t v[9];
                // v receives the 3 x 3 luminance window around (x, y), with v[4] its centre. A
                // non-zero pano picks the form that wraps across the left and right edges.
                Window(plane, w, h, 1, 0, x, y, pano != 0, v);
                const int32_t a = v[4];
                const int32_t lo = *std::min_element(v, v + 9), hi = *std::max_element(v, v + 9);
                float n = 1.0f;
                // A flat window, or a centre of luminance 0, keeps the gain n at 1 and avoids the
                // 0 / 0 in ratio.
                if (hi > lo && a > 0) {
                    // m reaches 1 at a range of 65535 / 20, about 3277.
                    const float m = std::min(1.0f, float(hi - lo) * (20.0f / 65535.0f));
                    // Halving uses integer division before the conversion. ASSERT_EQ demands the
                    // kernel's exact bits, so the order of the float and double casts matters.
                    const float ratio =
                        float(double(a - lo / 2) /
                              (double(float(hi / 2 - lo / 2 + 32768)) * a * double(k)));
                    n = float(double(s) * (double(m) * ratio + 1.0 - m) + (1.0 - double(s)));
                }
                for (int32_t ch = 0; ch < 3; ++ch) {
                    const float c = float(Get(src, w, x, y, ch)) * k;
                    // The flat curve value 0.7 blends the gained channel with the original.
                    const float e = 0.7f * (c * n) + (1.0f - 0.7f) * c;
                    const float clamped = std::min(std::max(e, 0.0f), 1.0f);
                    // The result is truncated, not rounded, after clamping to 0..1.
                    ASSERT_EQ(Get(out, w, x, y, ch), uint16_t(int32_t(clamped * 65535.0f)))
                        << x << "," << y;
                }
            }
    }
}

TEST(Sharpen, NoEffectCasesKeepThePixel)
{
    const Image flat = Flat(7, 5, 40000, 20000, 1000);
    EXPECT_EQ(RunKernel(kSharpen, 7, 5, *SharpenBlock(1.0f), flat), RoundTripped(flat));
    EXPECT_EQ(RunKernel(kSubSharpen, 7, 5, *SubSharpenBlock(1.0f, 1.0f), flat), flat);
    const Image noise = Noise(17, 9);
    // Zero strength, and further down a zero curve, leave only the round trip.
    EXPECT_EQ(RunKernel(kSharpen, 17, 9, *SharpenBlock(0.0f), noise), RoundTripped(noise));
    auto zeroCurve = SharpenBlock(1.0f);
    SetCurve(*zeroCurve, 1, 0.0f);
    EXPECT_EQ(RunKernel(kSharpen, 17, 9, *zeroCurve, noise), RoundTripped(noise));
}

// A local minimum darkens and a local maximum brightens, both kernels.
TEST(Sharpen, ExtremesMoveApart)
{
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> block;
    };
    Case cases[] = {{kSharpen, SharpenBlock(1.0f)}, {kSubSharpen, SubSharpenBlock(1.0f, 1.0f)}};
    for (const Case& c : cases) {
        // A centre of 24000 among 30000 neighbours is a local minimum; 36000 is a local maximum.
        EXPECT_LT(Get(RunKernel(c.name, 3, 3, *c.block, Centre(30000, 24000)), 3, 1, 1), 24000)
            << c.name;
        EXPECT_GT(Get(RunKernel(c.name, 3, 3, *c.block, Centre(30000, 36000)), 3, 1, 1), 36000)
            << c.name;
    }
}

// A range of 3277 or more gives the full stretch; a small range only part
// of it.
TEST(Sharpen, RangeFactorFadesOutInFlatAreas)
{
    const auto p = SharpenBlock(1.0f);
    // A range of 100 gives m of about 0.03, while 4000 is past 3277 and gives m = 1, so the larger
    // darkening must exceed twenty times the smaller one.
    const int32_t small = 30000 - Get(RunKernel(kSharpen, 3, 3, *p, Centre(30100, 30000)), 3, 1, 1);
    const int32_t large = 30000 - Get(RunKernel(kSharpen, 3, 3, *p, Centre(34000, 30000)), 3, 1, 1);
    EXPECT_GT(small, 0);
    EXPECT_GT(large, 20 * small);
}

// A centre of luminance 0 (a faint blue) among brighter pixels keeps its
// colour; the gain's ratio would divide 0 by 0 there.
TEST(Sharpen, BlackLuminanceCentreKeepsItsColour)
{
    Image src = Gray(3, 3, 20000);
    uint16_t* px = At(src, 3, 1, 1);
    px[0] = px[1] = 0;
    px[2] = 8;  // (1867 x 8) >> 14 = 0
    const Image out = RunKernel(kSharpen, 3, 3, *SharpenBlock(1.0f), src);
    EXPECT_EQ(Get(out, 3, 1, 1, 2), RoundTrip(8));
    EXPECT_GT(Get(out, 3, 1, 1, 2), 0);
}

TEST(Sharpen, PanoramaTakesTheOtherEdgeColumn)
{
    Image src = Gray(4, 1, 30000);
    // Only column 3 is brighter. Without panorama, pixel 0 sees flat neighbours and stays near
    // 30000. With panorama, column 3 wraps in as its neighbour, which makes pixel 0 a local
    // minimum that darkens.
    At(src, 4, 3, 0)[0] = At(src, 4, 3, 0)[1] = At(src, 4, 3, 0)[2] = 36000;
    for (const char* name : {kSharpen, kSubSharpen}) {
        const auto p = name == kSharpen ? SharpenBlock(1.0f) : SubSharpenBlock(1.0f, 1.0f);
        {
            PanoramaGuard off(0);
            EXPECT_NEAR(Get(RunKernel(name, 4, 1, *p, src), 4, 0, 0), 30000, 1) << name;
        }
        PanoramaGuard on(1);
        EXPECT_LT(Get(RunKernel(name, 4, 1, *p, src), 4, 0, 0), 29000) << name;
    }
}

// mu = 0: the extremes are the pixel itself and the gain is
// Yn / (Yn + 0.001), just below 1 (Yn the pixel's luminance, 0..1).
TEST(SubSharpen, ZeroMixChangesAlmostNothing)
{
    const Image src = Noise(23, 19);
    const Image out = RunKernel(kSubSharpen, 23, 19, *SubSharpenBlock(1.0f, 0.0f), src);
    for (size_t i = 0; i < src.size(); i += 3) {
        // These are the same truncated 14-bit Rec. 601 weights as in the luminance tests.
        const int32_t y = (4898 * src[i] + 9617 * src[i + 1] + 1867 * src[i + 2]) >> 14;
        // For example, yn = 0.5 gives a gain of 0.5 / 0.501, about 0.998, which lowers a channel
        // of 30000 by about 60.
        const double yn = y / 65535.0, gain = yn / (yn + 0.001);
        for (size_t ch = i; ch < i + 3; ++ch) {
            EXPECT_LE(out[ch], src[ch]);
            EXPECT_NEAR(out[ch], src[ch] * gain, 1.0) << ch;
        }
    }
}

TEST(SubSharpen, BrightChannelIsClampedAt65535)
{
    Image src = Gray(3, 3, 20000);
    uint16_t* px = At(src, 3, 1, 1);
    // The gain above 1 at this local maximum would push red past 16 bits, so it must clamp, while
    // green still rises.
    px[0] = 65000;
    px[1] = 30000;
    px[2] = 30000;
    const Image out = RunKernel(kSubSharpen, 3, 3, *SubSharpenBlock(1.0f, 1.0f), src);
    EXPECT_EQ(Get(out, 3, 1, 1, 0), 65535);
    EXPECT_GT(Get(out, 3, 1, 1, 1), 30000);
}

TEST(Sharpen, SameResultForThreadCountsAndInPlace)
{
    // 290 rows and 133 columns give enough work to split among threads. Every combination of blend
    // and panorama is compared across thread counts and for in-place runs.
    const int32_t w = 133, h = 290;
    const Image src = Noise(w, h);
    for (int32_t blend = 0; blend < 2; ++blend)
        for (int32_t pano = 0; pano < 2; ++pano) {
            auto sharpen = SharpenBlock(0.7f);
            auto sub = SubSharpenBlock(0.8f, 0.5f);
            if (blend) {
                AddBlend(*sharpen, 3, 2);
                AddBlend(*sub, 2, -1);
            }
            PanoramaGuard guard(pano);
            SCOPED_TRACE(blend ? "blend" : "plain");
            ExpectStableResult(kSharpen, w, h, *sharpen, src);
            ExpectStableResult(kSubSharpen, w, h, *sub, src);
        }
}

}  // namespace test_sharpen
