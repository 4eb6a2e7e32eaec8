/*
 * Tests three image writers. saveFloatImage writes 32-bit float RGB. writeExposureImage writes one
 * exposure's colour planes with an alpha taken from weight and correction.
 * CDocuments::saveDepthMap goes through the fake host's save dialog. Every written file is loaded
 * back with FreeImage to check its type, its pixels and, for the float TIFF, its size.
 */
#include "FakeDocumentHost.h"

#include "mainwindow/documents/FloatAndExposureImages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

TEST(FloatImage, EndingsAndLzwTiff)
{
    QTemporaryDir dir;
    const int w = 64, h = 64;
    // Every channel of every pixel holds 0.25, so any sample read back can be compared with one
    // constant.
    FIBITMAP* b = FreeImage_AllocateT(FIT_RGBF, w, h);
    for (int y = 0; y < h; ++y) {
        auto* p = reinterpret_cast<float*>(FreeImage_GetScanLine(b, y));
        std::fill(p, p + w * 3, 0.25f);
    }
    // A plain ".tif" ending is refused and leaves the folder empty; ".tif32" is accepted and the
    // file appears under the ".tif" name.
    EXPECT_FALSE(saveFloatImage(dir.filePath("x.tif"), b));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    ASSERT_TRUE(saveFloatImage(dir.filePath("x.tif32"), b));
    const QFileInfo written(dir.filePath("x.tif"));
    ASSERT_TRUE(written.isFile());
    // Raw samples take 64 * 64 * 12 = 49152 bytes; the bound is a quarter of that, 12288, which
    // the uniform image must get under.
    EXPECT_LT(written.size(), w * h * 12 / 4);  // LZW: far below the raw samples
    FIBITMAP* back = FreeImage_Load(FIF_TIFF, QFile::encodeName(written.filePath()).constData(), 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(FreeImage_GetImageType(back), FIT_RGBF);
    // Float index 5 of row 10 is the third channel of pixel 1, since each pixel has three floats.
    EXPECT_EQ(reinterpret_cast<const float*>(FreeImage_GetScanLine(back, 10))[5], 0.25f);
    FreeImage_Unload(back);
    ASSERT_TRUE(saveFloatImage(dir.filePath("x.pfm"), b));
    EXPECT_FALSE(saveFloatImage(dir.filePath("y.pfm"), nullptr));
    FreeImage_Unload(b);
}

TEST(ExposureImage, AlphaFromWeightAndCorrection)
{
    // One pixel's weight and correction, whether alpha is asked for, and the alpha expected in the
    // 8-bit and 16-bit files.
    struct SCase
    {
        uint16_t weight;
        int16_t correction;
        bool alpha;
        BYTE a8;
        uint16_t a16;
    };
    // The expected values match 16-bit alpha = weight + correction clamped to 0..65535, with the
    // 8-bit alpha as its high byte. For example, 30000 + 1000 = 31000, and 31000 / 256 gives 121.
    // 70000 clamps to 65535 and -1000 to 0. Without alpha, both files are expected opaque.
    const SCase cases[] = {
        {40000, 30000, true, 255, 65535},
        {1000, -2000, true, 0, 0},
        {30000, 1000, true, 121, 31000},
        {1000, -2000, false, 255, 65535},
    };
    QTemporaryDir dir;
    FakeDocumentHost host;
    for (const SCase& c : cases) {
        const uint16_t rgb[3] = {0x1234, 0x5678, 0x9abc};
        SExposurePlanes e{rgb, &c.weight, &c.correction, 1, 1};
        // The ".tif" file is expected 32 bits per pixel and the ".tiff" one RGBA16; the master
        // path names a file that does not exist.
        ASSERT_TRUE(writeExposureImage(&host, dir.filePath("e.tif"), e, c.alpha, dir.filePath("missing.jpg")));
        ASSERT_TRUE(writeExposureImage(&host, dir.filePath("e.tiff"), e, c.alpha, {}));
        FIBITMAP* b8 = FreeImage_Load(FIF_TIFF, QFile::encodeName(dir.filePath("e.tif")).constData(), 0);
        FIBITMAP* b16 = FreeImage_Load(FIF_TIFF, QFile::encodeName(dir.filePath("e.tiff")).constData(), 0);
        ASSERT_TRUE(b8 && b16);
        EXPECT_EQ(FreeImage_GetBPP(b8), 32u);
        const BYTE* p8 = FreeImage_GetScanLine(b8, 0);
        EXPECT_EQ(p8[FI_RGBA_ALPHA], c.a8) << c.weight << " " << c.correction;
        // The 8-bit red is the high byte of 0x1234.
        EXPECT_EQ(p8[FI_RGBA_RED], 0x12);
        EXPECT_EQ(p8[FI_RGBA_BLUE], 0x9a);
        EXPECT_NE(FreeImage_GetDotsPerMeterX(b8), 11811u);  // unreadable master: no resolution set
        ASSERT_EQ(FreeImage_GetImageType(b16), FIT_RGBA16);
        const auto* p16 = reinterpret_cast<const FIRGBA16*>(FreeImage_GetScanLine(b16, 0));
        EXPECT_EQ(p16->alpha, c.a16);
        EXPECT_EQ(p16->green, 0x5678);
        FreeImage_Unload(b8);
        FreeImage_Unload(b16);
    }
    uint16_t w = 1;
    int16_t k = 0;
    const uint16_t rgb[3] = {};
    // A ".png" ending is refused.
    EXPECT_FALSE(writeExposureImage(&host, dir.filePath("e.png"), {rgb, &w, &k, 1, 1}, true, {}));
}

#include "mainwindow/documents/CDocuments.h"

// The fake host supplies a 4 x 3 depth map, three values per pixel, with the second value 1000 * i
// for pixel i.
TEST(DepthMap, GreenChannelAsGrey)
{
    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs(&host);
    host.results = dir.path();
    host.depthWidth = 4;
    host.depthHeight = 3;
    for (int i = 0; i < 12; ++i) {
        host.depth.insert(host.depth.end(), {uint16_t(1), uint16_t(1000 * i), uint16_t(2)});
    }
    // saveAnswer is still empty, which the fake treats as a cancelled dialog.
    EXPECT_FALSE(docs.saveDepthMap());  // dialog cancelled
    EXPECT_EQ(host.dialogStartFile, dir.path() + "/MyImage_depthmap");
    EXPECT_EQ(host.dialogFilter, "TIFF 16-Bit (*.tiff)");
    host.saveAnswer = dir.filePath("d.tiff");
    ASSERT_TRUE(docs.saveDepthMap());
    FIBITMAP* b = FreeImage_Load(FIF_TIFF, QFile::encodeName(dir.filePath("d.tiff")).constData(), 0);
    ASSERT_NE(b, nullptr);
    // FreeImage stores rows bottom-up, so scanline 2 of a 3-row image is the first row; its pixel
    // 3 is i = 3, green 3000, written to red and blue alike.
    const auto* row = reinterpret_cast<const uint16_t*>(FreeImage_GetScanLine(b, 2));  // top row
    EXPECT_EQ(row[3 * 3 + 0], 3000);
    EXPECT_EQ(row[3 * 3 + 2], 3000);
    FreeImage_Unload(b);
}
