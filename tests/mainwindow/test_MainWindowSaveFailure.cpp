// A save that fails, through the real window: whatever makes it fail and
// whichever way it starts, the last saved project stays as it was on disk
// and opens with its values and picture, the document stays open and
// unsaved, and the warning names the file that could not be written. An
// undo point that cannot be written leaves no entry, no level and no folder.
#include "FileSizeLimit.h"
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"

#include "app/SessionState.h"
#include "engine/failing_allocation.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"
#include "model/CExposure.h"
#include "model/CExposureSeries.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <tuple>

namespace {

// What makes the save fail.
enum class EFailure { eDiskFull, eNoFilterMemory };
// How the save starts.
enum class EStart { eSave, eSaveAs, eCloseQuestion, eQuitQuestion, eNewProjectQuestion, eOpenQuestion,
                    eSecondStartQuestion, eUndoPoint };
using SCase = std::tuple<EFailure, EStart>;

class MainWindowSaveFailure : public ::testing::TestWithParam<SCase> {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        for (int i = 0; i < 3; ++i)
            removeDir(userUndoFolder(i));
        HDRMainWindow::setQuestionSeam([this](const QString&, const QString& text) {
            return text == QString::fromUtf8("Projekt nicht gespeichert. Speichern?") && m_bSaveAnswer;
        });
        startAgain(m_pWindow);
        docs().loadImage(writeNoisyPhoto(m_Folder), true);
        ASSERT_NE(m_pWindow->m_pExposureSeries, nullptr);
        docs().setProjectPath(m_sProject);
        m_pWindow->saveProjectAct->trigger();
        ASSERT_FALSE(m_pWindow->saveProjectAct->isEnabled()) << "the first save failed";
        // The picture as the saved project shows it when opened.
        ASSERT_TRUE(docs().openProject(m_sProject));
        m_Saved = shown();
        m_SavedFiles = folderBytes(m_Folder.filePath("edit.mirevaldata"));
        m_SavedIni = fileBytes(m_sProject);
        ASSERT_FALSE(m_SavedIni.isEmpty());
    }
    void TearDown() override
    {
        HDRMainWindow::setQuestionSeam(nullptr);
        m_pWindow.reset();
        for (int i = 0; i < 3; ++i)
            removeDir(userUndoFolder(i));
    }
    CDocuments& docs() { return *m_pWindow->documents(); }
    SShown shown() { return shownPicture(*m_pWindow); }
    // The first exposure with an image file: its side file fails first.
    QString firstImageSideFile(const QString& dataFolder) const
    {
        const auto& exposures = m_pWindow->m_pExposureSeries->m_Exposures;
        for (size_t i = 0; i < exposures.size(); ++i)
            if (!exposures[i]->Synthetic)
                return dataFolder + QString::asprintf("/CMap%04i.dat", int(i));
        return QString();
    }
    // Starts the save the row names and the file it is expected to fail on.
    QString startSave(EStart start);
    QString warnings() const { return QString::fromStdString(m_Output.text()); }

    QTemporaryDir m_Folder;
    QString m_sProject = m_Folder.filePath("edit.mirevalProject");
    QString m_sOther = m_Folder.filePath("other.mirevalProject");
    bool m_bSaveAnswer = true;
    SShown m_Saved;
    SFolderBytes m_SavedFiles;
    QByteArray m_SavedIni;
    CContinueClicker m_Clicker;
    CCapturedOutput m_Output;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

QString MainWindowSaveFailure::startSave(EStart start)
{
    CTestMainWindow& w = *m_pWindow;
    const QString data = m_Folder.filePath("edit.mirevaldata");
    switch (start) {
    case EStart::eSave:
        w.saveProjectAct->trigger();
        break;
    case EStart::eSaveAs: {
        const CFileDialogAnswer answer(m_sOther);
        w.saveProjectAsAct->trigger();
        return firstImageSideFile(m_Folder.filePath("other.mirevaldata"));
    }
    case EStart::eCloseQuestion:
        w.close();
        break;
    case EStart::eQuitQuestion:
        w.exitAct->trigger();
        break;
    case EStart::eNewProjectQuestion:
        w.newProjectAct->trigger();
        break;
    case EStart::eOpenQuestion:
        docs().openProject(m_sProject);
        break;
    case EStart::eSecondStartQuestion:
        docs().interpretReceivedMessage(m_Folder.filePath("photo.png"), false);
        break;
    case EStart::eUndoPoint:
        w.setUndoAct->trigger();
        return firstImageSideFile(userUndoFolder(0) + "/undo.mirevaldata");
    }
    return firstImageSideFile(data);
}

std::string caseName(const ::testing::TestParamInfo<SCase>& info)
{
    static const char* const failures[] = {"DiskFull", "NoFilterMemory"};
    static const char* const starts[] = {"Save",          "SaveAs",         "CloseQuestion",
                                         "QuitQuestion",  "NewProjectQuestion", "OpenQuestion",
                                         "SecondStartQuestion", "UndoPoint"};
    return std::string(failures[int(std::get<0>(info.param))]) + "On" + starts[int(std::get<1>(info.param))];
}

}  // namespace

TEST_P(MainWindowSaveFailure, TheLastSavedProjectStaysAndTheUserReadsWhichFileFailed)
{
    const auto [failure, start] = GetParam();
    CTestMainWindow& w = *m_pWindow;
    w.RotateRight();
    ASSERT_TRUE(w.saveProjectAct->isEnabled());
    const SShown edited = shown();
    ASSERT_FALSE(edited == m_Saved);
    const QString title = w.windowTitle();
    const int entries = w.m_pTimelineDock->entryCount();
    const int level = w.undoLevel();

    QString failed;
    {
        // The side file of a 320 x 256 photo does not fit; the project file does.
        std::optional<CFileSizeLimit> diskFull;
        std::optional<CFailingArrayAllocation> noMemory;
        if (failure == EFailure::eDiskFull)
            diskFull.emplace(48 * 1024);
        else
            noMemory.emplace(size_t(320) * 256 * 6, size_t(320) * 256 * 6);
        failed = startSave(start);
    }
    ASSERT_FALSE(failed.isEmpty());

    // The document is open, edited and unsaved as before.
    ASSERT_NE(w.m_pExposureSeries, nullptr);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.saveProjectAct->isEnabled());
    EXPECT_EQ(w.windowTitle(), title);
    EXPECT_TRUE(shown() == edited);
    // The user is told in words.
    const QString warning =
        start == EStart::eUndoPoint
            ? "Der Undo-Punkt konnte nicht gesetzt werden: Die Datei " + failed +
                  " konnte nicht geschrieben werden."
            : "Die Datei " + failed +
                  QString::fromUtf8(" konnte nicht geschrieben werden. Das zuletzt gespeicherte Projekt ist "
                                    "unverändert.");
    EXPECT_TRUE(warnings().contains("Warnung: " + warning)) << warnings().right(3000).toStdString();
    // The progress window named the file and said nothing of a saved project.
    EXPECT_TRUE(m_Clicker.log().contains(failed)) << m_Clicker.log().toStdString();
    EXPECT_FALSE(m_Clicker.log().contains("Projekt gespeichert"));
    EXPECT_FALSE(QFileInfo::exists(m_sOther));
    EXPECT_EQ(docs().projectPath(), m_sProject);
    // An undo point that failed is neither listed nor kept.
    EXPECT_EQ(w.m_pTimelineDock->entryCount(), entries);
    EXPECT_EQ(w.undoLevel(), level);
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(0)));

    // The last saved project is on disk byte for byte and opens as saved.
    EXPECT_EQ(fileBytes(m_sProject), m_SavedIni);
    EXPECT_EQ(folderBytes(m_Folder.filePath("edit.mirevaldata")), m_SavedFiles);
    EXPECT_FALSE(QFileInfo::exists(m_Folder.filePath("edit.mirevaldata.saving")));
    EXPECT_FALSE(QFileInfo::exists(m_sProject + ".saving"));
    m_bSaveAnswer = false;
    ASSERT_TRUE(docs().openProject(m_sProject));
    EXPECT_TRUE(shown() == m_Saved);
    EXPECT_FALSE(w.saveProjectAct->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, MainWindowSaveFailure,
    ::testing::Combine(::testing::Values(EFailure::eDiskFull, EFailure::eNoFilterMemory),
                       ::testing::Values(EStart::eSave, EStart::eSaveAs, EStart::eCloseQuestion,
                                         EStart::eQuitQuestion, EStart::eNewProjectQuestion,
                                         EStart::eOpenQuestion, EStart::eSecondStartQuestion,
                                         EStart::eUndoPoint)),
    caseName);

// With nothing in the way the same window saves: the warning stays away and
// the project opens with the edit.
TEST_F(MainWindowSaveFailure, ASaveThatSucceedsWarnsOfNothing)
{
    m_pWindow->RotateRight();
    m_pWindow->saveProjectAct->trigger();
    EXPECT_FALSE(m_pWindow->saveProjectAct->isEnabled());
    EXPECT_FALSE(warnings().contains("konnte nicht geschrieben werden"));
    ASSERT_TRUE(docs().openProject(m_sProject));
    const SShown reopened = shown();
    EXPECT_EQ(reopened.width, m_Saved.height);
    EXPECT_EQ(reopened.height, m_Saved.width);
}
