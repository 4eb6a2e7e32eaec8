// The photo's own size through the real window: a 24-megapixel photo opens
// and is saved at its size; a photo above the program's picture limit
// (lowered here, so that the test stays small) is reduced to it, the user is
// told once with both sizes. (The filter plug-in's picture above the limit:
// test_MainWindowFilterJob.cpp.)
#include "MainWindowFixture.h"

#include "model/PictureLimitScope.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"

#include <FreeImage.h>

#include <QFile>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct SBitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, SBitmapDeleter>;

// A smooth picture with some texture, in the format its name ends with
// (PNG written at the fastest compression).
QString writePhoto(const QTemporaryDir& dir, const char* name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            line[x * 3] = uchar(x * 255 / width);
            line[x * 3 + 1] = uchar(y * 255 / height);
            line[x * 3 + 2] = uchar(((x / 7) ^ (y / 5)) & 63);
        }
    }
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, nullptr, 100));
    return path;
}

// The size a picture file states, without decoding its pixels.
QSize fileSize(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const FREE_IMAGE_FORMAT format = FreeImage_GetFileType(name.constData(), 0);
    Bitmap header(FreeImage_Load(format, name.constData(), FIF_LOAD_NOPIXELS));
    if (!header)
        return QSize();
    return QSize(int(FreeImage_GetWidth(header.get())), int(FreeImage_GetHeight(header.get())));
}

int occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class MainWindowPictureSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_bOldPreviewMode = CSessionState::instance()->m_bPreviewMode;
        CSessionState::instance()->m_bPreviewMode = false;  // the program's start value
        // Message boxes print "title: text"; every question is answered "Nein".
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_window.show();
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        CSessionState::instance()->m_bPreviewMode = m_bOldPreviewMode;
    }

    QSize seriesSize() const
    {
        const CExposureSeries* series = m_window.m_pExposureSeries;
        return series ? QSize(series->m_iWidth, series->m_iHeight) : QSize();
    }
    CDocuments& documents() { return *m_window.documents(); }

    bool m_bOldPreviewMode = true;
    QTemporaryDir m_dir;
    CContinueClicker m_clicker;
    CCapturedOutput m_output;
    CTestMainWindow m_window;
};

const char* const kNote = "übersteigt die maximale Bildgröße";

}  // namespace

TEST_F(MainWindowPictureSize, ATwentyFourMegapixelPhotoKeepsItsSizeThroughOpenAndSave)
{
    const CPictureLimitScope startUp(1073741824 / 12);  // the limit the program starts with
    const QString photo = writePhoto(m_dir, "photo.png", 6000, 4000);
    documents().loadImage(photo, true);
    ASSERT_EQ(seriesSize(), QSize(6000, 4000));
    const QString saved = m_dir.filePath("result.jpg");
    ASSERT_TRUE(documents().saveResultImage(saved));
    EXPECT_EQ(fileSize(saved), QSize(6000, 4000));
    EXPECT_EQ(occurrences(m_output.text(), kNote), 0);
}

TEST_F(MainWindowPictureSize, APhotoAboveTheLimitIsReducedAndTheUserToldOnce)
{
    const CPictureLimitScope limit(200000);
    // Two photos of a series above the limit: one note, naming the first.
    const QStringList series = {writePhoto(m_dir, "a.png", 600, 500), writePhoto(m_dir, "b.png", 610, 505)};
    documents().loadExposureLatitude(series, true);
    const QSize reduced = seriesSize();
    ASSERT_GT(reduced.width() * reduced.height(), 198000);
    EXPECT_LE(reduced.width() * reduced.height(), 200000);
    const std::string note = QString("Hinweis: Das Bild mit 600 x 500 Pixeln übersteigt die maximale Bildgröße "
                                     "des Programms von 0.2 Megapixeln und wurde auf %1 x %2 Pixel verkleinert.")
                                 .arg(reduced.width())
                                 .arg(reduced.height())
                                 .toStdString();
    EXPECT_EQ(occurrences(m_output.text(), note), 1) << m_output.text();
    EXPECT_EQ(occurrences(m_output.text(), kNote), 1);

    // A photo at the limit opens at its size without a note.
    documents().loadImage(writePhoto(m_dir, "c.png", 500, 400), true);
    EXPECT_EQ(seriesSize(), QSize(500, 400));
    EXPECT_EQ(occurrences(m_output.text(), kNote), 1);
}
