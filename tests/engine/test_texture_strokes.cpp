// Ornament, rain, hatching and snow kernels.
#include "overlay_test_support.h"

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

std::unique_ptr<MP_Params> OrnamentBlock(float length)
{
    auto p = Block(-1, 8);
    const float sliders[7] = {length, 0.4f, 0.35f, 0.75f, 0.5f, 0.5f, 0.5f};
    for (int32_t i = 0; i < 7; ++i)
        p->p[i][0] = sliders[i];
    p->p[7][2] = p->p[7][3] = p->p[7][4] = 1.0f;  // white
    p->previewscalingfactor = 0.2f;
    return p;
}

std::unique_ptr<MP_Params> StrokeBlock(float density, float length, float direction, float strength,
                                       int32_t layerRow)
{
    auto p = Block(-1, layerRow);
    p->p[0][0] = density;
    p->p[1][0] = length;
    p->p[2][0] = direction;
    if (layerRow > 3)
        p->p[3][0] = strength;
    p->previewscalingfactor = 1.0f;
    return p;
}

// The snow atlas: a bright disc in every 64 x 64 tile, flake and shape tiles alike.
void SnowAtlas()
{
    SetTexture(32, 576, 640, 6, [](int32_t x, int32_t y, int32_t) {
        const int32_t dx = x % 64 - 32, dy = y % 64 - 32;
        return dx * dx + dy * dy < 20 * 20 ? 60000 : 0;
    });
}

size_t CountChanged(const Image& a, const Image& b)
{
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

using Strokes = OverlayKernel;

}  // namespace

TEST_F(Strokes, OrnamentWithoutLengthKeepsTheImageAndOtherwiseGrowsFromTheCorners)
{
    const Image src = Flat(120, 90, 10000, 10000, 10000);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelOrnament", 120, 90, src, out, *OrnamentBlock(0.0f)), 0);
    EXPECT_EQ(out, src);
    ASSERT_EQ(RunOverlay("MP_calcPixelOrnament", 120, 90, src, out, *OrnamentBlock(0.5f)), 0);
    // Every ray starts at the top-left corner; the mirrors carry it to all four.
    auto at = [&](int32_t x, int32_t y) { return out[(size_t(y) * 120 + x) * 3]; };
    EXPECT_GT(at(0, 0), 10000);
    EXPECT_EQ(at(0, 0), at(119, 0));
    EXPECT_EQ(at(0, 0), at(0, 89));
    EXPECT_EQ(at(0, 0), at(119, 89));
}

TEST_F(Strokes, EveryKernelRepeatsAcrossThreadsAndInPlace)
{
    SnowAtlas();
    const Image src = Noise(150, 140);
    struct Case {
        const char* name;
        std::unique_ptr<MP_Params> p;
        int32_t layer, geometry;
    };
    Case cases[] = {
        {"MP_calcPixelOrnament", OrnamentBlock(0.4f), 8, 9},
        {"MP_calcPixelRain", StrokeBlock(0.5f, 0.4f, 0.39f, 0.5f, 4), 4, 5},
        {"MP_calcPixelHatching", StrokeBlock(0.5f, 0.7f, 0.28f, 0.5f, 4), 4, 5},
        {"MP_calcPixelSnow", StrokeBlock(0.02f, 0.5f, 0.75f, 0.0f, 3), 3, 4},
    };
    for (Case& c : cases) {
        for (bool blend : {false, true}) {
            if (blend)
                small_kernels::AddBlend(*c.p, c.geometry, c.layer);
            Image one(src.size()), three(src.size()), eight;
            ASSERT_EQ(RunOverlay(c.name, 150, 140, src, one, *c.p, 1), 0) << c.name;
            ASSERT_EQ(RunOverlay(c.name, 150, 140, src, three, *c.p, 3), 0) << c.name;
            ASSERT_EQ(RunOverlay(c.name, 150, 140, src, eight, *c.p, 8, true), 0) << c.name;
            EXPECT_EQ(one, three) << c.name << " blend " << blend;
            EXPECT_EQ(one, eight) << c.name << " blend " << blend;
            EXPECT_GT(CountChanged(one, src), 100u) << c.name;
        }
        Image out(src.size(), 0xBEEF);
        EXPECT_EQ(RunOverlay(c.name, 150, 140, src, out, *c.p, 1, false, 8), -1) << c.name;
    }
}

TEST_F(Strokes, RainIsGreyHatchingTakesTheImageColour)
{
    const Image black = Flat(100, 80, 0, 0, 0);
    Image rain(black.size()), hatch(black.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelRain", 100, 80, black, rain,
                         *StrokeBlock(0.8f, 0.4f, 0.5f, 0.0f, 4)),
              0);
    EXPECT_GT(CountChanged(rain, black), 300u);
    for (size_t i = 0; i < rain.size(); i += 3) {
        ASSERT_EQ(rain[i], rain[i + 1]);  // rain grey: equal channels
        ASSERT_LE(rain[i], 52428);
    }
    ASSERT_EQ(RunOverlay("MP_calcPixelHatching", 100, 80, black, hatch,
                         *StrokeBlock(0.8f, 0.7f, 0.3f, 1.0f, 4)),
              0);
    EXPECT_EQ(hatch, black);  // the colour under every stroke is black
}

TEST_F(Strokes, SnowWithoutAtlasKeepsTheImageAndAddsFlakesWithIt)
{
    const Image src = Flat(90, 70, 20000, 20000, 20000);
    Image out(src.size());
    auto p = StrokeBlock(0.05f, 0.5f, 1.0f, 0.0f, 3);
    ASSERT_EQ(RunOverlay("MP_calcPixelSnow", 90, 70, src, out, *p), 0);
    EXPECT_EQ(out, src);
    SnowAtlas();
    ASSERT_EQ(RunOverlay("MP_calcPixelSnow", 90, 70, src, out, *p), 0);
    size_t brighter = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        ASSERT_GE(out[i], 20000);
        brighter += out[i] > 20000;
    }
    EXPECT_GT(brighter, 100u);
}

namespace {

void BubbleSprites(int32_t size)
{
    for (int32_t slot = 40; slot <= 45; ++slot)
        SetTexture(slot, size, size, 6, [size](int32_t x, int32_t y, int32_t) {
            const int32_t dx = 2 * x - size, dy = 2 * y - size;
            return dx * dx + dy * dy < size * size ? 50000 : 0;
        });
}

std::unique_ptr<MP_Params> BubbleBlock(float density, float size)
{
    auto p = Block(-1, 5);
    p->p[0][0] = density;
    p->p[1][0] = size;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.8f;
    p->p[4][0] = 0.5f;
    p->p[4][1] = 0.5f;
    p->previewscalingfactor = 1.0f;
    return p;
}

}  // namespace

TEST_F(Strokes, BubblesBrightenAndNeedAllSixSprites)
{
    const Image src = Flat(120, 100, 10000, 10000, 10000);
    for (const char* name : {"MP_calcPixelAirBubbles", "MP_calcPixelSoapBubbles"}) {
        MP_ResetTextureTable();
        Image out(src.size());
        ASSERT_EQ(RunOverlay(name, 120, 100, src, out, *BubbleBlock(0.1f, 0.5f)), 0) << name;
        EXPECT_EQ(out, src) << name << ": no sprites, no bubbles";
        BubbleSprites(32);
        MP_FreeTexture(43);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, out, *BubbleBlock(0.1f, 0.5f)), 0) << name;
        EXPECT_EQ(out, src) << name << ": one sprite missing";
        BubbleSprites(32);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, out, *BubbleBlock(0.1f, 0.5f)), 0) << name;
        EXPECT_GT(CountChanged(out, src), 200u) << name;
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_GE(out[i], 10000) << name;
        Image three(src.size()), inPlace;
        auto p = BubbleBlock(0.1f, 0.5f);
        small_kernels::AddBlend(*p, 6, 5);
        Image one(src.size());
        ASSERT_EQ(RunOverlay(name, 120, 100, src, one, *p, 1), 0);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, three, *p, 3), 0);
        ASSERT_EQ(RunOverlay(name, 120, 100, src, inPlace, *p, 8, true), 0);
        EXPECT_EQ(one, three) << name;
        EXPECT_EQ(one, inPlace) << name;
    }
}
