// A project whose files are not what their names promise, opened through
// the window's open command while an edited photo is open: a named pipe, a
// link to one outside, a file larger than such a file can be or a link out
// of the data folder stands where the project keeps a side file, its
// generation, its timeline or an undo point's files, or where it names its
// photo. The open never waits on a pipe: a side file or the generation that
// cannot be read is told as a missing one and the photo stays open; the
// other files are passed over as missing ones and the project opens. A
// filter job's picture is held to the same rule.
#include "EditedPhoto.h"
#include "WatchedPipe.h"

#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"
#include "model/SideFiles.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The project's copy a case damages: its data folder, a folder outside it
// and the pipes the case made.
struct SDamage {
    QString project, data, outside;
    std::vector<std::unique_ptr<CWatchedPipe>> pipes;

    // A pipe at the path (what stood there goes).
    void pipeAt(const QString& path)
    {
        QFile::remove(path);
        pipes.push_back(std::make_unique<CWatchedPipe>(path));
        EXPECT_TRUE(pipes.back()->made()) << path.toStdString();
    }
    // A link at the path to a pipe outside the data folder.
    void linkToPipeOutside(const QString& path)
    {
        const QString pipe = outside + "/pipe" + QString::number(pipes.size());
        pipeAt(pipe);
        QFile::remove(path);
        EXPECT_TRUE(QFile::link(pipe, path));
    }
    int readers() const
    {
        int n = 0;
        for (const auto& pipe : pipes)
            n += pipe->readers();
        return n;
    }
};

struct SNamedCase {
    const char* what;
    std::function<void(SDamage&)> damage;
    QString warning;  // part of the one warning box; empty: the project opens
    int undoPoints = 0;  // in the timeline once it opened
};

// The 320 x 256 photo's image side file.
const QString kSide = QStringLiteral("/CMap0000.dat");

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

class MainWindowNamedFiles : public ::testing::Test {
protected:
    // The saved project copied as "damaged", then damaged as the case says.
    void copyProject(SDamage& d) const
    {
        d.project = m_photos.folder + "/damaged.mirevalProject";
        d.data = m_photos.folder + "/damaged.mirevaldata";
        d.outside = m_photos.folder + "/outside";
        ASSERT_TRUE(removeDir(d.data) && removeDir(d.outside) && QDir().mkpath(d.outside));
        QFile::remove(d.project);
        ASSERT_TRUE(QFile::copy(m_photos.project, d.project));
        ASSERT_TRUE(copyDir(m_photos.folder + "/first.mirevaldata", d.data, true));
    }
    QString savedSide() const { return m_photos.folder + "/first.mirevaldata" + kSide; }

    SPhotoFolder m_photos;
    CContinueClicker m_continue;
};

}  // namespace

TEST_F(MainWindowNamedFiles, TheOpenNeverWaitsOnWhatAProjectNames)
{
    const QString missingSide = "damaged.mirevaldata/CMap0000.dat\" fehlt oder ist unvollständig";
    const QString savedSide = this->savedSide();
    const SNamedCase cases[] = {
        {"a side file that is a pipe", [](SDamage& d) { d.pipeAt(d.data + kSide); }, missingSide},
        {"a side file that is a link to a pipe outside", [](SDamage& d) { d.linkToPipeOutside(d.data + kSide); },
         missingSide},
        {"a side file larger than a side file can be",
         [](SDamage& d) { ASSERT_TRUE(QFile::resize(d.data + kSide, sideFileBound(320 * 256 * 6) + 1)); },
         missingSide},
        {"a side file that is a link to a good one outside",
         [savedSide](SDamage& d) {
             ASSERT_TRUE(QFile::remove(d.data + kSide));
             ASSERT_TRUE(QFile::link(savedSide, d.data + kSide));
         },
         missingSide},
        {"the generation a pipe", [](SDamage& d) { d.pipeAt(d.data + "/generation.ini"); },
         "Projektdateien unvollständig."},
        {"the photo it names a pipe",
         [](SDamage& d) {
             d.pipeAt(d.outside + "/photo.png");
             QSettings(d.project, QSettings::IniFormat).setValue("Exposure0000/FilePath", d.outside + "/photo.png");
         },
         ""},
        {"the timeline a pipe", [](SDamage& d) { d.pipeAt(d.data + "/timeline.ini"); }, ""},
        {"an undo point's thumbnail, date and picture pipes",
         [](SDamage& d) {
             writeText(d.data + "/timeline.ini", "[General]\nundolevel=0\n");
             ASSERT_TRUE(QDir().mkpath(d.data + "/temp0"));
             d.pipeAt(d.data + "/temp0/undo.dat");
             d.linkToPipeOutside(d.data + "/temp0/datetime.ini");
             d.linkToPipeOutside(d.data + "/temp0/undo.png");
         },
         "", 1},
    };
    for (const SNamedCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTestMainWindow window;
        openEditedPhoto(window, m_photos.first, m_photos.project);
        SDamage damage;
        copyProject(damage);
        c.damage(damage);
        if (HasFatalFailure())
            return;
        const SDocumentState before = documentState(window);

        CBoxAnswerer boxes(EAnswer::Nein);
        CFileDialogAnswerer dialog(damage.project);
        window.openProjectFromAction();

        EXPECT_EQ(damage.readers(), 0) << "the open waited on a pipe";
        const SDocumentState after = documentState(window);
        if (!c.warning.isEmpty()) {
            EXPECT_EQ(boxes.otherBoxes.size(), 1) << boxes.otherBoxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.otherBoxes.join('\n').contains(c.warning)) << boxes.otherBoxes.join('\n').toStdString();
            EXPECT_TRUE(after == before) << "the open photo gave way";
            continue;
        }
        EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
        EXPECT_EQ(after.projectPath, damage.project);
        EXPECT_EQ(after.width, 320) << "the project's picture";
        EXPECT_EQ(window.m_pTimelineDock->entryCount(), c.undoPoints);
        for (int i = 0; i < c.undoPoints; ++i)
            EXPECT_FALSE(window.m_pTimelineDock->hoverText(i).contains("<img")) << "the tool tip would read it";
    }
}

// Without a photo open the project is read at once: its side file that is
// no file to read fails the read as a missing one would, the progress window
// tells it, and the window is left empty.
TEST_F(MainWindowNamedFiles, ASideFileThatIsNoFileToReadFailsTheOpenOfAnEmptyWindow)
{
    const std::function<void(SDamage&)> damages[] = {
        [](SDamage& d) { d.pipeAt(d.data + kSide); },
        [](SDamage& d) { d.linkToPipeOutside(d.data + kSide); },
        [](SDamage& d) { ASSERT_TRUE(QFile::resize(d.data + kSide, sideFileBound(320 * 256 * 6) + 1)); },
    };
    {
        CTestMainWindow window;
        openEditedPhoto(window, m_photos.first, m_photos.project);
    }
    for (const auto& damage : damages) {
        SDamage d;
        copyProject(d);
        damage(d);
        if (HasFatalFailure())
            return;
        CTestMainWindow window;
        window.show();
        CCapturedOutput log;
        const int clicks = m_continue.clicks();
        EXPECT_FALSE(window.documents()->openProject(d.project));
        EXPECT_EQ(d.readers(), 0) << "the open waited on a pipe";
        EXPECT_EQ(window.m_pExposureSeries, nullptr);
        EXPECT_NE(log.text().find("File passed over: " + QDir::toNativeSeparators(d.data + kSide).toStdString()),
                  std::string::npos)
            << log.text();
        EXPECT_GT(m_continue.clicks(), clicks) << "the progress window told nothing";
        EXPECT_TRUE(m_continue.log().contains("Projekt could not be loaded")) << m_continue.log().toStdString();
    }
}

// The filter plug-in's job names its picture in its own folder: a pipe
// there, or a link to a picture elsewhere, is told as a missing picture
// and nothing opens.
TEST_F(MainWindowNamedFiles, AJobsPictureThatIsNoFileInItsFolderIsToldAsMissing)
{
    const std::function<void(const QString& picture, SDamage&)> standIns[] = {
        [](const QString& picture, SDamage& d) { d.pipeAt(picture); },
        [this](const QString& picture, SDamage&) { ASSERT_TRUE(QFile::link(m_photos.first, picture)); },
    };
    for (const auto& standIn : standIns) {
        QTemporaryDir dir;
        const QString folder = QDir(dir.path()).canonicalPath();
        const QString picture = folder + "/Unknown.png";
        SDamage d;
        standIn(picture, d);
        writeFilterJob(folder, "Unknown.png", "Unknown_Processed.ppm");
        if (HasFatalFailure())
            return;
        CTestMainWindow window;
        window.show();
        CBoxAnswerer boxes(EAnswer::Nein);
        window.documents()->interpretReceivedMessage(folder + "/Data.lif", true);
        EXPECT_EQ(d.readers(), 0) << "the job's open waited on a pipe";
        EXPECT_EQ(boxes.otherBoxes, QStringList{"Die Datei \"" + picture +
                                                "\" existiert nicht oder kann nicht gelesen werden."});
        EXPECT_EQ(window.m_pExposureSeries, nullptr);
    }
}
