// The geometry family's colour and position kernels: hue sectors, border,
// vignette, centre exposure, manual white balance, gradients along a line,
// percentiles and bleach bypass.
#include "colour/MP_ColourFrame.h"
#include "geometry_test_support.h"

#include <algorithm>
#include <cmath>

namespace test_geometry_colour {

namespace {

using namespace geometry_kernels;

class GeometryColour : public ColourKernel {};

Image Pixel(uint16_t r, uint16_t g, uint16_t b) { return Flat(1, 1, r, g, b); }

// Grey levels from 0 up in steps, one per pixel.
Image GreyRamp(int32_t n, int32_t step)
{
    Image img(size_t(n) * 3);
    for (int32_t i = 0; i < n; ++i)
        img[3 * i] = img[3 * i + 1] = img[3 * i + 2] = uint16_t(std::min(65535, i * step));
    return img;
}

// ---------------------------------------------------------------------------
// Hue sectors
// ---------------------------------------------------------------------------
TEST_F(GeometryColour, HueShiftTurnsPureRedByHalfACircleToCyan)
{
    auto p = Defaults("MP_calcPixelHueShift");
    p->p[0][0] = 1.0f;  // red sector +180 degrees
    for (bool blend : {false, true}) {
        if (blend)
            p->p[6][1] = 99.999f;
        const Image out = RunKernel("MP_calcPixelHueShift", 1, 1, *p, Pixel(65535, 0, 0));
        EXPECT_LE(out[0], 40) << blend;
        EXPECT_GE(out[1], 65500) << blend;
        EXPECT_GE(out[2], 65500) << blend;
    }
}

TEST_F(GeometryColour, HueSectorBordersWeighNothing)
{
    // Squared channels 1 and 0.5: a hue of 30 degrees, the border of red
    // and yellow. Both sectors turned half a circle: the pixel barely moves.
    auto p = Defaults("MP_calcPixelHueShift");
    p->p[0][0] = 1.0f;
    p->p[1][0] = 1.0f;
    const Image src = Pixel(65535, 46341, 0);
    const Image out = RunKernel("MP_calcPixelHueShift", 1, 1, *p, src);
    EXPECT_LE(MaxDiff(out, src), 40);
    // A pixel in the middle of the red sector turns fully.
    EXPECT_GT(MaxDiff(RunKernel("MP_calcPixelHueShift", 1, 1, *p, Pixel(65535, 0, 0)),
                      Pixel(65535, 0, 0)),
              60000);
}

TEST_F(GeometryColour, GreysKeepTheirColourWhateverTheSectorsSay)
{
    const Image ramp = GreyRamp(64, 1031);
    for (const char* k : {"MP_calcPixelHueShift", "MP_calcPixelHueExpose"}) {
        auto p = Defaults(k);
        Sliders(*p, {1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f});
        for (bool blend : {false, true}) {
            if (blend)
                p->p[6][1] = 99.999f;
            const Image out = RunKernel(k, 64, 1, *p, ramp);
            for (int32_t i = 0; i < 64; ++i) {
                const uint16_t* o = &out[3 * size_t(i)];
                ASSERT_EQ(o[0], o[1]) << k << " " << i;
                ASSERT_EQ(o[1], o[2]) << k << " " << i;
                if (std::string(k) == "MP_calcPixelHueShift") {
                    ASSERT_NEAR(o[0], RoundTrip(ramp[3 * size_t(i)]), blend ? 1 : 0) << i;
                } else {
                    // Only the luminance factor Y / (Y + 0.001) acts.
                    const float c = MP_SampleToFloat(ramp[3 * size_t(i)]);
                    const float Y = 0.299f * c + 0.587f * c + 0.114f * c;
                    ASSERT_NEAR(o[0], c * (Y / (Y + 0.001f)) * 65535.0f, 2.0f) << i;
                }
            }
        }
    }
}

TEST_F(GeometryColour, HueExposeBrightensTheRedSectorAndClipsAtWhite)
{
    auto p = Defaults("MP_calcPixelHueExpose");
    p->p[0][0] = 1.0f;  // red amount +1
    const Image out = RunKernel("MP_calcPixelHueExpose", 1, 1, *p, Pixel(40000, 0, 0));
    const float Y = 0.299f * MP_SampleToFloat(40000);
    const float F = 2.0f * Y / (Y + 0.001f);
    EXPECT_NEAR(out[0], std::min(65535.0f, MP_SampleToFloat(40000) * F * 65535.0f), 2.0f);
    EXPECT_EQ(RunKernel("MP_calcPixelHueExpose", 1, 1, *p, Pixel(65535, 0, 0))[0], 65535);
}

// ---------------------------------------------------------------------------
// Border, vignette, centre exposure
// ---------------------------------------------------------------------------
TEST_F(GeometryColour, SharpBorderIsOneRowAndColumnWiderAtTheBottomAndRight)
{
    const int32_t n = 40;
    auto p = Defaults("MP_calcPixelBorder");
    Sliders(*p, {0.0f, 0.3f});  // sharp corners, b = 0.097: 3.88 rows
    Colour(*p, 2, 1, 0, 0);
    const Image out = RunKernel("MP_calcPixelBorder", n, n, *p, Gray(n, n, 30000));
    const auto framed = [&](int32_t x, int32_t y) { return Get(out, n, x, y, 1) == 0; };
    int32_t top = 0, bottom = 0, left = 0, right = 0;
    while (framed(n / 2, top))
        ++top;
    while (framed(n / 2, n - 1 - bottom))
        ++bottom;
    while (framed(left, n / 2))
        ++left;
    while (framed(n - 1 - right, n / 2))
        ++right;
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 4);
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 4);
    EXPECT_EQ(Get(out, n, 0, 0, 0), 65535);
    EXPECT_EQ(Get(out, n, n / 2, n / 2, 0), 30000);  // the inside unchanged
}

TEST_F(GeometryColour, VignetteAtHalfStrengthAndAtItsCentreLeavesThePicture)
{
    const int32_t w = 21, h = 15;
    Image src = Colourful(w, h);
    At(src, w, 3, 3)[0] = 0;
    auto p = Defaults("MP_calcPixelVignette");
    p->p[0][0] = 0.5f;
    Image expected = src;
    At(expected, w, 3, 3)[0] = 1;  // the plain worker takes black as 1
    EXPECT_EQ(RunKernel("MP_calcPixelVignette", w, h, *p, src), expected);

    // Any strength: the pixel on the position keeps its value up to rounding.
    for (float s : {0.0f, 0.2f, 0.9f, 1.0f}) {
        p->p[0][0] = s;
        Position(*p, 3, 10.0f / w, 7.0f / h);
        const Image out = RunKernel("MP_calcPixelVignette", w, h, *p, src);
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(Get(out, w, 10, 7, ch), Get(src, w, 10, 7, ch), 1) << s;
    }
}

TEST_F(GeometryColour, VignetteDarkensTheEdgesAndATintColoursThem)
{
    const int32_t w = 31, h = 31;
    auto p = Defaults("MP_calcPixelVignette");
    p->p[0][0] = 0.0f;  // darkest
    const Image grey = RunKernel("MP_calcPixelVignette", w, h, *p, Gray(w, h, 40000));
    EXPECT_EQ(Get(grey, w, 0, 0, 0), 0);
    EXPECT_EQ(Get(grey, w, 0, 0, 0), Get(grey, w, 0, 0, 2));
    Colour(*p, 4, 1, 0, 0);
    p->p[0][0] = 0.3f;
    const Image red = RunKernel("MP_calcPixelVignette", w, h, *p, Gray(w, h, 40000));
    EXPECT_GT(Get(red, w, 2, 2, 0), Get(red, w, 2, 2, 1));
    EXPECT_EQ(Get(red, w, 2, 2, 1), Get(red, w, 2, 2, 2));
}

TEST_F(GeometryColour, VignetteWithAnUnderflowingFalloffStaysDefined)
{
    // The hidden sharpness at 1 and the strongest brightening: the fall-off
    // underflows to 0 toward the corners; its inverse stays finite and the
    // corners clip to white in both workers.
    const int32_t w = 33, h = 33;
    auto p = Defaults("MP_calcPixelVignette");
    Sliders(*p, {1.0f, 1.0f, 0.0f});
    for (bool blend : {false, true}) {
        if (blend)
            p->p[5][1] = 99.0f;
        const Image out = RunKernel("MP_calcPixelVignette", w, h, *p, Gray(w, h, 20000));
        EXPECT_EQ(Get(out, w, 0, 0, 0), 65535) << blend;
        EXPECT_EQ(Get(out, w, 32, 32, 2), 65535) << blend;
    }
}

TEST_F(GeometryColour, CenterLightNeutralAndWhiteAtItsCentre)
{
    const int32_t w = 15, h = 11;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelCenterLight");
    Sliders(*p, {0.5f, 0.5f});
    EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelCenterLight", w, h, *p, src), src), 1);
    Sliders(*p, {1.0f});
    Position(*p, 3, 7.0f / w, 5.0f / h);
    const Image out = RunKernel("MP_calcPixelCenterLight", w, h, *p, src);
    for (int32_t ch = 0; ch < 3; ++ch)
        EXPECT_EQ(Get(out, w, 7, 5, ch), 65535);
    EXPECT_GT(Get(out, w, 5, 5, 0), Get(src, w, 5, 5, 0));
}

TEST_F(GeometryColour, PixelsOutsideEveryGeometrySetKeepTheirValueThroughTheirFraction)
{
    const int32_t w = 20, h = 14;
    const Image src = Colourful(w, h);
    for (const char* k :
         {"MP_calcPixelBorder", "MP_calcPixelVignette", "MP_calcPixelWhitebalance",
          "MP_calcPixelHueShift", "MP_calcPixelTiltColor", "MP_calcPixelBleachBypass"}) {
        const KernelCase& kc = Kernel(k);
        auto p = Defaults(kc);
        kc.change(*p);
        AddBlend(*p, kc.geometryRow, -1);
        MP_Params copy = *p;
        const Image out = RunKernel(k, w, h, *p, src);
        ASSERT_EQ(MP_PrepareGeometry(w, h, kc.geometryRow, &copy), MP_SUCCESS);
        int32_t outside = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                if (MP_calcGeometryMethodOpacity(x, y, w, h, kc.geometryRow, &copy) > 0.0f)
                    continue;
                ++outside;
                for (int32_t ch = 0; ch < 3; ++ch)
                    ASSERT_EQ(Get(out, w, x, y, ch), RoundTrip(Get(src, w, x, y, ch))) << k;
            }
        EXPECT_GT(outside, 0) << k;
    }
}

// ---------------------------------------------------------------------------
// Manual white balance
// ---------------------------------------------------------------------------
TEST_F(GeometryColour, WhiteBalanceGainsFromThePickedColour)
{
    struct Case {
        float r, g, b;
        float gr, gg, gb;
    } cases[] = {
        {0.5f, 1, 1, 1.7778f, 0.6944f, 0.6944f},
        {1, 0, 0, 0.1111f, 1.7778f, 1.7778f},
        {0, 0, 0, 1, 1, 1},
        {0.3f, 0.3f, 0.3f, 1, 1, 1},
    };
    const Image src = Pixel(30000, 36000, 20000);
    for (const Case& c : cases) {
        auto p = Defaults("MP_calcPixelWhitebalance");
        Colour(*p, 0, c.r, c.g, c.b);
        for (bool blend : {false, true}) {
            if (blend)
                p->p[1][1] = 99.9999f;
            const Image out = RunKernel("MP_calcPixelWhitebalance", 1, 1, *p, src);
            const float gains[3] = {c.gr, c.gg, c.gb};
            for (int32_t ch = 0; ch < 3; ++ch)
                EXPECT_NEAR(out[ch], std::min(65535.0f, src[ch] * gains[ch]), 4.0f)
                    << c.r << c.g << c.b << " ch " << ch << " blend " << blend;
        }
    }
    // (1, 0, 0) clips the raised channels at white.
    auto p = Defaults("MP_calcPixelWhitebalance");
    Colour(*p, 0, 1, 0, 0);
    EXPECT_EQ(RunKernel("MP_calcPixelWhitebalance", 1, 1, *p, Pixel(60000, 50000, 20000))[1],
              65535);
}

TEST_F(GeometryColour, WhiteBalanceAtHalfOpacityGivesTheMean)
{
    auto p = Defaults("MP_calcPixelWhitebalance");
    Colour(*p, 0, 0.5f, 1, 1);
    p->p[1][1] = 50.0f;
    const Image src = Pixel(30000, 36000, 20000);
    const Image out = RunKernel("MP_calcPixelWhitebalance", 1, 1, *p, src);
    EXPECT_NEAR(out[0], (30000 + 30000 * 1.77778f) / 2, 4.0f);
    EXPECT_NEAR(out[1], (36000 + 36000 * 0.694444f) / 2, 4.0f);
}

// ---------------------------------------------------------------------------
// Gradients along a line
// ---------------------------------------------------------------------------
TEST_F(GeometryColour, TiltGammaKeepsBlackAndTheLine)
{
    const int32_t w = 16, h = 16;
    auto p = Defaults("MP_calcPixelTiltGamma");
    Sliders(*p, {1.0f, 0.5f});  // g = 0.1: a strong lift
    Line(*p, 2, 0.0f, 0.5f, 1.0f, 0.5f);
    Image src = Colourful(w, h);
    At(src, w, 3, 0)[0] = 0;
    At(src, w, 3, 0)[1] = 0;
    At(src, w, 3, 0)[2] = 0;
    for (bool blend : {false, true}) {
        if (blend)
            p->p[3][1] = 99.999f;
        const Image out = RunKernel("MP_calcPixelTiltGamma", w, h, *p, src);
        for (int32_t ch = 0; ch < 3; ++ch)
            EXPECT_EQ(Get(out, w, 3, 0, ch), 0) << blend;
        for (int32_t x = 0; x < w; ++x)  // row 8 lies on the line
            for (int32_t ch = 0; ch < 3; ++ch)
                ASSERT_NEAR(Get(out, w, x, 8, ch), Get(src, w, x, 8, ch), blend ? 1 : 0) << x;
        EXPECT_GT(Get(out, w, 5, 0, 1), Get(src, w, 5, 0, 1) + 1000) << blend;
    }
}

TEST_F(GeometryColour, TiltColorTintsAwayFromTheLine)
{
    const int32_t w = 20, h = 20;
    auto p = Defaults("MP_calcPixelTiltColor");
    Sliders(*p, {1.0f, 0.0f});  // full tint from a distance of 0.25, no restoration
    Line(*p, 2, 0.0f, 0.0f, 1.0f, 0.0f);
    Colour(*p, 3, 0, 0, 0);
    const Image src = Gray(w, h, 30000);
    for (bool blend : {false, true}) {
        if (blend)
            p->p[4][1] = 99.999f;
        const Image out = RunKernel("MP_calcPixelTiltColor", w, h, *p, src);
        EXPECT_EQ(Get(out, w, 4, 15, 0), 0) << blend;          // far from the line: the black tint
        EXPECT_NEAR(Get(out, w, 4, 0, 0), 30000, 1) << blend;  // on the line
    }
}

// ---------------------------------------------------------------------------
// Percentiles and bleach bypass
// ---------------------------------------------------------------------------
TEST_F(GeometryColour, PercentilesMapTheMedianToHalf)
{
    // 101 grey levels: the 50th pixel is the first whose cumulative count
    // reaches half; it maps to 0.5, the brightest to about 1.
    const int32_t n = 101;
    const Image src = GreyRamp(n, 600);
    const Image out =
        RunKernel("MP_calcPixelpercentbwpoint", n, 1, *Defaults("MP_calcPixelpercentbwpoint"), src);
    EXPECT_NEAR(out[3 * 49], 32767, 100);
    EXPECT_LT(out[3 * 25], out[3 * 49]);
    EXPECT_GT(out[3 * 100], 64000);
    // Shadows at 1: the darkest third becomes black.
    auto p = Defaults("MP_calcPixelpercentbwpoint");
    p->p[0][0] = 1.0f;
    const Image dark = RunKernel("MP_calcPixelpercentbwpoint", n, 1, *p, src);
    EXPECT_EQ(dark[3 * 20], 0);
    EXPECT_EQ(dark[3 * 31], 0);
    EXPECT_GT(dark[3 * 40], 0);
}

TEST_F(GeometryColour, PercentilesOfAFlatImageScaleItToTheTopLevel)
{
    // One level: s, m and h coincide and the colour is scaled by z / (lum +
    // 0.001) with z about 1, keeping its hue.
    const Image out =
        RunKernel("MP_calcPixelpercentbwpoint", 5, 4, *Defaults("MP_calcPixelpercentbwpoint"),
                  Flat(5, 4, 30000, 20000, 10000));
    const float lum = 0.299f * MP_SampleToFloat(30000) + 0.587f * MP_SampleToFloat(20000) +
                      0.114f * MP_SampleToFloat(10000);
    EXPECT_EQ(out[0], 65535);
    EXPECT_NEAR(out[1], 20000 / (lum + 0.001f), 3);
    EXPECT_NEAR(out[2], 10000 / (lum + 0.001f), 3);
}

TEST_F(GeometryColour, BleachBypassNeutralGreyAndMaskedCases)
{
    const int32_t w = 9, h = 5;
    const Image src = Colourful(w, h);
    auto p = Defaults("MP_calcPixelBleachBypass");
    // Strength 0: the curve through the diagonal points (the engine's spline
    // puts its end knots at -0.01 and 1.01, so mid-tones stay within a few
    // per mille); no desaturation.
    Sliders(*p, {0.0f, 0.0f});
    const Image mid = Flat(w, h, 30000, 36000, 26000);
    EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelBleachBypass", w, h, *p, mid), mid), 150);
    Sliders(*p, {0.6f, 1.0f});  // fully desaturated, mask 1: grey
    const Image grey = RunKernel("MP_calcPixelBleachBypass", w, h, *p, src);
    for (size_t i = 0; i < grey.size(); i += 3) {
        ASSERT_NEAR(grey[i], grey[i + 1], 1) << i;
        ASSERT_NEAR(grey[i + 1], grey[i + 2], 1) << i;
    }
    SetCurve(*p, 2, 0.0f);  // mask 0: the source colour
    EXPECT_LE(MaxDiff(RunKernel("MP_calcPixelBleachBypass", w, h, *p, src), src), 1);
}

TEST_F(GeometryColour, LuminanceWeightsAboveOneStayInsideTheTables)
{
    // Weights summing to 3: the bleach index and the histogram level are
    // held to the last entry instead of reading past the tables.
    auto p = Defaults("MP_calcPixelBleachBypass");
    Sliders(*p, {0.25f, 0.5f});
    p->lumr = p->lumg = p->lumb = 1.0f;
    const Image out = RunKernel("MP_calcPixelBleachBypass", 1, 1, *p, Pixel(30000, 30000, 30000));
    const float gain = MP_GetColourPowerTable()[65535];  // half of g C, half of 3 g C
    EXPECT_NEAR(out[0], 2.0f * gain * 30000.0f, 2.0f);

    auto q = Defaults("MP_calcPixelpercentbwpoint");
    q->lumr = q->lumg = q->lumb = 1.0f;
    const Image ramp = GreyRamp(3, 30000);
    const Image top = RunKernel("MP_calcPixelpercentbwpoint", 3, 1, *q, ramp);
    const float c = MP_SampleToFloat(30000), lum = 3.0f * c, h = 65535.0f / 65536.0f;
    const float z = 1.0f - 0.5f * (lum - h) * (lum - h);
    EXPECT_NEAR(top[3], c * z / (lum + 0.001f) * 65535.0f, 2.0f);
    EXPECT_EQ(top[0], 0);
}

}  // namespace

}  // namespace test_geometry_colour
