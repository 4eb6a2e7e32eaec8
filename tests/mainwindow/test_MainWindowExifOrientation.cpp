// Photos with each of the eight EXIF orientations, opened through the real
// window: as one photo, as an exposure series and through the image browser.
// With "automatische Drehung" on each opens upright, turned once, with its
// marks where a viewer shows them; with it off each opens as stored.
#include "EditedPhoto.h"
#include "ExifPhotos.h"

#include "batch/browser/HDRBatchExposureWidget.h"
#include "batch/browser/HDRBatchWindow.h"
#include "raw/HDRRAWDevelopmentWindow.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace ExifPhotos;

namespace {

// A folder with the marked photo in each orientation ("o1.jpg" to "o8.jpg")
// and a second copy of each ("o1b.jpg" ...) for the series; 390 x 260, as
// the browser lists no picture with a side under 250.
struct SOrientedPhotos {
    SOrientedPhotos()
    {
        folder = QDir(dir.path()).canonicalPath();
        for (int o = 1; o <= 8; ++o) {
            EXPECT_TRUE(writeMarkedJpeg(photo(o), uint16_t(o), 390, 260));
            EXPECT_TRUE(QFile::copy(photo(o), second(o)));
        }
    }
    QString photo(int o) const { return QString("%1/o%2.jpg").arg(folder).arg(o); }
    QString second(int o) const { return QString("%1/o%2b.jpg").arg(folder).arg(o); }
    QTemporaryDir dir;
    QString folder;
};

int orientationOf(const QString& path) { return QFileInfo(path).baseName().mid(1, 1).toInt(); }

// What a user sees of one picture: its format and where its marks are.
struct SSeen {
    bool portrait = false;
    SMarks marks;
};

SSeen seen(const uint16_t* image, int width, int height)
{
    if (!image || width <= 0 || height <= 0)
        return {};
    return {height > width, findMarks(image, width, height)};
}

void expectView(const SSeen& s, const SUprightView& view, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_EQ(s.portrait, view.portrait);
    EXPECT_STREQ(cornerName(s.marks.red), cornerName(view.red));
    EXPECT_STREQ(cornerName(s.marks.green), cornerName(view.green));
}

// Every exposure of the open series and the picture the window shows.
void expectOpened(const CTestMainWindow& window, size_t exposures, const SUprightView& view,
                  const std::string& what)
{
    const CExposureSeries* series = window.m_pExposureSeries;
    ASSERT_NE(series, nullptr) << what;
    ASSERT_EQ(series->m_Exposures.size(), exposures) << what;
    for (const CExposure* e : series->m_Exposures)
        expectView(seen(e->m_pImage, e->m_iWidth, e->m_iHeight), view,
                   what + " " + e->FileName().toStdString());
    int width = 0, height = 0;
    const uint16_t* shown = window.seriesImage(width, height);
    expectView(seen(shown, width, height), view, what + " (shown)");
}

// The browser on the folder: its preview of each photo once all are
// loaded, then the chosen photo opened from it.
void browseAndOpen(CTestMainWindow& window, const SOrientedPhotos& photos, int chosen,
                   bool autoRotate)
{
    HDRBatchWindow* browser = window.m_pBatchWindow;
    browser->setStartFolder(photos.folder);
    int previews = 0;
    bool shown = false;
    QElapsedTimer clock;
    clock.start();
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        // Listed once all sixteen photos are loaded; closed anyway after a
        // while, so that a browser that lists nothing fails the test.
        const bool loaded = browser->isVisible() && !browser->isScanning() &&
                            !browser->isLoading() && browser->loadThreads().size() == 16;
        if (!loaded && clock.elapsed() < 30000)
            return;
        answer.stop();
        shown = loaded;
        for (const HDRBatchExposureWidget* widget : browser->seriesWidgets()) {
            const CExposure* e = widget->series()->m_Exposures.at(0);
            const int o = orientationOf(e->FilePath());
            expectView(seen(e->m_pPreviewImage, e->m_iPreviewWidth, e->m_iPreviewHeight),
                       autoRotate ? uprightView(o) : uprightView(1),
                       "browser preview of " + e->FileName().toStdString());
            ++previews;
        }
        browser->m_ProjectFiles = {SExp{photos.photo(chosen)}};
        browser->close();
    });
    answer.start(10);
    window.exposureSeriesBrowse();
    ASSERT_TRUE(shown) << "the browser did not list the photos";
    EXPECT_EQ(previews, 16);
    expectOpened(window, 1, autoRotate ? uprightView(chosen) : uprightView(1),
                 "o" + std::to_string(chosen) + " from the browser");
}

}  // namespace

TEST(MainWindowExifOrientation,
     EachOrientationOpensUprightThroughEveryLoaderAndAsStoredWithoutRotation)
{
    const SOrientedPhotos photos;
    CTestMainWindow window;
    window.show();
    ASSERT_NE(g_pRawDevelopmentWindow, nullptr);
    QCheckBox* rotate = g_pRawDevelopmentWindow->m_pOrientationCheckBox;
    ASSERT_TRUE(rotate->isChecked()) << "automatic rotation is on from the start";
    CBoxAnswerer boxes(EAnswer::Nein);
    for (const bool autoRotate : {true, false}) {
        rotate->setChecked(autoRotate);
        const std::string mode = autoRotate ? "rotation on, " : "rotation off, ";
        for (int o = 1; o <= 8; ++o) {
            const SUprightView view = autoRotate ? uprightView(o) : uprightView(1);
            const std::string name = mode + "o" + std::to_string(o);
            window.documents()->loadImage(photos.photo(o), true);
            expectOpened(window, 1, view, name + " opened");
            window.documents()->loadExposureLatitude({photos.photo(o), photos.second(o)}, true);
            expectOpened(window, 2, view, name + " as a series");
        }
        // A mirrored orientation chosen in the browser.
        browseAndOpen(window, photos, 7, autoRotate);
    }
    rotate->setChecked(true);
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}

namespace {

// The picture of a written file as a viewer shows it: turned by the
// orientation the file carries; and that orientation (0 without one).
struct SViewed {
    SSeen seen;
    int orientation = 0;
};

SViewed viewFile(const QString& path)
{
    SViewed viewed;
    const QByteArray name = QFile::encodeName(path);
    FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(),
                                      JPEG_EXIFROTATE);
    if (!bitmap)
        return viewed;
    viewed.orientation = exifOrientation(bitmap);
    viewed.seen = {FreeImage_GetHeight(bitmap) > FreeImage_GetWidth(bitmap), findMarks(bitmap)};
    FreeImage_Unload(bitmap);
    return viewed;
}

// The picture a written file stores, not turned by any orientation.
SSeen storedInFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    FIBITMAP* bitmap = FreeImage_Load(FreeImage_GetFileType(name.constData(), 0), name.constData(), 0);
    if (!bitmap)
        return {};
    const SSeen stored{FreeImage_GetHeight(bitmap) > FreeImage_GetWidth(bitmap), findMarks(bitmap)};
    FreeImage_Unload(bitmap);
    return stored;
}

// Saves the result through the window's own command under the path.
void saveResult(CTestMainWindow& window, const QString& path)
{
    CCropAccepter crop(window.m_pCropWindow);
    CFileDialogAnswerer dialog(path);
    window.saveResultImageAct->trigger();
    ASSERT_EQ(dialog.dialogs, 1);
}

}  // namespace

// A photo opened upright stays as it is shown: the result file says
// "upright", so a viewer and the program itself show it as saved, and the
// project opens again as it was saved.
TEST(MainWindowExifOrientation, AnUprightPhotoIsSavedUprightAndNeverTurnedAgain)
{
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    const SOrientedPhotos photos;
    const SUprightView view = uprightView(6);
    const QString result = photos.folder + "/ergebnis.jpg";
    const QString project = photos.folder + "/gedreht.mirevalProject";
    CTestMainWindow window;
    window.show();
    CBoxAnswerer boxes(EAnswer::Nein);
    window.documents()->loadImage(photos.photo(6), true);
    expectOpened(window, 1, view, "o6 opened");
    saveResult(window, result);
    const SViewed viewed = viewFile(result);
    EXPECT_EQ(viewed.orientation, 1);
    expectView(viewed.seen, view, "the result in a viewer");
    ASSERT_TRUE(window.documents()->saveProjectTo(project));

    window.documents()->loadImage(result, true);
    expectOpened(window, 1, view, "the result opened");
    ASSERT_TRUE(window.documents()->openProject(project));
    expectOpened(window, 1, view, "the project opened again");
    HDRMainWindow::setQuestionSeam(nullptr);
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}

// Without automatic rotation a photo opens as its file stores it, and its
// result keeps the file's orientation, so a viewer shows it as it shows the
// photo; also after the project is saved and opened again. Once the user
// turns the picture, the result is what the program shows, marked upright.
TEST(MainWindowExifOrientation, WithoutRotationTheResultKeepsThePhotosOrientation)
{
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    const SOrientedPhotos photos;
    const QString project = photos.folder + "/liegend.mirevalProject";
    CTestMainWindow window;
    window.show();
    CBoxAnswerer boxes(EAnswer::Nein);
    QCheckBox* rotate = g_pRawDevelopmentWindow->m_pOrientationCheckBox;
    rotate->setChecked(false);
    window.documents()->loadImage(photos.photo(6), true);
    expectOpened(window, 1, uprightView(1), "o6 opened as stored");

    struct SStep {
        const char* name;
        std::function<void()> before;
        int orientation;       // the written file's
        SUprightView stored;   // the picture the file stores
        SUprightView viewed;   // what a viewer shows of it
    };
    const SStep steps[] = {
        {"as opened", [] {}, 6, uprightView(1), uprightView(6)},
        {"project opened again",
         [&] {
             ASSERT_TRUE(window.documents()->saveProjectTo(project));
             window.documents()->loadImage(photos.photo(1), true);
             ASSERT_TRUE(window.documents()->openProject(project));
         },
         6, uprightView(1), uprightView(6)},
        {"turned left by the user", [&] { window.RotateLeft(); }, 1, uprightView(8), uprightView(8)},
    };
    int n = 0;
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        const QString result = photos.folder + QString("/ergebnis%1.jpg").arg(++n);
        saveResult(window, result);
        const SViewed viewed = viewFile(result);
        EXPECT_EQ(viewed.orientation, step.orientation);
        expectView(storedInFile(result), step.stored, "the picture the result stores");
        expectView(viewed.seen, step.viewed, "the result in a viewer");
    }
    rotate->setChecked(true);
    HDRMainWindow::setQuestionSeam(nullptr);
    EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
}
