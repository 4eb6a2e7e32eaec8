// The undo history through failures, in the real window: a project whose
// timeline.ini cannot be written keeps its last save and its undo points.
#include "FailingWrite.h"
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"

#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class CHistoryWindow : public CTestMainWindow {
public:
    using HDRMainWindow::setUndoAct;
};

class CUndoHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        // The save question is answered "Nein"; warnings go to the output.
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        m_Window.show();
        docs().loadImage(writeNoisyPhoto(m_Folder), true);
        ASSERT_NE(m_Window.m_pExposureSeries, nullptr);
    }
    void TearDown() override { HDRMainWindow::setQuestionSeam(nullptr); }
    CDocuments& docs() { return *m_Window.documents(); }
    // The photo turned twice with an undo point before each turn, saved as
    // the project with its two points.
    void saveWithTwoPoints()
    {
        for (int i = 0; i < 2; ++i) {
            m_Window.setUndoAct->trigger();
            m_Window.RotateRight();
        }
        ASSERT_EQ(m_Window.m_pTimelineDock->entryCount(), 2);
        docs().setProjectPath(m_sProject);
        m_Window.saveProjectAct->trigger();
        ASSERT_FALSE(m_Window.saveProjectAct->isEnabled()) << "the save failed";
    }
    bool told(const QString& text) const { return QString::fromStdString(m_Output.text()).contains(text); }

    QTemporaryDir m_Folder;
    QString m_sProject = m_Folder.filePath("edit.mirevalProject");
    QString m_sData = m_Folder.filePath("edit.mirevaldata");
    CCapturedOutput m_Output;
    CContinueClicker m_Clicker;
    CHistoryWindow m_Window;
};

class MainWindowUndoHistory : public CUndoHistoryTest {};

}  // namespace

// timeline.ini of the new save meets a full disk: the save is told as
// failed, the last project stays byte for byte and reopens with its two
// undo points.
TEST_F(MainWindowUndoHistory, ATimelineThatCannotBeWrittenKeepsTheLastProjectAndItsHistory)
{
    saveWithTwoPoints();
    const QByteArray ini = fileBytes(m_sProject);
    const SFolderBytes data = folderBytes(m_sData);
    ASSERT_EQ(data.count("/timeline.ini"), 1u);
    ASSERT_EQ(data.count("/temp1/undo.mirevalProject"), 1u);
    ASSERT_TRUE(docs().openProject(m_sProject));
    const SShown saved = shownPicture(m_Window);
    ASSERT_EQ(m_Window.m_pTimelineDock->entryCount(), 2);
    m_Window.setUndoAct->trigger();
    m_Window.RotateRight();
    const QString title = m_Window.windowTitle();
    {
        // The disk fills up once the undo points are copied: at the file of
        // timeline.ini itself (its lock file still fits, so that the toolkit
        // takes the short file for written).
        const QString staging = m_sData + ".saving/";
        const CFailingWrite full([staging](const QString& path) {
            return path.startsWith(staging) && !path.mid(staging.size()).contains('/') && !path.endsWith(".lock") &&
                   QFileInfo::exists(staging + "temp0");
        });
        m_Window.saveProjectAct->trigger();
        EXPECT_GT(full.refused(), 0);
    }
    EXPECT_TRUE(told("Warnung: Die Datei " + m_sData + "/timeline.ini konnte nicht geschrieben werden. Das zuletzt "
                     "gespeicherte Projekt ist unverändert."))
        << m_Output.text();
    EXPECT_TRUE(m_Window.saveProjectAct->isEnabled());
    EXPECT_EQ(m_Window.windowTitle(), title);
    EXPECT_EQ(fileBytes(m_sProject), ini);
    EXPECT_TRUE(folderBytes(m_sData) == data);
    const SProjectPaths p = projectPaths(m_sProject);
    for (const QString& left : {p.staging(), p.stagedFile(), p.aside()})
        EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();

    ASSERT_TRUE(docs().openProject(m_sProject));
    EXPECT_EQ(m_Window.m_pTimelineDock->entryCount(), 2);
    EXPECT_EQ(m_Window.undoLevel(), 1);
    EXPECT_TRUE(shownPicture(m_Window) == saved);
}
