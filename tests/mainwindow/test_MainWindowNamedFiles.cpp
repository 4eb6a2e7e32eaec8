// A project whose files are not what their names promise, opened through
// the window's open command while an edited photo is open: a named pipe, a
// link to one outside, a file larger than such a file can be or a link out
// of the data folder stands where the project keeps a side file, its
// generation, its timeline or an undo point's files, or where it names its
// photo. The open never waits on a pipe: a side file or the generation that
// cannot be read is told as a missing one and the photo stays open; the
// other files are passed over as missing ones and the project opens.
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
        pipeAt(outside + "/pipe");
        QFile::remove(path);
        EXPECT_TRUE(QFile::link(outside + "/pipe", path));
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
        {"an undo point's thumbnail and date pipes",
         [](SDamage& d) {
             writeText(d.data + "/timeline.ini", "[General]\nundolevel=0\n");
             ASSERT_TRUE(QDir().mkpath(d.data + "/temp0"));
             d.pipeAt(d.data + "/temp0/undo.dat");
             d.linkToPipeOutside(d.data + "/temp0/datetime.ini");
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
            ASSERT_EQ(boxes.otherBoxes.size(), 1) << boxes.otherBoxes.join('\n').toStdString();
            EXPECT_TRUE(boxes.otherBoxes.first().contains(c.warning)) << boxes.otherBoxes.first().toStdString();
            EXPECT_TRUE(after == before) << "the open photo gave way";
            continue;
        }
        EXPECT_TRUE(boxes.otherBoxes.isEmpty()) << boxes.otherBoxes.join('\n').toStdString();
        EXPECT_EQ(after.projectPath, damage.project);
        EXPECT_EQ(after.width, 320) << "the project's picture";
        EXPECT_EQ(window.m_pTimelineDock->entryCount(), c.undoPoints);
    }
}
