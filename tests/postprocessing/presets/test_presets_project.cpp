// The dock's part of project files.
#include "DockFixture.h"

#include <QScrollArea>

#include <functional>

namespace {

class PresetsProject : public DockFixture {
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        writePreset(system("mirevalpp_v2_a.ini"), "percent", "a", 10);
        writePreset(system("mirevalpp_v2_b.ini"), "web", "b", 11);
        writePreset(user("mirevalpp_vu_000004.ini"), "user", "mine", 12);
        QDir().mkpath(m_host.path("p.mirevaldata"));
        m_sData = m_host.path("p.mirevaldata") + "/";
        makeDock();
    }
    HDRPresetsDockWidget& dock() { return *m_pDock; }
    QSettings& project()
    {
        if (!m_pProject)
            m_pProject = std::make_unique<QSettings>(m_host.path("p.mirevalproject"), QSettings::IniFormat);
        return *m_pProject;
    }
    QStringList dataFiles() const { return QDir(m_sData).entryList(QDir::Files, QDir::Name); }
    HDRPresetGroupBox* tileTitled(const QString& title) const
    {
        for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes)
            if (tile->title() == title)
                return tile;
        return nullptr;
    }
    QStringList appliedTiles() const
    {
        QStringList list;
        for (HDRPresetGroupBox* tile : m_pDock->m_lPresetGroupBoxes)
            if (tile->m_bApplied)
                list.append(tile->title());
        return list;
    }
    // The tile selected and its first value changed, as the user does, then
    // the project saved.
    void saveWithChanged(const QString& title, float value)
    {
        HDRPresetGroupBox* tile = tileTitled(title);
        ASSERT_NE(tile, nullptr) << title.toStdString();
        dock().selectPresetGroupBox(tile);
        tile->m_pPostProcessing->operators[0].parameters[0].pfValues[0] = value;
        tile->setResetEnabled(true);
        ASSERT_TRUE(dock().SaveProject(&project(), m_sData));
    }
    // The program started again over the folders, the project opened.
    void reopen()
    {
        m_pDock.reset();
        makeDock();
        dock().LoadProject(&project(), m_sData);
    }

    QString m_sData;
    std::unique_ptr<QSettings> m_pProject;
};

TEST_F(PresetsProject, ChangedPresetsAndTheFilterStateRoundTrip)
{
    dock().clickFilterButton(7);
    dock().selectPresetGroupBox(tile(1));
    tile(1)->m_pPostProcessing->operators[0].parameters[0].pfValues[0] = 0.25f;
    tile(1)->setResetEnabled(true);
    tile(2)->m_pPostProcessing->setDisplayName("changed");
    tile(2)->setResetEnabled(true);
    const QByteArray systemBytes = fileBytes(system("mirevalpp_v2_b.ini"));
    EXPECT_TRUE(dock().SaveProject(&project(), m_sData));
    EXPECT_EQ(project().value("PresetsDock/Selected").toInt(), 1);
    EXPECT_TRUE(project().value("Filter/Button7").toBool());
    EXPECT_FALSE(project().value("Filter/Button0").toBool());
    EXPECT_EQ(dataFiles(), QStringList({"mirevalpp_v2_b.ini", "mirevalpp_vu_000004.ini"}));
    EXPECT_EQ(tile(1)->m_pPostProcessing->filePath, system("mirevalpp_v2_b.ini"));

    // Another machine: the user preset has another number there.
    m_pDock.reset();
    m_applied.clear();
    QFile::rename(user("mirevalpp_vu_000004.ini"), user("mirevalpp_vu_000009.ini"));
    makeDock();
    dock().LoadProject(&project(), m_sData);
    EXPECT_TRUE(tile(1)->m_bApplied);
    EXPECT_FALSE(tile(0)->m_bApplied);
    EXPECT_FLOAT_EQ(tile(1)->m_pPostProcessing->operators[0].parameters[0].pfValues[0], 0.25f);
    EXPECT_EQ(tile(1)->m_pPostProcessing->filePath, system("mirevalpp_v2_b.ini"));
    EXPECT_TRUE(tile(1)->isResetEnabled());
    EXPECT_EQ(tile(2)->m_pPostProcessing->displayName, "changed");
    EXPECT_EQ(tile(2)->m_pPostProcessing->filePath, user("mirevalpp_vu_000009.ini"));
    EXPECT_FALSE(tile(0)->isResetEnabled());
    EXPECT_EQ(fileBytes(system("mirevalpp_v2_b.ini")), systemBytes);
    EXPECT_TRUE(dock().isFilterButtonChecked(7));
    EXPECT_EQ(visibleTitles(), QStringList({"web b"}));
    EXPECT_TRUE(m_applied.isEmpty());
}

TEST_F(PresetsProject, WithoutKeysTileZeroIsAppliedUnderAlle)
{
    dock().clickFilterButton(7);
    dock().LoadProject(&project(), m_sData);
    EXPECT_TRUE(tile(0)->m_bApplied);
    EXPECT_EQ(dock().m_iScrollVerPos, 0);
    EXPECT_EQ(dock().m_iScrollHorPos, 0);
    EXPECT_TRUE(dock().isFilterButtonChecked(0));
    EXPECT_EQ(visibleTitles().size(), 3);
}

TEST_F(PresetsProject, NoHighlightSavesMinusOneAndAResetPresetLeavesTheDataFolder)
{
    tile(0)->setResetEnabled(true);
    QFile other(m_sData + "notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    dock().SaveProject(&project(), m_sData);
    EXPECT_EQ(project().value("PresetsDock/Selected").toInt(), -1);
    EXPECT_EQ(dataFiles(), QStringList({"mirevalpp_v2_a.ini", "notes.txt"}));
    tile(0)->setResetEnabled(false);
    dock().SaveProject(&project(), m_sData);
    EXPECT_EQ(dataFiles(), QStringList({"notes.txt"}));
}

TEST_F(PresetsProject, AForeignFolderLosesNothing)
{
    const QString foreign = m_host.path("documents") + "/";
    QDir().mkpath(foreign);
    writePreset(foreign + "mirevalpp_v2_a.ini", "web", "keep me", 1);
    tile(0)->setResetEnabled(true);
    // The changed preset has no copy there: the save says so.
    QString unwritten;
    EXPECT_FALSE(dock().SaveProject(&project(), foreign, &unwritten));
    EXPECT_EQ(unwritten, foreign);
    EXPECT_EQ(QSettings(foreign + "mirevalpp_v2_a.ini", QSettings::IniFormat).value("DisplayName"),
              "keep me");
}

// A changed preset whose copy cannot be written fails the save and names
// the copy; the tiles without changes are no reason to fail.
TEST_F(PresetsProject, ACopyThatCannotBeWrittenFailsTheSave)
{
    tile(1)->setResetEnabled(true);
    ASSERT_TRUE(QDir().mkpath(m_sData + "mirevalpp_v2_b.ini"));  // a folder in the copy's place
    QString unwritten;
    EXPECT_FALSE(dock().SaveProject(&project(), m_sData, &unwritten));
    EXPECT_EQ(unwritten, m_sData + "mirevalpp_v2_b.ini");
    tile(1)->setResetEnabled(false);
    unwritten.clear();
    EXPECT_TRUE(dock().SaveProject(&project(), m_sData, &unwritten));
    EXPECT_TRUE(unwritten.isEmpty());
}

// The project writer hands the participants the folder it fills before that
// takes the data folder's place; undo points are written the same way.
TEST_F(PresetsProject, TheWritersSavingFolderTakesTheCopies)
{
    for (const char* name : {"p.mirevaldata.saving", "temp2/undo.mirevaldata.saving"}) {
        SCOPED_TRACE(name);
        const QString staging = m_host.path(QLatin1String(name)) + "/";
        ASSERT_TRUE(QDir().mkpath(staging));
        tile(0)->m_pPostProcessing->operators[0].parameters[0].pfValues[0] = 0.75f;
        tile(0)->setResetEnabled(true);
        dock().SaveProject(&project(), staging);
        EXPECT_EQ(QDir(staging).entryList(QDir::Files), QStringList({"mirevalpp_v2_a.ini"}));
        tile(0)->m_pPostProcessing->readPreset();
        tile(0)->setResetEnabled(false);
        dock().LoadProject(&project(), staging);
        EXPECT_FLOAT_EQ(tile(0)->m_pPostProcessing->operators[0].parameters[0].pfValues[0], 0.75f);
        EXPECT_TRUE(tile(0)->isResetEnabled());
    }
}

TEST_F(PresetsProject, AStoredFavouritesChoiceWithoutFavouritesLoadsAsAlle)
{
    project().setValue("Filter/Button8", true);
    project().setValue("PresetsDock/Selected", 1);
    dock().LoadProject(&project(), m_sData);
    EXPECT_TRUE(dock().isFilterButtonChecked(0));
    EXPECT_FALSE(dock().isFilterButtonChecked(8));
}

TEST_F(PresetsProject, AnUnmatchedCopyIsIgnored)
{
    writePreset(m_sData + "mirevalpp_vu_000001.ini", "user", "gone", 99);
    writePreset(m_sData + "mirevalpp_v2_zzz.ini", "web", "gone too", 98);
    dock().LoadProject(&project(), m_sData);
    for (int n = 0; n < 3; ++n)
        EXPECT_FALSE(tile(n)->isResetEnabled()) << n;
}

// The project names its preset by what the preset is (file name, time
// stamp) beside its place, so that presets added or deleted before it since
// leave the project with its own.
TEST_F(PresetsProject, TheSavedPresetIsFoundByItsIdentityAfterTheListChanged)
{
    struct SCase {
        const char* name;
        const char* selected;
        std::function<void()> change;
    };
    const SCase cases[] = {
        {"a system preset sorting first", "web b",
         [this] { writePreset(system("mirevalpp_v2_0.ini"), "web", "first", 1); }},
        {"an add-on preset", "user mine",
         [this] {
             QDir().mkpath(user("Addons/settings"));
             writePreset(user("Addons/settings/foo_va_1.ini"), "web", "addon", 0);
             m_host.m_addons.insert(0, "foo_va_");
         }},
        {"an earlier user preset", "user mine",
         [this] { writePreset(user("mirevalpp_vu_000001.ini"), "user", "earlier", 13); }},
        {"the user preset renumbered", "user mine",
         [this] {
             QFile::rename(user("mirevalpp_vu_000004.ini"), user("mirevalpp_vu_000000.ini"));
             writePreset(user("mirevalpp_vu_000002.ini"), "user", "other", 14);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        saveWithChanged(QString::fromUtf8(c.selected), 0.25f);
        HDRPresetGroupBox* selected = tileTitled(QString::fromUtf8(c.selected));
        EXPECT_EQ(project().value("PresetsDock/SelectedFile").toString(),
                  QFileInfo(selected->m_pPostProcessing->filePath).fileName());
        EXPECT_EQ(project().value("PresetsDock/SelectedTimeStamp").toInt(), selected->m_pPostProcessing->timeStamp);
        c.change();
        reopen();
        EXPECT_EQ(appliedTiles(), QStringList({QString::fromUtf8(c.selected)}));
        EXPECT_FLOAT_EQ(tileTitled(QString::fromUtf8(c.selected))->m_pPostProcessing->operators[0].parameters[0].pfValues[0],
                        0.25f);
        EXPECT_TRUE(dock().takeProjectPresetNote().isEmpty());
    }
}

// Projects saved before the identity keys name the place only, and open as
// they always did.
TEST_F(PresetsProject, AProjectWithThePlaceOnlyAppliesTheTileAtThatPlace)
{
    project().setValue("PresetsDock/Selected", 2);
    writePreset(user("mirevalpp_vu_000001.ini"), "user", "earlier", 13);
    reopen();
    EXPECT_EQ(appliedTiles(), QStringList({"user earlier"}));
    project().setValue("PresetsDock/Selected", 7);
    dock().LoadProject(&project(), m_sData);
    EXPECT_TRUE(appliedTiles().isEmpty());
    EXPECT_TRUE(dock().takeProjectPresetNote().isEmpty());
}

// A preset no longer installed comes back as a user preset from the
// project's copy of it, once; without a copy, or with one that names an
// operator the program does not have, no tile takes its place unnoticed:
// the note names it.
TEST_F(PresetsProject, AGonePresetComesBackFromItsCopyOrIsTold)
{
    struct SCase {
        const char* name;
        bool changed;        // a copy in the data folder
        bool unknownKernel;  // the copy names an operator not offered here
        bool restored;
    };
    const SCase cases[] = {
        {"changed, with its copy", true, false, true},
        {"unchanged, without a copy", false, false, false},
        {"with a copy of unknown operators", true, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : dataFiles())
            QFile::remove(m_sData + name);
        QFile::remove(user("mirevalpp_vu_000000.ini"));
        writePreset(user("mirevalpp_vu_000004.ini"), "user", "mine", 12);
        reopen();
        if (c.changed) {
            saveWithChanged("user mine", 0.25f);
        } else {
            dock().selectPresetGroupBox(tileTitled("user mine"));
            ASSERT_TRUE(dock().SaveProject(&project(), m_sData));
        }
        if (c.unknownKernel) {
            QSettings copy(m_sData + "mirevalpp_vu_000004.ini", QSettings::IniFormat);
            copy.setValue("Operator_000000/Kernel", "MP_calcPixelStructureCloth");
        }
        QFile::remove(user("mirevalpp_vu_000004.ini"));
        reopen();
        const QString note = dock().takeProjectPresetNote();
        EXPECT_TRUE(note.contains("\"user mine\"")) << note.toStdString();
        EXPECT_EQ(note.contains("wiederhergestellt"), c.restored) << note.toStdString();
        EXPECT_TRUE(dock().takeProjectPresetNote().isEmpty()) << "told once";
        if (!c.restored) {
            EXPECT_TRUE(appliedTiles().isEmpty());
            EXPECT_EQ(dock().presetGroupBoxCount(), 2);
            continue;
        }
        ASSERT_EQ(appliedTiles(), QStringList({"user mine"}));
        HDRPresetGroupBox* back = tileTitled("user mine");
        EXPECT_EQ(back->m_pPostProcessing->filePath, user("mirevalpp_vu_000000.ini"));
        EXPECT_EQ(back->m_pPostProcessing->timeStamp, 12);
        EXPECT_FLOAT_EQ(back->m_pPostProcessing->operators[0].parameters[0].pfValues[0], 0.25f);
        // Opened again: the preset it came back as is the project's.
        reopen();
        EXPECT_EQ(appliedTiles(), QStringList({"user mine"}));
        EXPECT_EQ(dock().presetGroupBoxCount(), 3);
        EXPECT_TRUE(dock().takeProjectPresetNote().isEmpty());
    }
}

// Whatever its stamp (0 is none) and its name since, the preset restored
// from the project's copy is the project's from then on: opened again, there
// is no second one and no second note, and the copy goes into it without
// taking its name or stamp.
TEST_F(PresetsProject, AGonePresetIsRestoredOnceWhateverItsStampOrName)
{
    struct SCase {
        const char* name;
        int stamp;
        const char* renamed;
    };
    const SCase cases[] = {{"without a stamp", 0, nullptr},
                           {"with a stamp", 12, nullptr},
                           {"without a stamp, renamed", 0, "neu"},
                           {"with a stamp, renamed", 12, "neu"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : dataFiles())
            QFile::remove(m_sData + name);
        for (const QString& name : QDir(m_host.user()).entryList({"mirevalpp_vu_*.ini"}))
            QFile::remove(user(name));
        writePreset(user("mirevalpp_vu_000004.ini"), "user", "mine", c.stamp);
        reopen();
        saveWithChanged("user mine", 0.25f);
        QFile::remove(user("mirevalpp_vu_000004.ini"));
        reopen();
        ASSERT_TRUE(dock().takeProjectPresetNote().contains("wiederhergestellt"));
        HDRPresetGroupBox* back = tileTitled("user mine");
        ASSERT_NE(back, nullptr);
        const int stamp = back->m_pPostProcessing->timeStamp;
        EXPECT_NE(stamp, 0) << "a preset of its own";
        if (c.renamed) {
            m_host.m_sText = QString::fromUtf8(c.renamed);
            back->renameClicked();
        }
        const QString title = c.renamed ? "user " + QString::fromUtf8(c.renamed) : QStringLiteral("user mine");
        for (int round = 0; round < 2; ++round) {
            reopen();
            EXPECT_EQ(appliedTiles(), QStringList({title}));
            EXPECT_EQ(dock().presetGroupBoxCount(), 3);
            EXPECT_TRUE(dock().takeProjectPresetNote().isEmpty());
            const CPostProcessing& chain = *tileTitled(title)->m_pPostProcessing;
            EXPECT_EQ(chain.timeStamp, stamp);
            EXPECT_FLOAT_EQ(chain.operators[0].parameters[0].pfValues[0], 0.25f);
        }
        EXPECT_EQ(QDir(m_host.user()).entryList({"mirevalpp_vu_*.ini"}).size(), 1);
    }
}

// The user presets' folder takes no file: the note names the file and why,
// and every save keeps the project's copy, and names the preset until the
// user applies another; a new project forgets it.
TEST_F(PresetsProject, AGonePresetThatCannotBeWrittenBackStaysInTheProject)
{
    saveWithChanged("user mine", 0.25f);
    const QByteArray copy = fileBytes(m_sData + "mirevalpp_vu_000004.ini");
    QFile::remove(user("mirevalpp_vu_000004.ini"));
    m_pDock.reset();
    makeDock();
    QFile blocker(m_host.path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    m_host.m_sUserOverride = m_host.path("blocked") + "/";
    dock().LoadProject(&project(), m_sData);
    const QString note = dock().takeProjectPresetNote();
    EXPECT_TRUE(note.contains("\"user mine\"")) << note.toStdString();
    EXPECT_TRUE(note.contains("konnte nicht als Benutzer-Voreinstellung wiederhergestellt werden")) << note.toStdString();
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(m_host.path("blocked/mirevalpp_vu_000000.ini"))))
        << note.toStdString();
    EXPECT_TRUE(appliedTiles().isEmpty());
    EXPECT_EQ(dock().presetGroupBoxCount(), 2);

    // Saved as the project writer does, into a new folder.
    const QString staging = m_host.path("p.mirevaldata.saving") + "/";
    ASSERT_TRUE(QDir().mkpath(staging));
    ASSERT_TRUE(dock().SaveProject(&project(), staging));
    EXPECT_EQ(fileBytes(staging + "mirevalpp_vu_000004.ini"), copy);
    EXPECT_EQ(project().value("PresetsDock/SelectedFile").toString(), "mirevalpp_vu_000004.ini");
    EXPECT_EQ(project().value("PresetsDock/SelectedTimeStamp").toInt(), 12);
    EXPECT_EQ(project().value("PresetsDock/SelectedName").toString(), "mine");
    EXPECT_EQ(project().value("PresetsDock/SelectedCategory").toString(), "user");

    dock().selectPresetGroupBox(tile(1));
    ASSERT_TRUE(dock().SaveProject(&project(), staging));
    EXPECT_EQ(project().value("PresetsDock/SelectedFile").toString(), "mirevalpp_v2_b.ini");
    EXPECT_EQ(fileBytes(staging + "mirevalpp_vu_000004.ini"), copy) << "the copy stays";

    dock().ResetAllPresets();
    ASSERT_TRUE(dock().SaveProject(&project(), staging));
    EXPECT_FALSE(QFileInfo::exists(staging + "mirevalpp_vu_000004.ini"));
}

// A system preset whose time stamp is 0 shares it with an add-on preset
// that has none: the add-on's copy still goes to its own tile, by its file
// name.
TEST_F(PresetsProject, AnAddonPresetWithoutTimeStampIsFoundByItsFileName)
{
    writePreset(system("mirevalpp_v2_0.ini"), "web", "no stamp", 0);
    QDir().mkpath(user("Addons/settings"));
    writePreset(user("Addons/settings/foo_va_1.ini"), "web", "addon", 0);
    m_host.m_addons.insert(0, "foo_va_");
    reopen();
    saveWithChanged("web addon", 0.25f);
    EXPECT_EQ(dataFiles(), QStringList({"foo_va_1.ini"}));
    reopen();
    EXPECT_EQ(appliedTiles(), QStringList({"web addon"}));
    EXPECT_TRUE(tileTitled("web addon")->isResetEnabled());
    EXPECT_FLOAT_EQ(tileTitled("web addon")->m_pPostProcessing->operators[0].parameters[0].pfValues[0], 0.25f);
    EXPECT_FALSE(tileTitled("web no stamp")->isResetEnabled());
    EXPECT_FLOAT_EQ(tileTitled("web no stamp")->m_pPostProcessing->operators[0].parameters[0].pfValues[0], 0.6f);
}

}  // namespace
