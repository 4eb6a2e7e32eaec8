// Polygonize row workers: cell fill, luminance structure, outlines and the
// final blend, run over split row ranges as the kernel runs them.
#include "small_kernel_fixture.h"

#include "MP_Geometry.h"
#include "contrast/MP_PolygonizeRows.h"

namespace test_contrast_polygonize_rows {

using namespace small_kernels;

namespace {

// Runs a worker over rows [0, 1) and [1, h) (or one task for a single row).
void RunSplit(MP_TaskFunc worker, SPolygonizeRowsContext& c, MP_Params* p)
{
    TaskFuncParams t;
    t.params = p;
    t.context = &c;
    t.x1 = c.width;
    const int32_t cut = c.height > 1 ? 1 : c.height;
    t.begin = 0;
    t.end = cut;
    worker(t);
    t.begin = cut;
    t.end = c.height;
    worker(t);
}

SPolygonizeRowsContext Context(int32_t w, int32_t h)
{
    SPolygonizeRowsContext c;
    c.width = w;
    c.height = h;
    return c;
}

// Cell plane of a w x h image split into a left cell 0 (x < split) and a
// right cell 1.
std::vector<int32_t> TwoCells(int32_t w, int32_t h, int32_t split)
{
    std::vector<int32_t> cells(size_t(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            cells[size_t(y) * w + x] = x < split ? 0 : 1;
    return cells;
}

}  // namespace

TEST(PolygonizeRows, CellFillTakesTheTableColour)
{
    const int32_t w = 5, h = 3;
    const std::vector<int32_t> cells = TwoCells(w, h, 2);
    std::vector<uint16_t> table = {100, 200, 300, 9999, 40000, 50000, 60000, 1};
    Image img = Gray(w, h, 7);
    auto c = Context(w, h);
    c.source = img.data();
    c.third = table.data();
    c.cells = cells.data();
    auto p = Block(-1, -1);
    RunSplit(MP_calcPixelPolygonize_Rows3, c, p.get());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t ch = 0; ch < 3; ++ch)
                EXPECT_EQ(Get(img, w, x, y, ch), table[(x < 2 ? 0 : 4) + ch]);
}

TEST(PolygonizeRows, OutlinesAlongCellBorders)
{
    struct Case {
        int32_t w, h, split;
        float strength;
        std::vector<int32_t> outlined;  // columns that get the outline
    };
    const Case cases[] = {
        {6, 3, 3, 1.0f, {2, 3}},  // vertical border: two pixels wide
        {6, 1, 3, 1.0f, {2, 3}},  // single row: clamped rows are the pixel itself
        {6, 3, 6, 1.0f, {}},      // one cell: no outline, not along the image border
        {6, 3, 3, 0.0f, {}},      // strength 0 leaves every pixel
    };
    for (const Case& k : cases) {
        const std::vector<int32_t> cells = TwoCells(k.w, k.h, k.split);
        Image img = Gray(k.w, k.h, 1000);
        auto c = Context(k.w, k.h);
        c.source = img.data();
        c.cells = cells.data();
        c.strength = k.strength;
        c.outline[0] = 1.0f;
        c.outline[1] = 0.0f;
        c.outline[2] = 0.5f;
        auto p = Block(-1, -1);
        RunSplit(MP_calcPixelPolygonize_Rows2, c, p.get());
        for (int32_t y = 0; y < k.h; ++y)
            for (int32_t x = 0; x < k.w; ++x) {
                const bool on =
                    std::find(k.outlined.begin(), k.outlined.end(), x) != k.outlined.end();
                const uint16_t want[3] = {uint16_t(on ? 65535 : 1000), uint16_t(on ? 0 : 1000),
                                          uint16_t(on ? 32767 : 1000)};
                for (int32_t ch = 0; ch < 3; ++ch)
                    EXPECT_EQ(Get(img, k.w, x, y, ch), want[ch]) << k.w << "x" << k.h << " " << x;
            }
    }
    // Single column, cells split by rows; half strength mixes 50 %.
    const int32_t h = 4;
    std::vector<int32_t> cells = {0, 0, 1, 1};
    Image img = Gray(1, h, 1000);
    auto c = Context(1, h);
    c.source = img.data();
    c.cells = cells.data();
    c.strength = 0.5f;
    auto p = Block(-1, -1);
    RunSplit(MP_calcPixelPolygonize_Rows2, c, p.get());
    EXPECT_EQ(img, (Image{1000, 1000, 1000, 500, 500, 500, 500, 500, 500, 1000, 1000, 1000}));
}

TEST(PolygonizeRows, StructureScalesTheCellToTheOriginalLuminance)
{
    const int32_t w = 4, h = 2;
    Image cell = {1000, 2000, 3000, 0, 0, 0, 60000, 60000, 60000, 10000, 10000, 10000,
                  1000, 2000, 3000, 0, 0, 0, 60000, 60000, 60000, 10000, 10000, 10000};
    const Image orig = {2000, 4000, 6000, 500, 500, 500, 2000, 2000, 2000, 30000, 30000, 0,
                        2000, 4000, 6000, 500, 500, 500, 2000, 2000, 2000, 30000, 30000, 0};
    const Image before = cell;
    auto p = Block(-1, -1);
    auto c = Context(w, h);
    c.source = const_cast<uint16_t*>(orig.data());
    c.destination = cell.data();
    c.strength = 0.0f;
    RunSplit(MP_calcPixelPolygonize_Rows4, c, p.get());
    for (size_t i = 0; i < cell.size(); ++i)
        EXPECT_NEAR(cell[i], before[i], 1) << i;  // c = 0: unchanged up to truncation
    cell = before;
    c.strength = 1.0f;
    RunSplit(MP_calcPixelPolygonize_Rows4, c, p.get());
    for (int32_t y = 0; y < h; ++y) {
        EXPECT_NEAR(Get(cell, w, 0, y, 0), 2000, 1);  // doubled luminance doubles the colour
        EXPECT_NEAR(Get(cell, w, 0, y, 2), 6000, 1);
        EXPECT_EQ(Get(cell, w, 1, y, 1), 0);  // black stays black
        EXPECT_NEAR(Get(cell, w, 2, y, 0), 2000, 1);
        const float lo = 0.299f * 30000 + 0.587f * 30000;
        EXPECT_NEAR(Get(cell, w, 3, y, 0), lo, 2);
    }
    // Results above 65535 are clamped.
    cell = before;
    Image bright = Gray(w, h, 65535);
    c.source = bright.data();
    RunSplit(MP_calcPixelPolygonize_Rows4, c, p.get());
    EXPECT_EQ(Get(cell, w, 0, 0, 2), 65535);
}

TEST(PolygonizeRows, FinalBlendWithLayerAndGeometry)
{
    const int32_t w = 40, h = 30;
    const Image orig = Noise(w, h);
    const Image work = Gray(w, h, 40000);
    auto p = Block(-1, -1);
    auto c = Context(w, h);
    c.third = const_cast<uint16_t*>(work.data());
    c.opacity = 1.0f;

    // Plain: the work image (through the conversion).
    Image out(orig.size());
    c.source = const_cast<uint16_t*>(orig.data());
    c.destination = out.data();
    RunSplit(MP_calcPixelPolygonize_Rows1, c, p.get());
    EXPECT_EQ(out, Gray(w, h, RoundTrip(40000)));

    // Half opacity, in place.
    Image img = orig;
    c.source = c.destination = img.data();
    c.opacity = 0.5f;
    RunSplit(MP_calcPixelPolygonize_Rows1, c, p.get());
    for (size_t i = 0; i < img.size(); ++i)
        ASSERT_NEAR(img[i], (orig[i] + 40000) / 2, 2) << i;

    // Geometry of row 9: excluded pixels get the source back.
    AddBlend(*p, 9, -1);
    ASSERT_EQ(MP_PrepareGeometry(w, h, 9, p.get()), MP_SUCCESS);
    img = orig;
    c.source = c.destination = img.data();
    c.opacity = 1.0f;
    RunSplit(MP_calcPixelPolygonize_Rows1, c, p.get());
    int32_t kept = 0, blended = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const float g = MP_calcGeometryMethodOpacity(x, y, w, h, 9, p.get());
            if (g <= 0.0f) {
                ++kept;
                EXPECT_EQ(Get(img, w, x, y), RoundTrip(Get(orig, w, x, y)));
            } else if (g >= 1.0f) {
                ++blended;
                EXPECT_EQ(Get(img, w, x, y), RoundTrip(40000));
            }
        }
    EXPECT_GT(kept, 0);
    EXPECT_GT(blended, 0);
}

}  // namespace test_contrast_polygonize_rows
