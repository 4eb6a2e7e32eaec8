// The image browser opened from the window: by its action, with the series
// the user chose in it, or on a dropped folder.
#include "MainWindowFixture.h"

#include "batch/browser/HDRBatchWindow.h"
#include "mainwindow/documents/CDocuments.h"
#include "model/CExposureSeries.h"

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

TEST(MainWindowBrowser, TheChosenSeriesIsOpenedAndNoChoiceLeavesAnEmptyDocument)
{
    QTemporaryDir dir;
    const QString photo = writeNoisyPhoto(dir);
    CTestMainWindow window;
    window.show();
    HDRBatchWindow* browser = window.m_pBatchWindow;
    {
        CBrowserAnswer answer(browser, [&] { browser->m_ProjectFiles = {SExp{photo}}; });
        window.exposureSeriesBrowse();
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(answer.m_sTitle, "Bilddaten-Browser");
    }
    ASSERT_NE(window.m_pExposureSeries, nullptr);
    ASSERT_EQ(window.m_pExposureSeries->m_Exposures.size(), 1u);
    EXPECT_EQ(QDir::cleanPath(window.m_pExposureSeries->m_Exposures[0]->m_sFilePath),
              QDir::cleanPath(photo));

    // Leaving the browser without a choice: no document, nothing to save.
    // The open document is not saved first.
    window.saveProjectAct->setEnabled(true);
    HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    CBrowserAnswer answer(browser, nullptr);
    window.exposureSeriesBrowse();
    HDRMainWindow::setQuestionSeam(nullptr);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(window.m_pExposureSeries, nullptr);
    EXPECT_FALSE(window.saveProjectAct->isEnabled());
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
