// A save stopped after each step of moving it into place, as a program
// killed at that moment leaves its files: a new window opens the project as
// the last save or the new one, whole (picture, size, undo history), never
// a project file with the other save's data folder; saving it again works
// and the project reopens as saved. Also after a second interruption of the
// save that follows a first one.
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectCommit.h"
#include "mainwindow/documents/ProjectPaths.h"

#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using EStep = EProjectCommitStep;

// What a window shows of an opened project.
struct SOpened {
    SShown shown;
    int entries = -1;
    bool operator==(const SOpened& o) const { return shown == o.shown && entries == o.entries; }
};

std::string stepName(EStep step)
{
    switch (step) {
    case EStep::eStaleDiscarded: return "StaleDiscarded";
    case EStep::eDataSetAside: return "DataSetAside";
    case EStep::eStagingInPlace: return "StagingInPlace";
    case EStep::eFileInPlace: return "FileInPlace";
    case EStep::eAsideDiscarded: return "AsideDiscarded";
    }
    return "";
}

// The new save is the one read once its project file is in place.
bool newSaveRead(EStep step) { return step == EStep::eFileInPlace || step == EStep::eAsideDiscarded; }

class MainWindowInterruptedSave : public ::testing::TestWithParam<EStep> {
protected:
    void SetUp() override
    {
        CSessionState::instance()->m_bPreviewMode = true;
        CSessionState::instance()->m_bRealTimeMode = true;
        // The save question is answered "Nein"; warnings go to the output.
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
    }
    void TearDown() override
    {
        setProjectCommitStop(nullptr);
        HDRMainWindow::setQuestionSeam(nullptr);
    }
    CTestMainWindow& newWindow() { return startAgain(m_pWindow); }
    CDocuments& docs() { return *m_pWindow->documents(); }
    SOpened open(const QString& path)
    {
        EXPECT_TRUE(docs().openProject(path)) << path.toStdString();
        return {shownPicture(*m_pWindow), m_pWindow->m_pTimelineDock->entryCount()};
    }
    // A photo saved as the project, as it opens.
    SOpened saveFirst()
    {
        CTestMainWindow& w = newWindow();
        docs().loadImage(writeNoisyPhoto(m_Folder), true);
        EXPECT_NE(w.m_pExposureSeries, nullptr);
        docs().setProjectPath(m_sProject);
        w.saveProjectAct->trigger();
        EXPECT_FALSE(w.saveProjectAct->isEnabled()) << "the first save failed";
        return open(m_sProject);
    }
    // The open document changed (turned, with an undo point of its own) and
    // saved with Ctrl+S, stopped after `step`; the same document saved whole
    // elsewhere, as it opens, for comparison.
    SOpened saveStopped(EStep step)
    {
        CTestMainWindow& w = *m_pWindow;
        w.RotateRight();
        w.setUndoAct->trigger();
        setProjectCommitStop([step](EStep at) { return at == step; });
        w.saveProjectAct->trigger();
        setProjectCommitStop(nullptr);
        const QString reference = m_Folder.filePath("reference.mirevalProject");
        QFile::remove(reference);
        {
            const CFileDialogAnswer answer(reference);
            w.saveProjectAsAct->trigger();
        }
        EXPECT_TRUE(QFileInfo::exists(reference));
        newWindow();
        return open(reference);
    }
    // Saving the opened project again works, and it reopens turned.
    void saveAgainAndReopen()
    {
        CTestMainWindow& w = *m_pWindow;
        const SOpened before{shownPicture(w), w.m_pTimelineDock->entryCount()};
        const size_t told = m_Output.text().size();
        w.RotateRight();
        w.saveProjectAct->trigger();
        EXPECT_FALSE(w.saveProjectAct->isEnabled());
        EXPECT_EQ(m_Output.text().find("konnte nicht geschrieben werden", told), std::string::npos);
        const SProjectPaths p = projectPaths(m_sProject);
        for (const QString& left : {p.staging(), p.stagedFile(), p.aside(), p.discarded()})
            EXPECT_FALSE(QFileInfo::exists(left)) << left.toStdString();
        EXPECT_FALSE(fileGeneration(p.file).isEmpty());
        EXPECT_EQ(fileGeneration(p.file), folderGeneration(p.dataFolder));
        const SOpened after = open(m_sProject);
        EXPECT_EQ(after.shown.width, before.shown.height);
        EXPECT_EQ(after.shown.height, before.shown.width);
        EXPECT_EQ(after.entries, before.entries);
    }

    QTemporaryDir m_Folder;
    QString m_sProject = m_Folder.filePath("edit.mirevalProject");
    CCapturedOutput m_Output;
    CContinueClicker m_Clicker;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

class MainWindowInterruptedTwice : public MainWindowInterruptedSave {};

std::string caseName(const ::testing::TestParamInfo<EStep>& info) { return "After" + stepName(info.param); }

const auto kEveryStep = ::testing::Values(EStep::eStaleDiscarded, EStep::eDataSetAside, EStep::eStagingInPlace,
                                          EStep::eFileInPlace, EStep::eAsideDiscarded);

}  // namespace

TEST_P(MainWindowInterruptedSave, OpensAsTheLastSaveOrTheNewOneAndSavesAgain)
{
    const EStep step = GetParam();
    const SOpened last = saveFirst();
    ASSERT_EQ(last.entries, 0);
    const SOpened saved = saveStopped(step);
    ASSERT_EQ(saved.entries, 1);
    ASSERT_FALSE(saved.shown == last.shown);

    const SOpened opened = open(m_sProject);
    EXPECT_TRUE(opened == (newSaveRead(step) ? saved : last)) << "a mix, or not the save expected";
    EXPECT_FALSE(m_pWindow->saveProjectAct->isEnabled());
    saveAgainAndReopen();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, MainWindowInterruptedSave, kEveryStep, caseName);

// The first save stopped with its data folder set aside (the project file
// then reads the aside folder); the next save, from the project as it
// opens, stopped after each step.
TEST_P(MainWindowInterruptedTwice, OpensAsTheLastSaveOrTheNewOneAndSavesAgain)
{
    const EStep step = GetParam();
    const SOpened first = saveFirst();
    saveStopped(EStep::eDataSetAside);
    const SOpened last = open(m_sProject);
    ASSERT_TRUE(last == first);
    ASSERT_TRUE(QFileInfo::exists(projectPaths(m_sProject).aside()));
    const SOpened saved = saveStopped(step);
    ASSERT_EQ(saved.entries, 1);

    const SOpened opened = open(m_sProject);
    EXPECT_TRUE(opened == (newSaveRead(step) ? saved : last)) << "a mix, or not the save expected";
    saveAgainAndReopen();
}

INSTANTIATE_TEST_SUITE_P(EveryStep, MainWindowInterruptedTwice, kEveryStep, caseName);
