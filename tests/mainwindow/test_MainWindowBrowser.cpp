// The image browser opened from the window: by its action, with the series
// the user chose in it, or on a dropped folder. An open photo gives way only
// to a chosen series, after the save question.
#include "EditedPhoto.h"

#include "app/SessionState.h"
#include "batch/browser/HDRBatchWindow.h"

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
