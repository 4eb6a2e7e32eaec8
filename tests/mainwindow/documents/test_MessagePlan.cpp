/*
 * Table test of planMessage. It sorts a received message into nothing, one image, several images,
 * a project or a job file. It converts backslashes to forward slashes in the paths and notes a
 * leading "-rawdevelopment" switch, and fromPlugin is checked separately.
 */
#include "mainwindow/documents/MessagePlan.h"

#include <gtest/gtest.h>

TEST(MessagePlan, Cases)
{
    using K = EMessageKind;
    struct SCase
    {
        const char* message;
        K kind;
        QStringList paths;
        bool raw;
    };
    // The cases split a message into several images only by the endings of its names: an odd
    // trailing name is dropped, or the whole text stays one path for the later file check. The
    // switch counts only at the start.
    const SCase cases[] = {
        {"/p/a.srw", K::OneImage, {"/p/a.srw"}, false},
        {"a.jpg b.jpg c.tif", K::Images, {"a.jpg", "b.jpg"}, false},
        {"C:\\a\\b.JPG C:\\a\\c.jpg", K::Images, {"C:/a/b.JPG", "C:/a/c.jpg"}, false},
        {"a.tif b.tif c.tif d.tif", K::Images, {"a.tif", "b.tif", "c.tif", "d.tif"}, false},
        {"a.jpeg b.jpeg", K::Images, {"a.jpeg", "b.jpeg"}, false},  // not cut at ".jpe"
        {"x.tif32 y.tif32", K::Images, {"x.tif32", "y.tif32"}, false},
        {"a.jpg b.tif", K::OneImage, {"a.jpg b.tif"}, false},  // rejected later by the file check
        {"-rawdevelopment /p/a.dng", K::OneImage, {"/p/a.dng"}, true},
        {"/p/a.dng -rawdevelopment", K::Nothing, {}, false},  // switch only with its blank
        {"D:\\w\\p.mirevalProject", K::Project, {"D:/w/p.mirevalProject"}, false},
        {"/old/xUNUSED_STRING", K::Project, {"/old/xUNUSED_STRING"}, false},
        {"/tmp/f/Data.lif", K::JobFile, {"/tmp/f/Data.lif"}, false},
        {"/p/readme.txt", K::Nothing, {}, false},
        {"", K::Nothing, {}, false},
    };
    for (const SCase& c : cases) {
        const SMessagePlan plan = planMessage(c.message);
        EXPECT_EQ(int(plan.kind), int(c.kind)) << c.message;
        EXPECT_EQ(plan.paths, c.paths) << c.message;
        EXPECT_EQ(plan.rawDevelopment, c.raw) << c.message;
    }
    // fromPlugin is expected for a ".ppm" path and not for ".png".
    EXPECT_TRUE(planMessage("/tmp/x/Bild.ppm").fromPlugin);
    EXPECT_FALSE(planMessage("/tmp/x/Bild.png").fromPlugin);
}
