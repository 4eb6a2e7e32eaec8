/*
 * These tests check three lookups. The colour wheel is probed at its centre, outside the circle
 * and at four compass points. The normal table's quantised entries and MP_NormalOf are compared,
 * after MP_InitNormalTable has filled the table that MP_GetNormalTable returns. The last test
 * confirms that releasing the analysis caches frees the mask image and brush cursor cache, resets
 * the mask size, and can be called again.
 */
#include "analysis/MP_AnalysisCaches.h"
#include "analysis/align/MP_NormalTable.h"
#include "analysis/views/MP_ColorWheel.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace test_analysis_tables {

TEST(ColorWheel, CentreRimAndHueSectors)
{
    struct Case {
        float x, y, r, g, b;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 1, 1, 1},  // exact centre: white
        {0.0f, 0.0f, 0, 0, 0},  // outside the circle: black
        {1.0f, 1.0f, 0, 0, 0},
        {0.5f, 0.25f, 0.5f, 0.25f, 0.25f},   // above the centre: hue 0 (red)
        {0.75f, 0.5f, 0.375f, 0.5f, 0.25f},  // right of the centre: hue 90
        {0.5f, 0.75f, 0.25f, 0.5f, 0.5f},    // below: hue 180
        {0.25f, 0.5f, 0.375f, 0.25f, 0.5f},  // left: hue 270
    };
    for (const Case& c : cases) {
        float r = -1, g = -1, b = -1;
        MP_GetColorWheelColor(c.x, c.y, &r, &g, &b);
        EXPECT_NEAR(r, c.r, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(g, c.g, 1e-5f) << c.x << "," << c.y;
        EXPECT_NEAR(b, c.b, 1e-5f) << c.x << "," << c.y;
    }
}

TEST(NormalTable, QuantisedDirections)
{
    MP_InitNormalTable();
    const uint32_t* t = MP_GetNormalTable();
    // The indices combine three parts as a x 1024 + b x 32 + c, so these entries each lie along a
    // single axis.
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[31 * 1024], 0xfe0000u);  // 255 x 0.96875 / 0.96975 = 254.7
    EXPECT_EQ(t[31], 0x0000feu);
    EXPECT_EQ(t[16 * 1024 + 16 * 32 + 16], 0x939393u);  // 127.5 / 0.867025 = 147.06
    EXPECT_EQ(MP_NormalOf(65535, 0, 0), 0xfe0000u);
    EXPECT_EQ(MP_NormalOf(2047, 2047, 2047), 0u);
}

TEST(AnalysisCaches, ReleaseFreesAndMarksForRebuild)
{
    SMaskBuffer& m = MP_GetMaskBuffer();
    // The buffers come from malloc, so the release can free them.
    m.image = static_cast<uint16_t*>(std::malloc(64));
    m.width = 4;
    m.height = 4;
    MP_GetBrushCursorCache() = static_cast<uint32_t*>(std::malloc(64));
    MP_ReleaseAnalysisCaches();
    EXPECT_EQ(m.image, nullptr);
    EXPECT_EQ(m.width, 0);
    // The height becomes -1 rather than 0, which the test name treats as the mark for a rebuild.
    EXPECT_EQ(m.height, -1);
    EXPECT_EQ(MP_GetBrushCursorCache(), nullptr);
    MP_ReleaseAnalysisCaches();  // twice is harmless
}

}  // namespace test_analysis_tables
