// The image browser opened from the window: by its action, with the series
// the user chose in it, or on a dropped folder. An open photo gives way only
// to a chosen series, after the save question.
#include "EditedPhoto.h"

#include "app/SessionState.h"
#include "batch/browser/HDRBatchWindow.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include "GUI/Controls.h"

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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
