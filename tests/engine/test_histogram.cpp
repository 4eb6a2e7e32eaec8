#include "AnalysisTestImages.h"
#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_Histogram.h"

#include <set>

namespace test_histogram {

using namespace testimg;

namespace {

constexpr uint32_t kBg = 0xFF202020u, kGridColour = 0xFF606060u;

struct Canvas {
    int w, h, stride;
    std::vector<uint32_t> px;
    Canvas(int w_, int h_, int extra = 0)
        : w(w_), h(h_), stride(w_ + extra), px(size_t(w_ + extra) * h_, 0x12345678u)
    {
    }
    uint32_t at(int x, int y) const { return px[size_t(y) * stride + x]; }
    uint32_t* data() { return px.data(); }
};

int32_t histogram(Canvas& c, const Image* img, int lum, int r, int g, int b, int cum, int grid = 1)
{
    return MP_UI_calcHistogram(img ? img->data() : nullptr, c.data(), c.stride, img ? img->w : 0,
                               img ? img->h : 0, c.w, c.h, lum, r, g, b, cum, grid);
}

uint32_t redChannel(uint32_t p) { return (p >> 16) & 0xFF; }

}  // namespace

TEST(Histogram, CumulativeRisesAtTheBinAndStays)
{
    // 40 columns: no smoothing; value 0x8000 lands in bin 40 x 32768 >> 16 = 20.
    const Image img(64, 64, 0x8000);
    Canvas c(40, 30, 3);
    EXPECT_EQ(histogram(c, &img, 0, 1, 0, 0, 1), 0);
    // Grid: rows 29, 23, 17, 11, 5 and columns 0, 8, 16, 24, 32 (dotted).
    const uint32_t K25 = uint32_t(25.0f / 40.0f * 255.0f);
    EXPECT_EQ(c.at(25, 10), MP_ARGB(0x20 + K25, 0x20, 0x20));  // red area over the background
    EXPECT_EQ(c.at(39, 28), MP_ARGB(std::min(255u, 0x20 + uint32_t(39.0f / 40 * 255)), 0x20, 0x20));
    EXPECT_EQ(c.at(12, 10), kBg);          // left of the bin: empty
    EXPECT_EQ(c.at(19, 10), 0xFFFF0000u);  // the curve's rise
    EXPECT_EQ(c.at(25, 1), 0xFFFF0000u);   // the curve at full height
    EXPECT_EQ(c.at(8, 0), kGridColour);
    EXPECT_EQ(c.at(9, 23), kBg);  // dotted: odd columns free
    EXPECT_EQ(c.at(10, 23), kGridColour);
    EXPECT_EQ(c.at(40, 0), 0x12345678u);  // beyond the width
}

TEST(Histogram, SmoothingRadiusDependsOnWidth)
{
    // 300 columns: radius 2, the single bin 150 spreads over 148..152 at equal
    // height. The curve rises in column 147 and falls in column 152 (each a
    // vertical stroke), so the area shows in 148..151.
    const Image img(50, 50, 0x8000);
    Canvas wide(300, 40);
    histogram(wide, &img, 0, 1, 0, 0, 0);
    for (int x = 148; x <= 151; ++x)
        EXPECT_EQ(wide.at(x, 12), MP_ARGB(0x20 + uint32_t(x / 300.0f * 255.0f), 0x20, 0x20)) << x;
    EXPECT_EQ(wide.at(147, 12), 0xFFFF0000u);
    EXPECT_EQ(wide.at(152, 12), 0xFFFF0000u);
    EXPECT_EQ(wide.at(146, 12), kBg);
    EXPECT_EQ(wide.at(153, 12), kBg);
    // 40 columns: one bin (20), rise in 19, fall in 20, nothing beyond.
    Canvas narrow(40, 40);
    histogram(narrow, &img, 0, 1, 0, 0, 0);
    EXPECT_EQ(narrow.at(19, 12), 0xFFFF0000u);
    EXPECT_EQ(narrow.at(20, 12), 0xFFFF0000u);
    EXPECT_EQ(narrow.at(18, 12), kBg);
    EXPECT_EQ(narrow.at(21, 12), kBg);
}

TEST(Histogram, LuminanceRampBelowTheLuminanceTop)
{
    // Half the pixels in bin 16, half in bin 48; cumulative: from column 16
    // on the luminance top is at half height, from 48 on at the top.
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.set(x, y, x < 32 ? 0x4000 : 0xC000);
    Canvas c(64, 50);
    histogram(c, &img, 1, 1, 1, 1, 1);
    const uint32_t K30 = uint32_t(30.0f / 64 * 255);
    EXPECT_EQ(c.at(30, 40), MP_ARGB(K30, K30, K30));  // grey ramp below the top
    EXPECT_EQ(c.at(30, 10), kBg);                     // colour tops equal: no colour area
    EXPECT_EQ(c.at(30, 26), 0xFFFFFFFFu);             // luminance curve drawn last
    const uint32_t K60 = uint32_t(60.0f / 64 * 255);
    EXPECT_EQ(c.at(60, 3), MP_ARGB(K60, K60, K60));
    // A colour channel above the luminance: red-only pixels.
    Image red(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            red.set(x, y, 0xFFFF, 0, 0);
    Canvas r(64, 50);
    histogram(r, &red, 1, 1, 0, 0, 0);
    // Luminance bin 64 x (85 x 65535 >> 8) >> 16 = 21 (smoothed over 20..22),
    // red bin 63. The red area fills column 63 (K = 251 added to the
    // background, clamped at 255).
    const uint32_t K21 = uint32_t(21.0f / 64 * 255);
    EXPECT_EQ(r.at(21, 40), MP_ARGB(K21, K21, K21));
    EXPECT_EQ(r.at(22, 40), 0xFFFFFFFFu);  // luminance curve falls in column 22
    EXPECT_EQ(r.at(21, 4), MP_ARGB(K21, K21, K21));
    EXPECT_EQ(r.at(63, 10), MP_ARGB(255, 0x20, 0x20));
    EXPECT_EQ(r.at(40, 10), kBg);
}

TEST(Histogram, NoChannelsNullInputsAndTinyTargets)
{
    const Image img = randomImage(30, 20, 1);
    Canvas c(60, 40);
    EXPECT_EQ(histogram(c, &img, 0, 0, 0, 0, 0), 0);
    for (uint32_t p : c.px)
        EXPECT_TRUE(p == kBg || p == kGridColour);

    Canvas d(60, 40);
    EXPECT_EQ(histogram(d, nullptr, 1, 1, 1, 1, 0), -2);
    EXPECT_EQ(d.px, c.px);  // still cleared and gridded
    EXPECT_EQ(MP_UI_calcHistogram(img.data(), nullptr, 10, 30, 20, 10, 10, 1, 1, 1, 1, 0, 1), -2);

    // Outer frame only in the other grid mode.
    Canvas f(60, 40);
    histogram(f, nullptr, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(f.at(0, 0), kGridColour);
    EXPECT_EQ(f.at(59, 20), kGridColour);
    EXPECT_EQ(f.at(12, 20), kBg);  // an inner grid column of the full grid
    EXPECT_EQ(c.at(12, 20), kGridColour);

    // Targets narrower or lower than five pixels have no grid step.
    for (int s : {1, 2, 3, 4}) {
        Canvas t(s, s);
        EXPECT_EQ(histogram(t, &img, 1, 1, 1, 1, 1), 0) << s;
    }
    // A black image saturates the first bin without crashing.
    const Image black(40, 40, 0);
    Canvas b(200, 50);
    EXPECT_EQ(histogram(b, &black, 1, 1, 1, 1, 0), 0);
}

TEST(DrawLine, PointsAtHalfSteps)
{
    Canvas c(8, 4);
    EXPECT_EQ(MP_UI_DrawLine(c.data(), c.stride, 8, 4, 1.0f, 2.0f, 1.0f, 2.0f, 1, 2, 3), 0);
    EXPECT_EQ(c.at(1, 2), 0xFF010203u);  // length 0 draws its start point
    // A line of length 5 from (0, 0.5) gives N = min(5, height 4) points.
    MP_UI_DrawLine(c.data(), c.stride, 8, 4, 0.0f, 0.5f, 5.0f, 0.5f, 255, 0, 0);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(c.at(x, 0), 0xFFFF0000u);
    EXPECT_EQ(c.at(4, 0), 0x12345678u);
    // Points outside the buffer are skipped.
    MP_UI_DrawLine(c.data(), c.stride, 8, 4, -10.0f, -10.0f, -5.0f, -5.0f, 0, 255, 0);
    EXPECT_EQ(MP_UI_DrawLine(nullptr, 8, 8, 4, 0, 0, 1, 1, 0, 0, 0), -2);
}

TEST(Diagrams, QualityAndOptimiseCurves)
{
    Canvas q(21, 21);
    EXPECT_EQ(MP_UI_DrawQualityCurve(q.data(), 21, 21, 21, 2.0f), 0);
    // Exponent 2: half-width trunc((1 - |t|) x 10.5), a diamond.
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(q.at(x, 10), 0xFFFFFFFFu);  // centre row all white
    EXPECT_EQ(q.at(10, 0), 0xFFFFFFFFu);      // centre column
    EXPECT_EQ(q.at(9, 0), 0xFF2E2E2Eu);
    EXPECT_EQ(q.at(5, 5), 0xFFFFFFFFu);  // half-width trunc(0.5 x 10.5) = 5
    EXPECT_EQ(q.at(4, 5), 0xFF2E2E2Eu);

    Canvas o(20, 10);
    EXPECT_EQ(MP_UI_DrawOptimizeCurve(o.data(), 20, 10, 20, 1.0f), 0);
    EXPECT_EQ(o.at(0, 9), 0xFF2E2E2Eu);              // t = 0: top = height, empty
    EXPECT_EQ(o.at(10, 5), MP_ARGB(127, 127, 127));  // top = 5
    EXPECT_EQ(o.at(10, 4), 0xFF2E2E2Eu);
    EXPECT_EQ(MP_UI_DrawQualityCurve(nullptr, 5, 5, 5, 1.0f), -2);
    EXPECT_EQ(MP_UI_DrawOptimizeCurve(nullptr, 5, 5, 5, 1.0f), -2);
}

TEST(Diagrams, TemperatureBarMarker)
{
    Canvas c(50, 4);
    // Constant temperature: every column has the same base colour.
    EXPECT_FLOAT_EQ(MP_UI_DrawTemperatureBar(c.data(), 50, 4, 50, 5000, 5000, 0.0f), 5000.0f);
    const uint32_t base = c.at(10, 0);
    for (int ch = 0; ch < 3; ++ch) {
        const int shift = 16 - 8 * ch;
        const int v = int(base >> shift) & 0xFF;
        EXPECT_NEAR(int(c.at(0, 2) >> shift) & 0xFF, 255 - v, 1);         // inverted
        EXPECT_NEAR(int(c.at(1, 2) >> shift) & 0xFF, (v + 76.5) / 2, 1);  // (c + 0.3) / 2
        EXPECT_NEAR(int(c.at(2, 2) >> shift) & 0xFF, (v + 76.5) / 2, 1);
    }
    EXPECT_EQ(c.at(3, 3), base);
    EXPECT_FLOAT_EQ(MP_UI_DrawTemperatureBar(c.data(), 50, 4, 50, 2000, 10000, 0.25f), 4000.0f);
    EXPECT_EQ(MP_UI_DrawTemperatureBar(nullptr, 50, 4, 50, 2000, 10000, 0.25f), -2.0f);
}

TEST(Diagrams, StylePaletteAndItsInverse)
{
    Canvas c(60, 30);
    const int32_t under = MP_UI_DrawStylePalette(c.data(), 60, 30, 60, 0.25f, 0.5f, 0);
    // Pixel (0, 0): corner 0 at the top: 100/256 and 54/256 of 255.
    EXPECT_EQ(c.at(0, 0), MP_ARGB(99, 53, 53));
    // The marker: grey 0.9 within 2 pixels of its centre (15, 15), 0.1 at 3.
    EXPECT_EQ(c.at(15, 15), MP_ARGB(229, 229, 229));
    EXPECT_EQ(c.at(18, 15), MP_ARGB(25, 25, 25));
    // The returned colour is the palette's before the marker was drawn.
    Canvas plain(60, 30);
    MP_UI_DrawStylePalette(plain.data(), 60, 30, 60, 2.0f, 2.0f, 0);
    EXPECT_EQ(under, int32_t(plain.at(15, 15) & 0xFFFFFF));
    float x = -1, y = -1;
    MP_UI_GetStylePaletteValue(60, 30, under, 0, &x, &y);
    EXPECT_NEAR(x, 0.25f, 1.5f / 60);
    EXPECT_NEAR(y, 0.5f, 1.5f / 30);

    EXPECT_EQ(MP_UI_DrawStylePalette(plain.data(), 60, 30, 60, 1.5f, 0.5f, 0), 0x5F5F5F);
    EXPECT_EQ(MP_UI_DrawStylePalette(nullptr, 60, 30, 60, 0.5f, 0.5f, 0), 0x5F5F5F);
    Canvas bright(60, 30);
    MP_UI_DrawStylePalette(bright.data(), 60, 30, 60, 2, 2, 1);
    EXPECT_EQ(bright.at(0, 0), MP_ARGB(189, 102, 102));
    MP_UI_GetStylePaletteValue(60, 30, 0, 0, nullptr, &y);  // null output: nothing
}

TEST(Diagrams, Wheels)
{
    Canvas c(40, 40), l(40, 40);
    EXPECT_EQ(MP_UI_DrawColorWheel(c.data(), 40, 40, 40), 0);
    EXPECT_EQ(MP_UI_DrawLuminanceWheel(l.data(), 40, 40, 40, 0.3f, 0.6f, 0.1f), 0);
    EXPECT_EQ(c.at(0, 0), 0xFF000000u);    // outside the circle
    EXPECT_EQ(c.at(20, 20), 0xFFFFFFFFu);  // the exact centre
    EXPECT_EQ(l.at(20, 20), MP_ARGB(255, 255, 255));
    for (int i = 0; i < 40; ++i) {
        const uint32_t p = l.at(i, 20);
        EXPECT_EQ((p >> 16) & 0xFF, p & 0xFF);  // grey
    }
    EXPECT_EQ(MP_UI_DrawColorWheel(nullptr, 4, 4, 4), -2);
    EXPECT_EQ(MP_UI_DrawLuminanceWheel(nullptr, 4, 4, 4, 1, 0, 0), -2);
}

}  // namespace test_histogram
