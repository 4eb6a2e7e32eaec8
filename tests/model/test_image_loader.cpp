/*
 * Tests for the image loader: files are queued with AddFile, where true loads a file and false
 * only checks it, and Run processes them on threads two at a time. Results land in m_Bitmaps in
 * the order the files were added, with nullptr for a failure and kCheckedImage for a file that was
 * only checked. m_RawPreviewLuminances holds -1 for files that are not RAW. The host's orientation
 * step runs once per loaded image, as the last step of its load.
 */
#include "ModelTestSupport.h"

#include "model/CExposure.h"
#include "model/ImageLoader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

using namespace ModelTest;

namespace {

class ImageLoader : public ::testing::Test
{
protected:
    FakeHost host;
    QTemporaryDir dir;

    // Saves a gradient of the given width and 20 rows in the given format, and returns its path.
    QString save(const char* name, FREE_IMAGE_FORMAT format, int width)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        Bitmap b = gradientBitmap(width, 20);
        EXPECT_TRUE(FreeImage_Save(format, b.get(), QFile::encodeName(path).constData(), 0));
        return path;
    }
    // Writes a plain text file, so that loading or checking it fails.
    QString text(const char* name)
    {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild, nur Text\n");
        return path;
    }
};

}  // namespace

TEST_F(ImageLoader, ResultsInOrderWithTheFailedFileNamed)
{
    const QString a = save("erstes.jpg", FIF_JPEG, 30);
    const QString b = text("notiz.txt");
    const QString c = save("drittes ü.png", FIF_PNG, 50);
    ProgressRecorder progress;
    CImageLoader loader;
    loader.AddFile(a, true);
    loader.AddFile(b, true);
    loader.AddFile(c, true);
    loader.Run();
    // After Run no threads are left; the file that failed keeps its slot as nullptr, and only the
    // two pictures reach the orientation step.
    EXPECT_TRUE(loader.m_Threads.isEmpty());
    ASSERT_EQ(loader.m_Bitmaps.size(), 3);
    ASSERT_NE(loader.m_Bitmaps[0], nullptr);
    EXPECT_EQ(loader.m_Bitmaps[1], nullptr);
    ASSERT_NE(loader.m_Bitmaps[2], nullptr);
    EXPECT_EQ(FreeImage_GetWidth(loader.m_Bitmaps[0]), 30u);
    EXPECT_EQ(FreeImage_GetWidth(loader.m_Bitmaps[2]), 50u);
    EXPECT_EQ(loader.m_RawPreviewLuminances, (QVector<float>{-1.0f, -1.0f, -1.0f}));
    EXPECT_EQ(progress.texts(2), QStringList{"notiz.txt: Datei ist kein Bild"});
    EXPECT_EQ(host.orientationCalls, 2);
    for (FIBITMAP* bitmap : loader.m_Bitmaps)
        if (bitmap)
            FreeImage_Unload(bitmap);
}

// Two files per round: the third is announced (and started) only after both
// others have finished. Messages and the ends of the loads (the orientation
// step is a load's last) share one sequence.
TEST_F(ImageLoader, RoundsOfTwo)
{
    // Records, by bitmap width, the position at which each load ends; the mutex is needed because
    // loads run on several threads at once.
    struct OrderHost : FakeHost
    {
        std::atomic<int>* sequence = nullptr;
        std::map<unsigned, int> endOf;  // by bitmap width
        std::mutex mutex;
        FIBITMAP* applyExifOrientation(FIBITMAP* bitmap) override
        {
            std::lock_guard<std::mutex> lock(mutex);
            endOf[FreeImage_GetWidth(bitmap)] = (*sequence)++;
            return bitmap;
        }
    };
    std::atomic<int> sequence{0};
    OrderHost order;
    order.sequence = &sequence;
    const QString files[3] = {save("a.png", FIF_PNG, 40), save("b.png", FIF_PNG, 41), save("c.png", FIF_PNG, 42)};
    ProgressRecorder progress;
    std::map<QString, int> messageAt;
    // A direct connection numbers each message on the sending thread, in the same sequence as the
    // ends of the loads.
    QObject::connect(&progress.progress, &HDRProgressThread::sendMessage, &progress.progress,
                     [&](SMessage m, f32) { messageAt[m.text] = sequence++; }, Qt::DirectConnection);
    CImageLoader loader;
    for (const QString& f : files)
        loader.AddFile(f, true);
    loader.Run();
    ASSERT_EQ(order.endOf.size(), 3u);
    ASSERT_TRUE(messageAt.count("Lade Bild: c.png"));
    const int third = messageAt["Lade Bild: c.png"];
    EXPECT_LT(messageAt["Lade Bild: a.png"], messageAt["Lade Bild: b.png"]);
    EXPECT_LT(order.endOf[40], third);
    EXPECT_LT(order.endOf[41], third);
    EXPECT_GT(order.endOf[42], third);
    // The general loading message comes first, and the last progress fraction is 1.0.
    EXPECT_EQ(messageAt["Ladevorgang"], 0);
    EXPECT_FLOAT_EQ(progress.messages.back().fraction, 1.0f);
    for (FIBITMAP* bitmap : loader.m_Bitmaps)
        FreeImage_Unload(bitmap);
}

TEST_F(ImageLoader, CheckOnly)
{
    ProgressRecorder progress;
    CImageLoader loader;
    loader.AddFile(save("a.tif", FIF_TIFF, 20), false);
    loader.AddFile(text("b.txt"), false);
    loader.Run();
    // A file that was only checked gets the kCheckedImage marker, not a bitmap, and no orientation
    // step.
    EXPECT_EQ(loader.m_Bitmaps, (QVector<FIBITMAP*>{kCheckedImage, nullptr}));
    EXPECT_EQ(host.orientationCalls, 0);
    EXPECT_TRUE(progress.texts(0).contains("Prüfe Datei: a.tif"));
}

// A RAW file: the embedded preview's luminance, then the developed image;
// an exposure made from it is brought towards the preview's brightness.
TEST_F(ImageLoader, RawFileGivesPreviewLuminanceAndDevelopment)
{
    const QString copy = dir.filePath("kamera ü.dng");
    ASSERT_TRUE(QFile::copy(MP_TEST_DATA_DIR "/linear.dng", copy));
    CImageLoader loader;
    loader.AddFile(copy, true);
    loader.AddFile(save("b.jpg", FIF_JPEG, 40), true);
    loader.Run();
    ASSERT_EQ(loader.m_Bitmaps.size(), 2);
    FIBITMAP* developed = loader.m_Bitmaps[0];
    ASSERT_NE(developed, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(developed), 64u);
    EXPECT_EQ(FreeImage_GetHeight(developed), 48u);
    EXPECT_EQ(FreeImage_GetImageType(developed), FIT_RGB16);
    // the preview is (180, 170, 160) everywhere
    EXPECT_NEAR(loader.m_RawPreviewLuminances[0], 170.0f * 256.0f / 65535.0f, 0.01f);
    EXPECT_EQ(loader.m_RawPreviewLuminances[1], -1.0f);
    FreeImage_Unload(loader.m_Bitmaps[1]);

    KernelRecorder kernels;
    CExposure exposure;
    ASSERT_TRUE(exposure.SetImage(copy, developed));
    // A real luminance makes Load re-expose twice, first at the preview width and then at the full
    // width of 64, and here the setting stays neutral at 0.5.
    ASSERT_TRUE(exposure.Load(developed, loader.m_RawPreviewLuminances[0]));
    ASSERT_EQ(kernels.names(), (std::vector<std::string>{"MP_calcPixelReExposePicture", "MP_calcPixelReExposePicture"}));
    EXPECT_EQ(kernels.calls[0].width, exposure.m_iPreviewWidth);
    EXPECT_EQ(kernels.calls[1].width, 64);
    EXPECT_EQ(kernels.calls[1].params.p[0][0], 0.5f);
    EXPECT_EQ(exposure.ExposureValue, 0.5f);
}
