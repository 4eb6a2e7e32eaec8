/*
 * Checks the spline preset tables and the curve files that store one SPickerBlock as INI keys.
 * splinePreset builds a block for a family and an index, read back through x(k), y(k) and the raw
 * array v. matchSplinePreset maps a block back to an index, with 0 meaning no match. The file
 * tests write small INI bodies, load them over the linear preset and compare all six points, so a
 * refused file must leave the block as it was.
 */
#include "views/SplineFile.h"
#include "views/SplinePresets.h"

#include "GUI/GuiTestEnvironment.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <cmath>

TEST(SplinePresets, TablesAsTranscribed)
{
    // Families 0 and 1 each list 12 keys. Indices 1 to 11 are checked as six-point curves whose x
    // rises strictly from 0 at point 0 to 1 at point 5.
    for (int family = 0; family < 2; ++family) {
        EXPECT_EQ(splinePresetKeys(family).size(), 12);
        for (int index = 1; index <= 11; ++index) {
            const SPickerBlock b = splinePreset(family, index);
            EXPECT_EQ(b.x(0), 0.0f) << family << "/" << index;
            EXPECT_EQ(b.x(5), 1.0f) << family << "/" << index;
            for (int k = 1; k < 6; ++k)
                EXPECT_GT(b.x(k), b.x(k - 1)) << family << "/" << index;
            // Every value from index 12 to 255 must be zero, so only the first 12 values of these
            // presets carry a curve.
            for (int n = 12; n < 256; ++n)
                ASSERT_EQ(b.v[n], 0.0f);
        }
    }
    struct Value {
        int family, index, point;
        float x, y;
    };
    const Value spots[] = {
        {0, 2, 3, 0.6f, 0.74f},   {0, 7, 0, 0.0f, 0.2f},  {0, 7, 5, 1.0f, 0.8f},
        {0, 10, 2, 0.27f, 0.33f}, {0, 11, 0, 0.0f, 1.0f}, {1, 1, 3, 0.6f, 1.0f},
        {1, 2, 1, 0.2f, 0.02f},   {1, 5, 1, 0.15f, 0.8f}, {1, 5, 4, 0.85f, 0.8f},
        {1, 11, 0, 0.0f, 0.5f},   {1, 10, 5, 1.0f, 0.0f}, {0, 9, 1, 0.2f, 0.12f},
    };
    for (const Value& v : spots) {
        const SPickerBlock b = splinePreset(v.family, v.index);
        EXPECT_EQ(b.x(v.point), v.x) << v.family << "/" << v.index << "/" << v.point;
        EXPECT_EQ(b.y(v.point), v.y) << v.family << "/" << v.index << "/" << v.point;
    }
    EXPECT_EQ(splinePresetKeys(1)[10], QString("eSplEffect protect light&shadow"));
    // Index 12 and family 2 lie outside the tables checked above; the test only asks that such a
    // request returns a block with v[2] at zero.
    EXPECT_EQ(splinePreset(0, 12).v[2], 0.0f);
    EXPECT_EQ(splinePreset(2, 1).v[2], 0.0f);
}

TEST(SplinePresets, MatchingToleratesFiveHundredths)
{
    SPickerBlock b = splinePreset(1, 2);  // "eSplEffect lights"
    EXPECT_EQ(matchSplinePreset(1, b), 2);
    // The tolerance includes its bound: 0.85 lies 0.05 from the table value and still matches,
    // while 0.86 does not.
    b.y(4) = 0.85f;  // 0.05 away
    EXPECT_EQ(matchSplinePreset(1, b), 2);
    b.y(4) = 0.86f;  // 0.06 away
    EXPECT_EQ(matchSplinePreset(1, b), 0);
    // The preset is restored first, so only the change to point 20 decides the result.
    b = splinePreset(1, 2);
    b.x(20) = 0.06f;  // the unused points count too
    EXPECT_EQ(matchSplinePreset(1, b), 0);
    EXPECT_EQ(matchSplinePreset(0, splinePreset(0, 11)), 11);
    // "constant low" (effect 6) is the same curve as "expand" (gradation 5):
    // each family answers with its own index.
    EXPECT_EQ(matchSplinePreset(1, splinePreset(0, 5)), 6);
}

namespace {

// Writes body under a [General] group, where QSettings keeps keys that have no group. It then
// loads the file over the linear preset (0, 1) and reports the result through loaded. The
// temporary directory and its file are removed when the function returns.
SPickerBlock curveFromFile(const QString& body, bool* loaded)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("curve.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(("[General]\n" + body).toUtf8());
    f.close();
    SPickerBlock b = splinePreset(0, 1);
    *loaded = loadSplineFile(path, b);
    return b;
}

}  // namespace

TEST(SplineFile, SavesTwelveKeysAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("curve.ini");
    const SPickerBlock saved = splinePreset(1, 5);
    ASSERT_TRUE(saveSplineFile(path, saved));
    QSettings file(path, QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), 12);
    // Preset (1, 5) has x(1) at 0.15 in the spot table, and that value is saved as x2, so the keys
    // count from 1.
    EXPECT_FLOAT_EQ(file.value("x2").toFloat(), 0.15f);
    SPickerBlock b = splinePreset(0, 1);
    ASSERT_TRUE(loadSplineFile(path, b));
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(b.v[n], saved.v[n]) << n;
}

TEST(SplineFile, PartialAndRefusedFiles)
{
    const SPickerBlock linear = splinePreset(0, 1);
    struct Case {
        const char* body;
        bool loaded;
        int changedPoint;  // -1: the block is unchanged
        float x, y;
    };
    // Keys count from 1, so x1/y1 set point 0. A y outside 0..1 is clamped. An x that is not
    // finite, not a number, outside 0..1, closer than 0.02 to its left neighbour or past the next
    // point refuses the whole file.
    const Case cases[] = {
        {"x1=0\ny1=0.3\n", true, 0, 0.0f, 0.3f},
        {"x3=0.45\ny3=0.1\nx4=0.5\n", true, 2, 0.45f, 0.1f},  // y4 missing: point 3 keeps its value
        {"x2=0.2\ny2=1.7\n", true, 1, 0.2f, 1.0f},            // y held to 0..1
        {"x2=0.2\ny2=-3\n", true, 1, 0.2f, 0.0f},
        {"x2=nan\ny2=0.5\n", false, -1, 0, 0},
        {"x2=0.2\ny2=inf\n", false, -1, 0, 0},
        {"x2=abc\ny2=0.5\n", false, -1, 0, 0},
        {"x2=1.5\ny2=0.5\n", false, -1, 0, 0},
        {"x2=-0.1\ny2=0.5\n", false, -1, 0, 0},
        {"x3=0.21\ny3=0.5\n", false, -1, 0, 0},  // less than 0.02 right of point 1
        {"x2=0.5\ny2=0.5\n", false, -1, 0, 0},   // behind point 2
    };
    for (const Case& c : cases) {
        bool loaded = false;
        const SPickerBlock b = curveFromFile(c.body, &loaded);
        EXPECT_EQ(loaded, c.loaded) << c.body;
        for (int n = 0; n < 6; ++n) {
            const bool changed = n == c.changedPoint;
            EXPECT_EQ(b.x(n), changed ? c.x : linear.x(n)) << c.body << " point " << n;
            EXPECT_EQ(b.y(n), changed ? c.y : linear.y(n)) << c.body << " point " << n;
        }
    }
    SPickerBlock b = linear;
    // A missing file fails and leaves the block untouched.
    EXPECT_FALSE(loadSplineFile(GuiTest::homeFolder() + "/no-such-curve.ini", b));
    EXPECT_EQ(b.y(3), linear.y(3));
}
