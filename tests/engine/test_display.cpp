/*
 * Tests the display calls: 48-bit to 32- and 24-bit conversion, scaled preview drawing with and
 * without the gamma table, the pixel loupe, fit rectangles, the crop view, text shadows and the
 * panorama view. Every target is first filled with kUntouched, so a pixel still holding it was not
 * written, and guard cases compare the whole buffer with a fresh canvas. positions() encodes each
 * pixel's coordinates in the high bytes of R and G, and posPixel() builds the ARGB such a pixel
 * converts to, so a test can read back which source pixel was sampled. Threaded calls run once per
 * count in kThreadCounts and must give the same output each time.
 */
#include "AnalysisTestImages.h"
#include "analysis/views/MP_Display.h"
#include "engine/analysis/MP_AnalysisDeps.h"

#include <cmath>

namespace test_display {

using namespace testimg;

namespace {

// Fill value for targets; any pixel still equal to it after a call was left unwritten.
constexpr uint32_t kUntouched = 0x12345678u;

std::vector<uint32_t> canvas(int w, int h)
{
    return std::vector<uint32_t>(size_t(w) * h, kUntouched);
}

// Expected ARGB of one 48-bit pixel: the high byte of each channel, packed by MP_ARGB.
uint32_t hi(uint16_t r, uint16_t g, uint16_t b) { return MP_ARGB(r >> 8, g >> 8, b >> 8); }

// Each pixel encodes its position: R = x * 256, G = y * 256, B = 0x8000.
Image positions(int w, int h)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, uint16_t(x * 256), uint16_t(y * 256), 0x8000);
    return img;
}

// What positions() at (x, y) becomes after conversion: R = x * 256 >> 8 = x, G = y, B = 0x8000 >>
// 8 = 0x80.
uint32_t posPixel(int x, int y) { return MP_ARGB(uint32_t(x), uint32_t(y), 0x80); }

}  // namespace

TEST(DisplayConversion, HighBytesWithOpaqueAlpha)
{
    ThreadCountGuard guard;
    const Image img = randomImage(37, 23, 3);
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        auto argb = canvas(img.w, img.h);
        // Starts at 0xEE so any byte the conversion skipped would show.
        std::vector<uint8_t> rgb(size_t(img.w) * img.h * 3, 0xEE);
        MP_RGB48ToARGB32(img.w, img.h, img.data(), argb.data());
        MP_RGB48ToRGB24(img.w, img.h, img.data(), rgb.data());
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                const uint16_t* p = img.at(x, y);
                ASSERT_EQ(argb[size_t(y) * img.w + x], hi(p[0], p[1], p[2]));
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(rgb[(size_t(y) * img.w + x) * 3 + c], p[c] >> 8);
            }
    }
    Image one(1, 1);
    one.set(0, 0, 0xFFFF, 0x00FF, 0x1234);
    uint32_t out = 0;
    MP_RGB48ToARGB32(1, 1, one.data(), &out);
    // 0xFFFF, 0x00FF and 0x1234 keep their high bytes FF, 00 and 12 under alpha FF, giving
    // 0xFFFF0012.
    EXPECT_EQ(out, 0xFFFF0012u);
}

TEST(DisplayConversion, NullOrEmptyInputsLeaveTheTarget)
{
    Image img(4, 4, 0x8000);
    auto argb = canvas(4, 4);
    std::vector<uint8_t> rgb(48, 0xEE);
    // A null source, zero width, negative height or null target must each return without writing.
    MP_RGB48ToARGB32(4, 4, nullptr, argb.data());
    MP_RGB48ToARGB32(0, 4, img.data(), argb.data());
    MP_RGB48ToARGB32(4, -1, img.data(), argb.data());
    MP_RGB48ToARGB32(4, 4, img.data(), nullptr);
    MP_RGB48ToRGB24(4, 0, img.data(), rgb.data());
    MP_RGB48ToRGB24(4, 4, nullptr, rgb.data());
    EXPECT_EQ(argb, canvas(4, 4));
    EXPECT_EQ(rgb, std::vector<uint8_t>(48, 0xEE));
}

TEST(PreviewDrawing, ScalesByFixedPointSteps)
{
    const Image img = positions(8, 6);
    struct Case {
        float ow, oh, x0, y0, x1, y1;
        std::vector<int> cols, rows;
    };
    // Arguments are output width and height, destination stride, source width and height, then the
    // source rectangle x0, y0, x1, y1. Output column j reads x0 + j * (x1 - x0) / ow, truncated.
    // With 8 columns over 3 the step is 8/3, so j = 0, 1, 2 read 0, 2 and 5.
    const Case cases[] = {
        {4, 3, 0, 0, 8, 6, {0, 2, 4, 6}, {0, 2, 4}},  // halve
        {16,
         12,
         0,
         0,
         8,
         6,
         {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7},
         {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}},  // double
        {3, 2, 2, 1, 5, 3, {2, 3, 4}, {1, 2}},   // region, 1:1
        {3, 2, 0, 0, 8, 6, {0, 2, 5}, {0, 3}},   // 8/3 columns
    };
    for (const auto& c : cases) {
        const int W = int(c.ow), H = int(c.oh);
        // Two spare pixels per row check that only ow pixels are written in each destination row.
        const int stride = W + 2;  // destination rows wider than the picture
        auto out = canvas(stride, H);
        MP_UI_DrawPreviewImage(c.ow, c.oh, float(stride), 8.0f, 6.0f, c.x0, c.y0, c.x1, c.y1,
                               img.data(), out.data(), 0);
        for (int i = 0; i < H; ++i) {
            for (int j = 0; j < W; ++j)
                EXPECT_EQ(out[size_t(i) * stride + j], posPixel(c.cols[j], c.rows[i]))
                    << c.ow << "x" << c.oh << " at " << j << "," << i;
            EXPECT_EQ(out[size_t(i) * stride + W], kUntouched);
        }
    }
}

TEST(PreviewDrawing, GammaTable)
{
    MP_SetGamma(2.2f);
    MP_BuildDisplayGammaTable();
    const uint32_t* t = MP_GetDisplayGammaTable();
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[65535], 65535u);
    // 0.5^2.2 = 0.2176: entry 32768 is trunc(float(pow(32768 / 65535, 2.2)) x 65535).
    EXPECT_EQ(t[32768], uint32_t(float(std::pow(32768.0 / 65535.0, 2.2)) * 65535.0f));
    EXPECT_NEAR(double(t[32768]), 0.21764 * 65535.0, 2.0);

    // The gamma drawing maps each channel through the table.
    Image img(2, 1);
    img.set(0, 0, 32768, 65535, 0);
    img.set(1, 0, 16384, 49152, 1000);
    uint32_t out[2];
    // A final argument of 1 selects the gamma drawing: each channel goes through t and keeps its
    // high byte, so 65535 gives 255 and 0 gives 0.
    MP_UI_DrawPreviewImage(2, 1, 2, 2, 1, 0, 0, 2, 1, img.data(), out, 1);
    EXPECT_EQ(out[0], MP_ARGB(t[32768] >> 8, 255, 0));
    EXPECT_EQ(out[1], MP_ARGB(t[16384] >> 8, t[49152] >> 8, t[1000] >> 8));

    // With gamma 1.0 the gamma drawing equals the plain one.
    MP_SetGamma(1.0f);
    const Image rnd = randomImage(16, 16, 9);
    auto plain = canvas(16, 16), gamma = canvas(16, 16);
    MP_UI_DrawPreviewImage(16, 16, 16, 16, 16, 0, 0, 16, 16, rnd.data(), plain.data(), 0);
    MP_UI_DrawPreviewImage(16, 16, 16, 16, 16, 0, 0, 16, 16, rnd.data(), gamma.data(), 1);
    EXPECT_EQ(plain, gamma);
    // Restores the 2.2 this test set at its start.
    MP_SetGamma(2.2f);
}

TEST(PreviewDrawing, GuardsAndClamping)
{
    const Image img = positions(4, 4);
    auto out = canvas(4, 4);
    // Zero width, negative height, null source, null target, and a stride of 3 below the width of
    // 4 must all leave the canvas as it was.
    MP_UI_DrawPreviewImage(0, 4, 4, 4, 4, 0, 0, 4, 4, img.data(), out.data(), 0);
    MP_UI_DrawPreviewImage(4, -2, 4, 4, 4, 0, 0, 4, 4, img.data(), out.data(), 0);
    MP_UI_DrawPreviewImage(4, 4, 4, 4, 4, 0, 0, 4, 4, nullptr, out.data(), 0);
    MP_UI_DrawPreviewImage(4, 4, 4, 4, 4, 0, 0, 4, 4, img.data(), nullptr, 0);
    MP_UI_DrawPreviewImage(4, 4, 3, 4, 4, 0, 0, 4, 4, img.data(), out.data(), 0);  // stride < width
    EXPECT_EQ(out, canvas(4, 4));
    // A rectangle reaching past the image reads its last column and row.
    MP_UI_DrawPreviewImage(4, 4, 4, 4, 4, 2, 2, 10, 10, img.data(), out.data(), 0);
    EXPECT_EQ(out[0], posPixel(2, 2));
    EXPECT_EQ(out[15], posPixel(3, 3));
}

TEST(PixelLoupe, CellsAndFrames)
{
    const uint32_t white = 0xFFFFFFFFu, grey = MP_ARGB(46, 46, 46);
    // One cell: ring white on every side, interior the patch pixel made opaque.
    {
        const uint32_t patch = 0x00112233u;
        auto out = canvas(5, 5);
        // Arguments are loupe width and height, patch columns and rows, patch, then target; the
        // patch's zero alpha comes out as 0xFF.
        MP_UI_DrawPixelLoupe(5, 5, 1, 1, &patch, out.data());
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool ring = x == 0 || y == 0 || x == 4 || y == 4;
                EXPECT_EQ(out[y * 5 + x], ring ? white : 0xFF112233u) << x << "," << y;
            }
    }
    // 3 x 3 cells of 3 px in a 10 x 10 loupe: only 9 x 9 is written.
    {
        std::vector<uint32_t> patch(9);
        for (int i = 0; i < 9; ++i)
            patch[i] = 0xFF000000u | uint32_t(i);
        auto out = canvas(10, 10);
        // 10 / 3 gives cells of 3 px, so cells cover 0..8 and column 9 and row 9 keep kUntouched.
        // The loupe's outer edge and the centre cell's ring are white; other rings are grey.
        MP_UI_DrawPixelLoupe(10, 10, 3, 3, patch.data(), out.data());
        EXPECT_EQ(out[1 * 10 + 1], 0xFF000000u);  // interior of cell 0
        EXPECT_EQ(out[4 * 10 + 7], 0xFF000005u);  // interior of cell (2, 1)
        EXPECT_EQ(out[0 * 10 + 4], white);        // top edge of the loupe
        EXPECT_EQ(out[3 * 10 + 4], white);        // ring of the centre cell (1, 1)
        EXPECT_EQ(out[2 * 10 + 4], grey);         // ring of the cell above it
        EXPECT_EQ(out[2 * 10 + 1], grey);         // inner ring of cell 0
        EXPECT_EQ(out[4 * 10 + 8], grey);         // column 8 is not W - 1
        EXPECT_EQ(out[4 * 10 + 9], kUntouched);   // outside the written area
        EXPECT_EQ(out[9 * 10 + 0], kUntouched);
    }
    auto out = canvas(4, 4);
    const uint32_t p = 1;
    // Zero columns or a null patch write nothing.
    MP_UI_DrawPixelLoupe(4, 4, 0, 1, &p, out.data());
    MP_UI_DrawPixelLoupe(4, 4, 1, 1, nullptr, out.data());
    EXPECT_EQ(out, canvas(4, 4));
}

TEST(FitRect, LetterboxesTheShortSide)
{
    struct Case {
        int vw, vh, iw, ih;
        float l, t, r, b;      // integer rule
        float lf, tf, rf, bf;  // single-precision rule
    };
    // Both rules letterbox the image and return its edges as fractions of the view. For a 101 x 50
    // view and a 10 x 10 image the fitted width is 50. The integer rule starts it at (101 - 50) /
    // 2 = 25 and the single-precision rule at 25.5, giving 25/101 and 25.5/101.
    const Case cases[] = {
        {100, 100, 200, 100, 0, 0.25f, 1, 0.75f, 0, 0.25f, 1, 0.75f},
        {100, 100, 100, 200, 0.25f, 0, 0.75f, 1, 0.25f, 0, 0.75f, 1},
        {80, 60, 40, 30, 0, 0, 1, 1, 0, 0, 1, 1},
        {101, 50, 10, 10, 25 / 101.f, 0, 75 / 101.f, 1, 25.5f / 101.f, 0, 75.5f / 101.f, 1},
        {50, 101, 10, 10, 0, 25 / 101.f, 1, 75 / 101.f, 0, 25.5f / 101.f, 1, 75.5f / 101.f},
        {100, 100, 0, 10, 0, 0, 1, 1, 0, 0, 1, 1},  // empty image: whole view
    };
    for (const auto& c : cases) {
        float l, t, r, b;
        EXPECT_EQ(MP_UI_CalcFitRect(c.vw, c.vh, c.iw, c.ih, &l, &t, &r, &b), 1);
        EXPECT_FLOAT_EQ(l, c.l);
        EXPECT_FLOAT_EQ(t, c.t);
        EXPECT_FLOAT_EQ(r, c.r);
        EXPECT_FLOAT_EQ(b, c.b);
        EXPECT_EQ(MP_UI_CalcFitRectF(c.vw, c.vh, c.iw, c.ih, &l, &t, &r, &b), 1);
        EXPECT_FLOAT_EQ(l, c.lf);
        EXPECT_FLOAT_EQ(t, c.tf);
        EXPECT_FLOAT_EQ(r, c.rf);
        EXPECT_FLOAT_EQ(b, c.bf);
    }
    float l = 5;
    // Only the left edge is asked for; null top, right and bottom are accepted, and a 0 x 0 view
    // still returns 1 with left 0.
    EXPECT_EQ(MP_UI_CalcFitRect(0, 0, 10, 10, &l, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(l, 0.0f);
}

TEST(CropView, DimsOutsideTheFrame)
{
    ThreadCountGuard guard;
    // A 20 x 10 image in a 20 x 20 view: fit rows 5..14.
    Image img(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            img.set(x, y, 0xC000, 0x4000, 0x2000);
    const uint32_t bright = MP_ARGB(0xC0, 0x40, 0x20);
    // The dimmed colour is (R + 2G + B) >> 2, plus 32, halved and copied to all three channels:
    // (192 + 128 + 32) >> 2 = 88, then (88 + 32) >> 1 = 60.
    const uint32_t grey = ((((0xC0 + 2 * 0x40 + 0x20) >> 2) + 32) >> 1) * 0x010101u | 0xFF000000u;
    const uint32_t bg = 0xFF2E2E2Eu;

    std::vector<uint32_t> reference;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        auto out = canvas(20, 20);
        // Arguments are view width, height, target, image width, height and image, then crop left,
        // top, right and bottom as fractions. Outside the fit rows the view is background; inside,
        // the crop's interior is bright and the fit's border pixels grey.
        EXPECT_EQ(MP_UI_DrawCropView(20, 20, out.data(), 20, 10, img.data(), 0, 0, 1, 1), 1);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool fit = y >= 5 && y < 15;
                const bool inside = x > 0 && x < 19 && y > 5 && y < 14;
                ASSERT_EQ(out[y * 20 + x], !fit ? bg : inside ? bright : grey) << x << "," << y;
            }
        if (reference.empty())
            reference = out;
        EXPECT_EQ(out, reference);
    }
    // A zero-size crop in the middle keeps exactly one bright pixel.
    auto out = canvas(20, 20);
    // A crop of zero size at the centre leaves exactly one pixel bright.
    MP_UI_DrawCropView(20, 20, out.data(), 20, 10, img.data(), 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(std::count(out.begin(), out.end(), bright), 1);
}

TEST(CropView, MeasuringAndFailures)
{
    Image img(40, 10, 0x8000);
    auto out = canvas(20, 20);
    float l, t, r, b;
    EXPECT_EQ(
        MP_UI_DrawCropView(20, 20, out.data(), 40, 10, img.data(), 0, 0, 1, 1, &l, &t, &r, &b), 1);
    EXPECT_EQ(out, canvas(20, 20));  // outputs given: measure only
    EXPECT_FLOAT_EQ(l, 0.0f);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_FLOAT_EQ(t, 7 / 20.0f);  // height 5 centred: rows 7..12
    EXPECT_FLOAT_EQ(b, 12 / 20.0f);

    // A null target returns 0 and sets the outputs to -1.
    EXPECT_EQ(MP_UI_DrawCropView(20, 20, nullptr, 40, 10, img.data(), 0, 0, 1, 1, &l, &t, &r, &b),
              0);
    EXPECT_EQ(l, -1.0f);
    EXPECT_EQ(b, -1.0f);
    EXPECT_EQ(MP_UI_DrawCropView(20, 20, out.data(), 40, 10, nullptr, 0, 0, 1, 1), 0);
    EXPECT_EQ(MP_UI_DrawCropView(20, 20, out.data(), 0, 10, img.data(), 0, 0, 1, 1), 0);
    EXPECT_EQ(out, canvas(20, 20));
    // A view smaller than the image still fits it.
    Image big(400, 300, 0x8000);
    auto tiny = canvas(3, 2);
    // A 400 x 300 image still fits a 3 x 2 view, and every pixel gets full alpha.
    EXPECT_EQ(MP_UI_DrawCropView(3, 2, tiny.data(), 400, 300, big.data(), 0, 0, 1, 1), 1);
    for (uint32_t p : tiny)
        EXPECT_EQ(p >> 24, 0xFFu);
}

TEST(TextShadow, DarkensAroundTheText)
{
    ThreadCountGuard guard;
    // Image 40 x 30; the area (crop) is columns 5..34, rows 2..27; the mask
    // holds one text pixel at mask (10, 8) = image (15, 10).
    std::vector<uint16_t> reference;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        Image img(40, 30, 40000);
        Image mask(30, 26, 0);
        mask.set(10, 8, 65535);
        // The last four arguments are the area's column bounds 5..34 and row bounds 2..27 from the
        // comment above.
        MP_DrawTextShadow(img.data(), mask.data(), 40, 30, 26, 15, 15, 10, 10, 5, 34, 2, 27);
        // The text pixel itself keeps its value.
        EXPECT_EQ(img.at(15, 10)[0], 40000);               // the text itself
        // Pixels in the 11 x 11 box around the text are scaled by trunc(unset / total * 256) >> 8;
        // 120 of 121 unset gives trunc(253.9) = 253.
        EXPECT_EQ(img.at(16, 10)[0], (40000 * 253) >> 8);  // 120 of 121 unset
        EXPECT_EQ(img.at(20, 15)[1], (40000 * 253) >> 8);  // corner of the box
        EXPECT_EQ(img.at(21, 10)[0], 40000);               // beyond the box
        if (reference.empty())
            reference = img.px;
        EXPECT_EQ(img.px, reference);
    }
    // At the mask's corner the window is clipped: 7 x 6 = 42 pixels, 1 set.
    Image img(30, 20, 40000);
    Image mask(20, 16, 0);
    mask.set(0, 0, 65535);
    MP_DrawTextShadow(img.data(), mask.data(), 30, 20, 16, 5, 5, 2, 2, 5, 24, 2, 17);
    // 41 of 42 unset gives trunc(249.9) = 249 as the factor.
    EXPECT_EQ(img.at(6, 2)[2], (40000 * int(41.0f / 42.0f * 256.0f)) >> 8);
    EXPECT_EQ(img.at(4, 2)[2], 40000);  // left of the area
    // With a null image the call only has to return.
    MP_DrawTextShadow(nullptr, mask.data(), 30, 20, 16, 5, 5, 2, 2, 5, 24, 2, 17);
}

TEST(PanoramaView, LooksAlongTheCentreOfTheQuarterColumn)
{
    ThreadCountGuard guard;
    const Image src = positions(256, 128);
    std::vector<uint32_t> reference;
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        auto out = canvas(64, 72);  // 72 rows: the last 8 are not drawn
        // Only 64 rows of the 72-row target are drawn, all opaque, and rows 64..71 stay untouched;
        // the result must not vary with thread count.
        MP_UI_DrawPanoramaView(0.0f, 0.0f, 1.0f, 64, 72, 64, 256, 128, src.data(), out.data());
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ASSERT_EQ(out[y * 64 + x] >> 24, 0xFFu);
        for (int y = 64; y < 72; ++y)
            EXPECT_EQ(out[y * 64], kUntouched);
        if (reference.empty())
            reference = out;
        EXPECT_EQ(out, reference) << n << " threads";
    }
    // Yaw 0, pitch 0: the view centre shows source x = width / 4 on the equator.
    auto centre = canvas(64, 64);
    MP_UI_DrawPanoramaView(0.0f, 0.0f, 1.0f, 64, 64, 64, 256, 128, src.data(), centre.data());
    // posPixel(64, 64) is source column 256 / 4 = 64 and row 128 / 2 = 64, the equator.
    EXPECT_EQ(centre[32 * 64 + 32], posPixel(64, 64));
    // Looking at a pole maps every pixel exactly; the view is still complete.
    auto out = canvas(32, 32);
    // A pitch of 1.5707964 is about pi / 2, looking straight at a pole.
    MP_UI_DrawPanoramaView(0.3f, 1.5707964f, 0.5f, 32, 32, 32, 256, 128, src.data(), out.data());
    for (uint32_t p : out)
        EXPECT_EQ(p >> 24, 0xFFu);
    auto none = canvas(32, 32);
    // A null source, a zero third value, or a height of 16 below the 32 that follows it must leave
    // the canvas untouched.
    MP_UI_DrawPanoramaView(0, 0, 1, 32, 32, 32, 256, 128, nullptr, none.data());
    MP_UI_DrawPanoramaView(0, 0, 0, 32, 32, 32, 256, 128, src.data(), none.data());
    MP_UI_DrawPanoramaView(0, 0, 1, 32, 16, 32, 256, 128, src.data(), none.data());
    EXPECT_EQ(none, canvas(32, 32));
}

}  // namespace test_display
