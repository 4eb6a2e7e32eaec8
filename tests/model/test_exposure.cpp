/*
 * Tests for the exposure classes and their helper functions, run against a FakeHost and a
 * KernelRecorder that live as long as each fixture test. The FakeHost counts weight calculations
 * and switches preview mode, and the KernelRecorder collects each kernel launch with its name,
 * width, parameters and in-place flag. The tests cover the helpers (file names from paths, fitting
 * a size to an aspect ratio, thumbnail reduction, name ordering), the picture limit, loading and
 * conversion to 16 bits per channel, pixmaps drawn from the preview or the full image, rotations,
 * crops, Clear, re-exposure and reloading. Every exposure is prepared with SetImage before Load or
 * Convert.
 */
#include "ModelTestSupport.h"
#include "PictureLimitScope.h"

#include "model/CExposure.h"
#include "model/CExposureBatch.h"
#include "model/DisplayPictures.h"
#include "model/ExposureHelpers.h"

#include "MP_State.h"
#include "image/MP_Statistics.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace ModelTest;

namespace {

// An exposure made from a bitmap through SetImage and Load, kernels recorded.
struct LoadedExposure
{
    // Built as SetImage with the path, then Load with a clone, so the test's own Bitmap stays
    // usable; a luminance of -1 means there is no RAW preview to match, and no kernel runs.
    CExposure exposure;
    explicit LoadedExposure(FIBITMAP* bitmap, const char* path = "/bilder/a.png")
    {
        EXPECT_TRUE(exposure.SetImage(path, bitmap));
        EXPECT_TRUE(exposure.Load(FreeImage_Clone(bitmap), -1.0f));
    }
};

// Snapshots of pixel or correction buffers, so whole buffers can be compared with == before and
// after an operation.
std::vector<uint16_t> copyOf(const uint16_t* p, int64_t n) { return std::vector<uint16_t>(p, p + n); }
std::vector<int16_t> copyOf(const int16_t* p, int64_t n) { return std::vector<int16_t>(p, p + n); }

class Exposure : public ::testing::Test
{
protected:
    FakeHost host;
    KernelRecorder kernels;
};

}  // namespace

// The name is whatever follows the last separator, and both '/' and '\\' count, even mixed in one
// path; a path without a separator is its own name, and an empty path gives an empty name.
TEST(ExposureHelpers, FileNames)
{
    struct Case { const char* path; const char* name; };
    const Case cases[] = {{"C:\\bilder\\a.jpg", "a.jpg"}, {"/home/u/b.png", "b.png"},
                          {"C:\\x/y\\c.tif", "c.tif"},      {"d/e\\f.jpg", "f.jpg"},
                          {"g.jpg", "g.jpg"},                {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(fileNameFromPath(c.path), c.name) << c.path;
}

// The width and height are both input and output, and the return value tells whether a target was
// given. For example, 4000x2000 into 200x150 keeps the width: 200 / 2 = 100 high. A width of 0, or
// a target wider than the image, yields the image's own size.
TEST(ExposureHelpers, FitSizeKeepingAspect)
{
    struct Case { int tw, th, iw, ih; int ow, oh; bool given; };
    const Case cases[] = {
        {200, 150, 4000, 2000, 200, 100, true},   // wider image: height narrowed
        {200, 150, 2000, 4000, 75, 150, true},    // taller image: width narrowed
        {200, 150, 800, 600, 200, 150, true},     // same aspect
        {-1, -1, 640, 480, 640, 480, false},      // no target: image size
        {5000, 100, 640, 480, 640, 480, true},    // larger in one direction: never enlarged
        {0, 300, 640, 480, 640, 480, true},
    };
    for (const Case& c : cases) {
        int w = c.tw, h = c.th;
        EXPECT_EQ(fitSizeKeepingAspect(w, h, c.iw, c.ih), c.given);
        EXPECT_EQ(w, c.ow) << c.tw << "x" << c.th;
        EXPECT_EQ(h, c.oh) << c.tw << "x" << c.th;
    }
}

// 160x1000 comes back unchanged, and 400x100 keeps its width. 4000x3000 is shrunk in steps of
// 0.999 until one more step would bring the height to about 120 or below, keeping roughly 4:3.
TEST(ExposureHelpers, ThumbnailSizeAndNameOrder)
{
    int w = 160, h = 1000;
    reduceToThumbnailSize(w, h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 1000);
    w = 4000, h = 3000;
    reduceToThumbnailSize(w, h);
    // the last size of the 0.999 sequence still above 120 in height
    EXPECT_GE(h, 120);
    EXPECT_LE(h * 0.999f, 120.5f);
    EXPECT_NEAR(float(w) / float(h), 4.0f / 3.0f, 0.02f);
    w = 400, h = 100;  // height already at most 120: unchanged
    reduceToThumbnailSize(w, h);
    EXPECT_EQ(w, 400);
    // Comparison ignores case: "abc" sorts before "ABD" because 'c' < 'd', and "B" is not before
    // "a".
    EXPECT_TRUE(lessCaseInsensitive("abc", "ABD"));
    EXPECT_FALSE(lessCaseInsensitive("B", "a"));
}

// Exposures take pictures up to the program's picture limit; one pixel more
// is refused, by the series' exposure with a message naming the limit, by the
// batch exposure silently. Without a limit in the engine nothing is refused.
TEST_F(Exposure, PictureLimit)
{
    ProgressRecorder progress;
    // 4000 x 3000 is exactly 12,000,000 pixels, and the 12,000,001 x 1 bitmap is one pixel more.
    Bitmap exact(FreeImage_Allocate(4000, 3000, 8));
    Bitmap over(FreeImage_Allocate(12000001, 1, 8));
    {
        // The limit holds only inside this block; the scope is closed before the messages are
        // checked.
        const CPictureLimitScope limit(12000000);
        CExposure a, b;
        EXPECT_TRUE(a.SetImage("/p/exact.jpg", exact.get()));
        EXPECT_EQ(a.m_iWidth, 4000);
        // The preview stays under one million pixels but is not shrunk far below that: for 4:3 it
        // is more than 1100 wide.
        EXPECT_EQ(a.m_iPreviewWidth * a.m_iPreviewHeight <= 1000000, true);
        EXPECT_GT(a.m_iPreviewWidth, 1100);
        EXPECT_FALSE(b.SetImage("/p/over.jpg", over.get()));
        // A refused picture leaves the width at its initial -1.
        EXPECT_EQ(b.m_iWidth, -1);
        CExposureBatch batchExact, batchOver;
        EXPECT_TRUE(batchExact.SetImage("/p/exact.jpg", exact.get()));
        EXPECT_FALSE(batchOver.SetImage("/p/over.jpg", over.get()));
        CExposure c;
        // A null bitmap fails with its own message, naming only the file name.
        EXPECT_FALSE(c.SetImage("/p/none.jpg", nullptr));
    }
    // Level 2 holds exactly two texts: the series exposure's refusal, with the limit of 12,000,000
    // pixels shown as 12.0, and the null bitmap. The batch refusal adds nothing.
    EXPECT_EQ(progress.texts(2),
              (QStringList{"over.jpg: Bilddatei übersteigt die maximale Bildgröße des Programms von 12.0 Megapixeln.",
                           "none.jpg: Datei konnte nicht geladen werden."}));
    // This 64-bit build has no fixed cap of its own.
    const CPictureLimitScope none(0);
    // A limit of 0 means none, so the same oversized bitmap is now accepted by both kinds of
    // exposure.
    CExposure d;
    CExposureBatch batch;
    EXPECT_TRUE(d.SetImage("/p/over.jpg", over.get()));
    EXPECT_TRUE(batch.SetImage("/p/over.jpg", over.get()));
}

TEST_F(Exposure, LoadConvertsAndMeasures)
{
    Bitmap b = solidBitmap(40, 30, 255, 255, 255);
    LoadedExposure e(b.get(), "C:\\fotos\\weiss.png");
    EXPECT_EQ(e.exposure.FileName(), "weiss.png");
    // The 8-bit value is moved to the high byte, 255 << 8 = 65280, which gives an average
    // luminance of 65280 / 65535, about 0.996.
    EXPECT_EQ(e.exposure.m_pImage[0], 65280);
    EXPECT_EQ(e.exposure.m_pPreviewImage[0], 65280);  // preview made at once without alignment
    EXPECT_NEAR(e.exposure.AvgLuminance, 65280.0f / 65535.0f, 0.01f);
    // Load computes the weights once through the host, and with -1 as luminance it launches no
    // kernel.
    EXPECT_EQ(host.weightCalls, 1);
    EXPECT_TRUE(kernels.calls.empty());
}

TEST_F(Exposure, PixmapSizes)
{
    Bitmap big = gradientBitmap(1600, 1200);
    LoadedExposure e(big.get());
    // 1600x1200 gives a 1154x865 preview, which is 998,210 pixels and stays under the million
    // limit.
    ASSERT_EQ(e.exposure.m_iPreviewWidth, 1154);

    setDisplayBackdrop(1, 2, 3);
    // Without a size the pixmap has the full image size, and drawing it also sets the display
    // backdrop from the picture's border.
    const QPixmap own = e.exposure.Pixmap();
    EXPECT_EQ(own.size(), QSize(1600, 1200));
    uint8_t r = 1, g = 2, bl = 3;
    displayBackdrop(&r, &g, &bl);
    EXPECT_FALSE(r == 1 && g == 2 && bl == 3);  // taken from the picture's border

    // Small pictures come from the preview, others from the current image:
    // mark the preview to tell them apart.
    std::fill(e.exposure.m_pPreviewImage, e.exposure.m_pPreviewImage + 1154 * 865 * 3, uint16_t(0x4000));
    const QPixmap small = e.exposure.Pixmap(200, 150);
    EXPECT_EQ(small.size(), QSize(200, 150));
    EXPECT_EQ(small.toImage().pixel(199, 0), qRgb(0x40, 0x40, 0x40));
    const QImage large = e.exposure.Pixmap(400, 300).toImage();
    EXPECT_EQ(large.size(), QSize(400, 300));
    EXPECT_NE(large.pixel(399, 0), qRgb(0x40, 0x40, 0x40));

    // 100 high at 4:3 gives 133.3, truncated to 133 wide.
    const QPixmap wide = e.exposure.Pixmap(400, 100);  // narrowed to the aspect ratio
    EXPECT_EQ(wide.size(), QSize(133, 100));
    const QPixmap larger = e.exposure.Pixmap(3000, 2000);  // never enlarged
    EXPECT_EQ(larger.size(), QSize(1600, 1200));
    // Plane and histogram pixmaps are drawn at the requested size.
    EXPECT_EQ(e.exposure.PlanesPixmap(200, 150).size(), QSize(200, 150));
    EXPECT_EQ(e.exposure.HistogramPixmap(300, 100, SHistogramChannels{}).size(), QSize(300, 100));
    // The histogram pixmap also sets the backdrop; red and blue become 46.
    setDisplayBackdrop(1, 2, 3);
    (void)e.exposure.HistogramPixmap(300, 100, SHistogramChannels{});
    displayBackdrop(&r, &g, &bl);
    EXPECT_EQ(r, 46);
    EXPECT_EQ(bl, 46);
}

// The scratch buffer grows for a later, larger picture instead of being
// written past its end.
TEST_F(Exposure, LargerSecondExposureIsDrawnWhole)
{
    // The first, smaller picture is drawn first so that the scratch buffer is sized for it before
    // the larger one needs it.
    Bitmap smallBitmap = solidBitmap(300, 250, 10, 20, 30);
    LoadedExposure first(smallBitmap.get());
    (void)first.exposure.Pixmap();
    Bitmap bigBitmap = solidBitmap(900, 700, 200, 100, 50);
    LoadedExposure second(bigBitmap.get());
    const QImage picture = second.exposure.Pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(900, 700));
    // Solid 8-bit values survive the round trip through 16 bits, so the bottom-right pixel must
    // equal the source, and the scratch must hold at least 630,000 pixels.
    EXPECT_EQ(picture.pixel(899, 699), qRgb(200, 100, 50));
    EXPECT_GE(displayScratchPixels(), 900 * 700);
    // -1 x -1 asks for the image's own size, as with Pixmap().
    const QPixmap histogram = second.exposure.HistogramPixmap(-1, -1, SHistogramChannels{});
    EXPECT_EQ(histogram.size(), QSize(900, 700));
}

TEST_F(Exposure, RotationsRestoreAndMoveCorners)
{
    Bitmap b = gradientBitmap(7, 5);
    LoadedExposure e(b.get());
    CExposure& x = e.exposure;
    // Distinct values make each correction entry traceable after a move: entry i holds 3i - 50,
    // and preview entry i holds -i.
    for (int i = 0; i < 7 * 5; ++i)
        x.m_pCorrectionMap[i] = int16_t(i * 3 - 50);
    for (int i = 0; i < x.m_iPreviewWidth * x.m_iPreviewHeight; ++i)
        x.m_pPreviewCorrectionMap[i] = int16_t(-i);
    const auto image = copyOf(x.m_pImage, 7 * 5 * 3);
    const auto correction = copyOf(x.m_pCorrectionMap, 7 * 5);
    const auto preview = copyOf(x.m_pPreviewImage, int64_t(x.m_iPreviewWidth) * x.m_iPreviewHeight * 3);
    const auto previewCorrection = copyOf(x.m_pPreviewCorrectionMap, int64_t(x.m_iPreviewWidth) * x.m_iPreviewHeight);

    // Rotating a 7x5 picture swaps its size to 5x7; all four buffers move together.
    x.RotateLeft();
    ASSERT_EQ(x.m_iWidth, 5);
    ASSERT_EQ(x.m_iHeight, 7);
    // the old top-right corner is the new top-left one
    EXPECT_EQ(x.m_pImage[0], image[6 * 3]);
    EXPECT_EQ(x.m_pCorrectionMap[0], correction[6]);
    x.RotateRight();
    EXPECT_EQ(x.m_iWidth, 7);
    // A right turn after a left turn must restore the image, the correction map and both preview
    // buffers exactly.
    EXPECT_EQ(copyOf(x.m_pImage, 7 * 5 * 3), image);
    EXPECT_EQ(copyOf(x.m_pCorrectionMap, 7 * 5), correction);
    EXPECT_EQ(copyOf(x.m_pPreviewImage, int64_t(preview.size())), preview);
    EXPECT_EQ(copyOf(x.m_pPreviewCorrectionMap, int64_t(previewCorrection.size())), previewCorrection);

    x.RotateRight();  // the old bottom-left corner is the new top-left one
    EXPECT_EQ(x.m_pImage[0], image[(4 * 7) * 3]);
    x.RotateLeft();
    // Mirroring is horizontal, so old pixel 6, at the top-right, moves to the top-left; flipping
    // is vertical, so correction entry 4 * 7 = 28, at the bottom-left, moves to the top-left.
    x.Mirror();
    EXPECT_EQ(x.m_pImage[0], image[6 * 3]);
    x.Mirror();
    x.Flip();
    EXPECT_EQ(x.m_pCorrectionMap[0], correction[4 * 7]);
    x.Flip();
    EXPECT_EQ(copyOf(x.m_pImage, 7 * 5 * 3), image);
}

TEST_F(Exposure, SecondClearKeepsPaintedCorrections)
{
    Bitmap b = solidBitmap(20, 10, 1, 2, 3);
    LoadedExposure e(b.get());
    e.exposure.m_pCorrectionMap[5] = 1234;
    e.exposure.m_pPreviewCorrectionMap[5] = -99;
    e.exposure.m_pWeightMap[5] = 77;
    // Clear zeroes the image and the weight map but keeps both painted correction maps.
    e.exposure.Clear();
    EXPECT_EQ(e.exposure.m_pCorrectionMap[5], 1234);
    EXPECT_EQ(e.exposure.m_pPreviewCorrectionMap[5], -99);
    EXPECT_EQ(e.exposure.m_pWeightMap[5], 0);
    EXPECT_EQ(e.exposure.m_pImage[0], 0);
    // a new conversion of the same exposure keeps them too
    EXPECT_TRUE(e.exposure.Convert(FreeImage_Clone(b.get()), -1.0f));
    EXPECT_EQ(e.exposure.m_pCorrectionMap[5], 1234);
    EXPECT_EQ(e.exposure.m_pImage[0], 256);
}

TEST_F(Exposure, ReExposeFromASourceAndWithout)
{
    Bitmap b = solidBitmap(20, 10, 100, 100, 100);
    LoadedExposure master(b.get());
    CExposure synthetic;
    // With -1 the re-exposed copy gets the neutral value 0.5 and the master's size, and a single
    // kernel reads the master and writes the copy's own buffer, not in place.
    EXPECT_TRUE(synthetic.ReExposeFrom(&master.exposure, -1.0f));
    EXPECT_TRUE(synthetic.Synthetic);
    EXPECT_EQ(synthetic.ExposureValue, 0.5f);
    EXPECT_EQ(synthetic.m_iWidth, 20);
    ASSERT_EQ(kernels.calls.size(), 1u);
    EXPECT_EQ(kernels.calls[0].name, "MP_calcPixelReExposePicture");
    EXPECT_FALSE(kernels.calls[0].inPlace);
    EXPECT_EQ(kernels.calls[0].params.p[0][0], 0.5f);
    EXPECT_EQ(kernels.calls[0].params.p[1][0], 0.5f);

    EXPECT_TRUE(synthetic.ReExposeFrom(&master.exposure, 0.8f));
    EXPECT_EQ(synthetic.ExposureValue, 0.8f);
    CExposure empty;
    // With neither a source nor a loaded file, ReExposeFrom fails and leaves the defaults: not
    // synthetic, value 0.5.
    EXPECT_FALSE(empty.ReExposeFrom(nullptr, 0.3f));
    EXPECT_FALSE(empty.Synthetic);
    EXPECT_EQ(empty.ExposureValue, 0.5f);
}

TEST_F(Exposure, MatchRawPreviewLuminance)
{
    Bitmap b = solidBitmap(40, 40, 90, 120, 150);
    LoadedExposure e(b.get());
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_SetTimingLog(1);
    // -1 means there is no RAW preview luminance, so nothing is matched and no kernel runs.
    e.exposure.MatchRawPreviewLuminance(-1.0f);
    EXPECT_TRUE(kernels.calls.empty());

    // Matching against the image's own luminance must give the neutral setting.
    const float measured = MP_UI_GetAverageLuminance(40.0f, 40.0f, e.exposure.m_pImage);
    int forcedDuring = -1, timingDuring = -1;
    // The runner is replaced to look at the global state while the kernel runs: the CPU is forced
    // and the timing log is off, and both are put back afterwards.
    setKernelRunner([&](const char*, int32_t, int32_t, uint16_t*, uint16_t*, int32_t, int32_t, MP_Params* p, const SKernelProgress&) {
        forcedDuring = MP_UI_GetCalcForceMode();
        timingDuring = MP_GetTimingLog();
        EXPECT_EQ(p->p[0][0], 0.5f);
        EXPECT_EQ(p->p[1][0], 0.5f);  // equal luminance: the neutral setting
        return 0;
    });
    e.exposure.MatchRawPreviewLuminance(measured);
    EXPECT_EQ(forcedDuring, MP_CALCMODE_CPU);
    EXPECT_EQ(timingDuring, 0);
    EXPECT_EQ(MP_UI_GetCalcForceMode(), MP_CALCMODE_NONE);
    EXPECT_EQ(MP_GetTimingLog(), 1);
    EXPECT_EQ(e.exposure.ExposureValue, 0.5f);
}

TEST_F(Exposure, CropBuffers)
{
    Bitmap b = gradientBitmap(30, 20);
    LoadedExposure e(b.get());
    CExposure& x = e.exposure;
    for (int i = 0; i < 30 * 20; ++i)
        x.m_pCorrectionMap[i] = int16_t(i);
    const auto image = copyOf(x.m_pImage, 30 * 20 * 3);

    // outside the image: nothing changes
    for (auto r : {std::array<int, 4>{-1, 0, 10, 10}, {0, 0, 31, 10}, {5, 5, 5, 10}, {0, 0, 10, 21}}) {
        x.CropBuffers(r[0], r[1], r[2], r[3], true);
        EXPECT_EQ(x.m_iWidth, 30);
        EXPECT_EQ(copyOf(x.m_pImage, 30 * 20 * 3), image);
    }
    // Left, top, right and bottom, with right and bottom exclusive: 14 - 4 = 10 wide and 11 - 3 =
    // 8 high.
    x.CropBuffers(4, 3, 14, 11, true);
    ASSERT_EQ(x.m_iWidth, 10);
    ASSERT_EQ(x.m_iHeight, 8);
    EXPECT_EQ(x.m_iPreviewWidth, 10);
    for (int y = 0; y < 8; ++y)
        for (int xx = 0; xx < 10; ++xx) {
            ASSERT_EQ(x.m_pImage[(y * 10 + xx) * 3], image[((y + 3) * 30 + xx + 4) * 3]);
            ASSERT_EQ(x.m_pCorrectionMap[y * 10 + xx], (y + 3) * 30 + xx + 4);
        }
    // the rebuilt preview at equal size is a copy
    EXPECT_EQ(copyOf(x.m_pPreviewImage, 10 * 8 * 3), copyOf(x.m_pImage, 10 * 8 * 3));
    EXPECT_EQ(x.m_pPreviewCorrectionMap[9], x.m_pCorrectionMap[9]);
}

TEST_F(Exposure, BatchExposure)
{
    Bitmap b = solidBitmap(400, 300, 255, 0, 0);
    CExposureBatch batch;
    // A null bitmap is refused by the batch exposure as well.
    EXPECT_FALSE(batch.SetImage("/b/x.png", nullptr));
    ASSERT_TRUE(batch.SetImage("/b/x.png", b.get()));
    // The batch preview is much smaller, at most 50,000 pixels.
    EXPECT_LE(batch.m_iPreviewWidth * batch.m_iPreviewHeight, 50000);
    // In preview mode Load keeps only the preview and its weight map, and drops the full image and
    // the full weight map.
    host.preview = true;
    ASSERT_TRUE(batch.Load(b.get(), -1.0f));
    EXPECT_NE(FreeImage_GetBits(b.get()), nullptr);  // the bitmap stays with the caller
    EXPECT_EQ(batch.m_pImage, nullptr);               // dropped in preview mode
    EXPECT_EQ(batch.m_pPreviewImage[0], 65280);
    EXPECT_NE(batch.m_pPreviewWeightMap, nullptr);
    EXPECT_EQ(batch.m_pWeightMap, nullptr);
    Bitmap tiny = solidBitmap(249, 300, 1, 1, 1);
    CExposureBatch small;
    ASSERT_TRUE(small.SetImage("/b/t.png", tiny.get()));
    // SetImage accepts a width of 249, but Load refuses it as too small.
    EXPECT_FALSE(small.Load(tiny.get(), -1.0f));
}

TEST_F(Exposure, ReloadChecksTheSize)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("neu.png");
    const QByteArray name = QFile::encodeName(path);
    Bitmap first = solidBitmap(300, 260, 255, 0, 0);  // at the import size already
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, first.get(), name.constData(), 0));
    // An empty path is given to SetImage; the file fields are then set by hand so that a reload
    // reads the saved PNG.
    LoadedExposure e(first.get(), "");
    e.exposure.m_sFilePath = path;
    e.exposure.m_sFileName = "neu.png";
    e.exposure.m_bExifLoaded = true;
    // The value and the first pixel are changed so that a reload can be seen to reset them.
    e.exposure.ExposureValue = 0.7f;
    e.exposure.m_pImage[0] = 1;

    ProgressRecorder progress;
    EXPECT_TRUE(e.exposure.ReExposeFrom(nullptr, 0.3f));  // no source: the file is loaded again
    EXPECT_EQ(e.exposure.m_pImage[0], 65280);
    EXPECT_EQ(e.exposure.ExposureValue, 0.5f);
    EXPECT_FALSE(e.exposure.m_bExifLoaded);

    Bitmap other = solidBitmap(301, 260, 0, 255, 0);
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, other.get(), name.constData(), 0));
    // The file now has a width of 301, so the reload is refused; once the file is removed, the
    // reload fails with a different message. In both cases the image stays as loaded before.
    EXPECT_FALSE(e.exposure.Reload());
    QFile::remove(path);
    EXPECT_FALSE(e.exposure.Reload());
    EXPECT_EQ(e.exposure.m_pImage[0], 65280);
    EXPECT_EQ(progress.texts(2), (QStringList{"neu.png: Die neu geladene Bilddatei hat nicht die passene Auflösung",
                                              "neu.png: Die Bilddatei konnte nicht neu geladen werden"}));
}
