#include "model/IProject.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<int> g_saved, g_loaded;
std::vector<bool> g_loadingSeen;

struct Participant : IProject
{
    int id;
    explicit Participant(int i) : id(i) {}
    void Save(QSettings*, const QString& folder) override
    {
        EXPECT_EQ(folder, "/daten");
        g_saved.push_back(id);
    }
    void Load(QSettings*, const QString&) override
    {
        g_loaded.push_back(id);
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
    IProject::SaveAll(nullptr, "/daten");
    EXPECT_EQ(g_saved, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));  // the ninth is not registered

    all[2].reset();  // a destroyed participant is not called
    auto late = std::make_unique<Participant>(20);  // takes slot 2
    g_saved.clear();
    IProject::SaveAll(nullptr, "/daten");
    EXPECT_EQ(g_saved, (std::vector<int>{0, 1, 20, 3, 4, 5, 6, 7}));

    g_loaded.clear();
    g_loadingSeen.clear();
    EXPECT_FALSE(IProject::isLoading());
    IProject::LoadAll(nullptr, "/daten");
    EXPECT_EQ(g_loaded.size(), 8u);
    EXPECT_EQ(g_loadingSeen, std::vector<bool>(8, true));
    EXPECT_FALSE(IProject::isLoading());
}

TEST(ProjectParticipants, AWithdrawnParticipantIsNeverCalledAndFreesItsSlot)
{
    std::vector<std::unique_ptr<Participant>> all;
    for (int i = 0; i < 8; ++i)
        all.push_back(std::make_unique<Participant>(i));
    for (int i = 1; i < 8; ++i)
        all[size_t(i)]->withdrawFromProjects();  // display-only objects
    auto document = std::make_unique<Participant>(30);  // still finds a slot
    g_saved.clear();
    IProject::SaveAll(nullptr, "/daten");
    EXPECT_EQ(g_saved, (std::vector<int>{0, 30}));
    g_loaded.clear();
    IProject::LoadAll(nullptr, "/daten");
    EXPECT_EQ(g_loaded, (std::vector<int>{0, 30}));
    all.clear();  // destroying a withdrawn participant leaves the others in place
    g_saved.clear();
    IProject::SaveAll(nullptr, "/daten");
    EXPECT_EQ(g_saved, (std::vector<int>{30}));
}

TEST(ProjectParticipants, OnlyDataFoldersAndTheirSavingCopiesCountAsDataFolders)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        bool made;
        bool dataFolder;
    };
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
