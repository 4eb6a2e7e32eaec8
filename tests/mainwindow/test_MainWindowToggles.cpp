// The dock toggles, the undo indicator, the undo-space check and the small
// accessors of the main window.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "app/ProgramInfo.h"
#include "app/windows/OptionAccessors.h"
#include "postprocessing/presets/HDRPresetCombineWindow.h"
#include "postprocessing/presets/HDRPresetsDockWidget.h"
#include "postprocessing/options/HDROptionsWindow.h"
#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "views/HDRExifDockwidget.h"
#include "views/HDRHistogramDockWidget.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

TEST(MainWindowToggles, DocksClosingThemselvesUncheckTheirActions)
{
    CTestMainWindow window;
    window.show();
    window.showExifAct->setEnabled(true);
    window.showExifAct->trigger();
    EXPECT_FALSE(window.m_pExifDock->isHidden());
    // The dock's own close signal unchecks the action, and a second trigger shows it again. The
    // Exif view is counted twice.
    emit window.m_pExifDock->closeClicked();
    EXPECT_FALSE(window.showExifAct->isChecked());
    window.showExifAct->trigger();
    EXPECT_FALSE(window.m_pExifDock->isHidden());
    EXPECT_EQ(window.hdrStatistic()->value("m_iExifViewed"), 2);

    // The histogram has a menu action and a second action. Checking one checks the other, and
    // unchecking one hides the dock and unchecks the other.
    window.showHistogramMenuAct->setEnabled(true);
    window.showHistogramMenuAct->trigger();
    EXPECT_TRUE(window.showHistogramAct->isChecked());
    EXPECT_FALSE(window.m_pHistogramDock->isHidden());
    window.showHistogramAct->setEnabled(true);
    window.showHistogramAct->trigger();
    EXPECT_FALSE(window.showHistogramMenuAct->isChecked());
    EXPECT_TRUE(window.m_pHistogramDock->isHidden());
    window.showHistogramAct->trigger();
    // After the trigger above reopens the dock, closing it from the dock unchecks both actions.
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
    // While the action is disabled, a checked action still leaves the dock hidden. Once it is
    // enabled, the same call shows the dock.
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
    // Each case is the level set, the level stored and the icon name. Every negative level is
    // stored as -1 and disables undo. Level 0 gives "01", 9 gives "10", and 10 or more gives
    // "10p".
    const std::tuple<int, int, const char*> cases[] = {
        {-1, -1, "UndoLaden"},  {-7, -1, "UndoLaden"},    {0, 0, "UndoLaden01"},
        {9, 9, "UndoLaden10"},  {10, 10, "UndoLaden10p"}, {25, 25, "UndoLaden10p"},
    };
    for (const auto& [level, stored, icon] : cases) {
        window.setUndoLevel(level);
        EXPECT_EQ(window.undoLevel(), stored) << level;
        EXPECT_EQ(window.getUndoAct->isEnabled(), stored >= 0) << level;
        EXPECT_EQ(HDRMainWindow::undoIconName(level), icon) << level;
        EXPECT_EQ(window.getUndoAct->icon().name(), icon) << level;
    }
}

namespace {

// Undo points temp0 .. temp<count - 1> of 1 KB each, with their entries.
void makeUndoPoints(HDRTimelineDockWidget* timeline, int count)
{
    for (int i = 0; i < count; ++i) {
        QDir().mkpath(userUndoFolder(i));
        QFile file(userUndoFolder(i) + "/undo.dat");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1024, 'u'));
        file.close();
        timeline->addEntry(QByteArray(), 160, 120, i, QString::number(i), true);
    }
}

}  // namespace

// Pruning beyond the allowed count (10 in the stored options), asked only
// with the safety prompts on; a single point is never pruned.
TEST(MainWindowToggles, CheckUndoSpace)
{
    // Written before any window is built so that each window reads it. The file is removed at the
    // end.
    const QString options = Program::settingsFolderPath() + "options.ini";
    QSettings(options, QSettings::IniFormat).setValue("compression/undoamountindex", 2);
    struct Case {
        int points;
        bool ask, prompts, answer;
        int result, left, asked;
    };
    // Each case is points, ask, prompts, answer, result, points left and questions asked. A single
    // point returns -1 untouched. Thirteen points with asking and prompts on ask once, then prune
    // to 10 on yes or keep all 13 on no. With asking off or prompts off, they prune to 10 without
    // a question.
    const Case cases[] = {
        {1, true, true, true, -1, 1, 0},   {13, true, true, true, 0, 10, 1},
        {13, true, true, false, 0, 13, 1}, {13, false, true, false, 0, 10, 0},
        {13, true, false, false, 0, 10, 0},
    };
    for (const Case& c : cases) {
        CTestMainWindow window;
        auto* timeline = window.findChild<HDRTimelineDockWidget*>();
        makeUndoPoints(timeline, c.points);
        window.m_pOptionsWindow->setSafetyPromptsEnabled(c.prompts);
        int asked = 0;
        HDRMainWindow::setQuestionSeam([&](const QString& title, const QString&) {
            ++asked;
            EXPECT_EQ(title, "Undo-Speicherplatz");
            return c.answer;
        });
        EXPECT_EQ(window.checkUndoSpace(c.ask), c.result);
        HDRMainWindow::setQuestionSeam(nullptr);
        EXPECT_EQ(timeline->entryCount(), c.left);
        EXPECT_EQ(asked, c.asked);
        // The folders are removed per case because every window writes to the same undo folders.
        for (int i = 0; i < c.points; ++i)
            QDir(userUndoFolder(i)).removeRecursively();
    }
    QFile::remove(options);
}

TEST(MainWindowToggles, TimelineActionFollowsTheEntries)
{
    CTestMainWindow window;
    auto* timeline = window.findChild<HDRTimelineDockWidget*>();
    timeline->addEntry(QByteArray(), 160, 120, 0, "a", true);
    timeline->addEntry(QByteArray(), 160, 120, 1, "b", true);
    window.timelineWindowAct->setEnabled(true);
    // Two calls with entries both leave the action checked, so the call sets the state rather than
    // toggling it. With no entries it unchecks.
    window.syncTimelineAction();
    EXPECT_TRUE(window.timelineWindowAct->isChecked());
    window.syncTimelineAction();
    EXPECT_TRUE(window.timelineWindowAct->isChecked());
    timeline->clearEntries();
    window.syncTimelineAction();
    EXPECT_FALSE(window.timelineWindowAct->isChecked());
}

TEST(MainWindowToggles, ResultBufferHoverSizeAndDrags)
{
    CTestMainWindow window;
    // Starting at -1 shows that the call itself sets both sizes to 0 when there is no result.
    int width = -1, height = -1;
    EXPECT_EQ(window.resultImageBuffer(width, height), nullptr);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    QPixmap out(3, 3);
    // A null buffer leaves the pixmap at its size.
    window.bufferPixmap(out, nullptr, 10, 10);
    EXPECT_EQ(out.size(), QSize(3, 3));

    window.hoverPreviewSize(width, height);
    EXPECT_EQ(width, 160);  // the offscreen screen is 800 wide
    EXPECT_EQ(height, 120);

    QMimeData text;
    text.setText("no files");
    QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // Each event starts unaccepted so that only dragEnterEvent can accept it. Text alone is
    // refused, while local file URLs are accepted.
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

TEST(MainWindowToggles, PresetCombineWindowRunsInsideTheThumbnailPause)
{
    CTestMainWindow window;
    QTimer thumbnails;
    registerPresetsPreviewTimer(&thumbnails);
    thumbnails.start(1000);
    bool stoppedWhileOpen = false;
    // The zero-delay timer runs while the combine window is open. It records whether the thumbnail
    // timer was stopped and then rejects the window.
    QTimer::singleShot(0, &window, [&] {
        stoppedWhileOpen = !thumbnails.isActive();
        window.m_pPresetCombineWindow->reject();
    });
    emit window.m_pPresetsDockWidget->combineClicked();
    EXPECT_TRUE(stoppedWhileOpen);
    // After the window closes, the thumbnail timer runs again with a 20 ms interval.
    EXPECT_TRUE(thumbnails.isActive());
    EXPECT_EQ(thumbnails.interval(), 20);
    // The local timer dies with the test, so it is unregistered first.
    registerPresetsPreviewTimer(nullptr);
}
