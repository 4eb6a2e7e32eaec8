// The dock toggles, the undo indicator, the undo-space check and the small
// accessors of the main window.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "mainwindow/pending/HDRStatistic.h"
#include "mainwindow/pending/HDRTimelineDockWidget.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

TEST(MainWindowToggles, DocksClosingThemselvesUncheckTheirActions)
{
    CTestMainWindow window;
    window.show();
    window.showExifAct->setEnabled(true);
    window.showExifAct->trigger();
    EXPECT_FALSE(window.m_pExifDock->isHidden());
    emit window.m_pExifDock->closeClicked();
    EXPECT_FALSE(window.showExifAct->isChecked());
    window.showExifAct->trigger();
    EXPECT_FALSE(window.m_pExifDock->isHidden());
    EXPECT_EQ(window.hdrStatistic()->value("m_iExifViewed"), 2);

    window.showHistogramMenuAct->setEnabled(true);
    window.showHistogramMenuAct->trigger();
    EXPECT_TRUE(window.showHistogramAct->isChecked());
    EXPECT_FALSE(window.m_pHistogramDock->isHidden());
    window.showHistogramAct->setEnabled(true);
    window.showHistogramAct->trigger();
    EXPECT_FALSE(window.showHistogramMenuAct->isChecked());
    EXPECT_TRUE(window.m_pHistogramDock->isHidden());
    window.showHistogramAct->trigger();
    emit window.m_pHistogramDock->closeClicked();
    EXPECT_FALSE(window.showHistogramAct->isChecked());
    EXPECT_FALSE(window.showHistogramMenuAct->isChecked());

    emit window.m_pTimelineDock->SigClosed();
    EXPECT_FALSE(window.timelineWindowAct->isChecked());
}

TEST(MainWindowToggles, InfoDockStaysHiddenWhileItsActionIsDisabled)
{
    CTestMainWindow window;
    window.show();
    window.infoAct->setChecked(true);
    window.showInfoClicked();
    EXPECT_TRUE(window.m_pInfoDockWidget->isHidden());
    window.infoAct->setEnabled(true);
    window.showInfoClicked();
    EXPECT_FALSE(window.m_pInfoDockWidget->isHidden());
    emit window.m_pInfoDockWidget->closeClicked();
    EXPECT_FALSE(window.infoAct->isChecked());
}

TEST(MainWindowToggles, FrameColourLabel)
{
    CTestMainWindow window;
    window.frameColorAct->setChecked(true);
    EXPECT_EQ(window.frameColorAct->text(), "Rahmenfarbe: Ambient");
    window.frameColorAct->setChecked(false);
    EXPECT_EQ(window.frameColorAct->text(), "Rahmenfarbe: Graukarte");
}

TEST(MainWindowToggles, UndoLevelIcons)
{
    CTestMainWindow window;
    const std::tuple<int, int, const char*> cases[] = {
        {-1, -1, "UndoLaden"},  {-7, -1, "UndoLaden"},    {0, 0, "UndoLaden01"},
        {9, 9, "UndoLaden10"},  {10, 10, "UndoLaden10p"}, {25, 25, "UndoLaden10p"},
    };
    for (const auto& [level, stored, icon] : cases) {
        window.setUndoLevel(level);
        EXPECT_EQ(window.m_iUndoLevel, stored) << level;
        EXPECT_EQ(window.getUndoAct->isEnabled(), stored >= 0) << level;
        EXPECT_EQ(HDRMainWindow::undoIconName(level), icon) << level;
        EXPECT_EQ(window.getUndoAct->icon().name(), icon) << level;
    }
}

// Pruning by the timeline's count, asked only with the safety prompts on.
TEST(MainWindowToggles, CheckUndoSpace)
{
    struct Case {
        int toPrune;
        bool ask, prompts, answer;
        int result, pruned, asked;
    };
    const Case cases[] = {
        {0, true, true, true, 0, 0, 0},    {-1, true, true, true, -1, 0, 0},
        {3, true, true, true, 0, 3, 1},    {3, true, true, false, 0, 0, 1},
        {3, false, true, false, 0, 3, 0},  {3, true, false, false, 0, 3, 0},
    };
    for (const Case& c : cases) {
        CTestMainWindow window;
        auto* timeline = window.findChild<HDRTimelineDockWidget*>();
        timeline->setUndoPointsToPrune(c.toPrune);
        window.m_pOptionsWindow->setSafetyPromptsEnabled(c.prompts);
        int asked = 0;
        HDRMainWindow::setQuestionSeam([&](const QString& title, const QString&) {
            ++asked;
            EXPECT_EQ(title, "Undo-Speicherplatz");
            return c.answer;
        });
        EXPECT_EQ(window.checkUndoSpace(c.ask), c.result);
        HDRMainWindow::setQuestionSeam(nullptr);
        EXPECT_EQ(timeline->prunedCount(), c.pruned);
        EXPECT_EQ(asked, c.asked);
    }
}

TEST(MainWindowToggles, TimelineActionFollowsTheEntries)
{
    CTestMainWindow window;
    auto* timeline = window.findChild<HDRTimelineDockWidget*>();
    timeline->setEntryCount(2);
    window.timelineWindowAct->setEnabled(true);
    window.syncTimelineAction();
    EXPECT_TRUE(window.timelineWindowAct->isChecked());
    window.syncTimelineAction();
    EXPECT_TRUE(window.timelineWindowAct->isChecked());
    timeline->setEntryCount(0);
    window.syncTimelineAction();
    EXPECT_FALSE(window.timelineWindowAct->isChecked());
}

TEST(MainWindowToggles, ResultBufferHoverSizeAndDrags)
{
    CTestMainWindow window;
    int width = -1, height = -1;
    EXPECT_EQ(window.resultImageBuffer(width, height), nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    QPixmap out(3, 3);
    window.bufferPixmap(out, nullptr, 10, 10);
    EXPECT_EQ(out.size(), QSize(3, 3));

    window.hoverPreviewSize(width, height);
    EXPECT_EQ(width, 160);  // the offscreen screen is 800 wide
    EXPECT_EQ(height, 120);

    QMimeData text;
    text.setText("no files");
    QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    refused.setAccepted(false);
    window.dragEnterEvent(&refused);
    EXPECT_FALSE(refused.isAccepted());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/a.jpg")});
    QDragEnterEvent accepted(QPoint(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    accepted.setAccepted(false);
    window.dragEnterEvent(&accepted);
    EXPECT_TRUE(accepted.isAccepted());
}
