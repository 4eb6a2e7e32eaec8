// Saving the result from the window's menu: the next dialog starts in the
// folder of the last file written, never in that of a save that failed; the
// progress window says the file is being saved while it is written. The
// chosen file type decides the format and adds its ending to a bare name; a
// disk that fills up and a chain run that fails are told and leave the good
// file, the remembered folder, the shown picture and the count of saved
// results as they were.
#include "EditedPhoto.h"
#include "FileContents.h"

#include "FileSizeLimit.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/LastSaveSettings.h"
#include "mainwindow/documents/ResultImageFormats.h"
#include "postprocessing/KernelRecorder.h"
#include "views/CCropWindow.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <QPushButton>
#include <QTranslator>

#include <FreeImage.h>

#include <gtest/gtest.h>

#include <deque>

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

namespace {

// Answers the save dialogs the window shows, one answer each and in order,
// as a user would: chooses the file type, types the name and saves (an
// empty name cancels; no answer left cancels too). Qt's own question about
// replacing the file typed is answered "Yes".
class CSaveDialogDriver {
public:
    struct SAnswer {
        QString type;
        QString name;
    };
    explicit CSaveDialogDriver(std::deque<SAnswer> answers) : m_Answers(std::move(answers))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { answer(); });
        m_Timer.start(20);
    }
    int dialogs = 0;
    QStringList typesOffered;

private:
    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal);
            box && qobject_cast<QFileDialog*>(box->parent())) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || !dialog->isVisible())
            return;
        // A dialog that did not take its answer within a second is cancelled.
        if (dialog == m_pLastDialog) {
            if (++m_iWaited > 50) {
                ADD_FAILURE() << "the dialog did not take the name";
                dialog->reject();
            }
            return;
        }
        m_pLastDialog = dialog;
        m_iWaited = 0;
        ++dialogs;
        typesOffered = dialog->nameFilters();
        if (m_Answers.empty() || m_Answers.front().name.isEmpty()) {
            if (!m_Answers.empty())
                m_Answers.pop_front();
            dialog->reject();
            return;
        }
        const SAnswer a = m_Answers.front();
        m_Answers.pop_front();
        dialog->selectNameFilter(a.type);
        EXPECT_EQ(dialog->selectedNameFilter(), a.type)
            << "the dialog offers no type " << a.type.toStdString();
        dialog->selectFile(a.name);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(a.name);
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    std::deque<SAnswer> m_Answers;
    QPointer<QFileDialog> m_pLastDialog;
    int m_iWaited = 0;
    QTimer m_Timer;
};

// A picture file as FreeImage reads it: its format, size and bits per pixel.
struct SPictureFile {
    FREE_IMAGE_FORMAT format = FIF_UNKNOWN;
    int width = 0, height = 0;
    unsigned bpp = 0;
    bool operator==(const SPictureFile&) const = default;
};

SPictureFile pictureFile(const QString& path)
{
    SPictureFile file;
    const QByteArray name = QFile::encodeName(path);
    file.format = FreeImage_GetFileType(name.constData(), 0);
    // FreeImage names every portable map after its first plug-in.
    if (fileBytes(path).startsWith("P6"))
        file.format = FIF_PPMRAW;
    if (FIBITMAP* bitmap = FreeImage_Load(file.format, name.constData(), 0)) {
        file.width = int(FreeImage_GetWidth(bitmap));
        file.height = int(FreeImage_GetHeight(bitmap));
        file.bpp = FreeImage_GetBPP(bitmap);
        FreeImage_Unload(bitmap);
    }
    return file;
}

std::ostream& operator<<(std::ostream& out, const SPictureFile& f)
{
    return out << "format " << int(f.format) << ", " << f.width << " x " << f.height << ", "
               << f.bpp << " bits";
}

QString type(unsigned code) { return savedFormatFilter(code); }

// The photo open at full size in the real window, its result saved through
// the menu and the dialog; questions are answered as the row says.
class MainWindowResultSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = false;
        CSessionState::instance()->m_bRealTimeMode = true;
        HDRMainWindow::setQuestionSeam([this](const QString&, const QString& text) {
            m_Questions << text;
            return text.contains(QString::fromUtf8("existiert bereits")) && m_bReplace;
        });
        ASSERT_TRUE(QDir().mkpath(m_sFolder));
        m_Window.show();
        m_Window.documents()->loadImage(m_Photos.first, true);
        ASSERT_NE(m_Window.m_pExposureSeries, nullptr);
        ASSERT_NE(m_Window.m_pCurrentPostProcessing, nullptr);
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        CSessionState::instance()->m_bPreviewMode = true;
    }
    // Saves through the menu with the answers; the dialogs shown.
    int save(std::deque<CSaveDialogDriver::SAnswer> answers)
    {
        CSaveDialogDriver driver(std::move(answers));
        m_Window.saveResultImageAct->trigger();
        return driver.dialogs;
    }
    QImage shownPicture() const { return m_Window.m_pImagePreview->label()->pixmap().toImage(); }
    // The usage statistics' count of saved results.
    int savedCount() const { return m_Window.hdrStatistic()->value("m_iImagesSaved"); }

    SPhotoFolder m_Photos;
    QString m_sFolder = m_Photos.folder + "/results";
    QStringList m_Questions;
    bool m_bReplace = true;
    CCapturedOutput m_Quiet;
    CContinueClicker m_Clicker;
    CTestMainWindow m_Window;
    CCropAccepter m_Crop{m_Window.m_pCropWindow};
};

}  // namespace

// The file type chosen and the name typed, as a new user gives them: the
// type decides the format, a bare name gets the type's ending, endings count
// without regard to case, and an ending of another type the program writes
// keeps the name and gives that type's format.
TEST_F(MainWindowResultSave, TheChosenTypeDecidesTheFormatAndAddsItsEnding)
{
    const SPictureFile tiff8{FIF_TIFF, 320, 256, 24}, tiff16{FIF_TIFF, 320, 256, 48};
    const SPictureFile jpeg{FIF_JPEG, 320, 256, 24}, png16{FIF_PNG, 320, 256, 48};
    const SPictureFile ppm16{FIF_PPMRAW, 320, 256, 48}, jp2{FIF_JP2, 320, 256, 48};
    const SPictureFile exr{FIF_EXR, 320, 256, 96};
    const struct {
        unsigned type;      // format code of the chosen file type
        const char* typed;  // the name typed
        const char* file;   // the file written
        SPictureFile written;
        unsigned code;  // the type the next dialog preselects
    } rows[] = {
        {7, "a", "a.png", png16, 7},
        {7, "b.PNG", "b.PNG", png16, 7},
        {7, "c.png", "c.png", png16, 7},
        {2, "d.tif", "d.tif", tiff16, 2},
        {2, "e", "e.tiff", tiff16, 2},
        {0, "f.TIFF", "f.TIFF", tiff8, 0},
        {0, "g", "g.tif", tiff8, 0},
        {1, "h", "h.jpg", jpeg, 1},
        {1, "i.JPEG", "i.JPEG", jpeg, 1},
        {1, "j.Png", "j.Png", png16, 7},
        {9, "k", "k.ppm", ppm16, 9},
        {9, "l.PPM", "l.PPM", ppm16, 9},
        {8, "m", "m.jp2", jp2, 8},
        {8, "n.tiff", "n.tiff", tiff16, 2},
        {7, "o.final", "o.final.png", png16, 7},
        {2, "p.exr", "p.exr", exr, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(type(row.type).toStdString() + " + \"" + row.typed + "\"");
        const QString file = m_sFolder + "/" + row.file;
        EXPECT_EQ(save({{type(row.type), m_sFolder + "/" + row.typed}}), 1);
        EXPECT_EQ(pictureFile(file), row.written);
        EXPECT_EQ(QDir(m_sFolder)
                      .entryList(QDir::Files)
                      .filter(QString(row.typed).section('.', 0, 0) + ".")
                      .size(),
                  1)
            << "one file, " << row.file;
        EXPECT_EQ(readLastSavedFormat(), row.code);
        EXPECT_EQ(m_Clicker.clicks(), 0) << m_Clicker.log().toStdString();
    }
    EXPECT_TRUE(m_Questions.isEmpty()) << m_Questions.join('\n').toStdString();
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), m_sFolder);
}

// A bare name whose added ending names a file that is there already is
// asked about: "Nein" shows the dialog again and keeps the file, "Ja"
// replaces it.
TEST_F(MainWindowResultSave, ABareNameDoesNotReplaceAFileUnasked)
{
    const QString existing = m_sFolder + "/x.png";
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB888).save(existing));
    const QByteArray before = fileBytes(existing);
    m_bReplace = false;
    EXPECT_EQ(save({{type(7), m_sFolder + "/x"}, {type(7), QString()}}), 2);
    ASSERT_EQ(m_Questions.size(), 1);
    EXPECT_EQ(m_Questions[0], QString::fromUtf8("Die Datei x.png existiert bereits. Ersetzen?"));
    EXPECT_EQ(fileBytes(existing), before);
    EXPECT_EQ(QDir(m_sFolder).entryList(QDir::Files), QStringList{"x.png"});

    m_bReplace = true;
    EXPECT_EQ(save({{type(7), m_sFolder + "/x"}}), 1);
    EXPECT_EQ(m_Questions.size(), 2);
    EXPECT_EQ(pictureFile(existing), (SPictureFile{FIF_PNG, 320, 256, 48}));
}

// Saved over a good file in each offered type on a disk that fills one byte
// before the end of the new file: the user reads that the file was not
// written, the good file keeps its bytes, the dialog's folder is not
// remembered and no saved result is counted. With room, the file is whole
// and counted.
TEST_F(MainWindowResultSave, ADiskThatFillsUpIsToldAndKeepsTheGoodFile)
{
    const QString elsewhere = m_Photos.folder + "/remembered";
    for (const unsigned code : {0u, 1u, 2u, 7u, 9u, 8u}) {
        const QString ending = savedFormatEnding(code);
        SCOPED_TRACE(type(code).toStdString());
        // The good file: the result turned, 256 x 320.
        const QString good = m_sFolder + "/good" + ending;
        m_Window.RotateLeft();
        ASSERT_EQ(save({{type(code), good}}), 1);
        const SPictureFile turned = pictureFile(good);
        ASSERT_EQ(turned.width, 256);
        const QByteArray goodBytes = fileBytes(good);
        m_Window.RotateRight();
        // With room the result as it is now, whole: its size on disk.
        const QString probe = m_sFolder + "/probe" + ending;
        const int savedBefore = savedCount();
        ASSERT_EQ(save({{type(code), probe}}), 1);
        EXPECT_EQ(savedCount(), savedBefore + 1);
        EXPECT_EQ(pictureFile(probe).width, 320);
        EXPECT_EQ(pictureFile(probe).bpp, turned.bpp);
        const qint64 size = QFileInfo(probe).size();

        ASSERT_TRUE(writeLastSaveSetting(elsewhere + "/x", "lastDialogPath", true));
        const int clicks = m_Clicker.clicks();
        {
            const CFileSizeLimit full(rlim_t(size - 1));
            EXPECT_EQ(save({{type(code), good}}), 1);
        }
        EXPECT_EQ(savedCount(), savedBefore + 1);
        EXPECT_GT(m_Clicker.clicks(), clicks);
        EXPECT_TRUE(m_Clicker.log().contains(
            QString::fromUtf8("Dateifehler: %1 konnte nicht erstellt werden").arg(good)))
            << m_Clicker.log().toStdString();
        EXPECT_FALSE(m_Clicker.log().contains("Speichern erfolgreich"));
        EXPECT_EQ(fileBytes(good), goodBytes);
        EXPECT_EQ(readLastSaveSetting("lastDialogPath"), elsewhere);
        for (const QString& name : QDir(m_sFolder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(name.startsWith("good") || name.startsWith("probe"))
                << "left behind: " << name.toStdString();
    }
}

// A full-size chain run that fails when the result is saved: the run says
// why, nothing is written, the user reads that the file was not made, and
// the fitted preview keeps the picture it showed; no saved result is
// counted. Once the run works again the save writes the chain's result and
// counts it.
TEST_F(MainWindowResultSave, AFailedChainRunWritesNothingAndKeepsThePreview)
{
    // The histogram shown large in the preview (the fitted preview).
    emit m_Window.m_pHistogramDock->showHistogram();
    ASSERT_TRUE(m_Window.m_pImagePreview->isFitted());
    const QImage shown = shownPicture();
    const QString file = m_sFolder + "/failed.tiff";
    const int saved = savedCount();
    {
        CKernelRecorder failing;
        failing.m_bForward = true;
        failing.m_failOn = QStringLiteral("MP_calcPixelDeNoiseColor");
        // The last run fails...
        m_Window.refreshClicked();
        EXPECT_GE(m_Clicker.clicks(), 1);
        EXPECT_TRUE(
            m_Clicker.log().contains(QString::fromUtf8("Es steht nicht genug Arbeitsspeicher")))
            << m_Clicker.log().toStdString();
        EXPECT_EQ(shownPicture(), shown);
        // ... and so does the run the save makes.
        const int calls = failing.m_calls.size();
        EXPECT_EQ(save({{type(2), file}}), 1);
        EXPECT_GT(failing.m_calls.size(), calls) << "the save ran the chain again";
        EXPECT_FALSE(m_Clicker.log().contains("Speichern erfolgreich"));
        EXPECT_TRUE(m_Clicker.log().contains(
            QString::fromUtf8("Dateifehler: %1 konnte nicht erstellt werden").arg(file)))
            << m_Clicker.log().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(QDir(m_sFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(shownPicture(), shown);
    EXPECT_TRUE(readLastSaveSetting("lastDialogPath").isEmpty());
    EXPECT_EQ(savedCount(), saved);

    EXPECT_EQ(save({{type(2), file}}), 1);
    EXPECT_EQ(pictureFile(file), (SPictureFile{FIF_TIFF, 320, 256, 48}));
    EXPECT_EQ(savedCount(), saved + 1);
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), m_sFolder);
}

// The file types in English, and the English type chosen decides as the
// German one does.
TEST_F(MainWindowResultSave, TheFileTypesAreTranslated)
{
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_en_GB")));
    QCoreApplication::installTranslator(&english);
    const QStringList types = resultFileFilters();
    const QString png = types.value(3);
    CSaveDialogDriver driver({{png, m_sFolder + "/english"}});
    m_Window.saveResultImageAct->trigger();
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(types, (QStringList{"TIFF 8-bit (*.tif)", "JPEG 8-bit (*.jpg)",
                                  "TIFF 16-bit (*.tiff)", "PNG 16-bit (*.png)",
                                  "PPM 16-bit (*.ppm)", "JPEG 2000 16-bit (*.jp2)"}));
    EXPECT_EQ(driver.typesOffered, types);
    EXPECT_EQ(pictureFile(m_sFolder + "/english.png"), (SPictureFile{FIF_PNG, 320, 256, 48}));
    EXPECT_EQ(readLastSavedFormat(), 7u);
}

// The dialogs' store cannot be written (its name is taken by a folder): the
// picture is saved and said to be, and the store's failure goes to the log.
TEST_F(MainWindowResultSave, AStoreThatCannotBeWrittenIsLoggedNotToldAsAFailedSave)
{
    const QString store = Program::settingsFolderPath() + "lastsaveformat.ini";
    QFile::remove(store);
    ASSERT_TRUE(QDir().mkpath(store + "/taken"));
    const QString file = m_sFolder + "/stored.png";
    EXPECT_EQ(save({{type(7), file}}), 1);
    EXPECT_EQ(pictureFile(file), (SPictureFile{FIF_PNG, 320, 256, 48}));
    EXPECT_EQ(m_Clicker.clicks(), 0) << m_Clicker.log().toStdString();
    const QString log = QString::fromStdString(m_Quiet.text());
    EXPECT_TRUE(log.contains("File not written: " + QDir::toNativeSeparators(store)))
        << log.right(2000).toStdString();
    EXPECT_TRUE(QFileInfo(store + "/taken").isDir());
}
