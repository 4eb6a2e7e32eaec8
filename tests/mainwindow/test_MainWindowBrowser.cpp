// The image browser opened from the window: by its action, with the series
// the user chose in it, or on a dropped folder. An open photo gives way only
// to a chosen series, after the save question.
#include "EditedPhoto.h"

#include "app/SessionState.h"
#include "batch/browser/HDRBatchExposureWidget.h"
#include "batch/browser/HDRBatchWindow.h"
#include "model/EngineRunLock.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include "GUI/Controls.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

// Acts on the browser once it shows, then closes it. The browser scans
// while it is being shown: the answer waits until its own loop runs.
class CBrowserAnswer {
public:
    CBrowserAnswer(HDRBatchWindow* browser, std::function<void()> act)
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this, browser, act] {
            m_iShownTicks = browser->isVisible() ? m_iShownTicks + 1 : 0;
            if (m_iShownTicks < 3)
                return;
            m_Timer.stop();
            m_sTitle = browser->windowTitle();
            m_sFolder = browser->m_pSourcePathLineEdit->text();
            if (act)
                act();
            browser->close();
        });
        m_Timer.start(5);
    }
    bool answered() const { return !m_sTitle.isEmpty(); }
    QString m_sTitle;
    QString m_sFolder;

private:
    QTimer m_Timer;
    int m_iShownTicks = 0;
};

// count photos of 300 x 260, prefix_1.png ..., in a new folder.
void writePhotos(const QString& folder, const QString& prefix, int count)
{
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 1; i <= count; ++i) {
        QImage photo(300, 260, QImage::Format_RGB888);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(40 * i, x * 255 / 300, y * 255 / 260));
        ASSERT_TRUE(photo.save(QStringLiteral("%1/%2_%3.png").arg(folder, prefix).arg(i)));
    }
}

// Waits until the browser has listed its folder and ended its preview pass
// (or found nothing to show).
bool browserDone(HDRBatchWindow* browser)
{
    return QTest::qWaitFor(
        [&] {
            return !browser->isScanning() && !browser->isLoading() &&
                   (browser->seriesWidgets().isEmpty() || browser->m_pProgressBar->value() == 100);
        },
        60000);
}

// The series titles the browser lists, sorted.
QStringList listedTitles(HDRBatchWindow* browser)
{
    QStringList titles;
    for (HDRBatchExposureWidget* widget : browser->seriesWidgets())
        titles << widget->title();
    titles.sort();
    return titles;
}

}  // namespace

TEST(MainWindowBrowser, TheChosenSeriesIsOpenedAndNoChoiceLeavesAnEmptyWindowEmpty)
{
    QTemporaryDir dir;
    const QString photo = writeNoisyPhoto(dir);
    CTestMainWindow window;
    window.show();
    HDRBatchWindow* browser = window.m_pBatchWindow;
    {
        CBrowserAnswer answer(browser, nullptr);
        window.exposureSeriesBrowse();
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(window.m_pExposureSeries, nullptr);
        EXPECT_FALSE(window.saveProjectAct->isEnabled());
    }
    CBrowserAnswer answer(browser, [&] { browser->m_ProjectFiles = {SExp{photo}}; });
    window.exposureSeriesBrowse();
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(answer.m_sTitle, "Bilddaten-Browser");
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    ASSERT_EQ(window.m_pExposureSeries->m_Exposures.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(window.m_pExposureSeries->m_Exposures[0]->m_sFilePath),
              QDir::cleanPath(photo));
}

// The browser is chosen in first; the save question follows a choice. A kept
// photo keeps its picture, its unsaved mark and its preview mode, which the
// browser switches while it computes its previews.
TEST(MainWindowBrowser, AnEditedPhotoGivesWayOnlyToAChosenSeriesAndTheSaveQuestion)
{
    HDRMainWindow::setQuestionSeam(nullptr);
    SPhotoFolder photos;
    struct SCase {
        const char* name;
        bool choose;
        EAnswer answer;
        int saveQuestions;
        bool replaced;
    };
    const SCase cases[] = {{"nothing chosen", false, EAnswer::Nein, 0, false},
                           {"Abbrechen", true, EAnswer::Abbrechen, 1, false},
                           {"Nein", true, EAnswer::Nein, 1, true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTestMainWindow window;
        openEditedPhoto(window, photos.first, photos.project);
        // The browser leaves preview mode off when it closes.
        CSessionState::instance()->m_bPreviewMode = true;
        const SDocumentState before = documentState(window);

        HDRBatchWindow* browser = window.m_pBatchWindow;
        CBoxAnswerer boxes(c.answer);
        CBrowserAnswer answer(browser, [&] {
            if (c.choose)
                browser->m_ProjectFiles = {SExp{photos.other}};
        });
        window.exposureSeriesBrowse();

        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(boxes.saveQuestions.size(), c.saveQuestions);
        EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
        const SDocumentState after = documentState(window);
        if (c.replaced) {
            EXPECT_EQ(after.master, photos.other);
            EXPECT_EQ(after.width, 300);
        } else {
            EXPECT_TRUE(after == before) << after.master.toStdString() << " " << after.width
                                         << " unsaved " << after.unsaved;
            EXPECT_TRUE(CSessionState::instance()->m_bPreviewMode);
        }
    }
}

// The save question after a choice in the browser leaves the engine free:
// a preset preview's chain run (another thread) takes it while the user
// answers, as it does during the other opens' question.
TEST(MainWindowBrowser, ThePresetPreviewsRunWhileTheSaveQuestionIsOpen)
{
    HDRMainWindow::setQuestionSeam(nullptr);
    SPhotoFolder photos;
    CTestMainWindow window;
    openEditedPhoto(window, photos.first, photos.project);
    HDRBatchWindow* browser = window.m_pBatchWindow;
    CBoxAnswerer boxes(EAnswer::Nein);
    bool engineFree = false;
    boxes.whileAsked = [&engineFree] {
        std::thread preview([&engineFree] {
            engineFree = engineRunLock().tryLock(2000);
            if (engineFree)
                engineRunLock().unlock();
        });
        preview.join();
    };
    CBrowserAnswer answer(browser, [&] { browser->m_ProjectFiles = {SExp{photos.other}}; });
    window.exposureSeriesBrowse();
    ASSERT_EQ(boxes.saveQuestions.size(), 1);
    EXPECT_TRUE(engineFree) << "the engine was held while the save question was open";
    EXPECT_EQ(documentState(window).master, photos.other);
}

TEST(MainWindowBrowser, ADroppedFolderOpensTheBrowserOnIt)
{
    QTemporaryDir dir;
    CTestMainWindow window;
    window.show();
    CBrowserAnswer answer(window.m_pBatchWindow, nullptr);
    window.documents()->dropPaths({dir.path()});
    // The browser opens a moment after the drop has been handled.
    EXPECT_FALSE(answer.answered());
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.answered(); }, 3000));
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(answer.m_sFolder)),
              QDir::cleanPath(dir.path()));
    EXPECT_EQ(window.m_pExposureSeries, nullptr);
}

// The browser measures each series it lists through the dock's noise rows;
// once it closes they show the open photo's values again, not the last
// listed series' (which read 0.0 %).
TEST(MainWindowBrowser, TheOpenPhotosNoiseReadoutsComeBackAfterBrowsing)
{
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    CSessionState::instance()->m_bPreviewMode = false;
    QTemporaryDir photos;
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(MP_SOURCE_DIR "/tests/data/coffee.png", folder.filePath("coffee.png")));
    CTestMainWindow window;
    window.show();
    window.documents()->loadImage(writeNoisyPhoto(photos), true);
    HDRPostProcessingDockWidget* dock = window.m_pPostProcessingDockWidget;
    const SNoiseReadouts before = dock->noiseReadouts();
    ASSERT_GT(before.sourceLevel, 0.0f);
    ASSERT_NE(before.sourceText, "---");

    HDRBatchWindow* browser = window.m_pBatchWindow;
    browser->setStartFolder(folder.path());
    bool measured = false;
    CBrowserAnswer answer(browser, [&] {
        measured = QTest::qWaitFor([&] { return dock->m_pSourceNoiseText->text() != before.sourceText; }, 20000);
    });
    window.exposureSeriesBrowse();
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(measured) << "the browser measured nothing through the dock";

    const SNoiseReadouts after = dock->noiseReadouts();
    EXPECT_EQ(after.sourceLevel, before.sourceLevel);
    EXPECT_EQ(after.resultLevel, before.resultLevel);
    EXPECT_EQ(after.sourceIso, before.sourceIso);
    const std::pair<QString, QString> shown[] = {{after.sourceText, before.sourceText},
                                                 {after.resultText, before.resultText},
                                                 {after.colourText, before.colourText},
                                                 {after.isoText, before.isoText},
                                                 {after.sourceBadge, before.sourceBadge},
                                                 {after.resultBadge, before.resultBadge}};
    for (const auto& [now, then] : shown)
        EXPECT_EQ(now.toStdString(), then.toStdString());
    HDRMainWindow::setQuestionSeam(nullptr);
}

// The user types the source folder "f3" on to "f30", goes back, chooses "f3"
// once more and then opens a photo of "f30": each time the browser lists the
// photos of the folder it shows, and only those.
TEST(MainWindowBrowser, ANewSourceFolderListsOnlyItsOwnPhotos)
{
    QTemporaryDir dir;
    const QString three = QDir(dir.path()).canonicalPath() + "/f3";
    const QString two = three + "0";
    ASSERT_NO_FATAL_FAILURE(writePhotos(three, "three", 3));
    ASSERT_NO_FATAL_FAILURE(writePhotos(two, "two", 2));
    const QString threeTitles = "three_1_png three_2_png three_3_png";
    const QString twoTitles = "two_1_png two_2_png";
    CTestMainWindow window;
    window.show();
    HDRBatchWindow* browser = window.m_pBatchWindow;
    browser->setStartFolder(three);
    QStringList listed, groupTitles;
    const auto look = [&] {
        ASSERT_TRUE(browserDone(browser));
        listed << listedTitles(browser).join(' ');
        groupTitles << browser->m_pSeriesGroupBox->title();
    };
    CBrowserAnswer answer(browser, [&] {
        look();
        browser->m_pSourcePathLineEdit->setText(two);
        look();
        browser->m_pSourcePathLineEdit->setText(three);
        look();
        CFileDialogAnswer chosen(three);
        browser->m_pSourceButton->click();
        look();
        browser->m_pSourcePathLineEdit->setText(two);
        look();
        ASSERT_FALSE(browser->seriesWidgets().isEmpty());
        browser->seriesWidgets()[0]->openAsProjectAction()->trigger();
    });
    window.exposureSeriesBrowse();
    ASSERT_TRUE(answer.answered());
    const QStringList expected = {threeTitles, twoTitles, threeTitles, threeTitles, twoTitles};
    EXPECT_EQ(listed.join(" | ").toStdString(), expected.join(" | ").toStdString());
    EXPECT_EQ(groupTitles.join(" | ").toStdString(),
              "Bilder: 3 | Bilder: 2 | Bilder: 3 | Bilder: 3 | Bilder: 2");
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    ASSERT_EQ(window.m_pExposureSeries->m_Exposures.size(), 1u);
    EXPECT_TRUE(window.m_pExposureSeries->m_Exposures[0]->m_sFilePath.startsWith(two + "/"))
        << window.m_pExposureSeries->m_Exposures[0]->m_sFilePath.toStdString();
}

// Beside one good photo: a photo too small, an empty .jpg, a note named .png
// and a .jpg cut before its picture; then a folder of two photos too small.
// The browser lists what it can and tells, in the window's language, how
// many files it left out and why; its log names each of them.
TEST(MainWindowBrowser, LeftOutFilesAreCountedByReasonInTheWindowsLanguage)
{
    QTemporaryDir dir;
    const QString mixed = dir.filePath("mixed"), small = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(mixed) && QDir().mkpath(small));
    const QImage photo =
        QImage(QStringLiteral(MP_SOURCE_DIR "/tests/data/coffee.png")).scaled(320, 256);
    ASSERT_TRUE(photo.save(mixed + "/good.jpg"));
    ASSERT_TRUE(photo.scaled(320, 240).save(mixed + "/wide.jpg"));
    for (const char* name : {"a.jpg", "b.jpg"})
        ASSERT_TRUE(photo.scaled(320, 240).save(small + "/" + name));
    QFile good(mixed + "/good.jpg");
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const std::pair<const char*, QByteArray> files[] = {{"empty.jpg", QByteArray()},
                                                        {"notes.png", "a note, no picture"},
                                                        {"cut.jpg", good.read(200)}};
    for (const auto& [name, bytes] : files) {
        QFile file(mixed + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    const struct {
        const char* language;
        const char* pictures;
        const char* finished;
        const char* nothing;
    } cases[] = {
        {"de_DE", "Bilder: 1",
         "Bildersuche abgeschlossen. 4 Dateien ausgelassen (zu klein, eine Seite unter "
         "250 Pixel: 1; nicht lesbar: 2; kein Bild: 1).",
         "Der Quellordner enthält keine verwendbaren Bilder. 2 Dateien ausgelassen (zu klein, "
         "eine Seite unter 250 Pixel: 2)."},
        {"en_GB", "Pictures: 1",
         "Search finished. 4 files left out (too small, a side under 250 pixels: 1; unreadable: 2; "
         "not a picture: 1).",
         "The source folder holds no usable pictures. 2 files left out (too small, a side "
         "under 250 pixels: 2)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        QTranslator translation;
        ASSERT_TRUE(translation.load(QStringLiteral(MP_PROGRAM_QM_DIR "/talvorn_") + c.language));
        QCoreApplication::installTranslator(&translation);
        CCapturedOutput log;
        CTestMainWindow window;
        window.show();
        HDRBatchWindow* browser = window.m_pBatchWindow;
        browser->setStartFolder(mixed);
        QStringList listed, statuses, groupTitles;
        bool statusWhole = true;
        const auto look = [&] {
            ASSERT_TRUE(browserDone(browser));
            listed << listedTitles(browser).join(' ');
            groupTitles << browser->m_pSeriesGroupBox->title();
            QLabel* status = browser->m_pStatusLabel;
            statuses << status->text();
            statusWhole = statusWhole && status->sizeHint().width() <= status->width() &&
                          status->geometry().right() < browser->width();
        };
        CBrowserAnswer answer(browser, [&] {
            look();
            browser->m_pSourcePathLineEdit->setText(small);
            look();
        });
        window.exposureSeriesBrowse();
        QCoreApplication::removeTranslator(&translation);
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(listed.join(" | ").toStdString(), "good_jpg | ");
        EXPECT_EQ(groupTitles.value(0).toStdString(), c.pictures);
        EXPECT_EQ(statuses.value(0).toStdString(), c.finished);
        EXPECT_EQ(statuses.value(1).toStdString(), c.nothing);
        EXPECT_TRUE(statusWhole) << "the status is cut";
        const std::string text = log.text();
        for (const QString& line : {"Left out (too small): " + mixed + "/wide.jpg",
                                    "Left out (unreadable): " + mixed + "/empty.jpg",
                                    "Left out (unreadable): " + mixed + "/cut.jpg",
                                    "Left out (not a picture): " + mixed + "/notes.png"})
            EXPECT_NE(text.find(line.toStdString()), std::string::npos) << line.toStdString();
    }
}
