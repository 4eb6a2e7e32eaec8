// Moon and glass pane kernels.
#include "overlay_test_support.h"

#include <cmath>
#include <limits>

namespace test_texture_moon_glass {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// Moon: size, phase, intensity, tint, glow, position (0.5, 0.5), layer 6.
std::unique_ptr<MP_Params> MoonBlock(float phase, float intensity, float glow)
{
    // The layer settings go in row 6, matching AddBlend(*p, 7, 6) further down; size 0.5 and
    // centre (0.5, 0.5) give the disc worked out in FullMoonLightsTheDiscAndTheGlowReachesFurther.
    auto p = Block(-1, 6);
    p->p[0][0] = 0.5f;
    p->p[1][0] = phase;
    p->p[2][0] = intensity;
    p->p[3][0] = 0.0f;  // white tint
    p->p[4][0] = glow;
    p->p[5][0] = 0.5f;
    p->p[5][1] = 0.5f;
    p->previewscalingfactor = 1.0f;
    return p;
}

// Structure size goes in row 0, refraction in row 1, and the light position x and y in row 2; the
// layer row is 3, matching AddBlend(*p, 4, 3).
std::unique_ptr<MP_Params> GlassBlock(float structure, float refraction, float lightX, float lightY)
{
    auto p = Block(-1, 3);
    p->p[0][0] = structure;
    p->p[1][0] = refraction;
    p->p[2][0] = lightX;
    p->p[2][1] = lightY;
    return p;
}

// Returns a reference to channel c of pixel (x, y) in an interleaved three-channel image of width
// w; for (30, 30, 0) at width 61 that is (30 x 61 + 30) x 3 = 5580.
const uint16_t& at(const Image& img, int32_t w, int32_t x, int32_t y, int32_t c)
{
    return img[(size_t(y) * w + x) * 3 + c];
}

using MoonGlass = OverlayKernel;

}  // namespace

// Phase 0 and phase 1 both act as a new moon, and intensity 0 lights nothing: in each case the
// output equals the source exactly, with no round trip.
TEST_F(MoonGlass, NewMoonAndZeroIntensityKeepTheImage)
{
    SetFlatTexture(1, 32, 32, 3, 200);
    const Image src = Noise(41, 37);
    Image out(src.size());
    for (float phase : {0.0f, 1.0f}) {
        ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 41, 37, src, out, *MoonBlock(phase, 0.8f, 0.5f)),
                  0);
        EXPECT_EQ(out, src) << phase;
    }
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 41, 37, src, out, *MoonBlock(0.5f, 0.0f, 0.5f)), 0);
    EXPECT_EQ(out, src);
}

TEST_F(MoonGlass, FullMoonLightsTheDiscAndTheGlowReachesFurther)
{
    SetFlatTexture(1, 32, 32, 3, 255);
    const Image black = Flat(61, 61, 0, 0, 0);
    Image noGlow(black.size()), glow(black.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 61, 61, black, noGlow, *MoonBlock(0.5f, 1.0f, 0.0f)),
              0);
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 61, 61, black, glow, *MoonBlock(0.5f, 1.0f, 0.5f)), 0);
    // Rm = 61 x 0.5 x 0.5 + 1 = 16.25 around (30, 30): the centre is lit.
    EXPECT_GT(at(noGlow, 61, 30, 30, 0), 60000);
    // x = 50 lies 20 pixels from the centre, beyond the radius of 16.25.
    EXPECT_EQ(at(noGlow, 61, 30 + 20, 30, 0), 0);  // outside the disc, no glow
    EXPECT_GT(at(glow, 61, 30 + 20, 30, 0), 0);    // the glow ring reaches it
    EXPECT_GE(at(glow, 61, 30, 30, 0), at(noGlow, 61, 30, 30, 0));
}

TEST_F(MoonGlass, MoonRefusalsThreadsAndBlend)
{
    const Image src = Noise(70, 150);
    Image out(src.size(), 0xBEEF);
    // No moon texture has been set in this test yet, and the 0xBEEF fill must survive the refusal.
    EXPECT_EQ(RunOverlay("MP_calcPixelMoon", 70, 150, src, out, *MoonBlock(0.5f, 1.0f, 0.5f)), -1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }));
    SetFlatTexture(1, 16, 16, 6, 30000);  // 16-bit texels: not the moon's format
    EXPECT_EQ(RunOverlay("MP_calcPixelMoon", 70, 150, src, out, *MoonBlock(0.5f, 1.0f, 0.5f)), -1);
    SetTexture(1, 16, 16, 3,
               [](int32_t x, int32_t y, int32_t c) { return (x * 13 + y * 7 + c * 50) & 255; });
    auto p = MoonBlock(0.4f, 0.9f, 0.3f);
    // These are geometry row 7 and layer row 6, just past the rows MoonBlock fills.
    small_kernels::AddBlend(*p, 7, 6);
    Image one(src.size()), three(src.size()), eight;
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 70, 150, src, one, *p, 1), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 70, 150, src, three, *p, 3), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 70, 150, src, eight, *p, 8, true), 0);
    EXPECT_EQ(one, three);
    EXPECT_EQ(one, eight);
    EXPECT_NE(one, src);
}

TEST_F(MoonGlass, PanoramaCarriesTheMoonAcrossTheEdge)
{
    SetFlatTexture(1, 16, 16, 3, 255);
    const Image black = Flat(40, 40, 0, 0, 0);
    auto p = MoonBlock(0.5f, 1.0f, 0.0f);
    // With its centre at x = 0, the disc reaches only the left edge unless panorama mode carries
    // it round to the right.
    p->p[5][0] = 0.0f;  // centre on the left edge
    Image plain(black.size()), wrapped(black.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 40, 40, black, plain, *p), 0);
    MP_SetPanoramaMode(1);
    ASSERT_EQ(RunOverlay("MP_calcPixelMoon", 40, 40, black, wrapped, *p), 0);
    // Panorama mode is global state, so it is switched off again before later runs.
    MP_SetPanoramaMode(0);
    // x = 38 is two pixels from the right edge: it is dark without wrapping and lit with it, while
    // x = 2 lies in the disc either way and matches in both.
    EXPECT_EQ(at(plain, 40, 38, 20, 0), 0);
    EXPECT_GT(at(wrapped, 40, 38, 20, 0), 0);
    EXPECT_EQ(at(plain, 40, 2, 20, 0), at(wrapped, 40, 2, 20, 0));
}

TEST_F(MoonGlass, GlassWithoutRefractionKeepsTheImageAndFlatGlassShades)
{
    SetFlatTexture(2, 8, 8, 6, 32768);  // red and blue 0.5: a flat pane
    const Image src = Noise(23, 19);
    Image out(src.size());
    ASSERT_EQ(
        RunOverlay("MP_calcPixelGlasStruct", 23, 19, src, out, *GlassBlock(0.2f, 0.0f, 0.9f, 0.1f)),
        0);
    // With refraction 0, each sample only takes the round trip, whatever the structure and light
    // settings.
    for (size_t i = 0; i < src.size(); ++i)
        ASSERT_EQ(out[i], RoundTripWide(src[i])) << i;
    // Full refraction, light at the centre: sh = 1, k = 1.5 on a flat pane.
    const Image grey = Flat(10, 10, 20000, 20000, 20000);
    ASSERT_EQ(RunOverlay("MP_calcPixelGlasStruct", 10, 10, grey, out,
                         *GlassBlock(0.2f, 1.0f, 0.5f, 0.5f)),
              0);
    const float n = float(32768) * MP_INV65535;
    // The sampled position shifts by (n - 0.5) x D: a flat image gives 20000 anyway.
    const float k = (1.0f - 0.5f) * 1.0f + 1.0f;
    EXPECT_EQ(out[0], uint16_t(int32_t(double(float(20000) * MP_INV65535 * k) * 65535.0)));
    (void)n;
}

// A structure size from a file far outside its slider's range is held to
// 0..1 (NaN to 0) before it scales the pane's tiling: the picture of the
// held value, where the tiling positions used to leave the texture.
TEST_F(MoonGlass, GlassStructureOutOfRangeIsHeld)
{
    SetTexture(2, 16, 16, 6, [](int32_t x, int32_t y, int32_t c) {
        return (x * 3000 + y * 1700 + c * 9000) & 65535;
    });
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored, held;
    } values[] = {{std::nanf(""), 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {1e30f, 1.0f}, {-1e30f, 0.0f}};
    const Image src = Noise(31, 23);
    for (const auto& v : values) {
        // Marks each failure with the stored value under test.
        SCOPED_TRACE(v.stored);
        Image out(src.size()), expected(src.size());
        ASSERT_EQ(RunOverlay("MP_calcPixelGlasStruct", 31, 23, src, out,
                             *GlassBlock(v.stored, 0.7f, 0.9f, 0.1f)),
                  0);
        ASSERT_EQ(RunOverlay("MP_calcPixelGlasStruct", 31, 23, src, expected,
                             *GlassBlock(v.held, 0.7f, 0.9f, 0.1f)),
                  0);
        // A run with the stored value must match a run with the held value sample for sample.
        EXPECT_EQ(out, expected);
    }
}

TEST_F(MoonGlass, GlassRefusalsThreadsAndBlend)
{
    const Image src = Noise(50, 90);
    Image out(src.size(), 0xBEEF);
    // The pane reads 16-bit texels, so an 8-bit slot is refused and the destination keeps its
    // fill.
    SetFlatTexture(2, 8, 8, 3, 100);  // 8-bit: the pane needs 16-bit texels
    EXPECT_EQ(
        RunOverlay("MP_calcPixelGlasStruct", 50, 90, src, out, *GlassBlock(0.2f, 0.5f, 0.9f, 0.1f)),
        -1);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }));
    SetTexture(2, 16, 16, 6, [](int32_t x, int32_t y, int32_t c) {
        return (x * 3000 + y * 1700 + c * 9000) & 65535;
    });
    auto p = GlassBlock(0.3f, 0.7f, 0.9f, 0.1f);
    // These are geometry row 4 and layer row 3, just past GlassBlock's rows; the same block then
    // runs on 1, 3 and 8 threads, the last in place.
    small_kernels::AddBlend(*p, 4, 3);
    Image one(src.size()), three(src.size()), eight;
    ASSERT_EQ(RunOverlay("MP_calcPixelGlasStruct", 50, 90, src, one, *p, 1), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelGlasStruct", 50, 90, src, three, *p, 3), 0);
    ASSERT_EQ(RunOverlay("MP_calcPixelGlasStruct", 50, 90, src, eight, *p, 8, true), 0);
    EXPECT_EQ(one, three);
    EXPECT_EQ(one, eight);
    EXPECT_NE(one, src);
}

}  // namespace test_texture_moon_glass
