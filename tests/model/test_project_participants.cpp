/*
 * Tests IProject's participant registry. Constructing a participant gives it one of eight slots.
 * SaveAll and LoadAll call the registered participants in slot order, and a destroyed or withdrawn
 * one frees its slot. The first failed save ends the broadcast. The static helpers isLoading,
 * isWritten and isDataFolder are tested as well. Participant records every call in global vectors,
 * which each test clears before the call it checks, since they outlive the tests.
 */
#include "model/IProject.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The calls arrive through the static broadcast, so the records are global and are shared by all
// tests in this file.
std::vector<int> g_saved, g_loaded;
std::vector<bool> g_loadingSeen;

// Registers with IProject by being constructed, as the tests below show.
struct Participant : IProject
{
    int id;
    explicit Participant(int i) : id(i) {}
    // A participant that cannot write its file says so.
    QString unwritable;
    // Checks that the folder was passed through and records its id. It fails exactly when
    // unwritable is set, handing that path back.
    bool Save(QSettings*, const QString& folder, QString* unwritten) override
    {
        EXPECT_EQ(folder, "/daten");
        g_saved.push_back(id);
        *unwritten = unwritable;
        return unwritable.isEmpty();
    }
    void Load(QSettings*, const QString&) override
    {
        g_loaded.push_back(id);
        // Records whether isLoading was true during this call.
        g_loadingSeen.push_back(IProject::isLoading());
    }
};

}  // namespace

TEST(ProjectParticipants, EightSlotsInOrderAndFreedSlotsReused)
{
    g_saved.clear();
    std::vector<std::unique_ptr<Participant>> all;
    for (int i = 0; i < 9; ++i)
        all.push_back(std::make_unique<Participant>(i));
    IProject::SaveAll(nullptr, "/daten", nullptr);
    // Participants 0 to 7 fill the eight slots, so participant 8 gets none and is never called.
    EXPECT_EQ(g_saved, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // the ninth is not registered

    all[2].reset();  // a destroyed participant is not called
    // The order becomes 0, 1, 20, 3…, which shows the broadcast follows slot order, not creation
    // order.
    auto late = std::make_unique<Participant>(20);  // takes slot 2
    g_saved.clear();
    IProject::SaveAll(nullptr, "/daten", nullptr);
    EXPECT_EQ(g_saved, (std::vector<int>{0, 1, 20, 3, 4, 5, 6, 7}));

    g_loaded.clear();
    g_loadingSeen.clear();
    EXPECT_FALSE(IProject::isLoading());
    IProject::LoadAll(nullptr, "/daten");
    EXPECT_EQ(g_loaded.size(), 8u);
    EXPECT_EQ(g_loadingSeen, std::vector<bool>(8, true));
    // isLoading is true only while LoadAll runs.
    EXPECT_FALSE(IProject::isLoading());
}

TEST(ProjectParticipants, AWithdrawnParticipantIsNeverCalledAndFreesItsSlot)
{
    std::vector<std::unique_ptr<Participant>> all;
    for (int i = 0; i < 8; ++i)
        all.push_back(std::make_unique<Participant>(i));
    for (int i = 1; i < 8; ++i)
        all[size_t(i)]->withdrawFromProjects();  // display-only objects
    // Seven withdrawn participants free their slots, so this one registers although eight objects
    // still exist.
    auto document = std::make_unique<Participant>(30);  // still finds a slot
    g_saved.clear();
    IProject::SaveAll(nullptr, "/daten", nullptr);
    EXPECT_EQ(g_saved, (std::vector<int>{0, 30}));
    g_loaded.clear();
    IProject::LoadAll(nullptr, "/daten");
    EXPECT_EQ(g_loaded, (std::vector<int>{0, 30}));
    all.clear();  // destroying a withdrawn participant leaves the others in place
    g_saved.clear();
    IProject::SaveAll(nullptr, "/daten", nullptr);
    EXPECT_EQ(g_saved, (std::vector<int>{30}));
}

// The first participant that cannot write its file ends the save: false,
// its file named, the later ones not asked.
TEST(ProjectParticipants, TheFirstFailedSaveEndsTheBroadcastAndNamesItsFile)
{
    std::vector<std::unique_ptr<Participant>> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(std::make_unique<Participant>(i));
    g_saved.clear();
    QString unwritten;
    EXPECT_TRUE(IProject::SaveAll(nullptr, "/daten", &unwritten));
    EXPECT_TRUE(unwritten.isEmpty());
    all[1]->unwritable = "/daten/eins.dat";
    all[2]->unwritable = "/daten/zwei.dat";
    g_saved.clear();
    // Participant 1 fails first, so participant 2, also unwritable, and participant 3 are never
    // asked.
    EXPECT_FALSE(IProject::SaveAll(nullptr, "/daten", &unwritten));
    EXPECT_EQ(unwritten, "/daten/eins.dat");
    EXPECT_EQ(g_saved, (std::vector<int>{0, 1}));
}

// A file counts as written when it is a regular file of the expected size.
TEST(ProjectParticipants, AWrittenFileIsARegularFileOfItsSize)
{
    QTemporaryDir dir;
    QFile three(dir.filePath("drei"));
    ASSERT_TRUE(three.open(QIODevice::WriteOnly));
    three.write("abc");
    three.close();
    QFile(dir.filePath("leer")).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir("ordner");
    // Without a size, a non-empty regular file counts and the empty "leer" does not. With a size
    // the length must match, so "leer" passes with 0. A missing path or a folder never counts.
    EXPECT_TRUE(IProject::isWritten(dir.filePath("drei")));
    EXPECT_TRUE(IProject::isWritten(dir.filePath("drei"), 3));
    EXPECT_FALSE(IProject::isWritten(dir.filePath("drei"), 4));
    EXPECT_FALSE(IProject::isWritten(dir.filePath("leer")));
    EXPECT_TRUE(IProject::isWritten(dir.filePath("leer"), 0));
    EXPECT_FALSE(IProject::isWritten(dir.filePath("fehlt")));
    EXPECT_FALSE(IProject::isWritten(dir.filePath("ordner")));
}

TEST(ProjectParticipants, OnlyDataFoldersAndTheirSavingCopiesCountAsDataFolders)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        bool made;
        bool dataFolder;
    };
    // A folder counts when it ends in .mirevaldata, optionally followed by .saving, at any depth
    // and with a trailing slash. It must exist, since "q" is never made. Other suffixes do not
    // count.
    const Case cases[] = {
        {"p.mirevaldata", true, true},
        {"p.mirevaldata.saving", true, true},
        {"pUNUSED_STRING.saving", true, true},
        {"temp3/undo.mirevaldata.saving", true, true},
        {"p.mirevaldata/", true, true},
        {"q.mirevaldata", false, false},
        {"p.mirevaldata.old", true, false},
        {"p.saving", true, false},
        {"settings", true, false},
        {"documents", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        if (c.made)
            ASSERT_TRUE(QDir().mkpath(path));
        EXPECT_EQ(IProject::isDataFolder(path), c.dataFolder);
    }
    QFile file(dir.filePath("f.mirevaldata"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(IProject::isDataFolder(file.fileName())) << "a file is no folder";
}
