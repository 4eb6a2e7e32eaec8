// A filter plug-in's float picture through the real window: opened from its
// job file, passed through an empty chain and handed back with the export
// button, it returns with the values it came with.
#include "MainWindowFixture.h"

#include "model/PictureLimitScope.h"

#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"
#include "postprocessing/CPostProcessing.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include <FreeImage.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct SBitmapDeleter {
    void operator()(FIBITMAP* bitmap) const { FreeImage_Unload(bitmap); }
};
using Bitmap = std::unique_ptr<FIBITMAP, SBitmapDeleter>;

// Larger than the import's smallest side, so the picture keeps its size.
constexpr int kWidth = 260;
constexpr int kHeight = 252;
constexpr float kLow = 0.05f;
constexpr float kHigh = 3.0f;

float sampleAt(int x, int y, int c)
{
    return kLow + (kHigh - kLow) * float((x * 7 + y * 13 + c * 29) % 97) / 96.0f;
}

void writeFloatPicture(const QString& path)
{
    Bitmap bitmap(FreeImage_AllocateT(FIT_RGBF, kWidth, kHeight));
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<float*>(FreeImage_GetScanLine(bitmap.get(), y));
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c)
                line[x * 3 + c] = sampleAt(x, y, c);
    }
    ASSERT_TRUE(FreeImage_Save(FIF_PFM, bitmap.get(), QFile::encodeName(path).constData(), 0));
}

}  // namespace

TEST(MainWindowFilterJob, AFloatPictureReturnsThroughAnEmptyChainWithItsValues)
{
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    writeFloatPicture(folder + "/Unknown.pfm");
    writeFilterJob(folder, "Unknown.pfm", "Unknown_Processed.pfm");

    CTestMainWindow window;
    window.show();
    window.documents()->interpretReceivedMessage(folder + "/Data.lif", true);
    ASSERT_TRUE(window.isFilterPluginMode());
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    window.previewModeToggled(false);
    CPostProcessing empty;
    window.updatePostProcessing(&empty, nullptr);
    window.m_pPostProcessingDockWidget->m_pExportPSButton->click();

    const QByteArray returned = QFile::encodeName(folder + "/Unknown_Processed.pfm");
    Bitmap back(FreeImage_Load(FIF_PFM, returned.constData(), 0));
    ASSERT_TRUE(back) << "nothing was handed back";
    ASSERT_EQ(FreeImage_GetImageType(back.get()), FIT_RGBF);
    ASSERT_EQ(int(FreeImage_GetWidth(back.get())), kWidth);
    ASSERT_EQ(int(FreeImage_GetHeight(back.get())), kHeight);
    // One 16-bit step of the reading's mapping at the top of the range, where
    // its steps are widest (the range is above 1, so the exponent is below
    // 1 / 2.2).
    const double range = double(kHigh) - double(kLow);
    const double exponent = 2.2 + std::log(std::log(range) + 1.0);
    const double step = range * (1.0 - std::pow(1.0 - 1.0 / 65535.0, exponent));
    int outside = 0;
    double largest = 0.0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* line = reinterpret_cast<const float*>(FreeImage_GetScanLine(back.get(), y));
        for (int x = 0; x < kWidth; ++x)
            for (int c = 0; c < 3; ++c) {
                const double difference =
                    std::fabs(double(line[x * 3 + c]) - double(sampleAt(x, y, c)));
                largest = std::max(largest, difference);
                outside += difference > step * 1.01 + 1e-6;
            }
    }
    EXPECT_EQ(outside, 0) << "largest difference " << largest << ", one step " << step;
}

// A picture above the program's picture limit (lowered here) is worked on
// reduced, the user is told, and it goes back at the size handed over.
TEST(MainWindowFilterJob, APictureReducedToTheLimitReturnsAtItsHandedOverSize)
{
    // Smaller than the photos other tests of this program record as the
    // largest loaded image.
    const CPictureLimitScope limit(70000);
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    QImage picture(300, 270, QImage::Format_RGB888);
    picture.fill(QColor(90, 140, 200));
    ASSERT_TRUE(picture.save(folder + "/Unknown.ppm"));
    writeFilterJob(folder, "Unknown.ppm", "Unknown_Processed.ppm");
    HDRMainWindow::setQuestionSeam([&](const QString&, const QString&) { return false; });
    CCapturedOutput output;
    {
        CTestMainWindow window;
        window.show();
        window.documents()->interpretReceivedMessage(folder + "/Data.lif", true);
        ASSERT_TRUE(window.isFilterPluginMode());
        ASSERT_NE(window.m_pExposureSeries, nullptr);
        EXPECT_LE(window.m_pExposureSeries->m_iWidth * window.m_pExposureSeries->m_iHeight, 70000);
        window.previewModeToggled(false);
        CPostProcessing empty;
        window.updatePostProcessing(&empty, nullptr);
        window.m_pPostProcessingDockWidget->m_pExportPSButton->click();
    }
    HDRMainWindow::setQuestionSeam(nullptr);
    EXPECT_NE(output.text().find("Hinweis: Das Bild mit 300 x 270 Pixeln"), std::string::npos);
    const QByteArray returned = QFile::encodeName(folder + "/Unknown_Processed.ppm");
    Bitmap back(FreeImage_Load(FIF_PPM, returned.constData(), 0));
    ASSERT_TRUE(back) << "nothing was handed back";
    EXPECT_EQ(int(FreeImage_GetWidth(back.get())), 300);
    EXPECT_EQ(int(FreeImage_GetHeight(back.get())), 270);
}
