/*
 * Tests the aspect ratio settings: preset numbers map to fixed width-over-height ratios, the image
 * preset takes its ratio from the image size, the combo item list carries separators, and
 * LimitValues keeps typed values between a minimum and a maximum ratio. Preset 0 is free and
 * reports -1, and an unknown preset leaves the object unchanged.
 */
#include "views/CAspectRatio.h"

#include <gtest/gtest.h>

TEST(CAspectRatio, PresetRatiosAsTranscribed)
{
    struct Case {
        int value;
        float ratio;
    };
    // The ratio is width over height: preset 3 gives 10 / 7 = 1.4286 and preset 38 gives 29.7 /
    // 21; presets 2, 21, 28 and 29 all give 1.
    const Case cases[] = {{0, -1.0f},
                          {2, 1.0f},
                          {3, 10.0f / 7.0f},
                          {18, 20.0f / 30.0f},
                          {21, 1.0f},
                          {28, 1.0f},
                          {29, 1.0f},
                          {31, 8.0f / 11.0f},
                          {32, 2.0f},
                          {38, 29.7f / 21.0f},
                          {43, 22.9f / 32.4f},
                          {47, 10.0f / 16.18f},
                          {52, 15.24f / 10.16f},
                          {55, 12.7f / 17.78f},
                          {64, 16.0f / 9.0f},
                          {71, 16.0f / 25.0f}};
    for (const Case& c : cases) {
        CAspectRatio r;
        r.SetPreset(c.value);
        EXPECT_EQ(r.preset, c.value);
        EXPECT_FLOAT_EQ(r.Ratio(), c.ratio) << c.value;
    }
    CAspectRatio free;
    free.SetPreset(0);
    EXPECT_EQ(free.width, 1.0f);  // -1 is held to 1
    // 72 lies one past the last preset 71, so it is ignored and preset 5 stays; preset 5 itself
    // reports -1 for both width and ratio.
    CAspectRatio bad;
    bad.SetPreset(5);
    bad.SetPreset(72);
    EXPECT_EQ(bad.preset, 5);
    EXPECT_EQ(bad.width, -1.0f);
    EXPECT_EQ(bad.Ratio(), -1.0f);
}

TEST(CAspectRatio, ImageRatioFromTheImageSize)
{
    struct Case {
        int w, h;
        float a, b, ratio;
    };
    // A and B are the image sides scaled so the smaller one is 1: 3000x2000 gives 1.5 : 1 and
    // 2000x3000 gives 1 : 1.5 (ratio 2/3); a 0x0 size gives 1 : 1 rather than a division by zero.
    const Case cases[] = {
        {3000, 2000, 1.5f, 1.0f, 1.5f}, {2000, 3000, 1.0f, 1.5f, 2.0f / 3.0f}, {0, 0, 1, 1, 1}};
    for (const Case& c : cases) {
        CAspectRatio r;
        r.SetImageSize(c.w, c.h);
        r.SetPreset(CAspectRatio::eIMAGE);
        EXPECT_FLOAT_EQ(r.A, c.a);
        EXPECT_FLOAT_EQ(r.B, c.b);
        EXPECT_FLOAT_EQ(r.Ratio(), c.ratio);
    }
}

TEST(CAspectRatio, ComboItemsWithSeparators)
{
    // 80 entries: the presets 0..71 plus 8 separators, each carrying value 0, so after the first
    // separator the list index no longer equals the value; without separators only the free entry
    // is left.
    const QList<CAspectRatio::SItem> all = CAspectRatio::Items(true);
    ASSERT_EQ(all.size(), 80);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(all[i].value, i);  // index and value agree before the first separator
    EXPECT_TRUE(all[3].separator);
    EXPECT_EQ(all[3].value, 0);
    EXPECT_EQ(all[4].value, 3);
    EXPECT_EQ(all.last().value, 71);
    int separators = 0;
    for (const auto& item : all)
        separators += item.separator ? 1 : 0;
    EXPECT_EQ(separators, 8);
    const QList<CAspectRatio::SItem> small = CAspectRatio::Items(false);
    ASSERT_EQ(small.size(), 1);
    EXPECT_EQ(small[0].text, QString("ItemDesc_Aspect_Free"));

    EXPECT_EQ(CAspectRatio::ItemText(3), QString("ItemDesc_Aspect_Foto (10 x 7)"));
    EXPECT_EQ(CAspectRatio::ItemText(20), QString("ItemDesc_Aspect_Mittelformat_Kleinst (hoch)"));
    EXPECT_EQ(CAspectRatio::ItemText(57), QString("ItemDesc_Aspect_Monitor 2:3 (hoch)"));
    EXPECT_EQ(CAspectRatio::ItemText(29), QString("ItemDesc_Aspect_Kleinbild_Halbformate"));
}

TEST(CAspectRatio, TypedValuesKeepTheMinimumFrame)
{
    // A picture area of 500 x 400 label pixels with hs 3 (minimum frame 40).
    const float minRatio = 40.0f / 400.0f;
    const float maxRatio = 500.0f / 40.0f;
    float a = 999.99f, b = 1.0f;
    // The first argument names the value that was typed and keeps it: a = 999.99 over b = 1 is
    // above 12.5, so b becomes 999.99 / 12.5 = 79.9992, rounded to two decimals 80, and the call
    // returns true.
    ASSERT_TRUE(CAspectRatio::LimitValues(0, a, b, minRatio, maxRatio));
    EXPECT_FLOAT_EQ(b, 80.0f);
    EXPECT_FLOAT_EQ(a, 999.99f);
    CAspectRatio r;
    r.Set(a, b, CAspectRatio::eFREE_AB);
    EXPECT_FLOAT_EQ(r.Ratio(), 999.99f / 80.0f);  // 12.4999, within the maximum 12.5

    a = 1.0f, b = 999.99f;
    CAspectRatio::LimitValues(1, a, b, minRatio, maxRatio);
    EXPECT_FLOAT_EQ(a, 100.0f);  // 999.99 x 0.1 rounded to 2 decimals
    // Once the values are within range, the call with index 2 returns false.
    EXPECT_FALSE(CAspectRatio::LimitValues(2, a, b, minRatio, maxRatio));
}
