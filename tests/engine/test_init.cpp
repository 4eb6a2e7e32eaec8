/*
 * Checks engine start-up and shutdown. It covers the thread count MP_Init keeps, the global lookup
 * tables, the settings, textures and align quality a repeated MP_Init resets, and the stored
 * textures path. It also checks the generated colour wheel and fractal images, and that
 * MP_UI_ReleaseEngine empties every buffer. Each test calls MP_Init itself through QuietInit, so
 * each starts from a fresh initialisation, and standard output is captured because initialisation
 * prints.
 */
#include "MP_Blend.h"
#include "MP_Init.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "analysis/MP_AnalysisCaches.h"
#include "analysis/align/MP_NormalTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace test_init {

namespace {

// Runs MP_Init with its standard output captured and thrown away, returning MP_Init's result.
int32_t QuietInit(const char* path, int32_t threads)
{
    testing::internal::CaptureStdout();
    const int32_t r = MP_Init(path, threads);
    testing::internal::GetCapturedStdout();
    return r;
}

}  // namespace

TEST(Init, ThreadCountIsAtLeastOne)
{
    struct Case {
        int32_t given, expected;
    };
    // Zero and negative thread counts become 1; positive counts are kept.
    for (const Case c : {Case{0, 1}, Case{-4, 1}, Case{1, 1}, Case{6, 6}}) {
        EXPECT_EQ(QuietInit("textures/", c.given), MP_SUCCESS);
        EXPECT_EQ(MP_GetThreadCount(), c.expected);
    }
}

TEST(Init, GlobalTables)
{
    QuietInit("textures/", 2);
    // Exp table entry 0 is 1 and the last entry is e^-1, so the 65536 entries span exponents 0 to
    // -1.
    const float* e = MP_GetExpTable();
    EXPECT_FLOAT_EQ(e[0], 1.0f);
    EXPECT_FLOAT_EQ(e[65535], std::exp(-1.0f));
    // Square roots run from 0 at index 0 to 1 at the last index.
    const float* s = MP_GetSqrtTable();
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_FLOAT_EQ(s[65535], 1.0f);
    const float* l = MP_GetLog2Table();
    // The log2 table starts at 0.001, not at minus infinity.
    EXPECT_FLOAT_EQ(l[0], 0.001f);
    EXPECT_FLOAT_EQ(l[65535], 1.0f);
    // The clamp table is read with negative indices, down to -65536, so the pointer lies inside
    // its storage; values at or below -32768 become -32767, in-range ones pass unchanged and 65535
    // becomes 32767.
    const int16_t* c = MP_GetClampTable();
    EXPECT_EQ(c[-65536], -32767);
    EXPECT_EQ(c[-32768], -32767);
    EXPECT_EQ(c[-5], -5);
    EXPECT_EQ(c[65535], 32767);
    EXPECT_EQ(MP_GetNormalTable()[31 * 1024], 0xfe0000u);
}

TEST(Init, ResetsSettingsTexturesAndAlignQuality)
{
    QuietInit("textures/", 1);
    // Moves settings off their defaults and allocates texture 5 so the second MP_Init has
    // something to reset.
    MP_SetKernelExponent(3.5f);
    MP_SetTimingLog(0);
    MP_SetAlignQuality(3);
    MP_AllocTexture(5, 4, 4, 3, 0);
    MP_SetTextureNeeded(5, 1);
    testing::internal::CaptureStdout();
    MP_Init("textures/", 1);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FLOAT_EQ(MP_GetKernelExponent(), 4.0f);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    EXPECT_EQ(MP_GetAlignQuality().quality, 1);
    // The expected line includes its CRLF ending.
    EXPECT_NE(out.find("Align Quality: 1\r\n"), std::string::npos);  // printed: timing log is on
    // A reset texture slot has null data, width -1 and needed 0.
    EXPECT_EQ(MP_GetTextureData(5), nullptr);
    EXPECT_EQ(MP_GetTextureWidth(5), -1);
    EXPECT_EQ(MP_GetTextureNeeded(5), 0);
    EXPECT_EQ(MP_GetPreviewReductionFactor(), 1);
    EXPECT_EQ(MP_GetBackgroundColor(), 0x2e2e2e);
}

TEST(Init, TexturesPathIsStoredOrRefusedWhenTooLong)
{
    QuietInit("/opt/mireval/textures/", 1);
    EXPECT_STREQ(MP_GetTexturesPath(), "/opt/mireval/textures/");
    // MP_TEXTURES_PATH_SIZE - 1 characters still fit with the terminator; one more is refused, yet
    // MP_Init still returns MP_SUCCESS and the stored path becomes empty.
    const std::string longest(MP_TEXTURES_PATH_SIZE - 1, 'a');
    QuietInit(longest.c_str(), 1);
    EXPECT_EQ(MP_GetTexturesPath(), longest);
    const std::string tooLong(MP_TEXTURES_PATH_SIZE, 'b');
    EXPECT_EQ(QuietInit(tooLong.c_str(), 1), MP_SUCCESS);
    EXPECT_STREQ(MP_GetTexturesPath(), "");
    // A null path also leaves the stored path empty.
    QuietInit(nullptr, 1);
    EXPECT_STREQ(MP_GetTexturesPath(), "");
}

TEST(Init, ColourWheelAndFractalImages)
{
    QuietInit("textures/", 1);
    const uint16_t* wheel = MP_GetColorWheelImage();
    // The pixel at (40, 40) is the wheel's centre and is white.
    const uint16_t* centre = wheel + (40 * MP_COLORWHEEL_SIZE + 40) * 3;
    EXPECT_EQ(centre[0], 65535);
    EXPECT_EQ(centre[1], 65535);
    EXPECT_EQ(centre[2], 65535);
    EXPECT_EQ(wheel[0] + wheel[1] + wheel[2], 0);  // corner: outside the wheel
    // Left of the centre (hue 270, radius 0.5): trunc of 0.375, 0.25, 0.5.
    const uint16_t* left = wheel + (40 * MP_COLORWHEEL_SIZE + 20) * 3;
    EXPECT_NEAR(left[0], 24575, 1);
    EXPECT_NEAR(left[1], 16383, 1);
    EXPECT_NEAR(left[2], 32767, 1);

    // Six bytes per pixel: three 16-bit channels.
    const size_t bytes = size_t(MP_FRACTAL_SIZE) * MP_FRACTAL_SIZE * 6;
    const std::vector<uint8_t> one(reinterpret_cast<const uint8_t*>(MP_GetFractalImage()),
                                   reinterpret_cast<const uint8_t*>(MP_GetFractalImage()) + bytes);
    // Reinitialising with 7 threads must reproduce the fractal byte for byte, so it does not
    // depend on the thread count.
    QuietInit("textures/", 7);
    EXPECT_EQ(std::memcmp(one.data(), MP_GetFractalImage(), bytes), 0);
    size_t lit = 0;
    // At least one sample is nonzero, so the fractal is not blank.
    for (size_t i = 0; i < size_t(MP_FRACTAL_SIZE) * MP_FRACTAL_SIZE * 3; ++i)
        lit += MP_GetFractalImage()[i] != 0;
    EXPECT_GT(lit, 0u);
}

TEST(Init, ReleaseEmptiesEverything)
{
    QuietInit("textures/", 2);
    ASSERT_NE(MP_GetScratchBuffer(4096), nullptr);
    // Textures in slots 0 and 1023 are allocated so the release has both ends of the slot range to
    // clear.
    MP_AllocTexture(0, 8, 8, 3, 0);
    MP_AllocTexture(1023, 8, 8, 3, 0);
    SMaskBuffer& mask = MP_GetMaskBuffer();
    // The mask buffer and brush cursor cache are given std::malloc blocks by hand, which the
    // release is expected to free and reset.
    mask.image = static_cast<uint16_t*>(std::malloc(32));
    mask.width = 2;
    mask.height = 2;
    MP_GetBrushCursorCache() = static_cast<uint32_t*>(std::malloc(32));

    testing::internal::CaptureStdout();
    MP_UI_ReleaseEngine();
    // With the timing log on, the release prints exactly this one trace line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MP ---> MP_UI_ReleaseCreateMaskBuffer \r\n");
    EXPECT_EQ(MP_GetScratchBufferCapacity(), 0u);
    EXPECT_EQ(MP_GetTextureMemory(), 0.0);
    for (uint32_t i = 0; i < MP_MAX_TEXTURES; ++i) {
        ASSERT_EQ(MP_GetTextureData(i), nullptr);
        ASSERT_EQ(MP_GetTextureWidth(i), -1);
    }
    EXPECT_EQ(mask.image, nullptr);
    EXPECT_EQ(mask.width, 0);
    // A released mask has width 0 but height -1.
    EXPECT_EQ(mask.height, -1);
    EXPECT_EQ(MP_GetBrushCursorCache(), nullptr);
    EXPECT_EQ(MP_GetGeometryView().addCnt, nullptr);

    // With the timing log off, the second release is expected to print nothing.
    MP_SetTimingLog(0);
    testing::internal::CaptureStdout();
    MP_UI_ReleaseEngine();  // a second release is harmless and silent
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace test_init
