// The timeline dock inside the window: deleting an undo point by its button
// asks, renumbers the folders and lowers the window's undo level.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "postprocessing/options/HDROptionsWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Each folder's undo.dat is filled with the digit of the index it was made for. The first byte
// therefore shows which point now sits at `index`, and '?' means there is no file.
char folderMark(int index)
{
    QFile file(userUndoFolder(index) + "/undo.dat");
    return file.open(QIODevice::ReadOnly) ? file.read(1).at(0) : '?';
}

}  // namespace

TEST(MainWindowTimeline, DeleteButtonRenumbersAndLowersTheUndoLevel)
{
    CTestMainWindow window;
    HDRTimelineDockWidget* timeline = window.m_pTimelineDock;
    for (int i = 0; i < 3; ++i) {
        QDir().mkpath(userUndoFolder(i));
        QFile file(userUndoFolder(i) + "/undo.dat");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(64, char('0' + i)));
        file.close();
        timeline->addEntry(QByteArray(), 160, 120, i, QString::number(i), true);
    }
    // Level 2 is the newest of the three points.
    window.setUndoLevel(2);
    window.m_pOptionsWindow->setSafetyPromptsEnabled(true);
    QStringList asked;
    bool answer = false;
    // The seam stands in for the question box: it records each title and returns `answer`. The
    // first click is refused, so nothing is deleted.
    HDRMainWindow::setQuestionSeam([&](const QString& title, const QString&) {
        asked << title;
        return answer;
    });
    timeline->deleteButton(0)->click();
    EXPECT_EQ(timeline->entryCount(), 3);
    answer = true;
    timeline->deleteButton(0)->click();
    HDRMainWindow::setQuestionSeam(nullptr);
    EXPECT_EQ(asked, QStringList({"Löschen eines Undo-Punktes", "Löschen eines Undo-Punktes"}));
    EXPECT_EQ(timeline->entryCount(), 2);
    // Deleting point 0 moved points 1 and 2 down one folder, removed the last folder and lowered
    // the level from 2 to 1.
    EXPECT_EQ(folderMark(0), '1');
    EXPECT_EQ(folderMark(1), '2');
    EXPECT_FALSE(QDir(userUndoFolder(2)).exists());
    EXPECT_EQ(window.undoLevel(), 1);
    EXPECT_TRUE(window.getUndoAct->isEnabled());
    EXPECT_TRUE(timeline->windowTitle().startsWith("Timeline Window - 2 Undo-Einträge"));
    for (int i = 0; i < 3; ++i)
        removeDir(userUndoFolder(i));
}
