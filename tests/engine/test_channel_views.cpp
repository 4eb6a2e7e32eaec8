/*
 * Tests the display views that rewrite a 16-bit RGB buffer in place: luminance under weights set
 * by MP_SetLumWeights, one channel copied to all three, chromaticity, and the difference against
 * an original. The difference view and the preview drawing share the table from
 * MP_GetDisplayGammaTable, so call order matters. A difference at slider 1 leaves the 0.25 curve
 * in the table, and a later preview drawing rebuilds it from the engine gamma. The last test
 * requires identical pixels at every count in kThreadCounts and passes null buffers to three
 * views.
 */
#include "AnalysisTestImages.h"
#include "analysis/views/MP_ChannelViews.h"
#include "analysis/views/MP_Display.h"
#include "engine/analysis/MP_AnalysisDeps.h"

#include <cmath>

namespace test_channel_views {

using namespace testimg;

namespace {

Image onePixel(uint16_t r, uint16_t g, uint16_t b)
{
    Image img(1, 1);
    img.set(0, 0, r, g, b);
    return img;
}

std::vector<uint16_t> rgb(const Image& img, int x = 0, int y = 0)
{
    const uint16_t* p = img.at(x, y);
    return {p[0], p[1], p[2]};
}

}  // namespace

TEST(ChannelViews, LuminanceAndSingleChannels)
{
    MP_SetLumWeights(0.2f, 0.7f, 0.1f);
    Image img = onePixel(10000, 20000, 60000);
    MP_UI_ShowLuminance(img.data(), 1, 1);
    // The expected grey is 0.2 x 10000 + 0.7 x 20000 + 0.1 x 60000 = 22000, on all three channels.
    const uint16_t l = uint16_t(0.2f * 10000 + 0.7f * 20000 + 0.1f * 60000);
    EXPECT_EQ(rgb(img), (std::vector<uint16_t>{l, l, l}));
    // Weights that sum to 1 must keep white at exactly 65535.
    MP_SetLumWeights(0.3333f, 0.3334f, 0.3333f);
    Image white = onePixel(65535, 65535, 65535);
    MP_UI_ShowLuminance(white.data(), 1, 1);
    EXPECT_EQ(white.at(0, 0)[0], 65535);

    struct Case {
        void (*fn)(uint16_t*, int32_t, int32_t);
        uint16_t expect;
    };
    const Case cases[] = {
        {MP_UI_ShowRedChannel, 10}, {MP_UI_ShowGreenChannel, 20}, {MP_UI_ShowBlueChannel, 30}};
    for (const auto& c : cases) {
        Image p = onePixel(10, 20, 30);
        c.fn(p.data(), 1, 1);
        EXPECT_EQ(rgb(p), (std::vector<uint16_t>{c.expect, c.expect, c.expect}));
    }
}

TEST(ChannelViews, Chromaticity)
{
    struct Case {
        uint16_t in[3], out[3];
    };
    // The cases fit each colour divided by its Euclidean length and scaled to 65535; for example,
    // 30000 / 50000 x 65535 = 39321. Black is expected to come out as the same neutral value as an
    // equal-channel grey.
    const Case cases[] = {
        {{0, 0, 0}, {37836, 37836, 37836}},
        {{65535, 0, 0}, {65535, 0, 0}},
        {{0, 0, 7}, {0, 0, 65535}},
        {{1000, 1000, 1000}, {37836, 37836, 37836}},
        {{30000, 40000, 0}, {39321, 52428, 0}},  // 3-4-5 triangle
    };
    for (const auto& c : cases) {
        Image img = onePixel(c.in[0], c.in[1], c.in[2]);
        MP_UI_ShowChromaticity(img.data(), 1, 1);
        EXPECT_EQ(rgb(img), (std::vector<uint16_t>{c.out[0], c.out[1], c.out[2]}))
            << c.in[0] << "," << c.in[1] << "," << c.in[2];
    }
}

TEST(ChannelViews, Difference)
{
    // Identical images: mid-grey whatever the slider.
    for (float s : {0.0f, 0.4f, 1.0f}) {
        Image a = randomImage(9, 5, 4);
        const Image b = a;
        MP_UI_ShowDifference(a.data(), b.data(), a.w, a.h, s);
        for (uint16_t v : a.px)
            ASSERT_EQ(v, 0x7FFF);
    }
    // White original over a black result and the reverse.
    Image res(2, 1);
    res.set(0, 0, 0);
    res.set(1, 0, 65535);
    Image orig(2, 1);
    orig.set(0, 0, 65535);
    orig.set(1, 0, 0);
    MP_UI_ShowDifference(res.data(), orig.data(), 2, 1, 0.5f);
    // An original-minus-result difference of +65535 expects 0xFFFE, one below white. A difference
    // of -65535 expects 0, where (-65535 >> 1) + 0x7FFF would be -1.
    EXPECT_EQ(res.at(0, 0)[0], 0xFFFE);
    EXPECT_EQ(res.at(1, 0)[0], 0);

    // Slider 1: exponent 0.25; the shared table now holds that curve.
    Image r1 = onePixel(10000, 10000, 10000), o1 = onePixel(14096, 5904, 10000);
    MP_UI_ShowDifference(r1.data(), o1.data(), 1, 1, 1.0f);
    const uint32_t* t = MP_GetDisplayGammaTable();
    // 0.000015259022 is 1 / 65535, so this is the expected entry for a difference of 4096: (4096 /
    // 65535)^0.25 x 65535, truncated. Red differs by +4096, green by -4096 and blue by 0.
    const uint32_t t4096 =
        uint32_t(float(std::pow(double(4096.0f * 0.000015259022f), 0.25)) * 65535.0f);
    EXPECT_EQ(t[4096], t4096);
    // The signed curve value is halved by an arithmetic shift and centred on 0x7FFF.
    EXPECT_EQ(rgb(r1), (std::vector<uint16_t>{uint16_t((int(t4096) >> 1) + 0x7FFF),
                                              uint16_t((-int(t4096) >> 1) + 0x7FFF), 0x7FFF}));
    // A gamma drawing afterwards rebuilds the table from the engine gamma.
    Image grey = onePixel(32768, 32768, 32768);
    uint32_t px = 0;
    MP_UI_DrawPreviewImage(1, 1, 1, 1, 1, 0, 0, 1, 1, grey.data(), &px, 1);
    // The drawn pixel's low byte must equal the top 8 bits of the engine gamma curve at 32768.
    EXPECT_EQ(px & 0xFF,
              uint32_t(float(std::pow(32768.0 / 65535.0, double(MP_GetGamma()))) * 65535.0f) >> 8);
    // Out-of-range sliders act as 0 and 1; nothing happens without an original.
    Image r2 = onePixel(100, 100, 100), o2 = onePixel(200, 200, 200);
    Image r3 = r2;
    MP_UI_ShowDifference(r2.data(), o2.data(), 1, 1, 7.0f);
    MP_UI_ShowDifference(r3.data(), o2.data(), 1, 1, 1.0f);
    EXPECT_EQ(r2.px, r3.px);
    Image r4 = onePixel(1, 2, 3);
    MP_UI_ShowDifference(r4.data(), nullptr, 1, 1, 0.5f);
    EXPECT_EQ(rgb(r4), (std::vector<uint16_t>{1, 2, 3}));
}

TEST(ChannelViews, ThreadCountsAndOddSizes)
{
    ThreadCountGuard guard;
    const Image src = randomImage(13, 7, 21), orig = randomImage(13, 7, 22);
    using Fn = void (*)(uint16_t*, int32_t, int32_t);
    const Fn fns[] = {MP_UI_ShowLuminance, MP_UI_ShowChromaticity, MP_UI_ShowRedChannel,
                      MP_UI_ShowGreenChannel, MP_UI_ShowBlueChannel};
    for (Fn fn : fns) {
        std::vector<uint16_t> reference;
        for (int n : kThreadCounts) {
            MP_SetThreadCountInternal(n);
            Image img = src;
            fn(img.data(), img.w, img.h);
            // The first thread count fills the reference, and every later count must reproduce it
            // exactly.
            if (reference.empty())
                reference = img.px;
            EXPECT_EQ(img.px, reference) << n;
        }
    }
    std::vector<uint16_t> reference;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        Image img = src;
        MP_UI_ShowDifference(img.data(), orig.data(), img.w, img.h, 0.3f);
        if (reference.empty())
            reference = img.px;
        EXPECT_EQ(img.px, reference) << n;
    }
    // Null buffers are passed with a 5 x 5 size; these calls only have to return.
    MP_UI_ShowLuminance(nullptr, 5, 5);
    MP_UI_ShowChromaticity(nullptr, 5, 5);
    MP_UI_ShowRedChannel(nullptr, 5, 5);
}

}  // namespace test_channel_views
