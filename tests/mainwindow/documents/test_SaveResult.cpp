/*
 * Tests CDocuments' saving of the result image and depth map through a FakeDocumentHost, and the
 * LastSaveSettings store behind the save dialog. Each test presets the host's answers: the
 * dialog's file, the crop window's result, the preview flags and the yes/no reply. It then calls
 * saveResultImage or saveDepthMap and checks what the host recorded (filters, start file,
 * progress, questions, counters) and what reached the disk or the settings file. The fixture
 * resets the global preview scaling factor to 1 before and after each test, because
 * PreviewQuestion changes it for the whole engine.
 */
#include "FakeDocumentHost.h"

#include "GUI/GuiTestEnvironment.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/LastSaveSettings.h"

#include "app/ProgramInfo.h"
#include "engine/MP_State.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <FreeImage.h>
#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

class SaveResult : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts with nothing remembered from earlier saves; the first checks of
        // DialogPreselectsTheLastFormat depend on that.
        DocTest::clearDialogMemory();
        MP_SetPreviewScalingFactor(1.0f);
    }
    void TearDown() override { MP_SetPreviewScalingFactor(1.0f); }

    QTemporaryDir dir;
    FakeDocumentHost host;
    // Members are built in declaration order, so host already exists when docs receives its
    // address.
    CDocuments docs{&host};
};

}  // namespace

TEST_F(SaveResult, DialogPreselectsTheLastFormat)
{
    // An empty answer acts as a cancelled dialog: saveResultImage returns false, opens no progress
    // window and writes no settings file.
    host.saveAnswer = "";
    EXPECT_FALSE(docs.saveResultImage());
    EXPECT_EQ(host.dialogFilter, "Jpeg 8-Bit (*.jpg)");  // no store yet
    EXPECT_EQ(host.dialogStartFile, "MyImage");          // no photo, no folder
    EXPECT_EQ(host.dialogFilters, "TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;"
                                  "PNG 16-Bit (*.png);;PPM 16-Bit (*.ppm);;Jpeg 16-Bit (*.jp2)");
    EXPECT_FALSE(QFile::exists(Program::settingsFolderPath() + "lastsaveformat.ini"));  // cancel remembers nothing
    EXPECT_EQ(host.progressOpen, 0);

    // A store that exists but has no format key makes the dialog preselect the first filter in the
    // list, not the Jpeg default used when there is no store.
    writeLastSaveSetting("x", "other", false);
    docs.saveResultImage();
    EXPECT_EQ(host.dialogFilter, "TIF 8-Bit (*.tif)");  // store without the key

    // Saving as .tif32 writes a plain .tif file but remembers code 5, and the folder is stored.
    // The next dialog then offers the 32-bit TIFF filter and starts at folder plus proposed name
    // plus "_mireval".
    host.saveAnswer = dir.filePath("r.tif32");
    host.proposedName = "Bild";
    ASSERT_TRUE(docs.saveResultImage());
    EXPECT_EQ(readLastSavedFormat(), 5u);
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), dir.path());
    EXPECT_TRUE(QFile::exists(dir.filePath("r.tif")));
    EXPECT_EQ(host.progressOpen, 1);
    EXPECT_EQ(host.progressClosed, 1);
    EXPECT_EQ(host.counted, QStringList{"m_iImagesSaved"});
    docs.saveResultImage();
    EXPECT_EQ(host.dialogFilter, "TIFF 32-Bit (*.tif32 *.tif)");
    EXPECT_EQ(host.dialogStartFile, dir.path() + "/Bild_mireval");
}

// The first dialog starts in the photo's folder under another name than the
// photo's; later ones in the folder last used.
TEST_F(SaveResult, FirstDialogStartsBesideThePhotoWithoutNamingIt)
{
    // With a photo loaded and no folder remembered, the result dialog proposes coffee_mireval and
    // the depth-map dialog proposes coffee_depthmap, both in the photo's folder.
    host.masterPath = dir.filePath("photos/coffee.png");
    host.proposedName = "coffee";
    host.saveAnswer = "";
    docs.saveResultImage();
    EXPECT_EQ(host.dialogStartFile, dir.path() + "/photos/coffee_mireval");
    docs.saveDepthMap();
    EXPECT_EQ(host.dialogStartFile, dir.path() + "/photos/coffee_depthmap");

    host.saveAnswer = dir.filePath("elsewhere/x.tif");
    // The target folder must exist for the save to succeed and for its folder to be remembered.
    QDir().mkpath(dir.filePath("elsewhere"));
    ASSERT_TRUE(docs.saveResultImage());
    host.saveAnswer = "";
    docs.saveResultImage();
    EXPECT_EQ(host.dialogStartFile, dir.path() + "/elsewhere/coffee_mireval");
}

TEST_F(SaveResult, ResultsFolderWinsAndIsNotRemembered)
{
    // The stored folder is /old/place, since a true third argument stores the folder of the given
    // path. The results folder set next overrides it for the dialog, but after the save the stored
    // folder is unchanged and only the format code (9 for this .ppm) is updated.
    writeLastSaveSetting("/old/place/x.jpg", "lastDialogPath", true);
    host.results = dir.path();
    host.saveAnswer = dir.filePath("a.ppm");
    ASSERT_TRUE(docs.saveResultImage());
    EXPECT_EQ(host.dialogStartFile, dir.path() + "/MyImage");
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), "/old/place");
    EXPECT_EQ(readLastSavedFormat(), 9u);
}

TEST_F(SaveResult, SendSaveRemembersNothing)
{
    // Passing a path with the send flag skips the dialog and writes no settings at all.
    ASSERT_TRUE(docs.saveResultImage(dir.filePath("s.png"), true));
    EXPECT_EQ(host.dialogCalls, 0);
    EXPECT_FALSE(QFile::exists(Program::settingsFolderPath() + "lastsaveformat.ini"));
}

TEST_F(SaveResult, CropWindowNotAcceptedSavesNothing)
{
    // With post-processing visible, the crop window is asked first; an iResult of 1 stops the save
    // before the dialog is shown.
    host.postProcessingVisible = true;
    host.cropAnswer.iResult = 1;
    host.saveAnswer = dir.filePath("a.ppm");
    EXPECT_FALSE(docs.saveResultImage());
    EXPECT_EQ(host.dialogCalls, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("a.ppm")));

    host.cropAnswer.iResult = 0;
    host.cropAnswer.data.bCropUsed = true;
    host.cropAnswer.data.rFrame.setValues(0, 0, 0.5f, 1);
    host.cropAnswer.data.fAspectRatio = -1;
    // The accepted crop keeps the frame's left half: the 8×6 result becomes a 4×6 file.
    ASSERT_TRUE(docs.saveResultImage());
    FIBITMAP* b = FreeImage_Load(FIF_PPMRAW, QFile::encodeName(dir.filePath("a.ppm")).constData(), 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FreeImage_GetWidth(b), 4u);  // left half of 8
    EXPECT_EQ(FreeImage_GetHeight(b), 6u);
    FreeImage_Unload(b);
}

TEST_F(SaveResult, PreviewQuestion)
{
    struct SCase
    {
        bool preview;
        float factor;
        bool yes;
        bool send;
        int questions;
        int toggles;
    };
    const SCase cases[] = {
        {true, 1.0f, true, false, 0, 0},   // full-size preview: no question
        {false, 0.5f, true, false, 0, 0},
        {true, 0.5f, false, false, 1, 0},  // "Nein": the preview result is saved
        {true, 0.5f, true, false, 1, 2},   // "Ja": full size, then back to preview
        {true, 0.5f, true, true, 1, 2},
    };
    for (const SCase& c : cases) {
        // A fresh host and document per case, so the question and toggle counts start at zero.
        FakeDocumentHost h;
        CDocuments d(&h);
        h.preview = c.preview;
        h.yesAnswer = c.yes;
        MP_SetPreviewScalingFactor(c.factor);
        ASSERT_TRUE(d.saveResultImage(dir.filePath("p.ppm"), c.send));
        EXPECT_EQ(h.questions.size(), c.questions);
        EXPECT_EQ(h.toggles, c.toggles);
        if (c.questions) {
            // The send flag only changes the wording of the question.
            EXPECT_EQ(h.questions[0], c.send ? QString::fromUtf8("Preview-Modus! Neu berechnen für SendTo?")
                                             : QString("Preview-Modus! Neu berechnen?"));
        }
    }
}

TEST(LastSaveSettings, Stores)
{
    // The folder of a Windows path is stored with forward slashes. A path without any folder, as
    // in the next call, is stored unchanged.
    writeLastSaveSetting("C:\\Bilder\\x.jpg", "lastDialogPath", true);
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), "C:/Bilder");
    writeLastSaveSetting("nofolder", "lastDialogPath", true);
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), "nofolder");
    EXPECT_EQ(readLastSaveSetting("missing"), "");
    writeLastFileFilter("Jpeg (*.jpg)");
    EXPECT_EQ(readLastFileFilter(), "Jpeg (*.jpg)");
    // savedFormatCode ignores the case of the ending and returns -1 for unknown endings.
    // savedFormatFilter returns an empty filter for code 10.
    EXPECT_EQ(savedFormatCode("a.tiff"), 2);
    EXPECT_EQ(savedFormatCode("a.tif"), 0);
    EXPECT_EQ(savedFormatCode("a.TIF"), 0);
    EXPECT_EQ(savedFormatCode("a.Tif32"), 5);
    EXPECT_EQ(savedFormatCode("a.bmp"), -1);
    EXPECT_EQ(savedFormatFilter(10), "");
}
