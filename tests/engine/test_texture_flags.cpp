// Flag and motif overlays.
#include "overlay_test_support.h"

namespace test_texture_flags {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// Flags: slider 0 picks the slot, 1 the strength, layer row 2, geometry row 3.
std::unique_ptr<MP_Params> FlagBlock(float type, float k)
{
    auto p = Block(-1, 2);
    p->p[0][0] = type;
    p->p[1][0] = k;
    return p;
}

// Left half red, right half blue, 8 x 4 texels.
void SetHalvesTexture(int32_t slot)
{
    SetTexture(slot, 8, 4, 3, [](int32_t x, int32_t, int32_t c) {
        if (x < 4)
            return c == 0 ? 255 : 0;
        return c == 2 ? 255 : 0;
    });
}

using OverlayFlags = OverlayKernel;

}  // namespace

TEST_F(OverlayFlags, StrengthZeroKeepsTheImageStrengthOneShowsTheFlag)
{
    SetFlatTexture(360, 4, 4, 3, 255);
    const Image src = Noise(9, 7);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelFlags", 9, 7, src, out, *FlagBlock(0.0f, 0.0f)), 0);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTripWide(src[i])) << i;
    ASSERT_EQ(RunOverlay("MP_calcPixelFlags", 9, 7, src, out, *FlagBlock(0.0f, 1.0f)), 0);
    for (uint16_t v : out)
        ASSERT_EQ(v, 65279);  // white 255 read as 65280 / 65535, times 65535, truncated
}

TEST_F(OverlayFlags, FlagIsStretchedOverTheWholeImage)
{
    SetHalvesTexture(375);  // 360 + trunc(0.5 x 31 + 0.05)
    const Image src = Flat(40, 10, 30000, 30000, 30000);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelFlags", 40, 10, src, out, *FlagBlock(0.5f, 1.0f)), 0);
    auto at = [&](int32_t x, int32_t y, int32_t c) { return out[(size_t(y) * 40 + x) * 3 + c]; };
    EXPECT_EQ(at(2, 5, 0), 65279);  // the left of the image: the flag's red half
    EXPECT_EQ(at(2, 5, 2), 0);
    EXPECT_EQ(at(30, 5, 2), 65279);  // the right: the blue half (x 0.2 = texel 6)
    EXPECT_EQ(at(30, 5, 0), 0);
}

TEST_F(OverlayFlags, MotifKeepsItsAspectAndCutsTheLongerSide)
{
    // A 2:1 motif on a square image: its sides are cut off, the centre fills.
    SetTexture(420, 8, 4, 3, [](int32_t x, int32_t, int32_t) { return x < 2 || x >= 7 ? 0 : 255; });
    const Image src = Flat(20, 20, 40000, 40000, 40000);
    Image out(src.size());
    auto p = FlagBlock(0.0f, 1.0f);
    ASSERT_EQ(RunOverlay("MP_calcPixelMotiv", 20, 20, src, out, *p), 0);
    // Fitted: image x maps to texture (x / 20 - 0.5) x 0.5 + 0.5 of the width,
    // so only texels 2..5.8 (white) are seen: the image stays as it is.
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], 40000, 160) << i;
    // Multiplied: a black motif darkens, a white one keeps.
    SetFlatTexture(420, 8, 4, 3, 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelMotiv", 20, 20, src, out, *p), 0);
    for (uint16_t v : out)
        ASSERT_EQ(v, 0);
}

TEST_F(OverlayFlags, RefusalsLeaveTheDestinationAlone)
{
    struct Case {
        const char* name;
        int32_t slot, bytes;
        int32_t bpp;
    };
    const Case cases[] = {
        {"MP_calcPixelFlags", -1, 3, 6},   // empty slot
        {"MP_calcPixelFlags", 360, 6, 6},  // 16-bit texels where bytes are read
        {"MP_calcPixelMotiv", 420, 3, 8},  // 8 bytes per pixel
        {"MP_calcPixelHWMotiv", 480, 6, 6},
    };
    for (const Case& c : cases) {
        MP_ResetTextureTable();
        if (c.slot >= 0)
            SetFlatTexture(c.slot, 4, 4, c.bytes, 100);
        const Image src = Noise(5, 4);
        Image out(src.size(), 0xBEEF);
        EXPECT_EQ(RunOverlay(c.name, 5, 4, src, out, *FlagBlock(0.0f, 0.5f), 1, false, c.bpp), -1)
            << c.name;
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }))
            << c.name;
    }
}

TEST_F(OverlayFlags, ThreadsInPlaceAndBlendAgree)
{
    SetTexture(488, 13, 9, 3,
               [](int32_t x, int32_t y, int32_t c) { return (x * 37 + y * 11 + c * 70) & 255; });
    const Image src = Noise(131, 67);
    for (const char* name : {"MP_calcPixelFlags", "MP_calcPixelHWMotiv", "MP_calcPixelMotiv"}) {
        if (std::string(name) == "MP_calcPixelMotiv")
            SetTexture(424, 13, 9, 3,
                       [](int32_t x, int32_t y, int32_t) { return (x * y * 5) & 255; });
        if (std::string(name) == "MP_calcPixelFlags")
            SetTexture(375, 13, 9, 3,
                       [](int32_t x, int32_t, int32_t c) { return (x * 19 + c) & 255; });
        auto p = FlagBlock(0.5f, 0.7f);
        small_kernels::AddBlend(*p, 3, 2);
        Image one(src.size()), three(src.size()), eight(src.size()), inPlace;
        ASSERT_EQ(RunOverlay(name, 131, 67, src, one, *p, 1), 0) << name;
        ASSERT_EQ(RunOverlay(name, 131, 67, src, three, *p, 3), 0);
        ASSERT_EQ(RunOverlay(name, 131, 67, src, eight, *p, 8, true), 0);
        EXPECT_EQ(one, three) << name;
        EXPECT_EQ(one, eight) << name;
        EXPECT_NE(one, src) << name;
    }
}

}  // namespace test_texture_flags
