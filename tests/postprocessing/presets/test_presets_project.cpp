// The dock's part of project files.
#include "DockFixture.h"

#include <QScrollArea>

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

}  // namespace
