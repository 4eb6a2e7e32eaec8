/*
 * Slots form one global table: MP_AllocTexture fills a slot, MP_SetTexture takes over a block the
 * caller allocated with malloc, and MP_FreeTexture or MP_FreeAllTextures empties slots again. A
 * running memory total counts width x height x bytes per pixel for each filled slot. An empty slot
 * reports width and height -1, flag -1, 0 bytes per pixel and null data. The needed marks are kept
 * apart from the texture data and outlive MP_FreeAllTextures. Slot numbers past the table are
 * ignored by every call.
 */
#include "MP_Textures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_textures {

namespace {

// SetUp clears the table so that memory counts start at 0. TearDown frees any blocks a test left
// behind.
class Textures : public ::testing::Test {
protected:
    void SetUp() override { MP_ResetTextureTable(); }
    void TearDown() override { MP_FreeAllTextures(); }
};

}  // namespace

// The height getter takes 0xffffffff as well, so slot numbers are checked as unsigned. An alloc on
// slot 1024 neither counts memory nor fills any slot in range.
TEST_F(Textures, SlotNumbersAbove1023AreIgnored)
{
    EXPECT_EQ(MP_GetTextureWidth(1024), -1);
    EXPECT_EQ(MP_GetTextureHeight(0xffffffffu), -1);
    EXPECT_EQ(MP_GetTextureData(5000), nullptr);
    MP_SetTextureNeeded(2000, 1);
    EXPECT_EQ(MP_GetTextureNeeded(2000), 0);
    MP_AllocTexture(1024, 10, 10, 3, 0);
    MP_FreeTexture(1024);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    for (uint32_t i = 0; i < MP_MAX_TEXTURES; ++i)
        ASSERT_EQ(MP_GetTextureData(i), nullptr);
}

TEST_F(Textures, AllocCountsMemoryAndFreeEmptiesTheSlot)
{
    MP_AllocTexture(7, 100, 50, 3, 0);
    ASSERT_NE(MP_GetTextureData(7), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(7), 100);
    EXPECT_EQ(MP_GetTextureHeight(7), 50);
    // 100 x 50 x 3 bytes = 15000.
    EXPECT_EQ(MP_GetTextureMemory(), 15000.0);
    MP_FreeTexture(7);
    EXPECT_EQ(MP_GetTextureData(7), nullptr);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    EXPECT_EQ(MP_GetTextureWidth(7), -1);
    EXPECT_EQ(MP_GetTextureHeight(7), -1);
    EXPECT_EQ(MP_GetTextureFlag(7), -1);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(7), 0);
}

TEST_F(Textures, AllocOnAFilledSlotReplacesTheOldTexture)
{
    MP_AllocTexture(3, 10, 10, 3, 1);
    MP_AllocTexture(3, 20, 5, 1, 2);
    // Only the new 20 x 5 x 1 = 100 bytes are counted; the old 300 are gone from the total.
    EXPECT_EQ(MP_GetTextureMemory(), 100.0);
    EXPECT_EQ(MP_GetTextureWidth(3), 20);
    EXPECT_EQ(MP_GetTextureFlag(3), 2);
    EXPECT_EQ(MP_GetTextureBytesPerPixel(3), 1);
}

TEST_F(Textures, FailedOrOversizedAllocLeavesTheSlotEmpty)
{
    struct Case {
        int32_t w, h, bpp;
    };
    // The cases are a size whose product overflows, zero width, negative height and zero bytes per
    // pixel. Each is preceded by a valid 4 x 4 alloc, so a failed alloc must also drop the old
    // texture and its 48 counted bytes.
    const Case cases[] = {
        {2147483647, 2147483647, 2147483647}, {0, 10, 3}, {10, -1, 3}, {10, 10, 0}};
    for (const Case& c : cases) {
        MP_AllocTexture(9, 4, 4, 3, 0);
        MP_AllocTexture(9, c.w, c.h, c.bpp, 0);
        EXPECT_EQ(MP_GetTextureData(9), nullptr);
        EXPECT_EQ(MP_GetTextureWidth(9), -1);
        EXPECT_EQ(MP_GetTextureHeight(9), -1);
        EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    }
}

TEST_F(Textures, SetTextureHandsTheBlockOverAndFreeAllReleasesIt)
{
    // 8 x 4 x 3 = 96 bytes. The test never frees this block itself: once handed to MP_SetTexture,
    // the table owns it and MP_FreeAllTextures releases it.
    auto* block = static_cast<uint8_t*>(std::malloc(8 * 4 * 3));
    MP_SetTexture(11, 8, 4, block, 3);
    MP_SetTextureNeeded(11, 1);
    EXPECT_EQ(MP_GetTextureData(11), block);
    EXPECT_EQ(MP_GetTextureMemory(), 96.0);
    EXPECT_EQ(MP_GetTextureNeeded(11), 1);
    MP_AllocTexture(12, 2, 2, 3, 0);
    MP_FreeAllTextures();
    EXPECT_EQ(MP_GetTextureData(11), nullptr);
    EXPECT_EQ(MP_GetTextureData(12), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(11), -1);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    EXPECT_EQ(MP_GetTextureNeeded(11), 1);  // the needed marks stay
}

}  // namespace test_textures
