/*
 * Tests the project commands of CDocuments (save question, new, open, save as, example projects
 * and closing the window) against a FakeDocumentHost that answers the dialogs. The fixture
 * switches the save prompt on and undo saving off, and marks a document as open with saving
 * enabled, so the questions are actually asked. TearDown switches the prompt off again so later
 * tests do not inherit it. makeProject writes a version-200 project with a one-exposure series
 * that the reader accepts.
 */
#include "FakeDocumentHost.h"
#include "FileBytes.h"
#include "SmallSeries.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/LastSaveSettings.h"
#include "mainwindow/documents/ProjectPaths.h"

#include "app/ProgramInfo.h"
#include "engine/MP_State.h"
#include "model/IProject.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using DocTest::FakeDocumentHost;

namespace {

class ProjectCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DocTest::clearDialogMemory();
        MP_SetSavePrompt(1);
        MP_SetUndoSave(0);
        host.series = true;
        host.projectSaveEnabled = true;
    }
    void TearDown() override { MP_SetSavePrompt(0); }

    // A readable project at the path: a series of one exposure.
    void makeProject(const QString& path)
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("Version", 200);
        // The data folder comes from projectPaths, the same derivation the reader uses.
        const QString data = projectPaths(path).dataFolder;
        QDir().mkpath(data);
        DocTest::writeSmallSeries(settings, data);
    }

    QTemporaryDir dir;
    FakeDocumentHost host;
    CDocuments docs{&host};
};

}  // namespace

TEST_F(ProjectCommands, SaveQuestionAnswers)
{
    struct SCase
    {
        int answer;       // 1 Ja, 0 Nein, -1 Abbrechen or closed
        bool writable;    // the save under "Ja" succeeds
        int result;
    };
    // Yes with a writable path gives 1. Yes with an unwritable path gives -1, as a cancel does. No
    // gives 0. Cancel gives -1.
    const SCase cases[] = {{1, true, 1}, {1, false, -1}, {0, true, 0}, {-1, true, -1}};
    for (const SCase& c : cases) {
        FakeDocumentHost h;
        CDocuments d(&h);
        h.saveAnswers = {c.answer};
        // A path under /proc/none cannot be created, so the save after "Ja" fails.
        const QString path = c.writable ? dir.filePath("q.mirevalProject") : "/proc/none/q.mirevalProject";
        d.setProjectPath(path);
        EXPECT_EQ(d.askSaveProject(), c.result) << c.answer << c.writable;
    }
}

TEST_F(ProjectCommands, NewProjectAsksOnlyWithUnsavedChanges)
{
    // Cancelling the question returns false and leaves the document and the reset count as they
    // were.
    host.saveAnswers = {-1};
    EXPECT_FALSE(docs.newProject());
    EXPECT_TRUE(host.series);
    EXPECT_EQ(host.resets, 0);

    host.saveAnswers = {0};
    // A path and an undo level are set so the test can see that newProject clears both; the undo
    // level goes back to -1.
    docs.setProjectPath("/x.mirevalProject");
    docs.setUndoLevel(3);
    EXPECT_TRUE(docs.newProject());
    EXPECT_FALSE(host.series);
    EXPECT_TRUE(docs.projectPath().isEmpty());
    EXPECT_EQ(docs.undoLevel(), -1);

    // With series now false there is no document, so no question is asked and the total stays at
    // two.
    EXPECT_TRUE(docs.newProject());  // no document: nothing to ask
    EXPECT_EQ(host.saveQuestions, 2);

    host.filterMode = true;
    // Filter mode refuses the action and posts plugin message 1.
    EXPECT_FALSE(docs.newProjectFromAction());
    EXPECT_EQ(host.pluginMessages, QList<int>{1});
}

TEST_F(ProjectCommands, OpenAsksOnceAndCancelKeepsTheDocument)
{
    const QString p = dir.filePath("o.mirevalProject");
    makeProject(p);
    // Cancelling keeps the open document, and no series is created from the project.
    host.saveAnswers = {-1};
    EXPECT_FALSE(docs.openProject(p));
    EXPECT_TRUE(host.series);
    EXPECT_EQ(host.seriesCreated, 0);

    host.saveAnswers = {0};
    EXPECT_TRUE(docs.openProject(p));
    EXPECT_EQ(host.saveQuestions, 2);
    EXPECT_EQ(host.seriesCreated, 1);
    EXPECT_EQ(docs.projectPath(), p);
}

TEST_F(ProjectCommands, OpenDialogRemembersTheFolder)
{
    host.series = false;
    // An empty answer stands for a cancelled dialog.
    host.projectAnswer = "";
    EXPECT_FALSE(docs.openProject());
    EXPECT_TRUE(host.counted.isEmpty());  // a cancelled dialog counts nothing
    EXPECT_EQ(host.projectFilter, "Mireval Projektdatei(*.mirevalProject)");
    EXPECT_EQ(host.projectTitle, "Projekt laden");

    const QString p = dir.filePath("o.mirevalProject");
    makeProject(p);
    host.projectAnswer = p;
    EXPECT_TRUE(docs.openProject());
    EXPECT_EQ(readLastSaveSetting("lastDialogPath"), dir.path());
    EXPECT_EQ(host.counted.count("m_iProjectsLoaded"), 1);
}

TEST_F(ProjectCommands, SaveAsAppendsTheEnding)
{
    host.proposedName = "";
    // The upper-case ending is not taken as the project ending, so ".mirevalProject" is appended
    // to both names.
    for (const char* name : {"plain", "shout.MIREVALPROJECT"}) {
        host.projectAnswer = dir.filePath(name);
        ASSERT_TRUE(docs.saveProject());  // empty path: save as
        EXPECT_EQ(docs.projectPath(), dir.filePath(name) + ".mirevalProject");
        EXPECT_TRUE(QFileInfo(dir.filePath(name) + ".mirevalProject").isFile());
        docs.setProjectPath({});
    }
    // With no proposed name, the dialog starts at the remembered folder plus "/MyProject".
    EXPECT_EQ(host.projectStart, readLastSaveSetting("lastDialogPath") + "/MyProject");
    EXPECT_EQ(host.counted.count("m_iProjectsSaved"), 2);
    // A project that cannot be written (its folder is a file) is not counted.
    DocTest::writeFile(dir.filePath("file"), "not a folder");
    host.projectAnswer = dir.filePath("file/inside");
    EXPECT_FALSE(docs.saveProject());
    EXPECT_EQ(host.counted.count("m_iProjectsSaved"), 2);
}

TEST_F(ProjectCommands, ExampleIsNeverOverwritten)
{
    // The example itself is not installed here: the open document stays.
    host.saveAnswers = {0};
    // With a document open, the example is not opened: one warning is shown, no save question is
    // asked, and the document stays.
    docs.exampleProject(2);
    EXPECT_EQ(host.saveQuestions, 0);
    EXPECT_TRUE(host.series);
    EXPECT_EQ(host.warnings.size(), 1);
    EXPECT_FALSE(docs.isExampleProject());
    host.series = false;
    docs.exampleProject(2);
    EXPECT_TRUE(docs.isExampleProject());
    docs.setProjectPath(dir.filePath("ex.mirevalProject"));
    // Saving over an example is refused with an information message, and no file is written.
    EXPECT_FALSE(docs.saveProject());
    EXPECT_EQ(host.informations, QStringList{QString::fromUtf8("Beispielprojekte können nicht überschrieben werden.")});
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("ex.mirevalProject")));
    EXPECT_EQ(docs.askSaveProject(), 0);  // no question for an example

    host.projectAnswer = dir.filePath("mine");
    // Save as is still allowed and writes a new project under the chosen name.
    EXPECT_TRUE(docs.saveProjectAs());
    EXPECT_TRUE(QFileInfo(dir.filePath("mine.mirevalProject")).isFile());

    host.saveAsEnabled = false;
    // With save-as disabled on the host, saveProjectTo refuses.
    EXPECT_FALSE(docs.saveProjectTo(dir.filePath("r.mirevalProject")));
}

TEST_F(ProjectCommands, ClosingTheWindow)
{
    // While the program is busy, closing is refused before any host call is made.
    MP_SetBusy(1);
    EXPECT_FALSE(docs.closeEvent());
    MP_SetBusy(0);
    EXPECT_TRUE(host.calls.isEmpty());

    // Cancelling the save question keeps the window open, and the state is not stored.
    host.saveAnswers = {-1};
    EXPECT_FALSE(docs.closeEvent());
    EXPECT_FALSE(host.calls.contains("storeState"));

    const QString folder = Program::settingsFolderPath();
    // temp0 and temp12 are removed, while template and mytemp are kept, as is the temp7 link's
    // target below.
    for (const char* name : {"temp0", "temp12", "template", "mytemp"}) {
        QDir().mkpath(folder + name);
    }
    QTemporaryDir outside;
    // temp7 is a link to a folder outside: closing removes the link but not the folder it points
    // to.
    QFile::link(outside.path(), folder + "temp7");
    host.saveAnswers = {0};
    EXPECT_TRUE(docs.closeEvent());
    EXPECT_TRUE(host.calls.contains("storeState"));
    EXPECT_FALSE(QFileInfo::exists(folder + "temp0"));
    EXPECT_FALSE(QFileInfo::exists(folder + "temp12"));
    EXPECT_FALSE(QFileInfo(folder + "temp7").isSymLink());
    EXPECT_TRUE(QFileInfo(outside.path()).isDir());  // the linked folder survives
    EXPECT_TRUE(QFileInfo(folder + "template").isDir());
    EXPECT_TRUE(QFileInfo(folder + "mytemp").isDir());
    // These folders sit in the real settings folder, not in a temporary one, so the test removes
    // them itself.
    removeDir(folder + "template");
    removeDir(folder + "mytemp");
}
