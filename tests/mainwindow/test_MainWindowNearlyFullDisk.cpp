// A project with two undo points saved through the real window on a real
// small disk, at every page of room from where its side files fit up to a
// whole save and a few pages more. Either the save is reported done and a
// new window opens the project as saved, with its undo history, and nothing
// is left beside it; or the user is told which file was not written, and the
// last save is on disk byte for byte and opens as before.
#include "MainWindowFixture.h"
#include "ProjectOnDisk.h"
#include "SmallDisk.h"

#include "app/SessionState.h"
#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/HDRTimelineDockWidget.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a window shows of an opened project: the picture, the undo points
// listed and the picture each point brings back; and the photo it read (the
// master exposure).
struct SOpened {
    SShown shown;
    int entries = -1;
    std::vector<SShown> points;
    QByteArray photo;
    bool operator==(const SOpened&) const = default;
};

void PrintTo(const SOpened& o, std::ostream* os)
{
    *os << o.shown.width << " x " << o.shown.height << ", " << o.entries << " undo points listed, " << o.points.size()
        << " taken back, " << o.photo.size() << " photo bytes";
}

// How a save with some room went, as the user saw it.
struct SSaved {
    bool done = false;
    QStringList warnings;
};

int64_t pages(int64_t bytes) { return (bytes + CSmallDisk::kPage - 1) / CSmallDisk::kPage; }

// The names a folder tree holds, without their bytes.
QStringList names(const SFolderBytes& files)
{
    QStringList list;
    for (const auto& entry : files)
        list << entry.first;
    return list;
}

SFolderBytes undoPoints(const SFolderBytes& files)
{
    SFolderBytes points;
    for (const auto& [name, bytes] : files)
        if (name.startsWith("/edit.mirevaldata/temp"))
            points[name] = bytes;
    return points;
}

class MainWindowNearlyFullDisk : public ::testing::Test {
protected:
    // Room for the last save (about 0.9 MiB), the new one beside it and a
    // little filler.
    static constexpr int64_t kDiskBytes = 5 * 512 * 1024;

    void SetUp() override
    {
        if (!m_Disk.mounted())
            GTEST_SKIP() << m_Disk.whyNot().toStdString();
        // The series at full size is the photo as read; the pictures compared
        // are those, not the preview's own sharpening of it.
        CSessionState::instance()->m_bPreviewMode = false;
        CSessionState::instance()->m_bRealTimeMode = true;
        // The save question is answered "Nein"; warnings go to the output.
        HDRMainWindow::setQuestionSeam([](const QString&, const QString&) { return false; });
        ASSERT_TRUE(QDir().mkpath(m_sFolder));
        saveWithTwoPoints();
        m_Last = folderBytes(m_sFolder);
    }
    void TearDown() override
    {
        m_pWindow.reset();
        HDRMainWindow::setQuestionSeam(nullptr);
    }
    CTestMainWindow& newWindow() { return startAgain(m_pWindow); }
    CDocuments& docs() { return *m_pWindow->documents(); }
    // A photo of the smallest size the program takes as it is, turned twice
    // with an undo point before each turn, saved as the project with its two
    // points while the disk has room.
    void saveWithTwoPoints()
    {
        CTestMainWindow& w = newWindow();
        docs().loadImage(writeNoisyPhoto(m_Photo, 272, 252), true);
        ASSERT_NE(w.m_pExposureSeries, nullptr);
        for (int i = 0; i < 2; ++i) {
            w.setUndoAct->trigger();
            w.RotateRight();
        }
        ASSERT_EQ(w.m_pTimelineDock->entryCount(), 2);
        docs().setProjectPath(m_sProject);
        w.saveProjectAct->trigger();
        ASSERT_FALSE(w.saveProjectAct->isEnabled()) << "the save with room failed";
    }
    // The project opened in the window; with its points, the picture each
    // undo point brings back (the document is then the last point's).
    SOpened open(bool withPoints)
    {
        CTestMainWindow& w = *m_pWindow;
        SOpened opened;
        if (!docs().openProject(m_sProject))
            return opened;
        opened.shown = shownPicture(w);
        opened.entries = w.m_pTimelineDock->entryCount();
        int width = 0, height = 0;
        if (const uint16_t* photo = w.masterExposureImage(width, height))
            opened.photo = QByteArray(reinterpret_cast<const char*>(photo), qsizetype(width) * height * 6);
        for (int i = 0; withPoints && i < opened.entries; ++i) {
            w.m_pTimelineDock->loadButton(i)->click();
            opened.points.push_back(shownPicture(w));
        }
        return opened;
    }
    // The warnings the window gave since the output had `said` characters.
    QStringList warningsSince(size_t said) const
    {
        QStringList warnings;
        for (const QString& line : QString::fromStdString(m_Output.text().substr(said)).split('\n'))
            if (line.startsWith("Warnung: "))
                warnings << line;
        return warnings;
    }
    // The last save put back on the disk and opened in the window.
    SOpened openLast()
    {
        EXPECT_TRUE(putFolderBytes(m_sFolder, m_Last));
        return open(false);
    }
    // The open document turned and saved with Ctrl+S while `room` is free
    // (all the disk's room when none is told); the disk has room again
    // afterwards.
    SSaved saveTurnedWithRoom(int64_t room = -1)
    {
        CTestMainWindow& w = *m_pWindow;
        w.RotateRight();
        const QString title = w.windowTitle();
        const size_t said = m_Output.text().size();
        if (room >= 0) {
            EXPECT_TRUE(m_Disk.leaveFree(room));
        }
        w.saveProjectAct->trigger();
        m_Disk.removeFiller();
        SSaved saved;
        saved.done = !w.saveProjectAct->isEnabled();
        saved.warnings = warningsSince(said);
        EXPECT_EQ(w.windowTitle() == title, !saved.done) << "the title's unsaved mark";
        return saved;
    }

    CSmallDisk m_Disk{kDiskBytes};
    QTemporaryDir m_Photo;
    QString m_sFolder = m_Disk.filePath("photos");
    QString m_sProject = m_sFolder + "/edit.mirevalProject";
    SFolderBytes m_Last;
    CCapturedOutput m_Output;
    CContinueClicker m_Clicker;
    std::unique_ptr<CTestMainWindow> m_pWindow;
};

}  // namespace

// Each level of room starts from the last save opened in the window; a
// failed save leaves it so, and a good one is checked in a new window before
// the last save is put back.
TEST_F(MainWindowNearlyFullDisk, AProjectWithUndoPointsIsSavedWholeOrToldAndKeptAtEveryPageOfRoom)
{
    // The last save as a new window opens it, and its turn saved with all
    // the room there is.
    newWindow();
    const SOpened last = open(true);
    ASSERT_EQ(last.entries, 2);
    ASSERT_EQ(last.points.size(), 2u);
    ASSERT_FALSE(last.points[0] == last.points[1]);
    const SOpened lastShown{last.shown, last.entries, {}, last.photo};
    ASSERT_EQ(open(false), lastShown);
    ASSERT_TRUE(saveTurnedWithRoom().done);
    newWindow();
    const SOpened turned = open(true);
    ASSERT_EQ(turned.shown.width, last.shown.height);
    ASSERT_EQ(turned.shown.height, last.shown.width);
    ASSERT_EQ(turned.points, last.points);
    ASSERT_EQ(openLast(), lastShown);

    int64_t sidePages = 0, wholePages = 0;
    for (const auto& [name, bytes] : m_Last) {
        wholePages += pages(bytes.size());
        if (!name.endsWith(".ini") && !name.endsWith(".mirevalProject"))
            sidePages += pages(bytes.size());
    }
    const QRegularExpression notWritten(QString::fromUtf8(
        "^Warnung: Die Datei (\\S+) konnte nicht geschrieben werden. Das zuletzt gespeicherte Projekt ist unverändert.$"));
    int done = 0, told = 0;
    for (int64_t free = sidePages; free <= wholePages + 4; ++free) {
        SCOPED_TRACE(std::to_string(free) + " free pages");
        const SSaved saved = saveTurnedWithRoom(free * CSmallDisk::kPage);
        const SFolderBytes onDisk = folderBytes(m_sFolder);
        const QStringList beside =
            QDir(m_sFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        EXPECT_EQ(beside.size(), 2) << "only the project file and its data folder: " << beside.join(", ").toStdString();
        if (saved.done) {
            ++done;
            EXPECT_TRUE(saved.warnings.isEmpty()) << saved.warnings.join('\n').toStdString();
            EXPECT_EQ(names(onDisk), names(m_Last)) << "left beside the project, or missing";
            EXPECT_TRUE(undoPoints(onDisk) == undoPoints(m_Last));
            newWindow();
            const size_t said = m_Output.text().size();
            EXPECT_EQ(open(true), turned) << warningsSince(said).join('\n').toStdString();
            ASSERT_EQ(openLast(), lastShown);
            continue;
        }
        ++told;
        ASSERT_EQ(saved.warnings.size(), 1) << saved.warnings.join('\n').toStdString();
        // The file named is one the project holds.
        const QString named = notWritten.match(saved.warnings[0]).captured(1);
        EXPECT_TRUE(named.startsWith(m_sFolder) && names(m_Last).contains(named.mid(m_sFolder.size())))
            << saved.warnings[0].toStdString();
        EXPECT_TRUE(onDisk == m_Last);
        ASSERT_EQ(open(false), lastShown);
    }
    EXPECT_GT(done, 0);
    EXPECT_GT(told, 0);
}
