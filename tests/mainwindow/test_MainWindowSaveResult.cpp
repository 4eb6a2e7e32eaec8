// Saving the result from the window's menu: the next dialog starts in the
// folder of the last file written, never in that of a save that failed; the
// progress window says the file is being saved while it is written.
#include "EditedPhoto.h"

#include "mainwindow/documents/LastSaveSettings.h"
#include "mainwindow/documents/ResultImageFormats.h"
#include "views/CCropWindow.h"

#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Goes on from the result crop window with "Speichern" whenever it shows,
// while the object lives.
class CCropAccepter {
public:
    explicit CCropAccepter(CCropWindow* crop)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [crop] {
            if (!crop->isVisible())
                return;
            for (QPushButton* button : crop->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Speichern"))
                    button->click();
        });
        m_Timer.start(20);
    }

private:
    QTimer m_Timer;
};

}  // namespace

TEST(MainWindowSaveResult, OnlyAWrittenFileDecidesWhereTheNextDialogStarts)
{
    // The preview question, should it come, keeps the preview size.
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    SPhotoFolder photos;
    const QString remembered = photos.folder + "/remembered";
    ASSERT_TRUE(QDir().mkpath(remembered));
    ASSERT_TRUE(QDir().mkpath(photos.folder + "/results"));
    CCapturedOutput quiet;
    CTestMainWindow window;
    window.show();
    window.documents()->loadImage(photos.first, true);
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    writeLastSaveSetting(remembered + "/earlier.tif", "lastDialogPath", true);
    CCropAccepter crop(window.m_pCropWindow);
    CContinueClicker continueAfterError;

    const QString missing = photos.folder + "/no such folder/result.tif";
    {
        CFileDialogAnswerer dialog(missing);
        window.saveResultImageAct->trigger();
        EXPECT_EQ(dialog.dialogs, 1);
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_GE(continueAfterError.clicks(), 1);
    EXPECT_TRUE(continueAfterError.log().contains("Dateifehler")) << continueAfterError.log().toStdString();
    EXPECT_EQ(readLastSaveSetting("lastDialogPath").toStdString(), remembered.toStdString());

    const QString written = photos.folder + "/results/result.jpg";
    {
        CFileDialogAnswerer dialog(written);
        window.saveResultImageAct->trigger();
        EXPECT_EQ(dialog.dialogs, 1);
    }
    EXPECT_EQ(QImage(written).size(), QSize(320, 256));
    EXPECT_EQ(readLastSaveSetting("lastDialogPath").toStdString(), (photos.folder + "/results").toStdString());
    HDRMainWindow::setQuestionSeam(nullptr);
}

// The message each format shows before its file is written, in English.
TEST(MainWindowSaveResult, TheEnglishProgressTextSaysTheFileIsBeingSaved)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
    for (const char* ending :
         {".tif", ".pn8", ".jpg", ".tiff", ".png", ".jp2", ".ppm", ".hdr", ".exr", ".tif32", ".pfm"}) {
        SCOPED_TRACE(ending);
        const SResultFormat* format = resultFormatFor(QStringLiteral("result") + ending);
        ASSERT_NE(format, nullptr);
        const QString text = english.translate("HDRMainWindow", format->message);
        EXPECT_TRUE(text.startsWith("is being saved as ")) << text.toStdString();
        EXPECT_FALSE(text.contains("is saved")) << text.toStdString();
    }
}
