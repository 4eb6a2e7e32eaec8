/*
 * Tests for building the brush stamp, painting and smoothing masks with it, drawing mask overlays,
 * averaging colours and creating masks from a reference image. MP_UI_BuildBrushStamp fills one
 * shared stamp that MP_UI_GetBrushStamp reads back. The paint and smooth calls weight their effect
 * by the last stamp built, so tests that paint or smooth first call buildParaboloid. The mask
 * creator keeps a blurred reference buffer across calls until it is released. The fixture's
 * TearDown releases that buffer and puts the thread count back to 1, so no test inherits another's
 * state.
 */
#include "AnalysisTestImages.h"
#include "analysis/masks/MP_MaskCreate.h"
#include "analysis/masks/MP_MaskPaint.h"
#include "engine/analysis/MP_AnalysisCaches.h"
#include "engine/image/MP_BoxBlur.h"

#include <cstring>

namespace test_mask_paint {

using namespace testimg;

namespace {

// The stamp is an S × S row-major grid whose brush centre sits at (C, C).
constexpr int S = MP_BRUSH_STAMP_SIZE;
constexpr int C = MP_BRUSH_STAMP_CENTRE;

// Size giving the brush radius R exactly (R = int(size x 510)).
float sizeFor(int R) { return (float(R) + 0.5f) / 510.0f; }

// Copies the whole stamp, so a later build cannot change the values being compared.
std::vector<uint16_t> stampCopy()
{
    const uint16_t* s = MP_UI_GetBrushStamp();
    return std::vector<uint16_t>(s, s + size_t(S) * S);
}

uint16_t stampAt(int dx, int dy) { return MP_UI_GetBrushStamp()[(C + dy) * S + C + dx]; }

// Builds a flood stamp with sensitivity 0 and no softening on a grey image.
void buildParaboloid(int R, float strength)
{
    // A uniform grey has no edges, so with mode 2, sensitivity 0 and softening 0 the stamp is the
    // plain paraboloid over the whole disc.
    Image img(16, 16, 30000);
    ASSERT_EQ(MP_UI_BuildBrushStamp(2, 8, 8, 16, 16, img.data(), sizeFor(R), strength, 0.0f, 0.0f),
              0);
}

// A mask with guard values on both sides, to catch writes outside it.
struct GuardedMask {
    int w, h;
    std::vector<uint16_t> buf;
    // The sentinel 0xBEEF fills kGuard entries on each side of the mask; any write outside w × h
    // changes one of them.
    static constexpr int kGuard = 4096;
    // The whole buffer starts as sentinel, and then only the w × h interior is set to v.
    GuardedMask(int w_, int h_, uint16_t v)
        : w(w_), h(h_), buf(size_t(w_) * h_ + 2 * kGuard, 0xBEEF)
    {
        std::fill(data(), data() + size_t(w) * h, v);
    }
    uint16_t* data() { return buf.data() + kGuard; }
    // Row-major with no bounds check; tests stay inside w × h.
    uint16_t at(int x, int y) { return data()[y * w + x]; }
    bool guardsIntact() const
    {
        for (int i = 0; i < kGuard; ++i)
            if (buf[i] != 0xBEEF || buf[buf.size() - 1 - i] != 0xBEEF)
                return false;
        return true;
    }
};

class MaskPaint : public ::testing::Test {
protected:
    // Both the thread count and the reference buffer are global, so they are reset after every
    // test.
    void TearDown() override
    {
        MP_SetThreadCountInternal(1);
        MP_UI_ReleaseCreateMaskBuffer();
    }
};

}  // namespace

TEST_F(MaskPaint, FloodWithoutEdgesIsTheParaboloid)
{
    const int R = 10;
    const float strength = 0.8f;
    buildParaboloid(R, strength);
    // With R = 10 and strength 0.8, H = 52428 / 100 ≈ 524.28 per unit of R² − d².
    const float H = strength * 65535.0f / float(R * R);
    // The loop runs one pixel past the radius to check that the rim outside the disc is 0.
    for (int dy = -R - 1; dy <= R + 1; ++dy)
        for (int dx = -R - 1; dx <= R + 1; ++dx) {
            const int d2 = dx * dx + dy * dy;
            int expect = d2 <= R * R ? int(H * float(R * R - d2)) : 0;
            // The centre is compared against int(strength × 65535) directly, which is 52428 here.
            if (d2 == 0)
                expect = int(strength * 65535.0f);
            ASSERT_EQ(stampAt(dx, dy), expect) << dx << "," << dy;
        }
    EXPECT_EQ(stampAt(0, 0), 52428);
}

TEST_F(MaskPaint, RaysLoseEnergyAlongTheirLength)
{
    // R = 20: each step takes int(65536 / 20) = 3276 of the energy; a pixel
    // keeps the larger value its inner neighbour wrote one step earlier.
    Image img(30, 30, 20000);
    ASSERT_EQ(MP_UI_BuildBrushStamp(1, 15, 15, 30, 30, img.data(), sizeFor(20), 0.5f, 0.0f, 0.0f),
              0);
    // 8192 is strength 0.5 on the 14-bit scale, so the centre is (8192 × 65535) >> 14 = 32767.
    EXPECT_EQ(stampAt(0, 0), (8192 * 65535) >> 14);
    // Five pixels up the ray, four steps of 3276 have gone: (8192 × 52431) >> 14 = 26215.
    EXPECT_EQ(stampAt(0, -5), (8192 * (65535 - 4 * 3276)) >> 14);
    const std::vector<uint16_t> s = stampCopy();
    // Nothing may be written beyond radius 22, which is the brush radius 20 plus a margin.
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x)
            if (s[y * S + x]) {
                ASSERT_LE((x - C) * (x - C) + (y - C) * (y - C), 22 * 22) << x << "," << y;
            }
    for (int d = 1; d < 20; ++d)
        EXPECT_LE(stampAt(0, -d - 1), stampAt(0, -d)) << d;
}

TEST_F(MaskPaint, SmallestBrushTouchesCentreAndNeighbours)
{
    Image img(8, 8, 30000);
    for (int mode : {1, 2}) {
        // At R = 1 the flood paraboloid is H × (1 − 1) = 0 on the four neighbours, so only the
        // centre is set. The rays (mode 1) also mark those neighbours.
        ASSERT_EQ(MP_UI_BuildBrushStamp(mode, 3, 3, 8, 8, img.data(), sizeFor(1), 1.0f, 0.0f, 0.0f),
                  0);
        const std::vector<uint16_t> s = stampCopy();
        int nonZero = 0;
        for (uint16_t v : s)
            nonZero += v != 0;
        // The flood reaches the four neighbours on the rim of the disc,
        // where the paraboloid is 0; the rays mark them.
        EXPECT_EQ(nonZero, mode == 1 ? 5 : 1) << "mode " << mode;
        EXPECT_EQ(stampAt(0, 0), 65535);
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            EXPECT_EQ(stampAt(dx, dy) > 0, mode == 1) << mode << ":" << dx << "," << dy;
    }
}

TEST_F(MaskPaint, EdgesStopTheBrush)
{
    // Left half dark, right half bright; the brush sits on the dark side.
    Image img(64, 32, 5000);
    for (int y = 0; y < 32; ++y)
        for (int x = 40; x < 64; ++x)
            img.set(x, y, 60000);
    for (int mode : {1, 2}) {
        ASSERT_EQ(
            MP_UI_BuildBrushStamp(mode, 30, 16, 64, 32, img.data(), sizeFor(20), 1.0f, 1.0f, 0.0f),
            0);
        EXPECT_GT(stampAt(-10, 0), 0) << mode;
        EXPECT_GT(stampAt(2, 0), 0) << mode;
        EXPECT_EQ(stampAt(17, 0), 0) << mode;  // beyond the edge at column 40
    }
    // Without sensitivity the flood crosses it.
    ASSERT_EQ(MP_UI_BuildBrushStamp(2, 30, 16, 64, 32, img.data(), sizeFor(20), 1.0f, 0.0f, 0.0f),
              0);
    EXPECT_GT(stampAt(17, 0), 0);
}

TEST_F(MaskPaint, RayStampIsThreadCountIndependent)
{
    Image img(48, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            img.set(x, y, uint16_t(((x / 6 + y / 5) & 1) ? 50000 : 9000), 30000, uint16_t(x * 900));
    std::vector<uint16_t> first;
    for (int threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        // A textured image with sensitivity 0.6 and softening 0.7 exercises the edge-stopping
        // rays; the stamp must match for 1, 3 and 8 threads.
        ASSERT_EQ(
            MP_UI_BuildBrushStamp(1, 20, 18, 48, 40, img.data(), sizeFor(60), 0.9f, 0.6f, 0.7f), 0);
        if (first.empty())
            first = stampCopy();
        else
            EXPECT_EQ(stampCopy(), first) << threads << " threads";
    }
    EXPECT_EQ(first[C * S + C] > 0, true);
}

TEST_F(MaskPaint, FullSizeBrushStaysInsideTheStamp)
{
    Image img(4, 4, 1000);
    // Size 1.0 asks for R = 510. Both modes must still succeed.
    for (int mode : {1, 2})
        EXPECT_EQ(MP_UI_BuildBrushStamp(mode, 1, 1, 4, 4, img.data(), 1.0f, 1.0f, 0.3f, 1.0f), 0);
    // A null image is rejected with −2.
    EXPECT_EQ(MP_UI_BuildBrushStamp(1, 0, 0, 4, 4, nullptr, 0.5f, 1.0f, 0.0f, 0.0f), -2);
}

TEST_F(MaskPaint, DabMovesTowardsTheTarget)
{
    buildParaboloid(3, 1.0f);
    // Worked numbers at the centre (weight f = 65535 >> 3 = 8191), two passes.
    auto dab = [](int m, int target) {
        for (int i = 0; i < 2; ++i)
            m = ((16384 - 8191) * m + 8191 * target) >> 14;
        return m;
    };
    struct Case {
        int start, target, direction, expect;
    };
    // Direction +1 may only raise a pixel and −1 may only lower it; any other direction leaves it
    // unchanged.
    const Case cases[] = {
        {0, 65535, 1, dab(0, 65535)},   // 49146: about three quarters
        {65535, 0, -1, dab(65535, 0)},  // 16387
        {40000, 30000, 1, 40000},       // +1 never lowers
        {20000, 30000, -1, 20000},      // -1 never raises
        {30000, 30000, 1, 30000},       // at the target: unchanged
        {0, 65535, 0, 0},               // other directions change nothing
    };
    EXPECT_EQ(dab(0, 65535), 49146);
    for (const auto& c : cases) {
        GuardedMask m(9, 9, uint16_t(c.start));
        MP_UI_PaintMaskAtPos(4, 4, 9, 9, m.data(), c.target, c.direction);
        EXPECT_EQ(m.at(4, 4), c.expect) << c.start << "->" << c.target;
        EXPECT_EQ(m.at(0, 0), c.start);  // outside the brush
    }
    // The whole buffers are compared, guards included: Set must match Add towards 65535, and Clear
    // must match Subtract towards 0.
    GuardedMask a(9, 9, 0), b(9, 9, 0);
    MP_UI_PaintMaskSet(4, 4, 9, 9, a.data());
    MP_UI_PaintMaskAdd(4, 4, 9, 9, b.data(), 65535);
    EXPECT_EQ(a.buf, b.buf);
    MP_UI_PaintMaskClear(4, 4, 9, 9, a.data());
    MP_UI_PaintMaskSubtract(4, 4, 9, 9, b.data(), 0);
    EXPECT_EQ(a.buf, b.buf);
}

TEST_F(MaskPaint, StrokesAreClippedAtTheBorders)
{
    // The R = 40 stamp is far larger than the 12 × 7 mask. This makes the clipping at each border
    // do real work.
    buildParaboloid(40, 1.0f);
    // The centres include values near ±2·10⁹, so computing the clipped rectangle must not
    // overflow.
    const std::pair<int, int> centres[] = {
        {0, 0},   {-5, 3},  {11, 6},         {-39, -39},
        {50, 50}, {-41, 2}, {2000000000, 5}, {-2000000000, -2000000000}};
    for (auto [cx, cy] : centres) {
        GuardedMask m(12, 7, 0);
        MP_UI_PaintMaskSet(cx, cy, 12, 7, m.data());
        MP_UI_SmoothMaskAtPos(cx, cy, 12, 7, m.data());
        EXPECT_TRUE(m.guardsIntact()) << cx << "," << cy;
    }
    // A centre just outside still reaches the pixels within the radius.
    GuardedMask near(12, 7, 0);
    MP_UI_PaintMaskSet(-5, 3, 12, 7, near.data());
    EXPECT_GT(near.at(0, 3), 0);
    // A centre entirely outside paints nothing.
    GuardedMask far(12, 7, 0);
    MP_UI_PaintMaskSet(-60, 3, 12, 7, far.data());
    EXPECT_EQ(std::count(far.data(), far.data() + 84, 0), 84);
    // Null and empty masks are ignored.
    MP_UI_PaintMaskSet(3, 3, 12, 7, nullptr);
    MP_UI_SmoothMaskAtPos(3, 3, 12, 7, nullptr);
    GuardedMask one(1, 1, 0);
    // A zero width is ignored. The following 1 × 1 call gives the same two-pass value 49146 as the
    // centre case in the dab test.
    MP_UI_PaintMaskSet(0, 0, 0, 1, one.data());
    EXPECT_EQ(one.at(0, 0), 0);
    MP_UI_PaintMaskSet(0, 0, 1, 1, one.data());
    EXPECT_EQ(one.at(0, 0), 49146);
}

TEST_F(MaskPaint, SmoothingRadiusAndWorkedValue)
{
    struct Case {
        int w, h, d;
    };
    // The cases sit on both sides of each step of the smoothing radius as the image size grows.
    for (const Case& c : {Case{2000, 3999, 4}, Case{2000, 4000, 5}, Case{4000, 8249, 5},
                          Case{6000, 5500, 6}, Case{1, 1, 4}})
        EXPECT_EQ(MP_GetSmoothBrushRadius(c.w, c.h), c.d) << c.w << "x" << c.h;

    buildParaboloid(2, 1.0f);
    // A single set pixel in a 12 x 12 mask; smoothing at (5, 5) with d = 4.
    GuardedMask m(12, 12, 0);
    m.data()[5 * 12 + 5] = 65535;
    MP_UI_SmoothMaskAtPos(5, 5, 12, 12, m.data());
    const int w = 65535 >> 3;
    // With d = 4 the box is 9 × 9. Mean 809 and weight 8191 give (809 × 8191 + 8193 × 65535) >> 14
    // = 33175.
    const int mean = 65535 / 81;  // the 9 x 9 box lies inside the mask
    EXPECT_EQ(m.at(5, 5), (mean * w + (16384 - w) * 65535) >> 14);
    // At (1, 1) the box is clamped to 6 x 6 pixels (also holding the pixel).
    GuardedMask e(12, 12, 0);
    // Around (1, 1) the box runs over columns and rows 0..5, which is 36 pixels with mean 1000.
    // The pixel itself is 0, so the result is (1000 × 8191) >> 14 = 499.
    e.data()[0] = 36000;
    MP_UI_SmoothMaskAtPos(1, 1, 12, 12, e.data());
    EXPECT_EQ(e.at(1, 1), ((36000 / 36) * w) >> 14);
    EXPECT_TRUE(e.guardsIntact());
}

TEST_F(MaskPaint, SmoothingMatchesTheClampedBoxMean)
{
    // This is a model of the smoothing. Each pixel whose stamp value t exceeds 7 blends the
    // integer mean of its clamped box with weight t >> 3; every other pixel stays as it was.
    buildParaboloid(12, 0.9f);
    const int W = 30, H = 20, d = 4;
    std::mt19937 rng(5);
    std::vector<uint16_t> before(W * H);
    for (auto& v : before)
        v = uint16_t(rng());
    // The centre (−6, 25) lies outside the 30 × 20 mask and reaches it only through its clipped
    // stamp.
    for (auto [cx, cy] : {std::pair{3, 17}, {15, 10}, {29, 0}, {-6, 25}}) {
        GuardedMask m(W, H, 0);
        std::copy(before.begin(), before.end(), m.data());
        MP_UI_SmoothMaskAtPos(cx, cy, W, H, m.data());
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int dx = x - cx, dy = y - cy;
                const int t = std::abs(dx) <= C && std::abs(dy) <= C ? stampAt(dx, dy) : 0;
                int expect = before[y * W + x];
                if (t > 7) {
                    int64_t sum = 0, n = 0;
                    for (int by = std::max(0, y - d); by <= std::min(H - 1, y + d); ++by)
                        for (int bx = std::max(0, x - d); bx <= std::min(W - 1, x + d); ++bx, ++n)
                            sum += before[by * W + bx];
                    // sum / n is an integer division taken before the weighting, as the expected
                    // values require.
                    expect = int((sum / n * (t >> 3) + int64_t(16384 - (t >> 3)) * expect) >> 14);
                }
                ASSERT_EQ(m.at(x, y), expect) << cx << "," << cy << " at " << x << "," << y;
            }
        EXPECT_TRUE(m.guardsIntact());
    }
}

TEST_F(MaskPaint, OverlayTableAndClipping)
{
    // Only the high byte of each mask value matters: 0xFF00 gives v = 255, 0x8000 gives 128 and
    // 0x40FF gives 64.
    std::vector<uint16_t> mask = {0xFF00, 0x8000, 0x0000, 0x40FF, 0xFFFF, 0x0100};  // 3 x 2
    std::vector<uint32_t> dst(4 * 3, 0x12345678u);
    // The source rectangle (−5, −5)–(99, 99) is clipped both to the 3 × 2 mask and to the 4 × 3
    // destination. Each colour channel becomes v × c / 256 with alpha 0xFF.
    MP_UI_DrawMaskOverlay(3, 2, -5, -5, 99, 99, 4, 3, mask.data(), dst.data(), 0, 1.0f, 255, 128,
                          0);
    EXPECT_EQ(dst[0], 0xFFFE7F00u);  // v 255: 255*255/256, 255*128/256
    EXPECT_EQ(dst[1], 0xFF7F4000u);  // v 128: 127, 64
    EXPECT_EQ(dst[2], 0xFF000000u);
    EXPECT_EQ(dst[3], 0x12345678u);  // beyond the mask width
    EXPECT_EQ(dst[4], 0xFF3F2000u);  // v 64: 63, 32
    EXPECT_EQ(dst[8], 0x12345678u);  // beyond the mask height
    // Alpha flag; exponent 2 on v = 128 gives int(255 x (128/255)^2) = 64.
    MP_UI_DrawMaskOverlay(3, 2, 1, 0, 3, 1, 1, 1, mask.data(), dst.data(), 1, 2.0f, 256, 255, 255);
    EXPECT_EQ(dst[0], 0x403F3F3Fu);
    EXPECT_EQ(dst[1], 0xFF7F4000u);  // only one destination pixel exists
    // A null mask or a zero-width destination leaves dst untouched.
    MP_UI_DrawMaskOverlay(3, 2, 0, 0, 3, 2, 4, 3, nullptr, dst.data(), 0, 1.0f, 1, 1, 1);
    MP_UI_DrawMaskOverlay(3, 2, 0, 0, 3, 2, 0, 3, mask.data(), dst.data(), 0, 1.0f, 1, 1, 1);
    EXPECT_EQ(dst[0], 0x403F3F3Fu);
}

TEST_F(MaskPaint, AverageColourClampsToTheImage)
{
    Image img(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            img.set(x, y, uint16_t(100 * x + 1000 * y), uint16_t(7), uint16_t(60000));
    int32_t r = -1, g = -1, b = -1;
    // Radius 1 with edge replication: the red sum is 100 + 100 + 3100 = 3300 over 9 samples.
    MP_GetAverageColorAt(0, 0, 3, 2, img.data(), 1, &r, &g, &b);
    // 3 x 3 around (0,0): columns 0,0,1 and rows 0,0,1.
    EXPECT_EQ(r, 3300 / 9);  // rows 0, 0, 1 and columns 0, 0, 1
    EXPECT_EQ(g, 7);
    EXPECT_EQ(b, 60000);
    // With a null image every non-null output is set to 0, and the null blue pointer is skipped.
    MP_GetAverageColorAt(0, 0, 3, 2, nullptr, 1, &r, &g, nullptr);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 0);
}

TEST_F(MaskPaint, MaskFromLuminanceAndColour)
{
    // Left 12 columns 20000, right 12 columns 30000.
    Image img(24, 8, 20000);
    for (int y = 0; y < 8; ++y)
        for (int x = 12; x < 24; ++x)
            img.set(x, y, 30000);
    GuardedMask m(24, 8, 0);
    // Tolerance 0.5 gives h = 4095. Each pixel gets (h − D) × 65535 / h, where D is the luminance
    // distance from the averaged target, taken >> 2.
    ASSERT_EQ(MP_UI_CreateMaskAtPos(0, 0, 2, 4, 24, 8, m.data(), img.data(), 0.5f), 0);
    // h = int(0.25 x 16383) = 4095; D from the blurred reference (the box
    // blur's fixed-point scale keeps it slightly below 10000 >> 2).
    const uint16_t* ref = MP_GetMaskBuffer().image;
    int32_t tr, tg, tb;
    MP_GetAverageColorAt(2, 4, 24, 8, ref, 3, &tr, &tg, &tb);
    const uint16_t* far = ref + (7 * 24 + 23) * 3;
    const int d = std::abs(((far[0] + 2 * far[1] + far[2]) >> 2) - ((tr + 2 * tg + tb) >> 2)) >> 2;
    EXPECT_NEAR(d, 2500, 8);
    EXPECT_EQ(m.at(0, 0), 65535);
    // With D ≈ 2500 the right half gets about 25526; the left half has D = 0 and so gets 65535.
    EXPECT_EQ(m.at(23, 7), (4095 - d) * 65535 / 4095);
    // Tolerance 0: only distance 0 is selected, with 65535.
    ASSERT_EQ(MP_UI_CreateMaskAtPos(0, 2, 2, 4, 24, 8, m.data(), img.data(), 0.0f), 0);
    EXPECT_EQ(m.at(0, 0), 65535);
    EXPECT_EQ(m.at(23, 7), 0);
    // Adding keeps larger values already there.
    std::fill(m.data(), m.data() + 24 * 8, 30000);
    // Picking the target on the right makes the left half the far side. Its F = 25526 is below the
    // 30000 already there, so that value is kept.
    ASSERT_EQ(MP_UI_CreateMaskAtPos(0, 1, 22, 4, 24, 8, m.data(), img.data(), 0.5f), 0);
    EXPECT_EQ(m.at(23, 7), 65535);
    EXPECT_EQ(m.at(0, 0), 30000);  // F = 25526 is smaller
    // Colour of grey is the neutral direction 65535 / sqrt(3) everywhere.
    ASSERT_EQ(MP_UI_CreateMaskAtPos(1, 0, 2, 4, 24, 8, m.data(), img.data(), 0.0f), 0);
    EXPECT_EQ(std::count(m.data(), m.data() + 24 * 8, 65535), 24 * 8);
    Image neutral(24, 8, 37836);  // 65535 / sqrt(3), blurred like the reference
    ASSERT_EQ(MP_BoxBlurRGB48(2, 2, 24, 8, neutral.data(), neutral.data(), 6, 6), 0);
    EXPECT_EQ(
        std::vector<uint16_t>(MP_GetMaskBuffer().image, MP_GetMaskBuffer().image + 24 * 8 * 3),
        neutral.px);
    EXPECT_EQ(MP_GetMaskBuffer().mode, 1);
    EXPECT_TRUE(m.guardsIntact());
}

TEST_F(MaskPaint, ReferenceBufferIsReusedWhileTheKeyStays)
{
    Image a(6, 5, 10000), b(6, 5, 50000);
    // The buffer is keyed by size and the last argument. A second request with the same key
    // returns the same pointer and keeps a's blurred contents.
    uint16_t* ref = MP_UI_AllocCreateMaskBuffer(6, 5, a.data(), 0);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(MP_UI_AllocCreateMaskBuffer(6, 5, b.data(), 0), ref);
    Image blurred = a;
    ASSERT_EQ(MP_BoxBlurRGB48(2, 2, 6, 5, blurred.data(), blurred.data(), 6, 6), 0);
    EXPECT_EQ(ref[0], blurred.px[0]);
    // A mask creator with another image of the same size compares against a.
    GuardedMask m(6, 5, 0);
    // The creator is handed b but compares against the cached reference built from a.
    ASSERT_EQ(MP_UI_CreateMaskAtPos(0, 0, 1, 1, 6, 5, m.data(), b.data(), 0.0f), 0);
    EXPECT_EQ(MP_GetMaskBuffer().image[0], blurred.px[0]);
    MP_UI_ReleaseCreateMaskBuffer();
    EXPECT_EQ(MP_GetMaskBuffer().image, nullptr);
    // After release the image is null and the height is −1. A zero-width request returns null and
    // records width 0.
    EXPECT_EQ(MP_GetMaskBuffer().height, -1);
    EXPECT_EQ(MP_UI_AllocCreateMaskBuffer(0, 5, a.data(), 0), nullptr);
    EXPECT_EQ(MP_GetMaskBuffer().width, 0);
}

TEST_F(MaskPaint, MaskCreatorFaultsAndThreadCounts)
{
    Image img(5, 4, 100);
    GuardedMask m(5, 4, 7);
    // Null buffers give −2 and an unknown kind gives −99. The mask must keep its value 7.
    EXPECT_EQ(MP_UI_CreateMaskAtPos(0, 0, 1, 1, 5, 4, nullptr, img.data(), 0.5f), -2);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(1, 0, 1, 1, 5, 4, m.data(), nullptr, 0.5f), -2);
    EXPECT_EQ(MP_UI_CreateMaskAtPos(2, 0, 1, 1, 5, 4, m.data(), img.data(), 0.5f), -99);
    EXPECT_EQ(MP_UI_CreateMaskAtPosFromColor(nullptr), -2);
    EXPECT_EQ(m.at(0, 0), 7);

    Gauss gauss(11);
    Image big(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            big.set(x, y, clamp16(30000 + 9000 * gauss()), clamp16(30000 + 9000 * gauss()),
                    clamp16(30000 + 9000 * gauss()));
    for (int kind : {0, 1}) {
        std::vector<uint16_t> first;
        for (int threads : {1, 3, 8}) {
            MP_SetThreadCountInternal(threads);
            // The reference is released before each run, so it is rebuilt under every thread count
            // and the build itself is compared too.
            MP_UI_ReleaseCreateMaskBuffer();
            std::vector<uint16_t> mask(37 * 23, 0);
            ASSERT_EQ(MP_UI_CreateMaskAtPos(kind, 0, 36, 0, 37, 23, mask.data(), big.data(), 0.6f),
                      0);
            if (first.empty())
                first = mask;
            else
                EXPECT_EQ(mask, first) << kind << ", " << threads << " threads";
        }
    }
}

}  // namespace test_mask_paint
