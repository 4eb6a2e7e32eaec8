// The main window's keys from "settings/shortcuts.ini" of the current folder.
#include "MainWindowFixture.h"

#include "GUI/GuiTestEnvironment.h"
#include "app/windows/HDRShortcutWindow.h"
#include "postprocessing/dock/HDRPostProcessingDockWidget.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QShortcut>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the test in a folder whose settings/shortcuts.ini holds the text (no
// file for a null text).
class MainWindowShortcuts : public ::testing::Test
{
protected:
    void useFile(const char* text)
    {
        m_sOld = QDir::currentPath();
        QDir::setCurrent(m_Dir.path());
        if (!text)
            return;
        QDir().mkpath("settings");
        QFile file("settings/shortcuts.ini");
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
    void TearDown() override
    {
        if (!m_sOld.isEmpty())
            QDir::setCurrent(m_sOld);
    }

private:
    QTemporaryDir m_Dir;
    QString m_sOld;
};

}  // namespace

TEST_F(MainWindowShortcuts, NoFileGivesNoKeys)
{
    useFile(nullptr);
    CTestMainWindow window;
    for (QAction* action : window.findChildren<QAction*>())
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    EXPECT_EQ(window.zoomInShortcut, nullptr);
    EXPECT_EQ(window.zoomOutShortcut, nullptr);
    EXPECT_EQ(window.zoomActualSizeShortcut, nullptr);
    EXPECT_EQ(window.magnifierLockShortcut, nullptr);
    EXPECT_TRUE(window.m_pPostProcessingDockWidget->radarToolTipKeys().isEmpty());
}

TEST_F(MainWindowShortcuts, KeysOfTheFileAndEmptyOrMissingOnesLeftOut)
{
    useFile("[Menu]\nnewProjectAct=Ctrl+N\nhelpAct=\nexitAct=QKeySequence::Quit\n"
            "getUndoAct=Ctrl+G\nloadExposureLatitudeAct=Ctrl+L\nexportExposureSeriesAct=Ctrl+E\n"
            "panoramaViewAct=Ctrl+P\n"
            "[Other]\nzoomIn=Ctrl++\nzoomActualSize=Ctrl+0\nmagnifierLock=M\n");
    CTestMainWindow window;
    EXPECT_EQ(window.newProjectAct->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_TRUE(window.helpAct->shortcut().isEmpty());
    EXPECT_EQ(window.exitAct->shortcut(), QKeySequence(QKeySequence::Quit));
    ASSERT_NE(window.zoomInShortcut, nullptr);
    EXPECT_EQ(window.zoomInShortcut->key(), QKeySequence("Ctrl++"));
    EXPECT_EQ(window.zoomInShortcut->context(), Qt::WidgetWithChildrenShortcut);
    EXPECT_EQ(window.zoomOutShortcut, nullptr);
    ASSERT_NE(window.zoomActualSizeShortcut, nullptr);
    ASSERT_NE(window.magnifierLockShortcut, nullptr);
    EXPECT_EQ(window.magnifierLockShortcut->parent(), &window);
    EXPECT_EQ(window.m_pPostProcessingDockWidget->radarToolTipKeys(), "M");
    // The undo key goes back to the last undo point.
    EXPECT_EQ(window.getUndoAct->shortcut(), QKeySequence("Ctrl+G"));
    // The series-load and series-export keys bind no action of the main
    // window, not even the menu's series load; the shortcut overview lists
    // them all the same.
    for (QAction* action : window.findChildren<QAction*>())
        for (const char* key : {"Ctrl+L", "Ctrl+E"})
            EXPECT_NE(action->shortcut(), QKeySequence(key)) << action->text().toStdString();
    auto* overview = window.findChild<HDRShortcutWindow*>();
    ASSERT_NE(overview, nullptr);
    for (const char* row : {"[Menu]getUndoAct</font><br><font size=4><b>KEY_Ctrl G",
                            "[Menu]loadExposureLatitudeAct</font><br><font size=4><b>KEY_Ctrl L",
                            "[Menu]exportExposureSeriesAct</font><br><font size=4><b>KEY_Ctrl E"})
        EXPECT_TRUE(overview->page().contains(QLatin1String(row))) << row;
    EXPECT_FALSE(overview->page().contains("[Menu]helpAct"));
    // The panorama viewer's key is neither bound nor listed.
    for (QAction* action : window.findChildren<QAction*>())
        EXPECT_NE(action->shortcut(), QKeySequence("Ctrl+P")) << action->text().toStdString();
    EXPECT_FALSE(overview->page().contains("panoramaViewAct"));
}
