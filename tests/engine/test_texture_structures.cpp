// Surface structure kernels: tiled textures that shift and shade the image.
#include "overlay_test_support.h"

#include "MP_KernelRows.h"

#include <cmath>
#include <limits>
#include <string>

namespace test_texture_structures {

using namespace overlay_tests;
using small_kernels::Block;
using small_kernels::Flat;
using small_kernels::Noise;

namespace {

// SStructure holds one kernel's name, the texture slot and depth it needs, and the layer and
// geometry rows that StructureBlock and AddBlend use.
struct SStructure {
    const char* name;
    int32_t slot;        // the slot of "Typ" 0
    int32_t textureBpp;  // the slot's depth
    int32_t layerRow;
    int32_t geometryRow;
};

const SStructure kStructures[] = {
    {"MP_calcPixelStructureCloth", 4, 3, 4, 5},  {"MP_calcPixelStructureLinen", 46, 3, 4, 5},
    {"MP_calcPixelStructureCrack", 11, 3, 4, 5}, {"MP_calcPixelStructureStone", 200, 3, 6, 7},
    {"MP_calcPixelStructurePaper", 18, 3, 4, 5}, {"MP_calcPixelStructureMetal", 25, 3, 5, 6},
    {"MP_calcPixelStructureWave", 400, 3, 4, 5}, {"MP_calcPixelStructurePuzzle", 33, 3, 4, 5},
};

// "Typ" 0, every other slider at 0.5, plain layer, tint white, light centred.
std::unique_ptr<MP_Params> StructureBlock(const SStructure& s)
{
    // Each row between 0 and the layer row gets 0.5 in columns 0 and 1 and white in columns 2 to
    // 4.
    auto p = Block(-1, s.layerRow);
    for (int32_t r = 1; r < s.layerRow; ++r) {
        p->p[r][0] = 0.5f;
        p->p[r][1] = 0.5f;
        p->p[r][2] = p->p[r][3] = p->p[r][4] = 1.0f;
    }
    p->p[0][0] = 0.0f;
    p->previewscalingfactor = 1.0f;
    return p;
}

void PatternTexture(int32_t slot)
{
    // PatternTexture makes a 16 x 12, 3-byte texture whose values change with x, y and channel, so
    // any shift or shading shows in the output.
    SetTexture(slot, 16, 12, 3,
               [](int32_t x, int32_t y, int32_t c) { return (x * 29 + y * 53 + c * 90) & 255; });
}

using OverlayStructures = OverlayKernel;

}  // namespace

TEST_F(OverlayStructures, GeometryRowsMatchTheKernels)
{
    // The table's geometry rows must agree with MP_GetKernelGeometryRow, because AddBlend is
    // called with them below.
    for (const SStructure& s : kStructures)
        EXPECT_EQ(MP_GetKernelGeometryRow(s.name), s.geometryRow) << s.name;
}

TEST_F(OverlayStructures, ContractThreadsInPlaceBlendAndRefusals)
{
    const Image src = Noise(97, 71);
    for (const SStructure& s : kStructures) {
        MP_ResetTextureTable();
        auto p = StructureBlock(s);
        Image out(src.size(), 0xBEEF);
        // An empty slot must fail with -1 and leave every sample of out at 0xBEEF.
        EXPECT_EQ(RunOverlay(s.name, 97, 71, src, out, *p), -1) << s.name << ": empty slot";
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](uint16_t v) { return v == 0xBEEF; }))
            << s.name;
        SetFlatTexture(s.slot, 16, 12, 6, 30000);
        // A 6-byte flat texture in the slot is refused.
        EXPECT_EQ(RunOverlay(s.name, 97, 71, src, out, *p), -1) << s.name << ": 16-bit texels";
        PatternTexture(s.slot);
        // Even with a valid texture, 8 bytes per pixel is refused.
        EXPECT_EQ(RunOverlay(s.name, 97, 71, src, out, *p, 1, false, 8), -1)
            << s.name << ": 8 bytes per pixel";
        small_kernels::AddBlend(*p, s.geometryRow, s.layerRow);
        Image one(src.size()), three(src.size()), eight;
        ASSERT_EQ(RunOverlay(s.name, 97, 71, src, one, *p, 1), 0) << s.name;
        ASSERT_EQ(RunOverlay(s.name, 97, 71, src, three, *p, 3), 0) << s.name;
        ASSERT_EQ(RunOverlay(s.name, 97, 71, src, eight, *p, 8, true), 0) << s.name;
        EXPECT_EQ(one, three) << s.name;
        EXPECT_EQ(one, eight) << s.name;
        EXPECT_NE(one, src) << s.name;
    }
}

// A fineness (and the stone's texture position) from a file far outside
// its slider's range is held to 0..1 (NaN to 0) before it scales the
// tiling: the picture of the held value, where the tiling positions used to
// leave the texture.
TEST_F(OverlayStructures, TilingControlsOutOfRangeAreHeld)
{
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float stored, held;
    } values[] = {{std::nanf(""), 0.0f}, {inf, 1.0f}, {-inf, 0.0f}, {1e30f, 1.0f}, {-1e30f, 0.0f}};
    const Image src = Noise(29, 17);
    for (const SStructure& s : kStructures) {
        if (std::string(s.name) == "MP_calcPixelStructureWave")
            continue;  // no fineness: row 1 is its embossing
        PatternTexture(s.slot);
        const bool stone = std::string(s.name) == "MP_calcPixelStructureStone";
        for (const auto& v : values) {
            SCOPED_TRACE(::testing::Message() << s.name << " " << v.stored);
            auto stored = StructureBlock(s), held = StructureBlock(s);
            // Each run with the stored value must match a run given the held value directly: NaN
            // and -inf hold to 0, +inf and 1e30 to 1.
            stored->p[1][0] = v.stored;
            held->p[1][0] = v.held;
            if (stone) {
                // For Stone, columns 0 and 1 of row 5 get the same stored and held pair.
                stored->p[5][0] = stored->p[5][1] = v.stored;
                held->p[5][0] = held->p[5][1] = v.held;
            }
            Image out(src.size()), expected(src.size());
            ASSERT_EQ(RunOverlay(s.name, 29, 17, src, out, *stored), 0);
            ASSERT_EQ(RunOverlay(s.name, 29, 17, src, expected, *held), 0);
            EXPECT_EQ(out, expected);
        }
    }
}

TEST_F(OverlayStructures, NoEmbossingAndNoShiftKeepTheImage)
{
    // e = 0 and no shift: Cloth's gain is 1 and P the pixel itself.
    const Image src = Noise(33, 21);
    for (const char* name : {"MP_calcPixelStructureCloth", "MP_calcPixelStructureMetal",
                             "MP_calcPixelStructureStone"}) {
        const SStructure& s =
            *std::find_if(std::begin(kStructures), std::end(kStructures),
                          [&](const SStructure& k) { return std::string(k.name) == name; });
        PatternTexture(s.slot);
        auto p = StructureBlock(s);
        p->p[2][0] = 0.0f;  // "Prägung"
        p->p[3][0] = 0.0f;  // "Unschärfe"
        Image out(src.size());
        ASSERT_EQ(RunOverlay(name, 33, 21, src, out, *p), 0) << name;
        for (size_t i = 0; i < src.size(); ++i)
            ASSERT_EQ(out[i], RoundTripWide(src[i])) << name << " at " << i;
    }
}

TEST_F(OverlayStructures, ClothGainFollowsTheTexture)
{
    // Flat texture of green 200: v = 200 x 256 / 65535, no shift (blur 0).
    SetFlatTexture(4, 8, 8, 3, 200);
    auto p = StructureBlock(kStructures[0]);
    p->p[2][0] = 0.5f;
    p->p[3][0] = 0.0f;
    const Image src = Flat(10, 6, 20000, 30000, 40000);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelStructureCloth", 10, 6, src, out, *p), 0);
    // v = 51200 / 65535 is about 0.781, so gain = 0.5 x 0.781 x 1.8 + 0.5 is about 1.203, and red
    // 20000 becomes about 24062.
    const float v = float(200 * 256) * float(1.5259021893143654e-05);
    const float gain = 0.5f * v * 1.8f + 0.5f;
    EXPECT_EQ(out[0], uint16_t(int32_t(double(gain * (float(20000) * MP_INV65535)) * 65535.0)));
    EXPECT_EQ(out[2], uint16_t(int32_t(double(gain * (float(40000) * MP_INV65535)) * 65535.0)));
}

TEST_F(OverlayStructures, PuzzleWithoutEmbossingBrightensBy1_2)
{
    PatternTexture(33);
    auto p = StructureBlock(kStructures[7]);
    p->p[2][0] = 0.0f;  // e = 0: the table is 1.2 everywhere
    const Image src = Flat(9, 9, 10000, 50000, 65535);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelStructurePuzzle", 9, 9, src, out, *p), 0);
    // Each channel is multiplied by 1.2: 10000 becomes 12000, 50000 becomes 60000, and 65535 stays
    // clamped at 65535.
    EXPECT_EQ(out[0], 12000);
    EXPECT_EQ(out[1], 60000);
    EXPECT_EQ(out[2], 65535);  // clamped
}

TEST_F(OverlayStructures, PaperTintWeighsItsStrongestChannel)
{
    // A flat texture of 128 (no shift), tg = 128 x 256 / 65535; tint pure red.
    SetFlatTexture(18, 8, 8, 3, 128);
    auto p = StructureBlock(kStructures[4]);
    p->p[2][0] = 1.0f;  // e = 1
    p->p[3][2] = 1.0f;
    p->p[3][3] = 0.0f;
    p->p[3][4] = 0.0f;
    const Image src = Flat(6, 6, 30000, 30000, 30000);
    Image out(src.size());
    ASSERT_EQ(RunOverlay("MP_calcPixelStructurePaper", 6, 6, src, out, *p), 0);
    // tg is about 0.5. Red gets P x tg x (1 + 0.5), about 22500. Green's zero tint counts as 0.001
    // over the strongest channel 1, giving about 7515.
    const float tg = float(128 * 256) * float(1.5259021893143654e-05);
    const float P = float(30000) * MP_INV65535;
    EXPECT_EQ(out[0], uint16_t(int32_t(double(P * (tg * 1.0f * (1.0f / 1.0f + 0.5f))) * 65535.0)));
    EXPECT_EQ(out[1],
              uint16_t(int32_t(double(P * (tg * 1.0f * (0.001f / 1.0f + 0.5f))) * 65535.0)));
}

}  // namespace test_texture_structures
