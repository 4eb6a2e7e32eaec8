/*
 * Tests how CDocuments writes and reads a project file and its data folder. A save stages the INI
 * and the data folder under ".saving" names, sets the previous data folder aside as ".old" and
 * then moves the staged copies into place; a save generation in the INI and in the folder ties
 * them together. Reading checks version, save mode and generation, loads every participant from
 * the data folder and rebuilds the undo timeline from the temp folders. FakeParticipant is an
 * IProject that is saved and loaded with the project, so tests can see which folder was read and
 * make one step fail. ProjectFile clears the user undo folders and switches undo saving on for
 * every test.
 */
#include "FileBytes.h"
#include "FakeDocumentHost.h"

#include "mainwindow/documents/CDocuments.h"
#include "mainwindow/documents/FolderTree.h"
#include "mainwindow/documents/OpenablePaths.h"
#include "mainwindow/documents/ProjectCommit.h"
#include "mainwindow/documents/ProjectPaths.h"

#include "app/ProgramInfo.h"
#include "engine/MP_State.h"
#include "model/IProject.h"
#include "model/ModelTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using DocTest::FakeDocumentHost;

using DocTest::readFile;
using DocTest::writeFile;

namespace {



// A participant with one key and one side file, which it may fail to write.
struct FakeParticipant : IProject
{
    QByteArray value = "first";
    QByteArray loaded;
    QString loadedFolder;
    bool fails = false;
    bool unreadable = false;  // the reader would not take what it stored
    // The file name is placed in *unwritten before anything can fail, so a failed save can report
    // that file.
    bool Save(QSettings* s, const QString& folder, QString* unwritten) override
    {
        s->setValue("Fake/value", QString(value));
        *unwritten = folder + "/fake.dat";
        // When fails is set, it returns false without writing, after the INI key is already set.
        if (fails)
            return false;
        writeFile(folder + "/fake.dat", value);
        return true;
    }
    // Returns the file the reader would refuse, or an empty string when it would be accepted.
    QString UnreadableFile(QSettings*, const QString& folder) override
    {
        return unreadable ? folder + "/fake.dat" : QString();
    }
    // loaded joins the INI value and the file's bytes as "key|file", so a test sees which source
    // each part came from.
    void Load(QSettings* s, const QString& folder) override
    {
        loaded = s->value("Fake/value").toByteArray() + "|" + readFile(folder + "/fake.dat");
        loadedFolder = folder;
    }
};

class ProjectFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Folders 0 to 7 are removed so undo points left by an earlier test cannot appear in this
        // one.
        for (int i = 0; i < 8; ++i) {
            removeDir(userUndoFolder(i));
        }
        MP_SetUndoSave(1);
        docs.setProjectPath(path);
    }
    void TearDown() override { MP_SetUndoSave(0); }

    // User undo points temp0..temp<level> with a marker file each.
    void makeUserUndo(int level, const QByteArray& tag)
    {
        for (int i = 0; i <= level; ++i) {
            // Each undo.dat is one thumbnail of 'a' + i, so point 1 is all 'b', as the round trip
            // checks.
            writeFile(userUndoFolder(i) + "/undo.dat", QByteArray(kUndoThumbnailBytes, char('a' + i)));
            writeFile(userUndoFolder(i) + "/tag", tag);
        }
        docs.setUndoLevel(level);
    }

    QTemporaryDir dir;
    QString path = dir.filePath("p.mirevalProject");
    QString data = dir.filePath("p.mirevaldata");
    FakeDocumentHost host;
    CDocuments docs{&host};
    FakeParticipant participant;
};

}  // namespace

TEST_F(ProjectFile, RoundTrip)
{
    makeUserUndo(1, "one");
    {
        ModelTest::ProgressRecorder progress;
        // The progress text checked below is recorded only while this recorder exists.
        ASSERT_TRUE(docs.writeProjectFile());
        // Said once the whole project is in place.
        EXPECT_TRUE(progress.texts(0).contains("Projekt gespeichert"));
    }
    QSettings ini(path, QSettings::IniFormat);
    EXPECT_EQ(ini.value("Version").toInt(), 200);
    EXPECT_EQ(ini.value("PostProcessing").toBool(), true);
    // SaveMode 1 and IsActualProjectUndo false are the values this document writes; the reader
    // below must return mode 1.
    EXPECT_EQ(ini.value("SaveMode").toInt(), 1);
    EXPECT_EQ(ini.value("IsActualProjectUndo").toBool(), false);
    EXPECT_EQ(readFile(data + "/fake.dat"), "first");
    EXPECT_EQ(QSettings(data + "/timeline.ini", QSettings::IniFormat).value("undolevel").toInt(), 1);
    EXPECT_EQ(readFile(data + "/temp1/tag"), "one");
    // A good save leaves neither the staging names nor the set-aside folder behind.
    EXPECT_FALSE(QFileInfo::exists(data + ".saving"));
    EXPECT_FALSE(QFileInfo::exists(data + ".old"));
    EXPECT_FALSE(QFileInfo::exists(path + ".saving"));
    // A good save disables the save action until something changes.
    EXPECT_FALSE(host.projectSaveEnabled);

    for (int i = 0; i < 2; ++i) {
        // The user undo folders are removed, so the reader must restore them from the data folder,
        // as checked below.
        removeDir(userUndoFolder(i));
    }
    CDocuments reader(&host);
    reader.setProjectPath(path);
    ASSERT_TRUE(reader.readProjectFile());
    EXPECT_EQ(participant.loaded, "first|first");
    EXPECT_EQ(participant.loadedFolder, data);
    EXPECT_EQ(reader.saveModeFlags(), 1);
    EXPECT_EQ(reader.undoLevel(), 1);
    EXPECT_EQ(readFile(userUndoFolder(1) + "/tag"), "one");
    ASSERT_EQ(host.timeline.size(), 2u);
    EXPECT_EQ(host.timeline[1].thumbnail, QByteArray(kUndoThumbnailBytes, 'b'));
    EXPECT_TRUE(host.timeline[1].current);
    // One undo check after reading; the read also sets stage 0, the post-processing stage.
    EXPECT_EQ(host.undoChecks, 1);
    EXPECT_TRUE(host.calls.contains("stage 0"));  // post-processing stage
}

TEST_F(ProjectFile, StaleUndoCopiesGoAndSwitchOffKeepsThem)
{
    // A save at level 5 and then one at level 2: temp3 and above must go from the data folder.
    makeUserUndo(5, "old");
    ASSERT_TRUE(docs.writeProjectFile());
    makeUserUndo(2, "new");
    ASSERT_TRUE(docs.writeProjectFile());
    EXPECT_TRUE(QFileInfo::exists(data + "/temp2"));
    EXPECT_FALSE(QFileInfo::exists(data + "/temp3"));
    EXPECT_EQ(readFile(data + "/temp0/tag"), "new");

    // With undo saving off, the earlier temp folders and timeline level 2 stay, while the
    // participant's file is still written.
    MP_SetUndoSave(0);
    makeUserUndo(0, "ignored");
    participant.value = "second";
    ASSERT_TRUE(docs.writeProjectFile());
    EXPECT_EQ(readFile(data + "/fake.dat"), "second");
    EXPECT_EQ(readFile(data + "/temp2/tag"), "new");
    EXPECT_EQ(QSettings(data + "/timeline.ini", QSettings::IniFormat).value("undolevel").toInt(), 2);
}

TEST_F(ProjectFile, FailedSaveKeepsThePreviousProject)
{
    makeUserUndo(0, "keep");
    ASSERT_TRUE(docs.writeProjectFile());
    const QByteArray iniBefore = readFile(path);
    participant.value = "second";
    // Each case breaks one step: staging folder, INI, setting the old folder
    // aside, a participant's file, a participant's file the reader would not
    // take; the file named is the one the user knows.
    struct SCase {
        QString obstacle;  // empty: the participant fails or is unreadable
        QString named;
        bool unreadable;
    };
    // The obstacles are files where the save needs a folder or a free name. The first blocks
    // staging, the second turns path.saving into a folder so the staged INI cannot be written, and
    // the third blocks setting data aside. The last two make the participant fail or report its
    // file unreadable.
    const SCase cases[] = {{data + ".saving", data, false},
                           {path + ".saving/x", path, false},
                           {data + ".old", data, false},
                           {QString(), data + "/fake.dat", false},
                           {QString(), data + "/fake.dat", true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        if (!c.obstacle.isEmpty())
            writeFile(c.obstacle, "in the way");
        // The participant fails only in the case with no obstacle and no unreadable flag.
        participant.fails = c.obstacle.isEmpty() && !c.unreadable;
        participant.unreadable = c.unreadable;
        host.projectSaveEnabled = true;
        QString unwritten;
        {
            ModelTest::ProgressRecorder progress;
            EXPECT_FALSE(docs.writeProjectFile(&unwritten));
            EXPECT_FALSE(progress.texts(0).contains("Projekt gespeichert"));
        }
        EXPECT_EQ(unwritten, c.named);
        EXPECT_TRUE(host.projectSaveEnabled);
        // After any failure, the INI, the participant's file and the undo point of the first save
        // are unchanged.
        EXPECT_EQ(readFile(path), iniBefore);
        EXPECT_EQ(readFile(data + "/fake.dat"), "first");
        EXPECT_EQ(readFile(data + "/temp0/tag"), "keep");
        // A staging folder may remain only when it is the obstacle itself.
        EXPECT_FALSE(QFileInfo::exists(data + ".saving") && c.obstacle != data + ".saving");
        QFile::remove(c.obstacle);
        // Removing x leaves path.saving as an empty folder, which rmdir clears for the next case.
        QDir().rmdir(path + ".saving");
    }
    participant.fails = false;
    participant.unreadable = false;
    CDocuments reader(&host);
    reader.setProjectPath(path);
    ASSERT_TRUE(reader.readProjectFile());
    EXPECT_EQ(participant.loaded, "first|first");
}

TEST_F(ProjectFile, InterruptedSaveLeavesTheAsideFolderReadable)
{
    ASSERT_TRUE(docs.writeProjectFile());
    // The rename mimics a save killed after setting the old folder aside, leaving only data.old.
    ASSERT_TRUE(QDir().rename(data, data + ".old"));  // killed right after setting aside
    CDocuments reader(&host);
    reader.setProjectPath(path);
    ASSERT_TRUE(reader.readProjectFile());
    EXPECT_EQ(participant.loaded, "first|first");
    participant.value = "second";
    // The next good save writes the data folder afresh and removes the set-aside copy.
    ASSERT_TRUE(reader.writeProjectFile());
    EXPECT_EQ(readFile(data + "/fake.dat"), "second");
    EXPECT_FALSE(QFileInfo::exists(data + ".old"));
}

// A project file is read with the data folder of its own save, the one a
// stopped save set aside included, and never with another save's folder;
// projects of earlier builds carry no generation on either side.
TEST_F(ProjectFile, AProjectFileReadsOnlyTheDataFolderOfItsOwnSave)
{
    struct SCase {
        const char* name;
        const char* file;                       // the project file's generation, null: none
        const char* data, *aside, *staging;     // a folder's generation, "-": none, null: no folder
        const char* read;                       // the folder read, null: refused
    };
    // The folder whose generation matches the file's is read, and a project without a generation
    // reads the folder without one. For example, file A with data B and aside A reads ".old". A
    // staging folder is never read, even when its generation matches.
    const SCase cases[] = {
        {"earlier build", nullptr, "-", nullptr, nullptr, ""},
        {"earlier build, first save stopped with its folder in place", nullptr, "B", "-", nullptr, ".old"},
        {"stopped with the new folder in place", "A", "B", "A", nullptr, ".old"},
        {"stopped with the old folder set aside", "A", nullptr, "A", "B", ".old"},
        {"a stale aside folder", "A", "A", "B", nullptr, ""},
        {"another save's folder only", "A", "B", nullptr, nullptr, nullptr},
        {"an earlier build's folder only", "A", "-", nullptr, nullptr, nullptr},
        {"a staging folder is never read", "A", nullptr, nullptr, "A", nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        for (const QString& folder : {data, data + ".old", data + ".saving"})
            removeDir(folder);
        {
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue("Version", 200);
            ini.setValue("Fake/value", "file");
            if (c.file)
                ini.setValue(kSaveGenerationKey, c.file);
        }
        const std::pair<const char*, QString> folders[] = {{c.data, ""}, {c.aside, ".old"}, {c.staging, ".saving"}};
        for (const auto& [generation, ending] : folders) {
            if (!generation)
                continue;
            // Each folder's fake.dat holds its own ending, so "file|.old" shows that the set-aside
            // folder was read.
            writeFile(data + ending + "/fake.dat", ending.toUtf8());
            // "-" writes a folder without a generation file, as earlier builds left it.
            if (QByteArray(generation) != "-")
                QSettings(data + ending + "/" + kGenerationFileName, QSettings::IniFormat)
                    .setValue(kSaveGenerationKey, generation);
        }
        FakeDocumentHost h;
        CDocuments reader(&h);
        reader.setProjectPath(path);
        participant.loaded.clear();
        EXPECT_EQ(reader.readProjectFile(), c.read != nullptr);
        if (c.read) {
            EXPECT_EQ(participant.loaded, "file|" + QByteArray(c.read));
        } else {
            // A refusal shows the incomplete-files warning, and no participant is loaded.
            EXPECT_EQ(h.warnings, QStringList{QString::fromUtf8("Projektdateien unvollständig.")});
            EXPECT_TRUE(participant.loaded.isEmpty());
        }
    }
}

// Before a staged project takes the last save's place it is checked as the
// reader checks a project: each case spoils one staged file after a whole
// staged save and names the file the check finds.
TEST_F(ProjectFile, AStagedProjectIsCheckedAsTheReaderChecksAProject)
{
    const SProjectPaths p = projectPaths(path);
    const QString staging = p.staging();
    struct SCase {
        const char* name;
        std::function<void()> spoil;
        QString found;  // empty: taken
    };
    auto setIni = [](const QString& file, const char* key, const QVariant& value) {
        QFile::remove(file);
        QSettings(file, QSettings::IniFormat).setValue(key, value);
    };
    // Example: makeUserUndo(1) leaves temp0 and temp1, so a timeline at level 2 names temp2. A
    // missing timeline is accepted, and so is level -1 with no undo points.
    const SCase cases[] = {
        {"whole", [] {}, QString()},
        {"no project file", [&] { QFile::remove(p.stagedFile()); }, p.stagedFile()},
        {"an empty project file", [&] { writeFile(p.stagedFile(), ""); }, p.stagedFile()},
        {"a project file without its generation",
         [&] { QSettings(p.stagedFile(), QSettings::IniFormat).remove(kSaveGenerationKey); }, p.stagedFile()},
        {"a save mode this program does not read",
         [&] { QSettings(p.stagedFile(), QSettings::IniFormat).setValue("SaveMode", 99); }, p.stagedFile()},
        {"an empty generation.ini", [&] { writeFile(staging + "/generation.ini", ""); },
         staging + "/generation.ini"},
        {"another save's generation", [&] { setIni(staging + "/generation.ini", kSaveGenerationKey, "other"); },
         staging + "/generation.ini"},
        {"a participant's file unreadable", [&] { participant.unreadable = true; }, staging + "/fake.dat"},
        {"an empty timeline.ini", [&] { writeFile(staging + "/timeline.ini", ""); }, staging + "/timeline.ini"},
        {"a timeline past its undo points", [&] { setIni(staging + "/timeline.ini", "undolevel", 2); },
         staging + "/temp2"},
        {"a missing undo point", [&] { removeDir(staging + "/temp0"); }, staging + "/temp0"},
        {"no undo points and a timeline that says so",
         [&] {
             removeDir(staging + "/temp0");
             removeDir(staging + "/temp1");
             setIni(staging + "/timeline.ini", "undolevel", -1);
         },
         QString()},
        {"no timeline", [&] { QFile::remove(staging + "/timeline.ini"); }, QString()},
    };
    makeUserUndo(1, "one");
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        participant.unreadable = false;
        removeDir(staging);
        QFile::remove(p.stagedFile());
        // The staged save, stopped as a killed program before anything moved.
        setProjectCommitStop([](EProjectCommitStep) { return true; });
        EXPECT_FALSE(docs.writeProjectFile());
        setProjectCommitStop(nullptr);
        // The whole staged project must pass first, so each case's result comes from its own
        // spoiling alone.
        ASSERT_TRUE(unreadableStagedFile(p).isEmpty());
        c.spoil();
        EXPECT_EQ(unreadableStagedFile(p), c.found);
    }
    participant.unreadable = false;
}

// A save killed inside a write leaves the staged project file's temporary
// files, the settings writer's own and its lock beside the project; the
// next good save removes them and nothing else.
TEST_F(ProjectFile, AGoodSaveRemovesWhatAKilledSaveLeftBesideTheProject)
{
    // Every name starting with "p.mirevalProject.saving" plus a dot, or equal to it, is removed;
    // "savings", "notes" and another project's name must stay.
    const QStringList leftovers = {"p.mirevalProject.saving", "p.mirevalProject.saving.1tvun9l",
                                   "p.mirevalProject.saving.1tvun9l.14k5riy",
                                   "p.mirevalProject.saving.1tvun9l.LARTZd", "p.mirevalProject.saving.1tvun9l.lock"};
    const QStringList others = {"p.mirevalProject.notes", "p.mirevalProject.savings", "q.mirevalProject.saving.x"};
    for (const QString& name : leftovers + others)
        writeFile(dir.filePath(name), "left");
    ASSERT_TRUE(docs.writeProjectFile());
    QStringList expected = others;
    expected << "p.mirevalProject";
    expected.sort();
    // Hidden files are listed too, so a leftover starting with a dot could not escape the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

TEST_F(ProjectFile, ReaderChecks)
{
    struct SCase
    {
        const char* version;   // null: key missing
        const char* saveMode;  // null: key missing
        bool accepted;
        int mode;
    };
    // Missing keys are accepted with mode 3. Version 201 is refused. Of the save modes, 8 and 15
    // pass, while 16, -1 and "x" are refused.
    const SCase cases[] = {
        {nullptr, nullptr, true, 3}, {"200", "8", true, 8}, {"201", "1", false, 0},
        {"200", "15", true, 15},     {"200", "16", false, 0}, {"200", "-1", false, 0},
        {"200", "x", false, 0},
    };
    for (const SCase& c : cases) {
        FakeDocumentHost h;
        CDocuments d(&h);
        // With two dots in the name, the data folder is a.b.mirevaldata, so only the last ending
        // is replaced.
        const QString p = dir.filePath("a.b.mirevalProject");
        QFile::remove(p);
        {
            QSettings ini(p, QSettings::IniFormat);
            ini.setValue("Other", 1);
            if (c.version) ini.setValue("Version", c.version);
            if (c.saveMode) ini.setValue("SaveMode", c.saveMode);
        }
        QDir().mkpath(dir.filePath("a.b.mirevaldata"));
        d.setProjectPath(p);
        EXPECT_EQ(d.readProjectFile(), c.accepted) << (c.version ? c.version : "-") << " " << (c.saveMode ? c.saveMode : "-");
        if (c.accepted) {
            EXPECT_EQ(d.saveModeFlags(), c.mode);
            EXPECT_EQ(participant.loadedFolder, dir.filePath("a.b.mirevaldata"));
            // With no timeline.ini, the undo level stays -1 and the timeline is never opened.
            EXPECT_EQ(d.undoLevel(), -1);
            EXPECT_EQ(h.timelineOpened, 0);
        } else {
            EXPECT_EQ(h.warnings, QStringList{"Projektdateien sind nicht kompatibel."});
            // A refused file leaves no project path behind.
            EXPECT_TRUE(d.projectPath().isEmpty());
        }
    }
    FakeDocumentHost h;
    CDocuments d(&h);
    // A project file that does not exist gives the incomplete warning.
    d.setProjectPath(dir.filePath("none.mirevalProject"));
    EXPECT_FALSE(d.readProjectFile());
    EXPECT_EQ(h.warnings, QStringList{QString::fromUtf8("Projektdateien unvollständig.")});
}

TEST_F(ProjectFile, LegacyEndingAndEmptySeries)
{
    // A file and its data folder with the same name cannot both exist, so this read is refused.
    const QString legacy = dir.filePath("oldUNUSED_STRING");
    QSettings(legacy, QSettings::IniFormat).setValue("Version", 100);
    QDir().mkpath(dir.filePath("oldUNUSED_STRING"));  // data folder <base>UNUSED_STRING... same name
    docs.setProjectPath(legacy);
    // the file and its data folder cannot share a name: the check refuses
    EXPECT_FALSE(docs.readProjectFile());

    // With data folder xUNUSED_STRING beside it, this read succeeds, and the project path takes
    // the current ending.
    const QString legacy2 = dir.filePath("x.projUNUSED_STRING");
    QSettings(legacy2, QSettings::IniFormat).setValue("Version", 100);
    QDir().mkpath(dir.filePath("xUNUSED_STRING"));
    docs.setProjectPath(legacy2);
    ASSERT_TRUE(docs.readProjectFile());
    EXPECT_EQ(docs.projectPath(), dir.filePath("x.proj.mirevalProject"));

    // With no exposures, the read fails and a new project is started instead.
    host.exposures = 0;
    docs.setProjectPath(legacy2);
    const int before = host.newProjects;
    EXPECT_FALSE(docs.readProjectFile());
    EXPECT_EQ(host.newProjects, before + 1);
}

TEST_F(ProjectFile, UndoRecoveryClampsAndFillsGaps)
{
    QDir().mkpath(data);
    QSettings(path, QSettings::IniFormat).setValue("Version", 200);
    // The huge level is clamped to the undo points that exist without a gap: temp0 and temp1.
    // temp3 lies past the missing temp2 and is ignored, so the level is 1.
    QSettings(data + "/timeline.ini", QSettings::IniFormat).setValue("undolevel", 2000000000);
    writeFile(data + "/temp0/undo.dat", QByteArray(100, 'x'));  // short
    writeFile(data + "/temp1/datetime.ini", "[General]\ndatetime=12:00\n");
    writeFile(data + "/temp3/undo.dat", QByteArray(kUndoThumbnailBytes, 'z'));  // after a gap
    ASSERT_TRUE(docs.readProjectFile());
    EXPECT_EQ(docs.undoLevel(), 1);
    ASSERT_EQ(host.timeline.size(), 2u);
    const QByteArray grey = host.timeline[0].thumbnail;
    ASSERT_EQ(grey.size(), kUndoThumbnailBytes);
    // The short undo.dat is replaced by a grey thumbnail whose 16-bit values read 0x8000.
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(grey.constData())[5], 0x8000);
    // temp1 has no undo.dat, and its timeline text is taken from datetime.ini.
    EXPECT_EQ(host.timeline[1].text, "12:00");
    EXPECT_EQ(host.timelineOpened, 1);
}

TEST(FolderTree, CopyAndRemoveNeverFollowLinks)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside");
    writeFile(outside + "/keep.txt", "precious");
    writeFile(dir.filePath("src/sub/a.txt"), "a");
    writeFile(dir.filePath("src/.hidden"), "h");
    ASSERT_TRUE(QFile::link(outside, dir.filePath("src/link")));
    // copyDir creates the missing parents new/deep, copies hidden files and copies the link as a
    // link.
    ASSERT_TRUE(copyDir(dir.filePath("src"), dir.filePath("new/deep/dst"), true));
    EXPECT_EQ(readFile(dir.filePath("new/deep/dst/sub/a.txt")), "a");
    EXPECT_EQ(readFile(dir.filePath("new/deep/dst/.hidden")), "h");
    EXPECT_TRUE(QFileInfo(dir.filePath("new/deep/dst/link")).isSymLink());
    EXPECT_FALSE(copyDir(dir.filePath("missing"), dir.filePath("x"), true));

    // Removing the tree with the link leaves the folder it points to, and removing a missing
    // folder still returns true.
    EXPECT_TRUE(removeDir(dir.filePath("src")));
    EXPECT_TRUE(removeDir(dir.filePath("new")));
    EXPECT_EQ(readFile(outside + "/keep.txt"), "precious");
    EXPECT_TRUE(removeDir(dir.filePath("missing")));

    // a linked undo folder: the link goes, the folder it names stays
    ASSERT_TRUE(QFile::link(outside, dir.filePath("temp0")));
    EXPECT_TRUE(removeDir(dir.filePath("temp0")));
    EXPECT_EQ(readFile(outside + "/keep.txt"), "precious");
}
