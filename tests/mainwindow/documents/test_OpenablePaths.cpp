/*
 * Tests unopenableImagesText and unopenableFileText, which return an empty text when every path
 * passes and otherwise a message naming the path that failed. One test writes a picture in each
 * format with FreeImage and adds a DNG copy; the other writes files whose names promise a picture
 * but whose bytes are none, and also checks a folder and a missing path.
 */
#include "mainwindow/documents/OpenablePaths.h"

#include "FileBytes.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DocTest::readFile;
using DocTest::writeFile;

// Every picture type the program opens passes, including those known only by
// their name (TGA has no signature, RAW goes by its ending).
TEST(OpenablePaths, PicturesOfEveryKindPass)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    FIBITMAP* source = FreeImage_Load(FIF_PNG, MP_TEST_DATA_DIR "/coffee.png", 0);
    ASSERT_NE(source, nullptr);
    // Integer formats get a 24-bit RGB copy; PFM, HDR and EXR store float pixels and get an RGBF
    // copy.
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits(source);
    FIBITMAP* floats = FreeImage_ConvertToRGBF(source);
    struct SCase {
        FREE_IMAGE_FORMAT format;
        const char* name;
        FIBITMAP* bitmap;
    };
    const SCase cases[] = {
        {FIF_PNG, "a.png", rgb},        {FIF_JPEG, "a.jpg", rgb}, {FIF_TIFF, "a.tif", rgb},
        {FIF_BMP, "a.bmp", rgb},        {FIF_TARGA, "a.tga", rgb}, {FIF_PPMRAW, "a.ppm", rgb},
        {FIF_PFM, "a.pfm", floats},     {FIF_HDR, "a.hdr", floats}, {FIF_EXR, "a.exr", floats},
    };
    QStringList paths;
    for (const SCase& c : cases) {
        const QString path = folder + "/" + c.name;
        // Each file is saved and checked alone; the whole list, with the DNG added, is checked at
        // the end.
        ASSERT_TRUE(FreeImage_Save(c.format, c.bitmap, QFile::encodeName(path).constData(), 0)) << c.name;
        EXPECT_EQ(unopenableImagesText({path}), QString()) << c.name;
        paths << path;
    }
    // The bitmaps are freed only after every save, since several cases share them.
    FreeImage_Unload(floats);
    FreeImage_Unload(rgb);
    FreeImage_Unload(source);
    QFile::copy(MP_TEST_DATA_DIR "/linear.dng", folder + "/a.dng");
    paths << folder + "/a.dng";
    EXPECT_EQ(unopenableImagesText(paths), QString());
}

// What the loader would take by its name and then fail on is named; the
// first failing path of a list is the one named.
TEST(OpenablePaths, FilesThatAreNoPictureAreNamed)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    const QByteArray png = readFile(MP_TEST_DATA_DIR "/coffee.png");
    ASSERT_FALSE(png.isEmpty());
    const QString good = folder + "/good.png";
    writeFile(good, png);
    struct SCase {
        const char* name;
        QByteArray bytes;
    };
    // The last case keeps only the first 8 bytes of the PNG, a valid start with no image after it.
    const SCase cases[] = {
        {"text.png", "a note, no picture\n"},
        {"text.jpg", "a note, no picture\n"},
        {"text.dng", "a note, no picture\n"},
        {"empty.png", ""},
        {"cut.png", png.left(8)},  // the signature and nothing after it
    };
    for (const SCase& c : cases) {
        const QString path = folder + "/" + c.name;
        writeFile(path, c.bytes);
        // The good file comes first, so the message must name the second, failing path and not the
        // first one in the list.
        const QString text = unopenableImagesText({good, path});
        // The failing path appears in double quotes in the message.
        EXPECT_TRUE(text.contains("\"" + path + "\"")) << c.name << ": " << text.toStdString();
    }
    // A folder and a missing path each get their own wording.
    EXPECT_TRUE(unopenableImagesText({folder}).contains("ist ein Ordner"));
    EXPECT_TRUE(unopenableImagesText({folder + "/missing.png"}).contains("existiert nicht"));
    // unopenableFileText does not decode the content, so a text file named .png gives an empty
    // result from it.
    EXPECT_EQ(unopenableFileText(folder + "/text.png"), QString()) << "a project or job file is not decoded";
}
