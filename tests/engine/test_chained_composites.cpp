// Chained composites: the season phase, the flatness and merge passes of
// the luminance flattening, and the kernels run by name with their chains.
#include "colour/MP_ChainedComposites.h"
#include "composite_test_support.h"

#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace test_chained_composites {

using namespace small_kernels;
using namespace composite_kernels;

namespace {

// Fixture for the tests below. Setup and teardown come from colour_kernels::ColourKernel, and
// nothing is added here.
class ChainedComposites : public colour_kernels::ColourKernel {};

// The merge passes on their own: the intermediate image `im` is merged with
// the source by the planes and tables.
Image Merge(int32_t w, int32_t h, const Image& src, Image im, float strength, float smoothing,
            float gamma, float base, int32_t threads)
{
    // The thread count is global state. It is set only for this one call and put back to 1
    // afterwards, so later callers run single-threaded unless they set it themselves.
    MP_SetThreadCountInternal(threads);
    // One 16-bit value per pixel for each plane. The size_t cast is applied to w before the
    // multiply, so w * h is computed in size_t rather than int32_t.
    std::vector<uint16_t> flatness(size_t(w) * h), grey(size_t(w) * h);
    EXPECT_EQ(MP_FlattenLuminanceMerge(w, h, src.data(), im.data(), flatness.data(), grey.data(),
                                       strength, smoothing, gamma, base),
              MP_SUCCESS);
    MP_SetThreadCountInternal(1);
    return im;
}

}  // namespace

TEST_F(ChainedComposites, YeartimePhase)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float day;
        int32_t key;
        float fraction;
    };
    // Days above 1 are expected to give the same key and fraction as day 1, as 7.0 does. Negative
    // and NaN days expect key 0 and fraction 0, like day 0.
    const Case cases[] = {
        {0.0f, 0, 0.0f},    {1.0f, 3, 0.9996f}, {0.5f, 1, 0.9998f}, {0.25f, 0, 0.9999f},
        {7.0f, 3, 0.9996f}, {-2.0f, 0, 0.0f},   {nan, 0, 0.0f},
    };
    for (const auto& c : cases) {
        // Both outputs start at -1, a value no case expects, so an output the call never writes
        // fails the check.
        int32_t key = -1;
        float fraction = -1.0f;
        MP_YeartimePhase(c.day, &key, &fraction);
        EXPECT_EQ(key, c.key) << c.day;
        EXPECT_NEAR(fraction, c.fraction, 1e-5f) << c.day;
    }
}

TEST_F(ChainedComposites, FlattenPlanesFromTheClippedWindow)
{
    // Flatness by the window's definition, blurred as the kernel blurs it.
    for (const auto& size : {std::pair{11, 9}, std::pair{3, 3}, std::pair{1, 5}}) {
        const int32_t w = size.first, h = size.second;
        const Image src = Noise(w, h, 3000);
        std::vector<uint16_t> flat(size_t(w) * h), grey(size_t(w) * h);
        // Sum of one pixel's three channels in int32_t, at most 3 x 65535 = 196605. The window sum
        // below, at most 49 times that, also fits.
        auto sum3 = [&](int32_t x, int32_t y) {
            const uint16_t* px = src.data() + (size_t(y) * w + x) * 3;
            return int32_t(px[0]) + px[1] + px[2];
        };
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const int32_t e = sum3(x, y);
                int32_t sum = 0, count = 0;
                // The 7x7 window around (x, y) is clipped to the image, and count is the number of
                // pixels inside it. A corner of the 11 x 9 image sees 4 x 4 = 16 pixels, and the 1
                // x 5 image sees 1 x 4 = 4 at y = 0.
                for (int32_t yy = std::max(0, y - 3); yy <= std::min(h - 1, y + 3); ++yy)
                    for (int32_t xx = std::max(0, x - 3); xx <= std::min(w - 1, x + 3); ++xx) {
                        sum += std::abs(sum3(xx, yy) - e);
                        ++count;
                    }
                // sum / 3 is integer division done before the float conversion, and the exact
                // comparison below depends on that order. The mean is scaled by MP_INV65535, then
                // shifted and stretched so that a mean of 0.025 maps to 0 and 1 stays 1.
                float a = (float(sum / 3) / float(count) * MP_INV65535 - 0.025f) / 0.975f;
                a = std::clamp(a, 0.0f, 1.0f);
                // The edge weight is capped at 1, so any a of 0.25 or more gives flatness 0. For
                // example, a = 0.04 gives edge 0.4 and a flatness of about 0.6 x 65535 ≈ 39321.
                const float edge = std::min(2.0f * std::sqrt(a), 1.0f);
                flat[size_t(y) * w + x] = uint16_t(int32_t((1.0f - edge) * 65535.0f));
                grey[size_t(y) * w + x] = uint16_t(e / 3);
            }
        // Only the reference flatness plane is box-blurred, in place. The grey plane is compared
        // unblurred.
        ASSERT_EQ(MP_BoxBlurU16(2, 2, w, h, flat.data(), flat.data(), 2, 2), MP_SUCCESS);
        for (int32_t threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            std::vector<uint16_t> gotFlat(flat.size()), gotGrey(grey.size());
            // A fresh im is taken from src for each thread count, since the call writes into it.
            // Only the two planes are checked here.
            Image im = src;
            EXPECT_EQ(MP_FlattenLuminanceMerge(w, h, src.data(), im.data(), gotFlat.data(),
                                               gotGrey.data(), 0.5f, 0.2f, 1.0f, 0.2f),
                      MP_SUCCESS);
            MP_SetThreadCountInternal(1);
            EXPECT_EQ(gotFlat, flat) << w << " x " << h << ", " << threads << " threads";
            EXPECT_EQ(gotGrey, grey) << w << " x " << h;
        }
    }
}

TEST_F(ChainedComposites, FlattenMergeWithoutStrengthGivesTheSource)
{
    struct Size {
        int32_t w, h;
    };
    // The sizes go down to a single pixel, and im uses a different noise seed from src. The
    // expected equality with src therefore cannot come from im.
    for (const Size s : {Size{1, 1}, Size{3, 2}, Size{2, 9}, Size{70, 9}}) {
        const Image src = Noise(s.w, s.h);
        const Image im = Noise(s.w, s.h, 20000);
        EXPECT_EQ(Merge(s.w, s.h, src, im, 0.0f, 0.2f, 0.5f, 0.15f, 3), src) << s.w << " x " << s.h;
    }
}

TEST_F(ChainedComposites, FlattenMergeOnAFlatImage)
{
    // A flat image is flat everywhere; with its grey as the base tone and
    // gamma 1 the merge moves it toward the processed image, never past it.
    const Image src = Gray(9, 5, 30000);
    const Image im = Gray(9, 5, 50000);
    const Image out = Merge(9, 5, src, im, 1.0f, 0.2f, 1.0f, 30000.0f / 65535.0f, 1);
    for (uint16_t v : out) {
        EXPECT_GT(v, 30000);
        EXPECT_LE(v, 50000);
    }
    // Far from the base tone the weight is 0 and the source stays.
    EXPECT_EQ(Merge(9, 5, src, im, 1.0f, 0.2f, 1.0f, 1.0f, 1), src);
}

TEST_F(ChainedComposites, FlattenMergeIndependentOfThreadsAndControls)
{
    const Image src = Noise(70, 11);
    const Image im = Noise(70, 11, 15000);
    const Image one = Merge(70, 11, src, im, 0.75f, 0.2f, 0.7f, 0.3f, 1);
    // The merge must change the image at these controls. Otherwise the thread comparisons below
    // would hold trivially.
    EXPECT_NE(one, src);
    EXPECT_EQ(Merge(70, 11, src, im, 0.75f, 0.2f, 0.7f, 0.3f, 3), one);
    EXPECT_EQ(Merge(70, 11, src, im, 0.75f, 0.2f, 0.7f, 0.3f, 8), one);
    // Out-of-range controls: strength held to 1, a negative smoothing radius
    // and a negative gamma stay defined.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float controls[][4] = {
        {50.0f, -10.0f, -3.0f, 2.0f}, {nan, nan, nan, nan}, {1.0f, 1.0f, 0.0f, -1.0f}};
    // These calls only have to return; their results are not checked.
    for (const auto& c : controls)
        Merge(70, 11, src, im, c[0], c[1], c[2], c[3], 3);
    // Strength 50 must give the same pixels as strength 1.
    EXPECT_EQ(Merge(70, 11, src, im, 50.0f, 0.2f, 0.7f, 0.3f, 3),
              Merge(70, 11, src, im, 1.0f, 0.2f, 0.7f, 0.3f, 3));
}

TEST_F(ChainedComposites, YeartimeRunsItsChain)
{
    // One expected value, built by ChainCode from the chain's kernel list, serves every day and
    // size below.
    const int32_t expected = ChainCode({{MP_calcPixelColorPalette, 8},
                                        {MP_calcPixelColorTemperature, 2},
                                        {MP_calcPixelLightShadow, 4}});
    // The days include 9, far above 1.
    for (float day : {0.0f, 0.6f, 1.0f, 9.0f}) {
        auto p = Block(-1, 1);
        p->p[0][0] = day;
        ExpectChainBehaviour("MP_calcPixelYeartime", 70, 9, *p, Noise(70, 9), expected);
    }
    auto p = Block(-1, 1);
    // The last run adds a blend on a 3 x 2 grey image and still expects the same value.
    AddBlend(*p, 2, 1);
    ExpectChainBehaviour("MP_calcPixelYeartime", 3, 2, *p, Gray(3, 2, 20000), expected);
}

TEST_F(ChainedComposites, PolfilterRunsItsChain)
{
    const int32_t expected = ChainCode({{MP_calcPixelLocalContrast, 3},
                                        {MP_calcPixelSoftContrast, 3},
                                        {MP_calcPixelLightShadow, 4},
                                        {MP_calcPixelColorLightShadow, 2},
                                        {MP_calcPixelGradationLagrange, 1},
                                        {MP_calcPixelautomaticbwpoint, 0}});
    auto p = Block(-1, 3);
    p->p[0][0] = 0.5f;
    p->p[1][0] = 0.75f;
    p->p[2][0] = 0.75f;
    ExpectChainBehaviour("MP_calcPixelPolfilter", 70, 9, *p, Noise(70, 9), expected);
    ExpectChainBehaviour("MP_calcPixelPolfilter", 1, 1, *p, Gray(1, 1, 9), expected);
}

TEST_F(ChainedComposites, ReduceFogRunsItsChain)
{
    for (float s : {0.0f, 0.6f}) {
        int32_t expected = ChainCode({{MP_calcPixelWeighedBW, 1}, {MP_calcPixelLightShadow, 4}});
        // The local contrast step joins the expectation only when the chain so far succeeds and
        // the strength reaches 0.001. So s = 0 expects the chain's result, and s = 0.6 expects the
        // local contrast step's.
        if (expected == MP_SUCCESS && s >= 0.001f)
            expected = StepCode(MP_calcPixelLocalContrast, 3);
        auto p = Block(-1, 1);
        p->p[0][0] = s;
        p->previewscalingfactor = 0.05f;
        p->unit_kernel_multiplier = 1.0f;
        ExpectChainBehaviour("MP_calcPixelReduceFog", 70, 9, *p, Noise(70, 9), expected);
    }
}

TEST_F(ChainedComposites, FlattenLuminanceRunsItsChain)
{
    const int32_t expected =
        ChainCode({{MP_calcPixelColorIntensity, 2}, {MP_calcPixelSoftDetail, 3}});
    auto p = Block(-1, 4);
    p->p[0][0] = 0.75f;
    p->p[1][0] = 0.2f;
    p->p[2][0] = 0.5f;
    p->p[3][2] = p->p[3][3] = p->p[3][4] = 0.15f;
    ExpectChainBehaviour("MP_calcPixelFlattenLuminance", 70, 9, *p, Noise(70, 9), expected);
    // A noisy 70 x 9 image and a flat 3 x 3 grey image expect the same value.
    ExpectChainBehaviour("MP_calcPixelFlattenLuminance", 3, 3, *p, Gray(3, 3, 9000), expected);
}

}  // namespace test_chained_composites
