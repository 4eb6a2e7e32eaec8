// The undo history through failures, in the real window: a project whose
// timeline.ini cannot be written keeps its last save and its undo points; a
// point copied back from a project only in part is left out and said; a
// take-back whose document cannot be read back keeps the protective point;
// a take-back in an example project keeps it an example; the usage
// statistics count the points the user sets or keeps and the points taken
// back.
#include "FailingWrite.h"
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"

#include "app/ProgramInfo.h"
#include "app/SessionState.h"
#include "batch/statistic/HDRStatistic.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "mainwindow/documents/ProjectPaths.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

class CHistoryWindow : public CTestMainWindow {
public:
    using HDRMainWindow::example3Act;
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

// The project's second point cannot be copied back into the per-user folder
// when the project opens: the first is listed, the damaged copy is gone and
// the user reads which point was left out; the next save carries the first
// point as it was and never a damaged copy.
TEST_F(MainWindowUndoHistory, APointThatCannotBeCopiedBackIsLeftOutAndSaid)
{
    saveWithTwoPoints();
    const SFolderBytes pointZero = folderBytes(m_sData + "/temp0");
    {
        const CFailingWrite full([](const QString& path) { return path.contains("/Mireval standard/temp1/"); });
        ASSERT_TRUE(docs().openProject(m_sProject));
        EXPECT_GT(full.refused(), 0);
    }
    EXPECT_TRUE(told("Warnung: Nur 1 von 2 Undo-Punkten des Projekts konnten übernommen werden; " + m_sData +
                     "/temp1 konnte nicht nach " + userUndoFolder(1) + " kopiert werden."))
        << m_Output.text();
    EXPECT_EQ(m_Window.m_pTimelineDock->entryCount(), 1);
    EXPECT_EQ(m_Window.undoLevel(), 0);
    EXPECT_TRUE(folderBytes(userUndoFolder(0)) == pointZero);
    EXPECT_FALSE(QFileInfo::exists(userUndoFolder(1)));
    EXPECT_TRUE(folderBytes(m_sData + "/temp1").size() > 0) << "the project keeps its point until saved";

    m_Window.RotateRight();
    m_Window.saveProjectAct->trigger();
    ASSERT_FALSE(m_Window.saveProjectAct->isEnabled());
    EXPECT_TRUE(folderBytes(m_sData + "/temp0") == pointZero);
    EXPECT_FALSE(QFileInfo::exists(m_sData + "/temp1"));
    ASSERT_TRUE(docs().openProject(m_sProject));
    EXPECT_EQ(m_Window.m_pTimelineDock->entryCount(), 1);
}

namespace {

enum class EWay { eUndoAction, eTimelineButton };

void takeBack(CHistoryWindow& w, EWay way)
{
    if (way == EWay::eUndoAction)
        w.getUndoAct->trigger();
    else
        w.m_pTimelineDock->loadButton(0)->click();
}

std::string wayName(const ::testing::TestParamInfo<EWay>& info)
{
    return info.param == EWay::eUndoAction ? "UndoAction" : "TimelineButton";
}

QString sideFile(const QString& point) { return point + "/undo.mirevaldata/CMap0000.dat"; }

// A side file cut in half passes the check before the document is closed;
// only reading it fails.
void cutInHalf(const QString& point) { QFile::resize(sideFile(point), QFileInfo(sideFile(point)).size() / 2); }

// Does `before` once, when the first progress window waits for "Fortfahren",
// then answers it and every later one, as a user would.
class CFirstContinue {
public:
    explicit CFirstContinue(std::function<void()> before) : m_Before(std::move(before))
    {
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<HDRProgressWindow*>(widget))
                    if (window->continueButton()->isVisible()) {
                        if (m_Before)
                            std::exchange(m_Before, nullptr)();
                        window->continueButton()->click();
                    }
        });
        m_Timer.start(10);
    }

private:
    std::function<void()> m_Before;
    QTimer m_Timer;
};

// The example the test saves into the program folder goes with the test.
class CInstalledExample {
public:
    explicit CInstalledExample(const QString& folder) : m_sFolder(folder) {}
    ~CInstalledExample()
    {
        QFile::remove(m_sFolder + "/3.mirevalProject");
        QDir(m_sFolder + "/3.mirevaldata").removeRecursively();
        QDir().rmdir(m_sFolder);
        QDir().rmdir(QFileInfo(m_sFolder).path());
    }
    CInstalledExample(const CInstalledExample&) = delete;
    CInstalledExample& operator=(const CInstalledExample&) = delete;

private:
    QString m_sFolder;
};

class MainWindowUndoTakeBack : public CUndoHistoryTest, public ::testing::WithParamInterface<EWay> {};

}  // namespace

// The point cannot be read, and by the time the document is to be read back
// its protective point cannot be read either (cut in half while the first
// failure waits for the user): the protective point, the only copy of the
// work, stays on disk and listed as the newest point, and the user is told
// so. The window is left empty with nothing to save.
TEST_P(MainWindowUndoTakeBack, AProtectivePointThatCannotBeReadBackIsKeptAndListed)
{
    CHistoryWindow& w = m_Window;
    w.setUndoAct->trigger();
    w.RotateRight();
    cutInHalf(userUndoFolder(0));
    const QStringList pointZero = QDir(userUndoFolder(0) + "/undo.mirevaldata").entryList(QDir::Files);
    const SFolderBytes damaged = folderBytes(userUndoFolder(0));
    {
        const CFirstContinue damageProtection([] { cutInHalf(userUndoFolder(1)); });
        takeBack(w, GetParam());
    }
    EXPECT_TRUE(folderBytes(userUndoFolder(0)) == damaged);
    EXPECT_TRUE(QFileInfo::exists(userUndoFolder(1) + "/undo.mirevalProject"));
    EXPECT_EQ(QDir(userUndoFolder(1) + "/undo.mirevaldata").entryList(QDir::Files), pointZero);
    EXPECT_EQ(w.m_pTimelineDock->entryCount(), 2);
    EXPECT_EQ(w.undoLevel(), 1);
    EXPECT_TRUE(w.getUndoAct->isEnabled());
    EXPECT_TRUE(told("Warnung: Der Undo-Punkt kann nicht geladen werden und bleibt erhalten.\nDas vorherige "
                     "Dokument konnte nicht wiederhergestellt werden; es bleibt als neuester Undo-Punkt in der "
                     "Timeline erhalten."))
        << m_Output.text();
    EXPECT_EQ(w.m_pExposureSeries, nullptr);
    EXPECT_FALSE(w.saveProjectAct->isEnabled());
    EXPECT_TRUE(docs().projectPath().isEmpty());
}

// An example project in the program folder, a point taken back in it, then
// Ctrl+S: refused as for the example itself, and the example stays byte for
// byte. Both ways in one test: the program folder is shared by every test
// process, and example 3 is this test's alone.
TEST_F(MainWindowUndoHistory, AnExampleStaysAnExampleAfterATakeBack)
{
    CHistoryWindow& w = m_Window;
    const QString examples = Program::programFolderPath() + "/examples/mireval";
    const QString example = examples + "/3.mirevalProject";
    ASSERT_FALSE(QFileInfo::exists(example)) << "an example is installed beside the tests";
    const CInstalledExample installed(examples);
    docs().setProjectPath(example);
    w.saveProjectAct->trigger();
    ASSERT_FALSE(w.saveProjectAct->isEnabled());
    const QByteArray ini = fileBytes(example);
    const SFolderBytes data = folderBytes(examples + "/3.mirevaldata");

    for (const EWay way : {EWay::eUndoAction, EWay::eTimelineButton}) {
        SCOPED_TRACE(way == EWay::eUndoAction ? "undo action" : "timeline button");
        w.example3Act->trigger();
        ASSERT_TRUE(docs().isExampleProject());
        w.RotateRight();
        w.setUndoAct->trigger();
        w.RotateRight();
        takeBack(w, way);
        ASSERT_NE(w.m_pExposureSeries, nullptr);
        EXPECT_TRUE(docs().isExampleProject());
        EXPECT_EQ(docs().projectPath(), example);
        ASSERT_TRUE(w.saveProjectAct->isEnabled());
        const size_t said = m_Output.text().size();
        w.saveProjectAct->trigger();  // Ctrl+S
        EXPECT_NE(m_Output.text().find("Projekt überschreiben nicht nöglich: Beispielprojekte können nicht "
                                       "überschrieben werden.",
                                       said),
                  std::string::npos)
            << m_Output.text();
        EXPECT_EQ(fileBytes(example), ini);
        EXPECT_TRUE(folderBytes(examples + "/3.mirevaldata") == data);
    }
}

INSTANTIATE_TEST_SUITE_P(BothWays, MainWindowUndoTakeBack,
                         ::testing::Values(EWay::eUndoAction, EWay::eTimelineButton), wayName);

namespace {

enum class EUndoCommand { eSetPoint, eUndoAction, eTimelineButton };

struct SUndoCountCase {
    const char* name;
    EUndoCommand command;
    bool manyChanges;  // more than 3 changes since the point
    bool damaged;      // the point cannot be read
    int saved;
    int loaded;
};

}  // namespace

// A point set counts as saved; a point taken back as loaded. The point the
// take-back writes for the way back counts only when it stays in the
// timeline (the timeline's load button after more than 3 changes); a point
// that cannot be read back counts nothing, and a take-back is no project the
// user opened.
TEST_F(MainWindowUndoHistory, ThePointsSetAndTakenBackAreCounted)
{
    const SUndoCountCase cases[] = {
        {"set undo point", EUndoCommand::eSetPoint, false, false, 1, 0},
        {"undo action", EUndoCommand::eUndoAction, false, false, 0, 1},
        {"undo action after many changes", EUndoCommand::eUndoAction, true, false, 0, 1},
        {"timeline button", EUndoCommand::eTimelineButton, false, false, 0, 1},
        {"timeline button after many changes", EUndoCommand::eTimelineButton, true, false, 1, 1},
        {"timeline button on an unreadable point", EUndoCommand::eTimelineButton, false, true, 0, 0},
    };
    const QString photo = writeNoisyPhoto(m_Folder);
    const HDRStatistic& statistic = *m_Window.hdrStatistic();
    for (const SUndoCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        docs().loadImage(photo, true);
        ASSERT_NE(m_Window.m_pExposureSeries, nullptr);
        if (c.command != EUndoCommand::eSetPoint) {
            m_Window.setUndoAct->trigger();
            ASSERT_EQ(m_Window.m_pTimelineDock->entryCount(), 1);
            for (int turns = 0; c.manyChanges && docs().changesSinceUndo() <= 3 && turns < 4; ++turns)
                m_Window.RotateRight();
            ASSERT_EQ(docs().changesSinceUndo() > 3, c.manyChanges) << docs().changesSinceUndo();
            if (c.damaged)
                cutInHalf(userUndoFolder(0));
        }
        const int saved = statistic.value("m_iUndoSaved");
        const int loaded = statistic.value("m_iUndoLoaded");
        const int projects = statistic.value("m_iProjectsLoaded");
        if (c.command == EUndoCommand::eSetPoint)
            m_Window.setUndoAct->trigger();
        else
            takeBack(m_Window, c.command == EUndoCommand::eUndoAction ? EWay::eUndoAction : EWay::eTimelineButton);
        EXPECT_EQ(statistic.value("m_iUndoSaved") - saved, c.saved);
        EXPECT_EQ(statistic.value("m_iUndoLoaded") - loaded, c.loaded);
        EXPECT_EQ(statistic.value("m_iProjectsLoaded"), projects);
    }
}
