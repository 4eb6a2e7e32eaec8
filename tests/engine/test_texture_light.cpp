// Light structure kernels (light, glow, spot, firework, light frame) and the
// exposure-fault kernel, with their shared colour shift and placement.
#include "overlay_test_support.h"

#include "textures/MP_LightMix.h"

#include <cmath>
#include <cstring>

namespace test_texture_light {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

struct SLight {
    const char* name;
    int32_t slot;        // the slot of "Typ" 0
    int32_t textureBpp;  // the depth it reads
    int32_t layerRow;
    int32_t geometryRow;
};

const SLight kLights[] = {
    {"MP_calcPixelStructureLight", 110, 6, 6, 7}, {"MP_calcPixelStructureGlow", 600, 3, 8, 9},
    {"MP_calcPixelStructureSpot", 760, 3, 7, 8},  {"MP_calcPixelStructureFirework", 720, 3, 8, 9},
    {"MP_calcPixelLightBorder", 630, 3, 8, 9},    {"MP_calcPixelFaultExposure", 680, 3, 8, 9},
};

// "Typ" 0, sliders and positions at 0.5, curves flat at 1, white spot colour.
std::unique_ptr<MP_Params> LightBlock(const SLight& s)
{
    auto p = Block(-1, s.layerRow);
    for (int32_t r = 1; r < s.layerRow; ++r)
        for (int32_t i = 0; i < 12; ++i)
            p->p[r][i] = (i % 2 == 1 || i >= 2) ? 1.0f : 0.5f;
    for (int32_t r = 1; r < s.layerRow; ++r) {
        p->p[r][0] = 0.5f;
        p->p[r][1] = 0.5f;
    }
    // Mask curves (row 5 of the light kernel, row 7 of the others): flat at 1.
    const int32_t curveRow = std::string(s.name) == "MP_calcPixelStructureLight" ? 5 : 7;
    if (curveRow < s.layerRow && std::string(s.name) != "MP_calcPixelStructureFirework" &&
        std::string(s.name) != "MP_calcPixelStructureSpot")
        small_kernels::SetCurve(*p, curveRow, 1.0f);
    p->p[0][0] = 0.0f;
    return p;
}

void PatternTexture(const SLight& s)
{
    SetTexture(s.slot, 24, 20, s.textureBpp, [&](int32_t x, int32_t y, int32_t c) {
        const int32_t v = (x * 23 + y * 41 + c * 60) & 255;
        return s.textureBpp == 3 ? v : v * 257;
    });
}

using LightOverlay = OverlayKernel;

}  // namespace

TEST_F(LightOverlay, ColourShiftKeepsTurnsAndKeepsBlack)
{
    const MP_RGB c{0.8f, 0.4f, 0.2f};
    const MP_RGB same = MP_LightShiftColour(c, 0.0f, 0.0f, false);
    EXPECT_NEAR(same.r, 0.8f, 1e-5f);
    EXPECT_NEAR(same.g, 0.4f, 1e-5f);
    EXPECT_NEAR(same.b, 0.2f, 1e-5f);
    const MP_RGB turned = MP_LightShiftColour({1.0f, 0.0f, 0.0f}, 120.0f, 0.0f, false);
    EXPECT_NEAR(turned.r, 0.0f, 1e-5f);
    EXPECT_NEAR(turned.g, 1.0f, 1e-5f);
    const MP_RGB black = MP_LightShiftColour({0.0f, 0.0f, 0.0f}, 90.0f, 0.5f, true);
    EXPECT_EQ(black.r + black.g + black.b, 0.0f);
    const MP_RGB grey = MP_LightShiftColour({0.5f, 0.5f, 0.5f}, 0.0f, -1.0f, false);
    EXPECT_NEAR(grey.r, 0.5f, 1e-3f);  // saturation held at 0.001
}

TEST_F(LightOverlay, PlacementIsStrictWhereAskedAndClippedToTheImage)
{
    SOverlayJobContext c;
    c.width = 10;
    c.height = 10;
    std::vector<uint16_t> picture(4 * 4 * 3, 60000), overlay(10 * 10 * 3, 7);
    SPlacement box;
    box.picture = picture.data();
    box.pw = box.ph = 4;
    box.x0 = box.y0 = 0;
    box.x1 = box.y1 = 8;  // tx = x / 2: strictly inside for x = 1..5
    MP_PlacePicture(c, overlay.data(), box);
    auto at = [&](int32_t x, int32_t y) { return overlay[(size_t(y) * 10 + x) * 3]; };
    EXPECT_EQ(at(0, 3), 0);
    EXPECT_EQ(at(1, 3), 60000);
    EXPECT_EQ(at(5, 3), 60000);
    EXPECT_EQ(at(6, 3), 0);
    EXPECT_EQ(at(3, 0), 0);
    EXPECT_EQ(at(9, 9), 0);
    box.testColumns = false;  // the exposure faults: rows only
    MP_PlacePicture(c, overlay.data(), box);
    EXPECT_EQ(at(0, 3), 60000);
    EXPECT_EQ(at(7, 3), 60000);
    EXPECT_EQ(at(8, 3), 0);  // outside the box
    EXPECT_EQ(at(3, 0), 0);
}

TEST_F(LightOverlay, RefusalsThreadsInPlaceAndBlend)
{
    const Image src = Noise(77, 66);
    for (const SLight& s : kLights) {
        MP_ResetTextureTable();
        auto p = LightBlock(s);
        Image out(src.size(), 0xBEEF);
        EXPECT_EQ(RunOverlay(s.name, 77, 66, src, out, *p), -1) << s.name << ": empty slot";
        SetFlatTexture(s.slot, 8, 8, s.textureBpp == 3 ? 6 : 3, 100);
        EXPECT_EQ(RunOverlay(s.name, 77, 66, src, out, *p), -1) << s.name << ": other depth";
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }))
            << s.name;
        PatternTexture(s);
        EXPECT_EQ(RunOverlay(s.name, 77, 66, src, out, *p, 1, false, 8), -1)
            << s.name << ": 8 bytes per pixel";
        small_kernels::AddBlend(*p, s.geometryRow, s.layerRow);
        Image one(src.size()), three(src.size()), eight;
        ASSERT_EQ(RunOverlay(s.name, 77, 66, src, one, *LightBlock(s), 1), 0) << s.name;
        auto blended = LightBlock(s);
        small_kernels::AddBlend(*blended, s.geometryRow, s.layerRow);
        ASSERT_EQ(RunOverlay(s.name, 77, 66, src, three, *blended, 3), 0) << s.name;
        ASSERT_EQ(RunOverlay(s.name, 77, 66, src, eight, *blended, 8, true), 0) << s.name;
        Image blendedOne(src.size());
        ASSERT_EQ(RunOverlay(s.name, 77, 66, src, blendedOne, *blended, 1), 0) << s.name;
        EXPECT_EQ(blendedOne, three) << s.name;
        EXPECT_EQ(blendedOne, eight) << s.name;
        EXPECT_NE(one, src) << s.name;
    }
}

TEST_F(LightOverlay, BlackPicturesLeaveTheImage)
{
    // A black overlay gives K = 0 and E = s in every pass: each pass only
    // takes the number format's round trip.
    const Image src = Noise(40, 30);
    for (const SLight& s : kLights) {
        if (std::string(s.name) == "MP_calcPixelStructureLight")
            continue;  // its levels step stretches the image afterwards
        MP_ResetTextureTable();
        SetFlatTexture(s.slot, 16, 16, s.textureBpp, 0);
        Image out(src.size());
        ASSERT_EQ(RunOverlay(s.name, 40, 30, src, out, *LightBlock(s)), 0) << s.name;
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_LE(int32_t(src[i]) - int32_t(out[i]), 3) << s.name << " at " << i;
    }
}

TEST_F(LightOverlay, LightMovesItsRowsForTheLevelsStep)
{
    const SLight& s = kLights[0];
    PatternTexture(s);
    auto p = LightBlock(s);
    p->p[1][0] = 0.0f;  // k = 0: the row pass leaves the image
    p->p[6][0] = 0.0f;
    p->p[6][1] = 80.0f;
    const float geometrySet[8] = {1, 0.3f, 0.2f, 0.5f, 0.5f, 1, 0.4f, 0.6f};
    std::memcpy(p->p[7], geometrySet, sizeof geometrySet);
    const Image src = Flat(20, 10, 20000, 30000, 40000);
    Image out(src.size());
    MP_Params block = *p;
    MP_SetThreadCountInternal(1);
    Image in = src;
    ASSERT_EQ(MP_DispatchKernel("MP_calcPixelStructureLight", 20, 10, in.data(), out.data(), 6, 6,
                                &block, -1, 0.0f, 1.0f),
              0);
    EXPECT_EQ(block.p[0][0], 0.0f);
    EXPECT_FLOAT_EQ(block.p[0][1], 80.0f);
    EXPECT_EQ(block.p[1][0], 1.0f);  // the geometry set, prepared again by the levels step
    EXPECT_EQ(block.p[5][2], 0.0f);  // every other row cleared
    EXPECT_GT(block.lummax, block.lummin);
}

TEST_F(LightOverlay, FrameWithoutAuraAndFaultsKeepTheirSecondPassNeutral)
{
    // Aura 0: no blur and strength 0 in pass 1, so the result is pass 0's.
    const Image src = Noise(50, 40);
    for (const SLight& s : {kLights[4], kLights[5]}) {
        PatternTexture(s);
        auto p = LightBlock(s);
        p->p[4][0] = 0.0f;
        Image withoutAura(src.size()), weak(src.size());
        ASSERT_EQ(RunOverlay(s.name, 50, 40, src, withoutAura, *p), 0);
        p->p[4][0] = 0.3f;
        ASSERT_EQ(RunOverlay(s.name, 50, 40, src, weak, *p), 0);
        EXPECT_NE(withoutAura, weak) << s.name;
        int64_t brighter = 0;
        for (size_t i = 0; i < src.size(); ++i)
            brighter += weak[i] >= withoutAura[i];
        EXPECT_GT(brighter, int64_t(src.size() * 9 / 10)) << s.name;  // the aura only adds light
    }
}

// The exposure fault worked through: a one-colour picture (128, 64, 32 as
// bytes, widened to 32768, 16384, 8192) stretched over the image, no turn,
// hue and saturation unshifted, strength 0.5 (power exponent 1.6), flat
// mask, no aura. On grey s = 0.4 each channel becomes K + s (1 - K) + K
// s^1.6 with K = 0.5 c: 39826.4, 33020.2 and 29617.1.
TEST_F(LightOverlay, FaultExposureMixesTheWorkedLight)
{
    const SLight& s = kLights[5];
    SetTexture(s.slot, 8, 6, 3, [](int32_t, int32_t, int32_t c) { return 128 >> c; });
    auto p = LightBlock(s);
    for (int32_t r = 1; r <= 6; ++r)
        p->p[r][0] = 0.5f;
    p->p[1][0] = 0.0f;  // no enlargement
    p->p[2][0] = 0.0f;  // no turn
    p->p[4][0] = 0.0f;  // no aura
    const Image src = Flat(20, 16, 26214, 26214, 26214);
    Image out(src.size());
    ASSERT_EQ(RunOverlay(s.name, 20, 16, src, out, *p), 0);
    const double expected[3] = {39826.4, 33020.2, 29617.1};
    for (int32_t y : {4, 8, 11})
        for (int32_t x : {0, 10, 19})
            for (int32_t c = 0; c < 3; ++c)
                EXPECT_NEAR(out[(size_t(y) * 20 + x) * 3 + c], expected[c], 3)
                    << x << "," << y << " channel " << c;
}

}  // namespace test_texture_light
