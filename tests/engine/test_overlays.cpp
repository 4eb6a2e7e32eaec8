/*
 * Exercises the overlay drawing routines: the geometry view, texture thumbnails, the sequence
 * timeline, weight-map thumbnails and the benchmark view. Each test fills an ARGB canvas with a
 * sentinel value, calls a draw function and compares pixels with values the test works out itself.
 * Refusal cases check the return value and that the canvas still equals a fresh sentinel canvas.
 * Tests that loop over kThreadCounts hold a ThreadCountGuard and expect the same pixels for every
 * thread count. TextureSlot allocates a texture slot and frees it on scope exit, so one slot index
 * can be reused case after case.
 */
#include "AnalysisTestImages.h"
#include "MP_Geometry.h"
#include "MP_Textures.h"
#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_Overlays.h"
#include "engine/analysis/MP_AnalysisDeps.h"
#include "image/MP_CachedTables.h"

#include <cstring>

namespace test_overlays {

using namespace testimg;

namespace {

// Sentinel fill value; comparing a whole canvas with a fresh one proves that a refused call wrote
// nothing.
constexpr uint32_t kUntouched = 0x12345678u;

std::vector<uint32_t> canvas(int w, int h)
{
    // Cast to size_t before multiplying, so the pixel count is formed in size_t arithmetic.
    return std::vector<uint32_t>(size_t(w) * h, kUntouched);
}

// Opaque grey with the same byte in all three channels, built through MP_ARGB.
uint32_t grey(uint32_t v) { return MP_ARGB(v, v, v); }

// Source image with one 16-bit colour in every pixel.
Image flat(int w, int h, uint16_t r, uint16_t g, uint16_t b)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, r, g, b);
    return img;
}

// A texture slot filled with one colour; freed when the test ends.
struct TextureSlot {
    uint32_t index;
    // Allocates slot i and copies the first bpp bytes of pixel into each of the w * h texels;
    // pixel must hold at least bpp bytes.
    TextureSlot(uint32_t i, int w, int h, int bpp, int flag, const std::vector<uint8_t>& pixel)
        : index(i)
    {
        MP_AllocTexture(i, w, h, bpp, flag);
        uint8_t* d = MP_GetTextureData(i);
        for (int p = 0; p < w * h; ++p)
            std::memcpy(d + size_t(p) * bpp, pixel.data(), size_t(bpp));
    }
    // Freeing here lets the next case allocate the same index again.
    ~TextureSlot() { MP_FreeTexture(index); }
};

}  // namespace

TEST(GeometryView, PlainDimmedAndSelected)
{
    ThreadCountGuard guard;
    MP_SetBackgroundColor(0x2E2E2E);
    const Image img = flat(8, 4, 0x8000, 0x4000, 0x2000);
    auto out = canvas(8, 8);
    // No geometry values: the high bytes, letterboxed (fit rows 2..5).
    ASSERT_EQ(MP_UI_DrawGeometryView(8, 8, out.data(), 8, 4, img.data(), nullptr, 0, 0.5f), 1);
    // Column 3 only: rows 0, 1, 6 and 7 are the opaque background, and rows 2..5 show the high
    // byte of each 16-bit channel.
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(out[size_t(y) * 8 + 3],
                  (y < 2 || y >= 6) ? 0xFF2E2E2Eu : MP_ARGB(0x80, 0x40, 0x20));

    // Values without a set in use: c16 x (256 - o256) >> 17.
    float geometry[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Opacity 0.5 gives o256 = 128, so red is 0x8000 x 128 >> 17 = 32, green 16 and blue 8.
    ASSERT_EQ(MP_UI_DrawGeometryView(8, 8, out.data(), 8, 4, img.data(), geometry, 8, 0.5f), 1);
    EXPECT_EQ(out[3 * 8 + 3], MP_ARGB(0x8000 * 128 >> 17, 0x4000 * 128 >> 17, 0x2000 * 128 >> 17));
    // With opacity 1, (256 - 256) removes the image term entirely, leaving opaque black.
    ASSERT_EQ(MP_UI_DrawGeometryView(8, 8, out.data(), 8, 4, img.data(), geometry, 8, 7.0f), 1);
    EXPECT_EQ(out[3 * 8 + 3], 0xFF000000u);  // opacity clamped to 1

    // An additive ellipse in the middle: the selection lightens towards half
    // white, by the geometry opacity of the fit-size tables.
    const float set[8] = {1, 0.3f, 0.3f, 0.5f, 0.5f, 1, 0.5f, 0.5f};
    // The 8 x 4 image fills the 2:1 canvas exactly, so there is no letterbox.
    auto sel = canvas(16, 8);
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        ASSERT_EQ(MP_UI_DrawGeometryView(16, 8, sel.data(), 8, 4, img.data(), set, 8, 1.0f), 1);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                // At opacity 1 the image term is zero, so each expected pixel is the selection
                // term alone: m x 65535 x 256 >> 17 is about m x 128, which is why the text speaks
                // of half white.
                const float m = MP_calcGeometryMethodOpacity(x, y, 16, 8, 0, nullptr);
                const uint32_t v = uint32_t((int32_t(m * 65535.0f) * 256) >> 17);
                ASSERT_EQ(sel[size_t(y) * 16 + x], grey(v)) << x << "," << y;
            }
        // The centre pixel inside the ellipse must be lighter than the corner.
        EXPECT_GT(sel[4 * 16 + 8] & 0xFF, sel[0] & 0xFF);
    }
}

TEST(GeometryView, RefusesWhileBusyAndWithoutBuffers)
{
    const Image img = flat(4, 4, 1, 2, 3);
    auto out = canvas(4, 4);
    MP_SetBusy(1);
    EXPECT_EQ(MP_UI_DrawGeometryView(4, 4, out.data(), 4, 4, img.data(), nullptr, 0, 1), 0);
    // Busy is cleared first, so the next three refusals come from the null output, the null image
    // and the zero source width.
    MP_SetBusy(0);
    EXPECT_EQ(MP_UI_DrawGeometryView(4, 4, nullptr, 4, 4, img.data(), nullptr, 0, 1), 0);
    EXPECT_EQ(MP_UI_DrawGeometryView(4, 4, out.data(), 4, 4, nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(MP_UI_DrawGeometryView(4, 4, out.data(), 0, 4, img.data(), nullptr, 0, 1), 0);
    // None of the refused calls may touch the canvas.
    EXPECT_EQ(out, canvas(4, 4));
}

TEST(TextureThumbnail, FlagsAndTransparency)
{
    MP_SetBackgroundColor(0x2E2E2E);
    struct Case {
        int bpp, flag;
        std::vector<uint8_t> pixel;
        uint32_t expected;  // 0 = checkerboard
    };
    const Case cases[] = {
        {3, 0, {0x10, 0x80, 0x20}, grey(0x80)},                 // bilinear G channel
        {3, 1, {0xFF, 0x00, 0xFF}, 0},                          // magenta: transparent
        {3, 1, {0xFF, 0x01, 0xFF}, MP_ARGB(0xFF, 0x01, 0xFF)},  // G = 1: a colour
        {3, 2, {0x80, 0x00, 0x40}, MP_ARGB(127, 63, 95)},       // (v + 32767) >> 9
        {3, 3, {0x80, 0x40, 0x00}, grey(96)},                   // (R + G) >> 9
        {6, 1, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF}, 0},        // 16-bit magenta
        {6, 1, {0x00, 0x12, 0x00, 0x34, 0x00, 0x56}, MP_ARGB(0x12, 0x34, 0x56)},
        {6, 0, {0x00, 0x00, 0x00, 0xAB, 0x00, 0x00}, grey(0xAB)},
    };
    for (const auto& c : cases) {
        // A 4 x 4 texture in slot 7 is drawn into 16 x 16; the slot is rebuilt for every case.
        TextureSlot slot(7, 4, 4, c.bpp, c.flag, c.pixel);
        auto out = canvas(16, 16);
        ASSERT_EQ(MP_UI_DrawTextureThumbnail(16, 16, out.data(), 7), 1);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Checker squares are 8 pixels wide: 0x4F where exactly one of x and y has bit 3
                // set, otherwise 0x2F.
                const uint32_t checker = grey(((x & 8) != 0) != ((y & 8) != 0) ? 0x4F : 0x2F);
                ASSERT_EQ(out[size_t(y) * 16 + x], c.expected ? c.expected : checker)
                    << c.bpp << "/" << c.flag << " " << x << "," << y;
            }
    }
    // A 4 x 2 texture is letterboxed.
    TextureSlot wide(8, 4, 2, 3, 3, {0x80, 0x40, 0x00});
    auto out = canvas(8, 8);
    ASSERT_EQ(MP_UI_DrawTextureThumbnail(8, 8, out.data(), 8), 1);
    // The 4 x 2 texture fits as 8 x 4 in rows 2..5, so row 1 is background and row 3 is texture.
    EXPECT_EQ(out[1 * 8 + 4], 0xFF2E2E2Eu);
    EXPECT_EQ(out[3 * 8 + 4], grey(96));
}

TEST(TextureThumbnail, RefusesEmptyOrUnreadableSlots)
{
    auto out = canvas(8, 8);
    // Freeing slot 9 first makes it empty no matter what ran before.
    MP_FreeTexture(9);
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(8, 8, out.data(), 9), 0);     // empty
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(8, 8, out.data(), 1024), 0);  // out of range
    EXPECT_EQ(MP_UI_DrawTextureThumbnail(8, 8, out.data(), -1), 0);
    {
        TextureSlot rgba(9, 4, 4, 4, 1, {1, 2, 3, 4});  // too small for 16-bit samples
        EXPECT_EQ(MP_UI_DrawTextureThumbnail(8, 8, out.data(), 9), 0);
        // A null output is refused even though the slot is filled.
        EXPECT_EQ(MP_UI_DrawTextureThumbnail(8, 8, nullptr, 9), 0);
    }
    EXPECT_EQ(out, canvas(8, 8));
}

TEST(SequenceTimeline, FadeWeightsAndModes)
{
    ThreadCountGuard guard;
    MP_SetBackgroundColor(0x2E2E2E);
    const Image a = flat(2, 2, 0x8000, 0x8000, 0x8000), b = flat(2, 2, 0xC000, 0x4000, 0x2000);
    std::vector<uint16_t> full(4, 65535), none(4, 0);
    std::vector<int16_t> corr(4, 0);
    // Both frames use the same zero correction buffer, and the sources are always 2 x 2.
    auto draw = [&](std::vector<uint32_t>& out, int w, int h, const std::vector<uint16_t>& wa,
                    const std::vector<uint16_t>& wb, float fade, float strength, int mode,
                    int smooth) {
        return MP_UI_DrawSequenceTimeline(2, 2, a.data(), wa.data(), corr.data(), b.data(),
                                          wb.data(), corr.data(), w, h, out.data(), fade, strength,
                                          mode, smooth);
    };
    auto out = canvas(4, 4);
    // Fade 0.4 without smoothing snaps to image A.
    ASSERT_EQ(draw(out, 4, 4, none, none, 0.4f, 0.0f, 1, 0), 0);
    for (uint32_t p : out)
        EXPECT_EQ(p, grey(0x80));
    // Smoothly: d = 102, o = 154.
    ASSERT_EQ(draw(out, 4, 4, none, none, 0.4f, 0.0f, 1, 1), 0);
    EXPECT_EQ(out[5], MP_ARGB(((0x8000 * 154 + 0xC000 * 102) >> 8) >> 8,
                              ((0x8000 * 154 + 0x4000 * 102) >> 8) >> 8,
                              ((0x8000 * 154 + 0x2000 * 102) >> 8) >> 8));

    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        // Weight view at full strength on image A: full weight 255 shows the
        // colour, no weight the checkerboard (light squares 0x2E, dark 23).
        auto wide = canvas(16, 10);
        // Mode 0 at strength 1 with full weights on image A gives grey 127 at the corner.
        ASSERT_EQ(MP_UI_DrawSequenceTimeline(2, 2, a.data(), full.data(), corr.data(), b.data(),
                                             full.data(), corr.data(), 16, 10, wide.data(), 0.0f,
                                             1.0f, 0, 0),
                  0);
        EXPECT_EQ(wide[0], grey(127));
        // Mode 2 without weight shows the checkerboard on the left half.
        ASSERT_EQ(MP_UI_DrawSequenceTimeline(2, 2, a.data(), none.data(), corr.data(), b.data(),
                                             none.data(), corr.data(), 16, 10, wide.data(), 0.0f,
                                             1.0f, 2, 0),
                  0);
        EXPECT_EQ(wide[0], grey(46));
        EXPECT_EQ(wide[7], grey(46));
        EXPECT_EQ(wide[9 * 16 + 0], grey(23));  // (0, 9): dark square
        // Mode 2 right half: colour brightened by the weight (none here).
        EXPECT_EQ(wide[8], grey(((1 * 0x8000 + 255 * 0) >> 16)));
        // Mode 1 with full weight: W' = 382; 0x8000 gives 190, 0xC000 saturates.
        ASSERT_EQ(MP_UI_DrawSequenceTimeline(2, 2, b.data(), full.data(), corr.data(), b.data(),
                                             full.data(), corr.data(), 16, 10, wide.data(), 0.0f,
                                             1.0f, 1, 0),
                  0);
        EXPECT_EQ(wide[3 * 16 + 3], MP_ARGB(255, 95, 47));
    }
    // A null weight buffer for the first frame is rejected with -2.
    EXPECT_EQ(MP_UI_DrawSequenceTimeline(2, 2, a.data(), nullptr, corr.data(), b.data(),
                                         full.data(), corr.data(), 4, 4, out.data(), 0, 0, 0, 0),
              -2);
    // A zero source width is rejected with -2 as well.
    EXPECT_EQ(MP_UI_DrawSequenceTimeline(0, 2, a.data(), full.data(), corr.data(), b.data(),
                                         full.data(), corr.data(), 4, 4, out.data(), 0, 0, 0, 0),
              -2);
}

TEST(WeightMapThumbnail, WeightPlusGain)
{
    // Builds the gain table for 0.5 before MP_GainTable is read; that table is indexed with
    // correction + 32768.
    MP_GetGainTable(0.5f);
    const int16_t* G = MP_GainTable();
    std::vector<uint16_t> w = {0x4000, 0x1000, 0xFF00, 0x0100, 0x4000, 0x1000, 0xFF00, 0x0100,
                               0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000, 0x2000};
    std::vector<int16_t> c = {0, 1000, 20000, -20000, 0, 0, 0, 0, -300, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint32_t> out(2 * 2, kUntouched);
    // A 4 x 4 map drawn to 2 x 2 samples every second pixel: output (j, i) reads source (2j, 2i),
    // and its value is (weight + 2 G[c + 32768]) >> 8, clamped to 255.
    MP_UI_DrawWeightMapThumbnail(2, 2, 2, 4, 4, 0, 0, 4, 4, w.data(), c.data(), out.data());
    EXPECT_EQ(out[0], grey(0x40));
    EXPECT_EQ(out[1], grey(255));  // 0xFF00 + 2 G[20000] is clamped
    // Source index 8 is row 2, column 0, with correction -300.
    EXPECT_EQ(out[2], grey(uint32_t((0x2000 + 2 * G[-300 + 32768]) >> 8)));
    EXPECT_EQ(out[3], grey(0x20));
    std::vector<uint32_t> untouched(4, kUntouched);
    // A null correction buffer leaves the output untouched.
    MP_UI_DrawWeightMapThumbnail(2, 2, 2, 4, 4, 0, 0, 4, 4, w.data(), nullptr, untouched.data());
    // A zero first argument also leaves the output untouched.
    MP_UI_DrawWeightMapThumbnail(0, 2, 2, 4, 4, 0, 0, 4, 4, w.data(), c.data(), untouched.data());
    EXPECT_EQ(untouched, std::vector<uint32_t>(4, kUntouched));
}

TEST(BenchmarkView, IsThePlainPreview)
{
    const Image img = randomImage(12, 9, 4);
    // Record layout handed to the benchmark view: pixel pointer, then width and height.
    struct Record {
        const uint16_t* data;
        int32_t width, height;
    } record{img.data(), 12, 9};
    auto expected = canvas(5, 4), out = canvas(5, 4);
    MP_UI_DrawPreviewImage(5, 4, 5, 12, 9, 0, 0, 12, 9, img.data(), expected.data(), 0);
    // With the same geometry, the benchmark view must match MP_UI_DrawPreviewImage called with a
    // last argument of 0.
    MP_UI_DrawBenchmarkView(5, 4, 5, 12, 9, 0, 0, 12, 9, &record, out.data());
    EXPECT_EQ(out, expected);
    auto untouched = canvas(5, 4);
    // A null record draws nothing.
    MP_UI_DrawBenchmarkView(5, 4, 5, 12, 9, 0, 0, 12, 9, nullptr, untouched.data());
    EXPECT_EQ(untouched, canvas(5, 4));
}

TEST(SequenceTimeline, NearestFramePixels)
{
    // Red is x << 8 and green is y << 8, so each output byte names the source column and row
    // directly.
    Image a(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            a.set(x, y, uint16_t(x << 8), uint16_t(y << 8), 0);
    std::vector<uint16_t> w(12, 0);
    std::vector<int16_t> c(12, 0);
    struct Case {
        int ow, oh;
        std::vector<int> cols, rows;
    };
    // 4 x 3 down to 2 x 2 picks columns 0 and 2 and rows 0 and 1; 8 x 3 repeats each column twice.
    const Case cases[] = {{2, 2, {0, 2}, {0, 1}}, {8, 3, {0, 0, 1, 1, 2, 2, 3, 3}, {0, 1, 2}}};
    for (const auto& cs : cases) {
        std::vector<uint32_t> out(size_t(cs.ow) * cs.oh, kUntouched);
        ASSERT_EQ(MP_UI_DrawSequenceTimeline(4, 3, a.data(), w.data(), c.data(), a.data(), w.data(),
                                             c.data(), cs.ow, cs.oh, out.data(), 0.0f, 0.0f, 1, 0),
                  0);
        for (int i = 0; i < cs.oh; ++i)
            for (int j = 0; j < cs.ow; ++j)
                EXPECT_EQ(out[size_t(i) * cs.ow + j],
                          MP_ARGB(uint32_t(cs.cols[j]), uint32_t(cs.rows[i]), 0))
                    << cs.ow << "x" << cs.oh << " " << j << "," << i;
    }
}

}  // namespace test_overlays
