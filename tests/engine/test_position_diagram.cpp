#include "AnalysisTestImages.h"
#include "analysis/views/MP_Display.h"
#include "analysis/views/MP_PositionDiagram.h"
#include "engine/analysis/MP_AnalysisDeps.h"

namespace test_position_diagram {

using namespace testimg;

namespace {

constexpr uint32_t kUntouched = 0x12345678u;
constexpr uint32_t kBlack = 0xFF000000u;

uint32_t grey(uint32_t v) { return MP_ARGB(v, v, v); }

struct Diagram {
    int W = 32, H = 32;
    float s[12] = {0.5f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    int bg[3] = {0, 0, 0};
    int background = 0, picture = 0, single = 0, two = 0, triangle = 0, curve = 0, colour = 0;
    int kind = 0, scheme = 0, reference = 0;
    const uint16_t* pic = nullptr;
    int pw = 0, ph = 0;
    std::vector<uint32_t> out;

    int draw()
    {
        out.assign(size_t(W) * H, kUntouched);
        return MP_UI_DrawPositionDiagram(pw, ph, pic, W, H, out.data(), s, bg[0], bg[1], bg[2],
                                         background, picture, single, two, triangle, curve, colour,
                                         kind, scheme, reference);
    }
    uint32_t at(int x, int y) const { return out[size_t(y) * W + x]; }
    void curvePoints(float y)  // x clustered on the left, so columns 22..30 carry no marks
    {
        const float xs[6] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 1.0f};
        for (int k = 0; k < 6; ++k)
            s[2 * k] = xs[k], s[2 * k + 1] = y;
    }
};

}  // namespace

TEST(PositionDiagram, GuardsAndEmptyPictures)
{
    Diagram d;
    float s[12] = {};
    uint32_t px = kUntouched;
    EXPECT_EQ(MP_UI_DrawPositionDiagram(0, 0, nullptr, 1, 1, nullptr, s, 0, 0, 0, 0, 0, 1, 0, 0, 0,
                                        0, 0, 0, 0),
              -2);
    EXPECT_EQ(MP_UI_DrawPositionDiagram(0, 0, nullptr, 1, 1, &px, nullptr, 0, 0, 0, 0, 0, 1, 0, 0,
                                        0, 0, 0, 0, 0),
              -2);
    EXPECT_EQ(MP_UI_DrawPositionDiagram(0, 0, nullptr, 0, 1, &px, s, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0,
                                        0, 0, 0),
              0);
    EXPECT_EQ(px, kUntouched);

    // Every flag off: black. Background flag: the background's high bytes.
    ASSERT_EQ(d.draw(), 0);
    for (uint32_t p : d.out)
        ASSERT_EQ(p, kBlack);
    d.background = 1, d.bg[0] = 0x1234, d.bg[1] = 0x5678, d.bg[2] = 0x9ABC;
    ASSERT_EQ(d.draw(), 0);
    for (uint32_t p : d.out)
        ASSERT_EQ(p, MP_ARGB(0x12, 0x56, 0x9A));
    // A picture is resampled over the diagram.
    Image pic(5, 3);
    for (auto& v : pic.px)
        v = 0x4000;
    d.picture = 1, d.pic = pic.data(), d.pw = 5, d.ph = 3;
    ASSERT_EQ(d.draw(), 0);
    EXPECT_EQ(d.at(7, 9), grey(0x40));
    // Tiny diagrams with every element on stay inside.
    for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {5, 2}}) {
        Diagram t;
        t.W = w, t.H = h;
        t.single = t.two = t.triangle = t.curve = t.colour = t.reference = 1;
        t.curvePoints(0.5f);
        EXPECT_EQ(t.draw(), 0);
        for (uint32_t p : t.out)
            EXPECT_EQ(p >> 24, 0xFFu);
    }
}

TEST(PositionDiagram, SinglePositionGridCrossAndMark)
{
    Diagram d;
    d.W = d.H = 16, d.single = 1, d.s[0] = 0.0f, d.s[1] = 0.0f;
    ASSERT_EQ(d.draw(), 0);
    // Grid of 4: rows 15, 11, 7, 3, 0 and columns 0, 3, 7, 11, 15 on every
    // second pixel; border lines 0xBFFF, inner lines over black 24575.
    EXPECT_EQ(d.at(12, 11), grey(0x5F));
    EXPECT_EQ(d.at(13, 11), kBlack);
    EXPECT_EQ(d.at(15, 10), grey(0xBF));
    EXPECT_EQ(d.at(10, 15), grey(0xBF));
    // The mark's centre is clamped to (1, 1): inside white, outline 0x3FFF.
    EXPECT_EQ(d.at(1, 1), grey(0xFF));
    EXPECT_EQ(d.at(5, 2), grey(0x3F));
    EXPECT_EQ(d.at(2, 5), grey(0x3F));
    EXPECT_EQ(d.at(6, 6), kBlack);

    // Marker 1: a dark disc with a yellow star, no cross and no mark.
    d.W = d.H = 32, d.s[0] = d.s[1] = 0.5f, d.kind = 1;
    ASSERT_EQ(d.draw(), 0);
    EXPECT_EQ(d.at(16, 16), MP_ARGB(255, 255, 0));
    EXPECT_EQ(d.at(16, 8), MP_ARGB(255, 255, 0));  // the ray at pi ends at (16, 7)
    EXPECT_EQ(d.at(16, 5), kBlack);
    EXPECT_NE(d.at(20, 12), grey(0x3F));
    d.kind = 0;
    ASSERT_EQ(d.draw(), 0);
    EXPECT_EQ(d.at(16, 8), grey(0xFF));   // the cross
    EXPECT_EQ(d.at(20, 12), grey(0x3F));  // the mark's outline
    // Marker 3: a thick grey line across the whole width.
    d.kind = 3;
    ASSERT_EQ(d.draw(), 0);
    for (int x : {2, 29})
        for (int y = 15; y <= 17; ++y)
            EXPECT_EQ(d.at(x, y), grey(52000 >> 8)) << x << "," << y;
}

TEST(PositionDiagram, TwoPointsAndTriangle)
{
    Diagram d;
    d.two = 1, d.s[0] = 0.25f, d.s[1] = 0.5f, d.s[2] = 0.75f, d.s[3] = 0.5f;
    ASSERT_EQ(d.draw(), 0);
    // The line through both points runs on beyond them, three pixels thick.
    for (int x : {0, 2, 29, 31}) {
        for (int y = 15; y <= 17; ++y)
            EXPECT_EQ(d.at(x, y), grey(52000 >> 8)) << x << "," << y;
        EXPECT_NE(d.at(x, 13), grey(52000 >> 8));
    }
    EXPECT_EQ(d.at(8, 16), grey(0xFF));  // mark at P0
    // Points far outside: only the steps inside the diagram are visited.
    d.s[0] = -1e5f, d.s[2] = 1e5f, d.s[1] = d.s[3] = 0.3125f;
    ASSERT_EQ(d.draw(), 0);
    for (int x = 6; x < 26; ++x)  // between the marks clamped to the edges
        EXPECT_EQ(d.at(x, 11), grey(52000 >> 8)) << x;
    d.s[0] = 1e30f, d.s[2] = -1e30f;
    EXPECT_EQ(d.draw(), 0);

    Diagram t;
    t.triangle = 1;
    const float p[6] = {0.25f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f};
    std::copy(p, p + 6, t.s);
    ASSERT_EQ(t.draw(), 0);
    EXPECT_EQ(t.at(16, 8), grey(52000 >> 8));   // on P0-P1
    EXPECT_EQ(t.at(8, 16), grey(52000 >> 8));   // on P2-P0
    EXPECT_EQ(t.at(16, 15), grey(52000 >> 8));  // on P1-P2
    EXPECT_EQ(t.at(20, 20), kBlack);            // no grid
    EXPECT_EQ(t.at(24, 8), grey(0xFF));         // mark at P1
}

TEST(PositionDiagram, CurveOverPictureWithLegend)
{
    Diagram d;
    d.W = d.H = 40, d.curve = 1;
    d.curvePoints(0.5f);
    ASSERT_EQ(d.draw(), 0);
    // Flat curve at 0.5: rows 19..21 light grey; black seen through the curve
    // is trunc(32767 x 0.9 x 0.5).
    for (int x : {22, 26, 30}) {
        for (int y = 19; y <= 21; ++y)
            EXPECT_EQ(d.at(x, y), grey(52000 >> 8)) << x << "," << y;
        EXPECT_EQ(d.at(x, 18), grey(14745 >> 8));
    }
    // Legend in the bottom 12 rows: separator row 28, ramp below with ticks
    // at trunc(k x 40 / 11).
    const auto v = [](int i) { return int(float(i) / 40.0f * 65535.0f); };
    EXPECT_EQ(d.at(26, 28), grey(uint32_t((77823 - v(26)) >> 1) >> 8));
    EXPECT_EQ(d.at(26, 35), grey(uint32_t((v(26) * 255) >> 8) >> 8));
    EXPECT_EQ(d.at(25, 35), grey(uint32_t((77823 - v(25)) >> 1) >> 8));
    // Schemes from 4 up: squared ramp, tinted, no ticks.
    d.scheme = 5;
    ASSERT_EQ(d.draw(), 0);
    const float f = 25.0f / 40.0f;
    const int q = int(65535.0f * (f * f));
    EXPECT_EQ(d.at(25, 35), MP_ARGB(uint32_t((q * 255) >> 8) >> 8, uint32_t((q * 96) >> 8) >> 8,
                                    uint32_t((q * 64) >> 8) >> 8));
    // The reference line blends white at 0.4 over the diagram.
    d.scheme = 0, d.reference = 1;
    ASSERT_EQ(d.draw(), 0);
    const uint32_t blended = uint32_t(0.4f * 65535.0f + 0.6f * 14745.0f) >> 8;
    EXPECT_EQ(d.at(26, 13), grey(blended));  // the line passes (26.5, 13.5)
}

TEST(PositionDiagram, CurveOutsideTheRangeIsClampedAndColoured)
{
    struct Case {
        float y;
        int scheme;
        int rows[2];
        uint32_t colour;
    };
    const Case cases[] = {
        {2.0f, 0, {0, 1}, MP_ARGB(52000 >> 8, 22000 >> 8, 16000 >> 8)},
        {2.0f, 1, {0, 1}, MP_ARGB(52000 >> 8, 11000 >> 8, 8000 >> 8)},
        {-1.0f, 0, {38, 39}, MP_ARGB(16000 >> 8, 16000 >> 8, 52000 >> 8)},
        {-1.0f, 7, {38, 39}, MP_ARGB(8000 >> 8, 8000 >> 8, 52000 >> 8)},
    };
    for (const auto& c : cases) {
        Diagram d;
        d.W = d.H = 40, d.curve = 1, d.scheme = c.scheme;
        d.curvePoints(c.y);
        ASSERT_EQ(d.draw(), 0);
        for (int y : c.rows)
            EXPECT_EQ(d.at(26, y), c.colour) << c.y << " " << c.scheme << " row " << y;
    }
}

TEST(PositionDiagram, ColourDiamondsCrossAndMark)
{
    Diagram d;
    d.W = 64, d.H = 48, d.colour = 1;
    d.s[0] = 0.5f, d.s[1] = 0.5f, d.s[2] = 1.0f, d.s[3] = 0.5f, d.s[4] = 0.0f;
    ASSERT_EQ(d.draw(), 0);
    const uint32_t c = MP_ARGB(255, 32767 >> 8, 0);
    EXPECT_EQ(d.at(0, 0), c);
    EXPECT_EQ(d.at(10, 20), c);  // |dx| + |dy| = 30
    EXPECT_EQ(d.at(63 - 15, 47 - 15), c);
    EXPECT_NE(d.at(11, 20), c);           // 31
    EXPECT_EQ(d.at(32, 24), grey(0xFF));  // mark centre
    EXPECT_EQ(d.at(32, 17), grey(0xFF));  // cross
}

}  // namespace test_position_diagram
