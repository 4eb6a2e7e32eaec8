/*
 * Tests the image-opening commands of CDocuments against a FakeDocumentHost, which records dialog
 * answers, warnings, loaded paths, usage counters and the order of view calls. Each test sets
 * answers on the host, runs one command and checks what the host recorded and what the last-save
 * settings now hold. The fixture fills a temporary folder with four copies of one test picture and
 * one text file, so readable and unreadable choices sit side by side. The final test calls the
 * engine's bitmap loader directly and compares its pixels with a FreeImage reference.
 */
#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/LastSaveSettings.h"

#include "app/ProgramInfo.h"
#include "engine/MP_State.h"

#include <QFile>

#include <cstring>
#include <QTemporaryDir>

#include <FreeImage.h>
#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

class OpenImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before any file is copied, so a dialog folder or file filter remembered by an
        // earlier test cannot reach this test's checks on lastDialogPath and the filter.
        DocTest::clearDialogMemory();
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
            // All four names hold the same bytes, so any difference between loads comes only from
            // the path and the order.
            QFile::copy(MP_TEST_DATA_DIR "/coffee.png", dir.filePath(name));
        }
        // notes.txt has a picture-free content and serves as the unreadable choice in several
        // tests.
        QFile text(dir.filePath("notes.txt"));
        text.open(QIODevice::WriteOnly);
        text.write("not an image");
    }

    QString path(const char* name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    FakeDocumentHost host;
    // host is declared before docs, so it is built first and destroyed last, and the pointer docs
    // holds stays valid for docs' whole life.
    CDocuments docs{&host};
};

}  // namespace

TEST_F(OpenImages, AtMostThreeReadableFilesInOrder)
{
    // Four files are chosen. The limit keeps the first three (a, notes, c), the unreadable
    // notes.txt then drops out, and only a and c load. The counter still records the four that
    // were chosen.
    host.openAnswers = {path("a.png"), path("notes.txt"), path("c.png"), path("d.png")};
    docs.loadExposureLatitude();
    EXPECT_EQ(host.warnings, QStringList{QString::fromUtf8("Es können maximal 3 Bilder geladen werden.")});
    EXPECT_EQ(host.loadedPaths, (QStringList{path("a.png"), path("c.png")}));
    EXPECT_TRUE(host.counted.contains("m_iExposureSeriesImagesLoaded+4"));
    EXPECT_TRUE(host.counted.contains("m_iRawDevMotiv0"));
    // A series load shows stage 0, runs noise and denoise, and only then sets stage 0.
    EXPECT_EQ(host.calls, (QStringList{"show 0", "noise", "denoise", "stage 0"}));
    // The first file's folder, where the next dialog starts.
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), dir.path());
    EXPECT_EQ(readLastFileFilter(), "PNG (*.png)");
}

TEST_F(OpenImages, APictureReducedToTheLimitIsNotedOnceAfterLoading)
{
    // Without a reduction note from the host, a load gives no warning.
    docs.loadExposureLatitude({path("a.png"), path("b.png")});
    EXPECT_TRUE(host.warnings.isEmpty());
    // Once the host reports a reduction, the same load shows that text exactly once, after
    // loading.
    host.reductionNote = "reduced";
    docs.loadExposureLatitude({path("a.png"), path("b.png")});
    EXPECT_EQ(host.warnings, QStringList{"reduced"});
}

TEST_F(OpenImages, NoReadableFileLoadsNothing)
{
    // missing.txt does not exist, and host.series stays false, so no series is created when
    // nothing is readable.
    docs.loadExposureLatitude({path("notes.txt"), path("missing.txt")});
    EXPECT_TRUE(host.loadedPaths.isEmpty());
    EXPECT_FALSE(host.series);
}

// The file is chosen and checked before the open document is closed.
TEST_F(OpenImages, CancelledDialogOrUnreadableFileKeepsTheDocument)
{
    // series true marks an open document that must survive both the cancelled dialog and the
    // unreadable choice.
    host.series = true;
    docs.loadImage();
    EXPECT_EQ(host.newProjects, 0);
    EXPECT_TRUE(host.series);
    EXPECT_EQ(readLastFileFilter(), "PNG (*.png)");
    EXPECT_TRUE(host.loadedPaths.isEmpty());
    EXPECT_FALSE(host.counted.contains("m_iSingleImagesLoaded"));

    // A missing file gives one warning that contains its path, and no new project is started.
    host.openAnswer = path("missing.png");
    docs.loadImage();
    EXPECT_EQ(host.newProjects, 0);
    EXPECT_TRUE(host.series);
    ASSERT_EQ(host.warnings.size(), 1);
    EXPECT_TRUE(host.warnings.first().contains(path("missing.png")));

    // the save question cancelled: nothing happens
    FakeDocumentHost h2;
    CDocuments d2(&h2);
    h2.series = true;
    // Declining the new-project step stops the load even though a readable file was chosen.
    h2.newProjectAnswer = false;
    h2.openAnswer = path("a.png");
    d2.loadImage();
    EXPECT_TRUE(h2.series);
    EXPECT_TRUE(h2.loadedPaths.isEmpty());
}

TEST_F(OpenImages, OptionsFolderWinsAndIsNotRemembered)
{
    // The remembered folder is written first, so the test can see that the options folder
    // overrides it without replacing it.
    writeLastSaveSetting("/remembered", "lastDialogPath", false);
    host.singleFolder = "/options/single";
    host.openAnswer = path("b.png");
    docs.loadImage();
    EXPECT_EQ(host.openFolder, "/options/single");
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), "/remembered");
    EXPECT_EQ(host.loadedPaths, QStringList{path("b.png")});
    EXPECT_TRUE(host.counted.contains("m_iSingleImagesLoaded"));

    // With no options folder, the dialog starts at the remembered folder, and the chosen file's
    // folder becomes the new remembered one.
    host.singleFolder.clear();
    docs.loadImage();
    EXPECT_EQ(host.openFolder, "/remembered");
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), dir.path());
}

TEST_F(OpenImages, FailedLoadsLeaveNoDocument)
{
    host.ensureAnswer = false;  // RAW development window not accepted
    docs.loadImage(path("a.png"));
    EXPECT_EQ(host.newProjects, 1);
    EXPECT_TRUE(host.loadedPaths.isEmpty());

    FakeDocumentHost h2;
    CDocuments d2(&h2);
    // The series takes none of the images, so it is deleted again, no view call is made, and the
    // progress levels seen are 1 and then 5.
    h2.seriesCount = 0;  // the series refused every image
    h2.importLevels = 2;
    d2.loadImage(path("a.png"));
    EXPECT_EQ(h2.deletedSeries, 1);
    EXPECT_FALSE(h2.series);
    EXPECT_TRUE(h2.calls.isEmpty());
    EXPECT_EQ(h2.progressLevels, (QList<int>{1, 5}));
}

TEST_F(OpenImages, FilterPluginModeRefuses)
{
    // In filter mode both commands refuse, each posting its own plugin message, and neither loads
    // anything.
    host.filterMode = true;
    docs.loadImageFromAction(path("a.png"));
    docs.exposureSeriesBrowse();
    EXPECT_EQ(host.pluginMessages, (QList<int>{1, 3}));
    EXPECT_TRUE(host.loadedPaths.isEmpty());
}

TEST_F(OpenImages, BrowserWithoutChoiceStartsAnEmptyDocument)
{
    docs.exposureSeriesBrowse();
    EXPECT_FALSE(host.projectSaveEnabled);
    EXPECT_EQ(host.newProjects, 1);
    EXPECT_TRUE(host.counted.contains("m_iImageBrowserOpened"));

    FakeDocumentHost h2;
    CDocuments d2(&h2);
    h2.browserChooses = true;
    // Only the path of this browser entry is checked; the test expects it to be loaded.
    h2.browserList = {SExp{path("b.png"), nullptr, -1.0f}};
    d2.exposureSeriesBrowse();
    EXPECT_EQ(h2.loadedPaths, QStringList{path("b.png")});
}

TEST_F(OpenImages, ProjectStagesAndFit)
{
    // The arguments true, false, false give stage 1 and skip denoise, unlike the series load
    // above.
    docs.afterImagesLoaded(true, false, false);
    EXPECT_EQ(host.calls, (QStringList{"show 1", "noise", "stage 1"}));

    // Batch mode suppresses the fit. After that it runs once per new document, so the second call
    // adds nothing.
    MP_SetBatchMode(1);
    docs.applyPendingFit();
    EXPECT_EQ(host.fits, 0);
    MP_SetBatchMode(0);
    docs.applyPendingFit();
    docs.applyPendingFit();
    EXPECT_EQ(host.fits, 1);  // once per new document
    docs.setFitPending();
    host.previewExists = false;
    // Both of the next two calls fit (fits goes from 1 to 3), so a call made without a preview
    // leaves the fit pending for the next one.
    docs.applyPendingFit();
    host.previewExists = true;
    docs.applyPendingFit();
    EXPECT_EQ(host.fits, 3);
}

TEST_F(OpenImages, RealTimeSwitch)
{
    // Switching on and then off asks for one refresh and ends with refreshing disabled.
    docs.realTimeModeToggled(true);
    docs.realTimeModeToggled(false);
    EXPECT_FALSE(host.realTime);
    EXPECT_EQ(host.calls, (QStringList{"refresh", "refreshEnabled 0"}));
}

TEST_F(OpenImages, CurveDialogsAndFilterList)
{
    host.curveAnswer = "/c/curve.ini";
    // The save dialog starts in the settings folder; the open dialog below starts in the host's
    // presets folder.
    EXPECT_EQ(docs.saveCurveFileDialog(), "/c/curve.ini");
    EXPECT_EQ(host.curveFolder, Program::settingsFolderPath());
    EXPECT_EQ(host.curveFilters, "Kuvendatei (*.ini)");
    EXPECT_EQ(host.curveTitle, "Kurvendatei speichern");
    host.presetsFolderPath = "/presets";
    docs.openCurveFileDialog();
    EXPECT_EQ(host.curveFolder, "/presets");
    // Only the save dialog's answer is remembered, as its folder "/c".
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), "/c");

    // The filter list is one string joined with ";;", with 30 entries from "all files" to the
    // catch-all group.
    const QStringList filters = CDocuments::openFileFilter().split(";;");
    ASSERT_EQ(filters.size(), 30);
    EXPECT_EQ(filters.first(), "Alle Dateien (*.*)");
    EXPECT_EQ(filters.last(), "others (*.koa *.iff *.lbm *.pict *.pct *.pic *.sgi)");
}

// The engine's bitmap loading: by content first (a PNG named ".jpg" still
// loads), null for files that are no picture.
TEST_F(OpenImages, BitmapByContentThenByName)
{
    // PNG bytes under a .jpg name: the loader must detect the format from the content.
    QFile::copy(MP_TEST_DATA_DIR "/coffee.png", path("really_a_png.jpg"));
    FIBITMAP* reference = FreeImage_Load(FIF_PNG, QFile::encodeName(path("a.png")).constData(), 0);
    ASSERT_NE(reference, nullptr);
    float luminance = -1.0f;
    FIBITMAP* bitmap = CDocuments::loadImageToFiBitmap(path("really_a_png.jpg"), &luminance);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(bitmap), FreeImage_GetWidth(reference));
    EXPECT_EQ(FreeImage_GetHeight(bitmap), FreeImage_GetHeight(reference));
    EXPECT_EQ(FreeImage_GetBPP(bitmap), FreeImage_GetBPP(reference));
    // The pixel buffers are compared byte by byte over pitch times height, so padding bytes are
    // covered too.
    EXPECT_EQ(0, std::memcmp(FreeImage_GetBits(bitmap), FreeImage_GetBits(reference),
                             FreeImage_GetPitch(bitmap) * FreeImage_GetHeight(bitmap)));
    // luminance keeps its initial -1, because no RAW preview was measured.
    EXPECT_EQ(luminance, -1.0f);  // no RAW preview to measure
    FreeImage_Unload(bitmap);
    FreeImage_Unload(reference);

    // A text file renamed .png still gives null, so the name alone never makes a file load.
    QFile::copy(path("notes.txt"), path("notes.png"));
    for (const char* name : {"notes.txt", "notes.png", "missing.png"}) {
        EXPECT_EQ(CDocuments::loadImageToFiBitmap(path(name), &luminance), nullptr) << name;
    }
}
