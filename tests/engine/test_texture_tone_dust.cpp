// Structure tone and dust kernels.
#include "overlay_test_support.h"

namespace test_texture_tone_dust {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// Builds the eight-entry tone block: k goes to entry 1, shadows and highlights to entries 5 and 6,
// and entry 7 gets a curve of 1.
std::unique_ptr<MP_Params> ToneBlock(float k, float shadows, float highlights)
{
    auto p = Block(-1, 8);
    p->p[0][0] = 0.0f;
    p->p[1][0] = k;
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.5f;
    p->p[4][0] = 0.5f;
    p->p[5][0] = shadows;
    p->p[6][0] = highlights;
    small_kernels::SetCurve(*p, 7, 1.0f);
    return p;
}

// Builds the six-entry dust block with density, size and intensity in entries 1 to 3. The tests
// below treat intensity 0.5 and size 0 as leaving the image alone, intensity 1 as darkening and
// intensity 0 as lightening.
std::unique_ptr<MP_Params> DustBlock(float density, float size, float intensity)
{
    auto p = Block(-1, 6);
    p->p[0][0] = 0.0f;
    p->p[1][0] = density;
    p->p[2][0] = size;
    p->p[3][0] = intensity;
    p->p[4][0] = 0.2f;
    p->p[5][0] = 0.5f;
    p->p[5][1] = 0.5f;
    return p;
}

// 512 x 512 16-bit dust: white (empty) with a dark disc in every tile.
void DustTexture(int32_t slot)
{
    // Each 128 x 128 tile holds a disc of radius 40 around its centre, so the 512-wide texture
    // carries 4 x 4 discs. At (64, 64), dx = dy = 0 gives 5000; at (0, 0), 64² + 64² = 8192 is not
    // below 1600, so it gives 65535.
    SetTexture(slot, 512, 512, 6, [](int32_t x, int32_t y, int32_t) {
        const int32_t dx = x % 128 - 64, dy = y % 128 - 64;
        return dx * dx + dy * dy < 40 * 40 ? 5000 : 65535;
    });
}

using ToneDust = OverlayKernel;

}  // namespace

// With k, shadows and highlights at 0 the result is not an exact copy but a small lift. For s =
// 0.5 the expected value is 0.999 x 0.501 x 65535 ≈ 32800.
TEST_F(ToneDust, ToneWithoutStrengthNearlyKeepsTheImage)
{
    // The texture content is arbitrary, because the expected value below does not read it.
    SetTexture(140, 16, 16, 6, [](int32_t x, int32_t y, int32_t c) {
        return (x * 3000 + y * 2000 + c * 7000) & 65535;
    });
    const Image src = Noise(30, 20);
    Image out(src.size());
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureTone", 30, 20, src, out, *ToneBlock(0.0f, 0.0f, 0.0f)), 0);
    // E = s (1 - m) + m x 0.999 x (s + 0.001) with m = 1.
    for (size_t i = 0; i < src.size(); ++i) {
        const float s = float(src[i]) * MP_INV65535;
        ASSERT_NEAR(out[i], (0.999f * (s + 0.001f)) * 65535.0f, 2.0f) << i;
    }
}

TEST_F(ToneDust, ToneTonesGreyTowardsTheTextureColour)
{
    SetFlatTexture(140, 8, 8, 6, 0);  // first black: T = 0, M = s (1 - k)
    const Image grey = Flat(10, 10, 30000, 30000, 30000);
    Image out(grey.size());
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureTone", 10, 10, grey, out, *ToneBlock(0.5f, 0.0f, 0.0f)),
        0);
    // Worked: s = 30000 / 65535 ≈ 0.4578 and M = 0.5 s ≈ 0.2289, so the expected value is 0.999 x
    // 0.2299 x 65535 ≈ 15050.
    EXPECT_NEAR(out[0], (0.999f * (0.5f * 30000 / 65535.0f + 0.001f)) * 65535.0f, 3.0f);
    // With k = 1, a texture whose first channel is 60000 and the others 10000 must lift the grey's
    // first channel more than 5000 above the second, while the second and third stay within 2 of
    // each other.
    SetTexture(140, 8, 8, 6,
               [](int32_t, int32_t, int32_t c) { return c == 0 ? 60000 : 10000; });  // reddish
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureTone", 10, 10, grey, out, *ToneBlock(1.0f, 0.0f, 0.0f)),
        0);
    EXPECT_GT(out[0], out[1] + 5000);
    EXPECT_NEAR(out[1], out[2], 2);
}

TEST_F(ToneDust, DustNeutralAndSizeZeroKeepTheImage)
{
    // Both runs must return the source bit for bit.
    DustTexture(61);
    const Image src = Noise(60, 40);
    Image out(src.size());
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureDust", 60, 40, src, out, *DustBlock(1.0f, 0.5f, 0.5f)), 0);
    EXPECT_EQ(out, src);  // I = 0
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureDust", 60, 40, src, out, *DustBlock(1.0f, 0.0f, 1.0f)), 0);
    EXPECT_EQ(out, src);  // D = 0
}

TEST_F(ToneDust, DustDarkensOrLightensOnlyWhereSpecksAre)
{
    DustTexture(61);
    // A flat grey of 30000 makes every change show as a strict rise or fall.
    const Image src = Flat(200, 150, 30000, 30000, 30000);
    Image dark(src.size()), light(src.size());
    // Intensity 1 may only darken and intensity 0 only lighten. At density 0.1, more than 300
    // samples must change each way while more than half stay exactly at 30000.
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureDust", 200, 150, src, dark, *DustBlock(0.1f, 0.5f, 1.0f)),
        0);
    ASSERT_EQ(
        RunOverlay("MP_calcPixelStructureDust", 200, 150, src, light, *DustBlock(0.1f, 0.5f, 0.0f)),
        0);
    size_t darker = 0, lighter = 0, kept = 0;
    for (size_t i = 0; i < src.size(); ++i) {
        darker += dark[i] < 30000;
        lighter += light[i] > 30000;
        kept += dark[i] == 30000;
        ASSERT_LE(dark[i], 30000);
        ASSERT_GE(light[i], 30000);
    }
    EXPECT_GT(darker, 300u);
    EXPECT_GT(lighter, 300u);
    EXPECT_GT(kept, src.size() / 2);
}

// Each kernel must first refuse with -1 and leave the 0xBEEF output untouched in three cases: when
// its slot is empty, when the texture has 8-bit texels, and, for dust, when the texture is only
// 256 wide.
TEST_F(ToneDust, RefusalsThreadsInPlaceAndBlend)
{
    const Image src = Noise(90, 130);
    struct Case {
        const char* name;
        int32_t slot;
        int32_t layer, geometry;
        std::unique_ptr<MP_Params> p;
    };
    Case cases[] = {{"MP_calcPixelStructureTone", 140, 8, 9, ToneBlock(0.7f, 0.3f, 0.2f)},
                    {"MP_calcPixelStructureDust", 61, 6, 7, DustBlock(0.6f, 0.3f, 0.9f)}};
    for (Case& c : cases) {
        // Clearing the table makes the first run see an empty slot.
        MP_ResetTextureTable();
        Image out(src.size(), 0xBEEF);
        EXPECT_EQ(RunOverlay(c.name, 90, 130, src, out, *c.p), -1) << c.name;
        SetFlatTexture(c.slot, 512, 512, 3, 10);  // 8-bit texels
        EXPECT_EQ(RunOverlay(c.name, 90, 130, src, out, *c.p), -1) << c.name;
        if (c.slot == 61) {
            SetFlatTexture(c.slot, 256, 512, 6, 10);  // too small for 4 x 4 tiles
            EXPECT_EQ(RunOverlay(c.name, 90, 130, src, out, *c.p), -1) << c.name;
        }
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }))
            << c.name;
        // A valid texture is loaded before the equality runs: the dust discs, or for tone a 20 x
        // 14 gradient.
        if (c.slot == 61)
            DustTexture(61);
        else
            SetTexture(140, 20, 14, 6, [](int32_t x, int32_t y, int32_t ch) {
                return (x * 3100 + y * 900 + ch * 20000) & 65535;
            });
        // AddBlend changes c.p for good, so the false pass runs without blend and the true pass
        // with it. The eight-thread run passes an extra true and starts from an empty image. All
        // three results must match and must differ from the source.
        for (bool blend : {false, true}) {
            if (blend)
                small_kernels::AddBlend(*c.p, c.geometry, c.layer);
            Image one(src.size()), three(src.size()), eight;
            ASSERT_EQ(RunOverlay(c.name, 90, 130, src, one, *c.p, 1), 0) << c.name;
            ASSERT_EQ(RunOverlay(c.name, 90, 130, src, three, *c.p, 3), 0) << c.name;
            ASSERT_EQ(RunOverlay(c.name, 90, 130, src, eight, *c.p, 8, true), 0) << c.name;
            EXPECT_EQ(one, three) << c.name << " blend " << blend;
            EXPECT_EQ(one, eight) << c.name << " blend " << blend;
            EXPECT_NE(one, src) << c.name;
        }
    }
}

namespace {

// The cube picture: in every 64-row band a full 50 x 50 square of texels
// whose first channel is not 0, at a shade of 0.5.
void CubePicture(int32_t shade)
{
    // Worked: x = 49, y = 113 gives y % 64 = 49 < 50, so that texel takes the shade; x = 50 or y =
    // 114 gives 0.
    SetTexture(3, 64, 512, 6, [shade](int32_t x, int32_t y, int32_t) {
        return x < 50 && y % 64 < 50 ? shade : 0;
    });
}

// Builds the four-entry cube block. The mask value becomes the curve at entry 3, and a mask of 0
// returns the source within 1.
std::unique_ptr<MP_Params> CubeBlock(float size, float transparency, float gap, float mask)
{
    auto p = Block(-1, 4);
    p->p[0][0] = size;
    p->p[1][0] = transparency;
    p->p[2][0] = gap;
    small_kernels::SetCurve(*p, 3, mask);
    return p;
}

}  // namespace

TEST_F(ToneDust, CubifyAveragesCellsAndMaskZeroKeepsTheSource)
{
    const Image src = Noise(60, 40);
    Image out(src.size(), 0xBEEF);
    // Without a texture in slot 3 cubify refuses. A 64 x 256 texture is also refused, because
    // eight 64-row bands need 512 rows. Neither refusal writes to the output.
    EXPECT_EQ(
        RunOverlay("MP_calcPixelCubify", 60, 40, src, out, *CubeBlock(0.5f, 0.0f, 0.0f, 1.0f)), -1);
    SetFlatTexture(3, 64, 256, 6, 30000);  // fewer rows than the eight bands need
    EXPECT_EQ(
        RunOverlay("MP_calcPixelCubify", 60, 40, src, out, *CubeBlock(0.5f, 0.0f, 0.0f, 1.0f)), -1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }));
    // Texel 43690 (2/3): a full cube of the average, times 43690 x 1.5 / 65535 = 1.
    CubePicture(43690);
    // A flat image has one average per cell, so with the factor of 1 noted above the first and
    // third channels come back at 20000 and 40000 within 2.
    const Image flat = Flat(60, 40, 20000, 30000, 40000);
    ASSERT_EQ(
        RunOverlay("MP_calcPixelCubify", 60, 40, flat, out, *CubeBlock(0.5f, 0.0f, 0.0f, 1.0f)), 0);
    for (size_t i = 0; i < out.size(); i += 3) {
        ASSERT_NEAR(out[i], 20000, 2) << i;
        ASSERT_NEAR(out[i + 2], 40000, 2) << i;
    }
    ASSERT_EQ(
        RunOverlay("MP_calcPixelCubify", 60, 40, src, out, *CubeBlock(0.5f, 0.0f, 0.0f, 0.0f)), 0);
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_NEAR(out[i], src[i], 1) << i;  // mask 0: the source
    // Non-zero size, transparency and gap plus a blend must still give one result for 1, 3 and 8
    // threads.
    auto p = CubeBlock(0.3f, 0.4f, 0.5f, 1.0f);
    small_kernels::AddBlend(*p, 5, 4);
    Image one(src.size()), three(src.size()), eight;
    ASSERT_EQ(RunOverlay("MP_calcPixelCubify", 60, 40, src, one, *p, 1), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelCubify", 60, 40, src, three, *p, 3), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelCubify", 60, 40, src, eight, *p, 8, true), 0);
    EXPECT_EQ(one, three);
    EXPECT_EQ(one, eight);
}

}  // namespace test_texture_tone_dust
