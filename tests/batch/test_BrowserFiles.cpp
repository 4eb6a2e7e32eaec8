/*
 * Tests the browser's file helpers: extension groups, the name-only text filter, listing with and
 * without subfolders, hidden files, descending order and the cancellable scan. The fixture builds
 * a temporary tree of empty files whose names alone matter. names() turns returned paths back into
 * paths relative to that folder, so the expected lists stay short.
 */
#include "batch/browser/BrowserFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Browser;

class BrowserFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The top level gets seven files, six with a dot in the name. Non-recursive listing counts
        // those six, and recursive listing counts all ten entries.
        for (const char* name : {"IMG_1.png", "IMG_2.jpg", "IMG_3.tif", "IMG_0001.JPG", "noext", "notes.txt",
                                 "sub/deep.png", "sub/README", "holiday/beach.cr2", "x.tif32"})
            touch(name);
    }
    void touch(const QString& name)
    {
        const QString path = m_Dir.filePath(name);
        // mkpath creates sub and holiday before their files are opened.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Opening for writing creates an empty file; no test reads the contents.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList names(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& p : paths)
            out << QDir(m_Dir.path()).relativeFilePath(p);
        return out;
    }

    QTemporaryDir m_Dir;
};

TEST(BrowserFileGroups, ExtensionsByGroupInAnyCase)
{
    const struct
    {
        const char* path;
        int mask;
        bool kept;
    } cases[] = {
        {"/a/IMG_0001.JPG", eGROUP_JPEG, true},
        {"/a/b.jpeg", eGROUP_JPEG, true},
        {"/a/b.jpg", eGROUP_TIFF, false},
        {"/a/b.tif32", eGROUP_TIFF, true},
        {"/a/b.PNG", eGROUP_PNG, true},
        {"/a/b.bmp", eGROUP_ALL, true},
        {"/a/b.bmp", 31, false},
        {"/a/b.ARW", eGROUP_RAW, true},
        {"/a/b.pfm", eGROUP_HDR, true},
        {"/a/bjpg", eGROUP_ALL, false},
        {"/a/b.jpg.txt", eGROUP_ALL, false},
        {"/a/b.exr", 0, false},
        {"/a.png/b", eGROUP_ALL, false},
        {"/a/b.tif32x", eGROUP_ALL, false},
        {"/a/.Jif", eGROUP_JPEG, true},
        {"/a/b.K\u00e4", eGROUP_ALL, false},
        // Case folding outside ASCII: the Kelvin sign folds to k.
        {"/a/b.\u212Adc", eGROUP_RAW, true},
    };
    // Only the whole last suffix of the file name counts: b.jpg.txt, a folder named a.png and
    // .tif32x fail, while a bare ".Jif" passes. bmp passes eGROUP_ALL but not mask 31, and mask 0
    // keeps nothing.
    for (const auto& c : cases)
        EXPECT_EQ(hasImageExtension(QString::fromUtf8(c.path), c.mask), c.kept) << c.path << " " << c.mask;
}

TEST(BrowserFileGroups, TheTextFilterLooksAtTheFileNameOnly)
{
    // The match ignores case. "/img" still matches while "s/I", which spans the folder and the
    // name, does not, and an empty filter keeps every file.
    EXPECT_TRUE(matchesTextFilter("/photos/IMG_0001.JPG", "img"));
    EXPECT_TRUE(matchesTextFilter("/photos/IMG_0001.JPG", "/img"));
    EXPECT_TRUE(matchesTextFilter("/photos/IMG_0001.JPG", ""));
    EXPECT_FALSE(matchesTextFilter("/photos/IMG_0001.JPG", "photos"));
    EXPECT_FALSE(matchesTextFilter("/photos/IMG_0001.JPG", "s/I"));
}

TEST_F(BrowserFilesTest, ListingWithoutSubfoldersTakesNamesWithADotLatestFirst)
{
    const QStringList listed = names(listSourceFiles(m_Dir.path(), false));
    QStringList sorted = listSourceFiles(m_Dir.path(), false);
    sortDescending(sorted);
    EXPECT_EQ(listed.size(), 6);
    EXPECT_FALSE(listed.contains("noext"));
    // Folder, "/" and name, also for a folder given with a closing "/".
    EXPECT_TRUE(listSourceFiles(m_Dir.path(), false).contains(m_Dir.path() + "/IMG_1.png"));
    // No slash is stripped, so a folder given with a closing "/" yields paths containing "//".
    EXPECT_TRUE(listSourceFiles(m_Dir.path() + "/", false).contains(m_Dir.path() + "//IMG_1.png"));
    // Lower-case descending order puts img_1.png before img_0001.jpg because their fifth
    // characters are '1' and '0'.
    EXPECT_EQ(names(sorted),
              QStringList({"x.tif32", "notes.txt", "IMG_3.tif", "IMG_2.jpg", "IMG_1.png", "IMG_0001.JPG"}));
}

// Side files of other systems ("._" and the photo's name) are hidden files:
// neither listing shows them, nor what lies in a hidden folder.
TEST_F(BrowserFilesTest, HiddenFilesAreNotListed)
{
    touch("._IMG_0001.JPG");
    touch("sub/._deep.png");
    touch(".cache/IMG_9.jpg");
    for (bool recursive : {false, true}) {
        const SScanResult result = scanFolder({m_Dir.path(), recursive, eGROUP_ALL, ""});
        // The counts match the fixture's alone, so ._IMG_0001.JPG, sub/._deep.png and
        // .cache/IMG_9.jpg add nothing to listedCount.
        EXPECT_EQ(result.listedCount, recursive ? 10 : 6) << recursive;
        for (const QString& name : names(result.files))
            EXPECT_FALSE(name.contains("/.") || name.startsWith('.')) << name.toStdString();
        EXPECT_TRUE(names(result.files).contains("IMG_0001.JPG"));
    }
}

TEST(BrowserFileOrder, DescendingByLowerCaseWithCaseTwinsInAscendingOrder)
{
    QStringList paths{"/p/a.jpg", "/p/IMG_1.JPG", "/p/B.jpg", "/p/img_1.jpg", "/p/Img_1.jpg", "/p/c.jpg"};
    // Names equal in lower case keep ascending order of the exact text, upper case first, while
    // distinct names still run c, B, a.
    sortDescending(paths);
    EXPECT_EQ(paths, QStringList({"/p/IMG_1.JPG", "/p/Img_1.jpg", "/p/img_1.jpg", "/p/c.jpg", "/p/B.jpg", "/p/a.jpg"}));
}

TEST_F(BrowserFilesTest, ScanFiltersByGroupAndText)
{
    const struct
    {
        bool recursive;
        int mask;
        const char* filter;
        int listed;
        QStringList kept;
    } cases[] = {
        {false, eGROUP_ALL, "", 6, {"x.tif32", "IMG_3.tif", "IMG_2.jpg", "IMG_1.png", "IMG_0001.JPG"}},
        {false, eGROUP_JPEG, "", 6, {"IMG_2.jpg", "IMG_0001.JPG"}},
        {false, eGROUP_ALL, "img_", 6, {"IMG_3.tif", "IMG_2.jpg", "IMG_1.png", "IMG_0001.JPG"}},
        {true, eGROUP_ALL, "", 10,
         {"x.tif32", "sub/deep.png", "IMG_3.tif", "IMG_2.jpg", "IMG_1.png", "IMG_0001.JPG", "holiday/beach.cr2"}},
        {true, eGROUP_ALL, "holiday", 10, {}},
        {true, eGROUP_RAW, "", 10, {"holiday/beach.cr2"}},
    };
    // listedCount is taken before filtering (6 or 10), and files after the group and text filters.
    // Recursive results sort by relative path descending, so holiday/beach.cr2 comes last, and
    // "holiday" matches nothing because only file names are filtered.
    for (const auto& c : cases) {
        const SScanResult result = scanFolder({m_Dir.path(), c.recursive, c.mask, c.filter});
        EXPECT_EQ(result.listedCount, c.listed) << c.filter;
        EXPECT_EQ(names(result.files), c.kept) << c.recursive << " " << c.mask << " " << c.filter;
        EXPECT_FALSE(result.cancelled);
    }
}

TEST_F(BrowserFilesTest, ACancelledWalkStopsAndSaysSo)
{
    std::atomic_bool cancel{true};
    // A cancel flag already set stops the walk before anything is counted.
    const SScanResult result = scanFolder({m_Dir.path(), true, eGROUP_ALL, ""}, &cancel);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.listedCount, 0);
    // An empty folder path yields no files.
    EXPECT_TRUE(scanFolder({QString(), false, eGROUP_ALL, ""}).files.isEmpty());
}

}  // namespace
