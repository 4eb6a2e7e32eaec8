/*
 * Exercises the comparison views: the luminance-zone split view and its legend, the empty and
 * filled compare icons, the super-resolution side-by-side view, and finding a colour's position on
 * the colour wheel. Source images are 16-bit RGB built by flat() or positions(). Outputs are ARGB
 * canvases filled with kUntouched beforehand, so any pixel a call does not write shows up.
 * Expected colours come from hi(), which keeps each channel's high byte. Several checks read the
 * shared table from MP_GetLuminanceZoneTable straight after a draw or legend call, so they depend
 * on that call having filled it.
 */
#include "AnalysisTestImages.h"
#include "analysis/views/MP_ColorWheel.h"
#include "analysis/views/MP_CompareViews.h"
#include "analysis/views/MP_Display.h"
#include "engine/analysis/MP_AnalysisDeps.h"

#include <cmath>

namespace test_compare_views {

using namespace testimg;

namespace {

// Fill value for canvases; any pixel still equal to it was never written by the call under test.
constexpr uint32_t kUntouched = 0x12345678u;

// Allocates w·h pixels, all set to kUntouched.
std::vector<uint32_t> canvas(int w, int h)
{
    return std::vector<uint32_t>(size_t(w) * h, kUntouched);
}

// Drops each channel to its high byte, the precision the views draw with; for example 0xC000
// becomes 0xC0.
uint32_t hi(uint16_t r, uint16_t g, uint16_t b) { return MP_ARGB(r >> 8, g >> 8, b >> 8); }

// Expected colour where no image is drawn: the background colour with alpha set to FF.
uint32_t bgPixel() { return 0xFF000000u | uint32_t(MP_GetBackgroundColor()); }

// Each pixel encodes its position: R = x * 256, G = y * 256, B = 0x8000.
Image positions(int w, int h, uint16_t blue = 0x8000)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, uint16_t(x * 256), uint16_t(y * 256), blue);
    return img;
}

// Bundles the arguments of MP_UI_DrawLuminanceZones with defaults: an 8 x 6 view, a horizontal
// divider at mid height from (0, 0.5) to (1, 0.5), no swap, mode 0, colour on, no gamma table on
// either image, and zone bounds a = b = 0.
struct Zones {
    int vw = 8, vh = 6;
    float p1x = 0, p1y = 0.5f, p2x = 1, p2y = 0.5f;
    int swap = 0, mode = 0, colour = 1, g1 = 0, g2 = 0;
    float a = 0, b = 0;
    int draw(const Image& first, const Image& second, std::vector<uint32_t>& out) const
    {
        // Only first's width and height are passed, so both images must have that size.
        return MP_UI_DrawLuminanceZones(vw, vh, out.data(), first.w, first.h, first.data(),
                                        second.data(), g1, g2, p1x, p1y, p2x, p2y, swap, a, b, mode,
                                        colour);
    }
};

Image flat(int w, int h, uint16_t r, uint16_t g, uint16_t b)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, r, g, b);
    return img;
}

}  // namespace

// Every thread count must give the same split, and swap only exchanges which image fills which
// side.
TEST(LuminanceZones, HorizontalDividerSplitsRowsAndSwapMirrors)
{
    ThreadCountGuard guard;
    const Image a = flat(8, 6, 0xC000, 0x1000, 0x1000), b = flat(8, 6, 0x1000, 0x1000, 0xC000);
    const uint32_t pa = hi(0xC000, 0x1000, 0x1000), pb = hi(0x1000, 0x1000, 0xC000);
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        for (int swap : {0, 1}) {
            Zones z;
            z.swap = swap;
            auto out = canvas(8, 6);
            // A return of 1 means the view was drawn.
            ASSERT_EQ(z.draw(a, b, out), 1);
            // y1 = trunc(0.5 x 5) = 2: rows 0, 1 show the first (left) image;
            // from row 2 the second, but for the first column.
            const uint32_t first = swap ? pb : pa, second = swap ? pa : pb;
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 8; ++x)
                    ASSERT_EQ(out[size_t(y) * 8 + x], (y < 2 || x == 0) ? first : second)
                        << n << " " << swap << " " << x << "," << y;
        }
    }
}

TEST(LuminanceZones, VerticalAndSlantedDividers)
{
    const Image a = flat(8, 6, 0xC000, 0, 0), b = flat(8, 6, 0, 0, 0xC000);
    const uint32_t pa = hi(0xC000, 0, 0);
    Zones z;
    // The comma chain sets all four coordinates, which gives a vertical divider at x = 0.5.
    z.p1x = z.p2x = 0.5f, z.p1y = 0.0f, z.p2y = 1.0f;  // x1 = trunc(0.5 x 7) = 3
    auto out = canvas(8, 6);
    ASSERT_EQ(z.draw(a, b, out), 1);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[size_t(y) * 8 + x] == pa, x <= 3) << x << "," << y;

    // Point 1 below point 2 is swapped first: (1, 1)-(0, 0) is the diagonal
    // x1 = 0, y1 = 0, x2 = 7, y2 = 5, k = 1/4: row r splits at trunc(7 r / 4).
    z.p1x = 1, z.p1y = 1, z.p2x = 0, z.p2y = 0;
    ASSERT_EQ(z.draw(a, b, out), 1);
    for (int y = 0; y < 6; ++y) {
        // u = trunc(7y/4), capped at column 7; for y = 5 this is trunc(8.75) = 8, so the cap gives
        // the whole last row to the first image.
        const int u = std::min(int(7.0f * float(y) * 0.25f), 7);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[size_t(y) * 8 + x] == pa, x <= u) << x << "," << y;
    }
}

// A 4 x 2 image in a 4 x 4 view keeps its aspect ratio. Rows 1 and 2 show it, rows 0 and 3 show
// the background, and each view pixel takes the nearest source pixel without blending.
TEST(LuminanceZones, FitsTheImageWithBackgroundAndNearestSamples)
{
    const Image img = positions(4, 2);
    Zones z;
    z.vw = 4, z.vh = 4, z.p1y = z.p2y = 1.0f;  // divider at the last row: first image above
    auto out = canvas(4, 4);
    ASSERT_EQ(z.draw(img, img, out), 1);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(out[x], bgPixel());
        EXPECT_EQ(out[12 + x], bgPixel());
        EXPECT_EQ(out[4 + x], hi(uint16_t(x * 256), 0, 0x8000));
        EXPECT_EQ(out[8 + x], hi(uint16_t(x * 256), 256, 0x8000));
    }
}

TEST(LuminanceZones, HatchGreyAndGamma)
{
    // Luminance (R + 2G + B) >> 2 = 0x4000 of every pixel.
    const Image img = flat(8, 6, 0x8000, 0x2000, 0x4000);
    Zones z;
    z.mode = 2, z.a = 0.25f, z.b = 0.25f;  // flags exactly trunc(65535 / 4) = 16383
    auto out = canvas(8, 6);
    ASSERT_EQ(z.draw(img, img, out), 1);
    int flagged = 0;
    // Counts flagged entries over all 65536 levels; mode 2 with a = b = 0.25 must flag exactly one
    // level.
    for (int i = 0; i < 65536; ++i)
        flagged += MP_GetLuminanceZoneTable()[i] != 0;
    EXPECT_EQ(flagged, 1);
    EXPECT_EQ(MP_GetLuminanceZoneTable()[16383], 1u);
    EXPECT_EQ(out[0], hi(0x8000, 0x2000, 0x4000));  // 0x4000 is not flagged

    z.mode = 3, z.a = 0.5f, z.b = 0.9f;  // flags luminance <= 32767
    ASSERT_EQ(z.draw(img, img, out), 1);
    // The inverted colour is FF minus each byte of the plain one: 0x80 gives 0x7F, 0x20 gives 0xDF
    // and 0x40 gives 0xBF.
    const uint32_t plain = hi(0x8000, 0x2000, 0x4000), inverted = MP_ARGB(0x7F, 0xDF, 0xBF);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // Every pixel here is flagged, so the hatch pattern alone decides: the diagonal x ≡ y
            // and the antidiagonal x + y ≡ 2, both taken modulo 4.
            const bool hatch = (x & 3) == (y & 3) || ((x + y) & 3) == 2;
            EXPECT_EQ(out[size_t(y) * 8 + x], hatch ? inverted : plain) << x << "," << y;
        }

    z.mode = 0, z.colour = 0;
    ASSERT_EQ(z.draw(img, img, out), 1);
    // With colour off the pixel is the plain mean of the three high bytes: (0x80 + 0x20 + 0x40) /
    // 3 = 224 / 3 = 74.
    const uint32_t g = (0x80 + 0x20 + 0x40) / 3;
    EXPECT_EQ(out[9], MP_ARGB(g, g, g));

    z.colour = 1, z.g2 = 1;  // second image through the display gamma table
    MP_SetGamma(2.2f);
    ASSERT_EQ(z.draw(img, img, out), 1);
    const uint32_t* t = MP_GetDisplayGammaTable();
    EXPECT_EQ(out[0], plain);
    // Pixel (5, 5) lies below the divider, in the second image, so it goes through the gamma table
    // and keeps the high byte of each entry; pixel 0, in the first image, stays plain.
    EXPECT_EQ(out[5 * 8 + 5], MP_ARGB(t[0x8000] >> 8, t[0x2000] >> 8, t[0x4000] >> 8));
}

// Each refusal must return 0 and write nothing, which the comparison with a fresh canvas below
// checks.
TEST(LuminanceZones, RefusesMissingBuffersAndEmptySizes)
{
    const Image img = flat(8, 6, 1, 2, 3);
    auto out = canvas(8, 6);
    EXPECT_EQ(MP_UI_DrawLuminanceZones(8, 6, nullptr, 8, 6, img.data(), img.data(), 0, 0, 0, 0.5f,
                                       1, 0.5f, 0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(MP_UI_DrawLuminanceZones(8, 6, out.data(), 8, 6, nullptr, img.data(), 0, 0, 0, 0.5f,
                                       1, 0.5f, 0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(MP_UI_DrawLuminanceZones(8, 6, out.data(), 0, 6, img.data(), img.data(), 0, 0, 0,
                                       0.5f, 1, 0.5f, 0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(MP_UI_DrawLuminanceZones(0, 6, out.data(), 8, 6, img.data(), img.data(), 0, 0, 0,
                                       0.5f, 1, 0.5f, 0, 0, 0, 0, 1),
              0);
    EXPECT_EQ(out, canvas(8, 6));
    // A view of one pixel and an image far wider than the view still draw.
    uint32_t one = kUntouched;
    EXPECT_EQ(MP_UI_DrawLuminanceZones(1, 1, &one, 8, 6, img.data(), img.data(), 0, 0, 0, 0.5f, 1,
                                       0.5f, 0, 0, 0, 0, 1),
              1);
    // Only alpha is checked: the colour depends on how the image is reduced to one pixel, but the
    // pixel must be opaque.
    EXPECT_EQ(one >> 24, 0xFFu);
}

TEST(ZoneLegend, LevelsTicksAndHatch)
{
    const int W = 22, H = 7;
    auto out = canvas(W, H);
    // A null buffer or a zero width returns 0 and leaves the canvas unchanged.
    EXPECT_EQ(MP_UI_SetLuminanceZoneTable(W, H, nullptr, 0, 1, 2, 0), 0);
    EXPECT_EQ(MP_UI_SetLuminanceZoneTable(0, H, out.data(), 0, 1, 2, 0), 0);
    EXPECT_EQ(out, canvas(W, H));

    // Mode 0: dimmed ramp t / 4 + 63, ticks at trunc(k W / 11) = 2k.
    ASSERT_EQ(MP_UI_SetLuminanceZoneTable(W, H, out.data(), 0, 0, 0, 0), 1);
    for (int i = 0; i < W; ++i) {
        const uint32_t t = uint32_t(i * 255 / W);
        const bool tick = i > 0 && i < W - 1 && i % 2 == 0;
        // A tick replaces the ramp value with (303 - t) / 2. For column 2, t = 510 / 22 = 23, so
        // the tick is 140 where the ramp would give 23 / 4 + 63 = 68.
        const uint32_t u = tick ? (303 - t) >> 1 : t / 4 + 63;
        for (int r = 0; r < H; ++r)
            EXPECT_EQ(out[size_t(r) * W + i], MP_ARGB(u, u, u)) << i << "," << r;
    }

    // Mode 2 with a = b flags no level: rows are all alike.
    ASSERT_EQ(MP_UI_SetLuminanceZoneTable(W, H, out.data(), 0.5f, 0.5f, 2, 0), 1);
    for (int r = 1; r < H; ++r)
        for (int i = 0; i < W; ++i)
            EXPECT_EQ(out[size_t(r) * W + i], out[i]);

    // Mode 2 over all levels: the hatch of period 6 moves with the phase.
    for (int phase : {0, 1, 4, -1}) {
        // a = -1 and b = 2 take in every level, so whether a column is hatched depends only on the
        // row and the phase.
        ASSERT_EQ(MP_UI_SetLuminanceZoneTable(W, H, out.data(), -1.0f, 2.0f, 2, phase), 1);
        for (int r = 0; r < H; ++r)
            for (int i = 1; i < W; i += 2) {  // odd columns: no ticks
                const uint32_t t = uint32_t(i * 255 / W);
                // Hatched pixels map t into the range 80..175; for example t = 0 gives 80, and t =
                // 255 gives (255·176) >> 8 = 175.
                const uint32_t v = (t * 176 + (255 - t) * 80) >> 8;
                // The double modulo keeps p within 0..5 for negative phases; with phase -1, row 0
                // gets p = 5.
                const int p = ((phase + r) % 6 + 6) % 6;
                const bool hatch = i % 6 == p || 5 - (i + 1) % 6 == p;
                EXPECT_EQ(out[size_t(r) * W + i], hatch ? MP_ARGB(v, v, v) : MP_ARGB(t, t, t))
                    << phase << " " << i << "," << r;
            }
    }
}

TEST(CompareIcons, EmptyIconDivider)
{
    MP_SetBackgroundColor(0x2E2E2E);
    MP_SetFrameColor(0x4080C0);
    auto out = canvas(9, 4);
    // A null buffer returns -2, unlike the 0 returned on success.
    EXPECT_EQ(MP_UI_DrawEmptyCompareIcon(nullptr, 8, 4, 9), -2);
    ASSERT_EQ(MP_UI_DrawEmptyCompareIcon(out.data(), 8, 4, 9), 0);
    // Frame channels below 171 scaled by 48 / 32, above saturated: (0x60, 0xC0, 0xFF).
    const uint32_t divider =
        MP_ARGB((0x2E >> 1) + (0x60 >> 1), (0x2E >> 1) + (0xC0 >> 1), (0x2E >> 1) + (0xFF >> 1));
    // The stride of 9 is one more than the width of 8, so column 8 must keep kUntouched.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(out[size_t(y) * 9 + x], x == 4 ? divider : 0xFF2E2E2Eu);
        EXPECT_EQ(out[size_t(y) * 9 + 8], kUntouched);
    }
}

TEST(CompareIcons, CutsRoundTheZoomPointAndClampsAtCorners)
{
    MP_SetBackgroundColor(0x2E2E2E);
    MP_SetFrameColor(0x4080C0);
    const Image orig = positions(20, 12);
    const Image proc = positions(20, 12, 0x4000);
    const int W = 8, H = 6;
    auto out = canvas(W, H);
    // Layout 0 at the centre: rows m = 12 x 0.5 - 3 = 3.., columns l = 10 - 4 = 6..
    ASSERT_EQ(MP_UI_DrawCompareIcon(out.data(), W, H, W, 0.5f, 0.5f, 20, 12, orig.data(),
                                    proc.data(), 0, 0),
              0);
    // Icon pixel (1, 1) comes from source (7, 4) in the first image and (5, 1) from source (11, 4)
    // in the second; the blue value, 0x8000 or 0x4000, tells which image drew it.
    EXPECT_EQ(out[1 * W + 1], hi(7 * 256, 4 * 256, 0x8000));
    EXPECT_EQ(out[1 * W + 5], hi(11 * 256, 4 * 256, 0x4000));
    // The outer ring is halved.
    EXPECT_EQ(out[0], 0xFF000000u | ((hi(6 * 256, 3 * 256, 0x8000) >> 1) & 0x7F7F7Fu));

    // Layout 1 at the corner: the cut of half the width is clamped to 0 and
    // shown twice.
    ASSERT_EQ(MP_UI_DrawCompareIcon(out.data(), W, H, W, 0.0f, 0.0f, 20, 12, orig.data(),
                                    proc.data(), 1, 0),
              0);
    // At the corner both halves start from the same clamped column, so icon columns 1 and 5 both
    // read source column 1.
    EXPECT_EQ(out[1 * W + 1], hi(1 * 256, 1 * 256, 0x8000));
    EXPECT_EQ(out[1 * W + 5], hi(1 * 256, 1 * 256, 0x4000));

    // An image smaller than the icon: black only where it ends.
    const Image tiny = positions(3, 2);
    ASSERT_EQ(MP_UI_DrawCompareIcon(out.data(), W, H, W, 1.0f, 1.0f, 3, 2, tiny.data(), tiny.data(),
                                    0, 0),
              0);
    EXPECT_EQ(out[1 * W + 1], hi(256, 256, 0x8000));
    // Icon column 3 and row 3 lie past the 3 x 2 image, so they must be opaque black.
    EXPECT_EQ(out[1 * W + 3], 0xFF000000u);
    EXPECT_EQ(out[3 * W + 1], 0xFF000000u);
    // Null images draw black.
    ASSERT_EQ(
        MP_UI_DrawCompareIcon(out.data(), W, H, W, 0.5f, 0.5f, 20, 12, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(out[1 * W + 1], 0xFF000000u);
}

TEST(CompareIcons, MarkedFrame)
{
    MP_SetFrameColor(0x205090);
    const Image img = flat(16, 16, 0, 0, 0);
    const int W = 12, H = 10;
    auto out = canvas(W, H);
    ASSERT_EQ(MP_UI_DrawCompareIcon(out.data(), W, H, W, 0.5f, 0.5f, 16, 16, img.data(), img.data(),
                                    0, 1),
              0);
    const uint32_t frame = MP_ARGB(0x60, 0xF0, 0xFF);  // 3x per channel, 255 from 86 up
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // The border is 3 pixels deep. Within it the frame colour appears in dashes where bit
            // 2 of x + y is clear; inside it the black image shows everywhere except the divider
            // column W/2.
            const bool edge = x < 3 || x >= W - 3 || y < 3 || y > H - 4;
            if (edge && ((x + y) & 4) == 0) {
                EXPECT_EQ(out[size_t(y) * W + x], frame) << x << "," << y;
            } else if (!edge && x != W / 2) {
                EXPECT_EQ(out[size_t(y) * W + x], 0xFF000000u) << x << "," << y;
            }
        }
}

// The mode decides the sides. Modes 0 and 2 put the zoomed image right of splitColumn and modes 1
// and 3 put it left; modes 2 and 3 also restart the right side at source column 0.
TEST(SuperResView, DisplayModes)
{
    ThreadCountGuard guard;
    const Image orig = positions(8, 4);
    const Image zoomed = positions(8, 4, 0x4000);
    std::vector<uint32_t> out(8 * 4);
    SSuperResView v;
    v.zoomed = zoomed.data(), v.zoomedWidth = 8, v.zoomedHeight = 4;
    v.original = orig.data(), v.originalWidth = 8, v.originalHeight = 4;
    v.destination = out.data(), v.outputWidth = 8, v.outputHeight = 4;
    v.splitColumn = 3, v.zoomedSampling = 0;
    auto origAt = [&](int x, int y) { return hi(uint16_t(x * 256), uint16_t(y * 256), 0x8000); };
    auto zoomAt = [&](int x, int y) { return hi(uint16_t(x * 256), uint16_t(y * 256), 0x4000); };
    for (int n : kThreadCounts) {
        MP_SetThreadCountInternal(n);
        for (int mode = 0; mode < 4; ++mode) {
            v.displayMode = mode;
            ASSERT_EQ(MP_UI_DrawSuperResView(&v), 0);
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 8; ++x) {
                    const bool left = x < 3;
                    const bool zoomedSide = (mode == 0 || mode == 2) ? !left : left;
                    const int k = (mode >= 2 && !left) ? x - 3 : x;
                    EXPECT_EQ(out[size_t(y) * 8 + x], zoomedSide ? zoomAt(k, y) : origAt(k, y))
                        << mode << " " << x << "," << y;
                }
        }
    }
    // A missing original or a null view returns -2.
    v.original = nullptr;
    EXPECT_EQ(MP_UI_DrawSuperResView(&v), -2);
    EXPECT_EQ(MP_UI_DrawSuperResView(nullptr), -2);
}

TEST(ColorWheel, FindPosition)
{
    float x = -1, y = -1;
    // White is expected at the centre of the wheel, (0.5, 0.5).
    MP_FindColorWheelPosition(1.0f, 1.0f, 1.0f, &x, &y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    // A colour read from the wheel is found again (within the grid step).
    float r, g, b;
    MP_GetColorWheelColor(0.75f, 0.5f, &r, &g, &b);
    MP_FindColorWheelPosition(r, g, b, &x, &y);
    EXPECT_NEAR(x, 0.75f, 1.5f / 256.0f);
    EXPECT_NEAR(y, 0.5f, 1.5f / 256.0f);
    MP_FindColorWheelPosition(0.5f, 0.5f, 0.5f, nullptr, nullptr);  // null outputs are skipped
}

TEST(LuminanceZones, ZoneTableModes)
{
    const Image img = flat(4, 4, 0, 0, 0);
    auto out = canvas(4, 4);
    const uint32_t* z = MP_GetLuminanceZoneTable();
    // Mode 1: open bands of +-1/22 round a and b.
    ASSERT_EQ(MP_UI_DrawLuminanceZones(4, 4, out.data(), 4, 4, img.data(), img.data(), 0, 0, 0,
                                       0.5f, 1, 0.5f, 0, 0.5f, 0.0f, 1, 1),
              1);
    // 0.045454547 is 1/22 in float. The bands are open, so the truncated levels lo and hi
    // themselves stay unflagged.
    const int lo = int(65535.0f * (0.5f - 0.045454547f)),
              hi = int(65535.0f * (0.5f + 0.045454547f));
    EXPECT_EQ(z[lo], 0u);
    EXPECT_EQ(z[lo + 1], 1u);
    EXPECT_EQ(z[hi - 1], 1u);
    EXPECT_EQ(z[hi], 0u);
    EXPECT_EQ(z[0], 1u);  // the band round b = 0
    EXPECT_EQ(z[int(65535.0f * 0.045454547f)], 0u);
    // Mode 3: both ends, bounds included.
    ASSERT_EQ(MP_UI_DrawLuminanceZones(4, 4, out.data(), 4, 4, img.data(), img.data(), 0, 0, 0,
                                       0.5f, 1, 0.5f, 0, 0.25f, 0.75f, 3, 1),
              1);
    // With a = 0.25 and b = 0.75, levels up to trunc(0.25·65535) = 16383 and from
    // trunc(0.75·65535) = 49151 upwards are flagged.
    EXPECT_EQ(z[16383], 1u);
    EXPECT_EQ(z[16384], 0u);
    EXPECT_EQ(z[49150], 0u);
    EXPECT_EQ(z[49151], 1u);
    EXPECT_EQ(z[65535], 1u);
    // The legend's mode 3 leaves level 255 unflagged; mode 2 excludes a.
    ASSERT_EQ(MP_UI_SetLuminanceZoneTable(4, 1, out.data(), 0.25f, 0.75f, 3, 0), 1);
    // The legend works on 256 levels: mode 3 flags 62 and below and from 191 upwards, but leaves
    // 255 clear.
    EXPECT_EQ(z[62], 1u);  // below trunc(63.75)
    EXPECT_EQ(z[63], 0u);
    EXPECT_EQ(z[191], 1u);
    EXPECT_EQ(z[255], 0u);
    ASSERT_EQ(MP_UI_SetLuminanceZoneTable(4, 1, out.data(), 0.25f, 0.75f, 2, 0), 1);
    // Mode 2 flags the span between the bounds: 63 is out, 64 through 191 are in, and 192 is out.
    EXPECT_EQ(z[63], 0u);
    EXPECT_EQ(z[64], 1u);
    EXPECT_EQ(z[191], 1u);
    EXPECT_EQ(z[192], 0u);
}

}  // namespace test_compare_views
