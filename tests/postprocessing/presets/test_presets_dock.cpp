// The presets dock's library, tile grid and the user's preset files.
#include "DockFixture.h"

#include "postprocessing/presets/PresetFolders.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QPointer>
#include <QTest>

namespace {

using PresetsDock = DockFixture;

// System presets load first in file-name order, then add-on presets, then user presets in
// file-name order. The expected titles leave out "other_a.ini" and the unregistered add-on. The
// tile flags are checked: a system tile is not editable, an add-on tile is editable but not a user
// preset, and a user tile is a user preset.
TEST_F(PresetsDock, LoadsSystemThenAddonThenUserPresetsInNameOrder)
{
    writePreset(system("mirevalpp_v2_c.ini"), "web", "c", 3);
    writePreset(system("mirevalpp_v2_a.ini"), "web", "a", 1);
    // This file lacks the "mirevalpp_v2_" prefix, so no tile is expected for it in the title list.
    writePreset(system("other_a.ini"), "web", "not a preset", 2);
    QDir().mkpath(user("Addons/settings"));
    writePreset(user("Addons/settings/foo_va_1.ini"), "web", "addon", 4);
    // No prefix is registered for "bar_va_", so "other addon" must not appear among the titles.
    writePreset(user("Addons/settings/bar_va_1.ini"), "web", "other addon", 5);
    // Only add-on files whose name starts with a prefix registered with the host are loaded.
    m_host.m_addons.insert(7, "foo_va_");
    writePreset(user("mirevalpp_vu_000003.ini"), "user", "three", 6);
    writePreset(user("mirevalpp_vu_000001.ini"), "user", "one", 7);
    HDRPresetsDockWidget& dock = makeDock();
    EXPECT_EQ(titles(), QStringList({"web a", "web c", "web addon", "user one", "user three"}));
    EXPECT_FALSE(tile(0)->m_bEditable);
    EXPECT_TRUE(tile(2)->m_bEditable);
    EXPECT_FALSE(tile(2)->m_bUserPreset);
    EXPECT_TRUE(tile(4)->m_bUserPreset);
    // The next user file is one past the highest number on disk. With 000001 and 000003 present it
    // is 000004, and the gap at 000002 is not filled.
    EXPECT_EQ(dock.createNewPresetFilePath(), user("mirevalpp_vu_000004.ini"));
    EXPECT_EQ(g_pPresetsDock, &dock);
    // The timing log must carry one entry for each loading stage.
    for (const char* line : {" ms - System getPresetsFromFolder", " ms - Addon CreatePresetGroupBoxes",
                             " ms - User getPresetsFromFolder", " ms - ActivateFirstPresetInCategory"})
        EXPECT_TRUE(m_sLog.contains(line)) << line;
    // Building the dock applies no preset and starts no preview.
    EXPECT_TRUE(m_applied.isEmpty());
    EXPECT_FALSE(dock.previewTimer().isActive());
}

// Without any system preset the host gets one fatal "Critical error" and no tile is created, even
// though a user preset is on disk.
TEST_F(PresetsDock, EmptySystemFolderEndsBeforeAnyUserPreset)
{
    writePreset(user("mirevalpp_vu_000001.ini"), "user", "one", 7);
    HDRPresetsDockWidget& dock = makeDock();
    EXPECT_EQ(m_host.m_fatal, QStringList({"Critical error"}));
    EXPECT_EQ(dock.presetGroupBoxCount(), 0);
}

TEST(PresetFolders, NextUserPresetPath)
{
    struct SCase {
        QStringList files;
        QStringList folders;
        const char* next;
    };
    // Each row gives the files and folders in the user folder and the expected next name. An empty
    // folder gives 000000. Otherwise the result is one past the highest numeric suffix.
    // Non-numeric suffixes such as "abc" are ignored, so a folder holding only "abc" still gives
    // 000000.
    const SCase cases[] = {
        {{}, {}, "mirevalpp_vu_000000.ini"},
        {{"mirevalpp_vu_000001.ini", "mirevalpp_vu_000003.ini"}, {}, "mirevalpp_vu_000004.ini"},
        {{"mirevalpp_vu_000012.ini", "mirevalpp_vu_abc.ini"}, {}, "mirevalpp_vu_000013.ini"},
        {{"mirevalpp_vu_abc.ini"}, {}, "mirevalpp_vu_000000.ini"},
        // "1000000" sorts before "999999": the largest number counts.
        {{"mirevalpp_vu_999999.ini", "mirevalpp_vu_1000000.ini"}, {}, "mirevalpp_vu_1000001.ini"},
        // A name taken by a folder is skipped.
        {{"mirevalpp_vu_000000.ini"}, {"mirevalpp_vu_000001.ini"}, "mirevalpp_vu_000002.ini"},
    };
    for (const SCase& c : cases) {
        // Each case gets its own temporary folder, so files from earlier rows cannot raise the
        // number.
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        for (const QString& name : c.files)
            writePreset(folder + name, "user", name, 1);
        for (const QString& name : c.folders)
            QDir().mkpath(folder + name);
        // The case's expected name is streamed into a failure so a failing row can be identified.
        EXPECT_EQ(nextUserPresetPath(folder), folder + c.next) << c.next;
    }
}

TEST_F(PresetsDock, FloatingDockPlacesTilesInColumnsDockedInOne)
{
    for (int i = 0; i < 6; ++i)
        writePreset(system(QString("mirevalpp_v2_%1.ini").arg(i)), i == 5 ? "raw" : "web",
                    QString::number(i), i + 1);
    QMainWindow window;
    HDRPresetsDockWidget& dock = makeDock(&window);
    window.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    for (HDRPresetGroupBox* t : dock.m_lPresetGroupBoxes)
        t->setFixedSize(200, 180);
    // Button 7 is the web category; the "raw" tile with index 5 is hidden by it.
    dock.clickFilterButton(7);  // "Web": five tiles
    auto* grid = qobject_cast<QGridLayout*>(dock.tileArea()->widget()->layout());
    ASSERT_NE(grid, nullptr);
    // A tile missing from the grid reports (-1, -1), since its row and column keep their initial
    // values.
    const auto cellOf = [&](int k) {
        int row = -1, column = -1, rs = 0, cs = 0;
        const int index = grid->indexOf(tile(k));
        if (index >= 0)
            grid->getItemPosition(index, &row, &column, &rs, &cs);
        return QPoint(column, row);
    };
    dock.setFloating(true);
    dock.setMinimumWidth(0);
    dock.setFixedWidth(600);  // 600 / 208: two columns
    // The grid is rebuilt explicitly after each change of width or floating state.
    dock.relayoutPresetGroupBoxes();
    EXPECT_EQ(grid->count(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cellOf(k), QPoint(k % 2, k / 2)) << k;
    // The hidden raw tile is not placed in the grid at all.
    EXPECT_EQ(cellOf(5), QPoint(-1, -1));
    dock.setFloating(false);
    dock.relayoutPresetGroupBoxes();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cellOf(k), QPoint(0, k)) << k;
    // The dock is destroyed here, while the window it was added to still exists.
    m_pDock.reset();
}

TEST_F(PresetsDock, CopyWritesAFreshUserPresetAndLeavesTheSource)
{
    // These two large time stamps occupy the values the test expects the copy to skip.
    writePreset(system("mirevalpp_v2_a.ini"), "percent", "a", 1800000000);
    writePreset(system("mirevalpp_v2_b.ini"), "percent", "b", 1800000001);
    const QByteArray source = fileBytes(system("mirevalpp_v2_a.ini"));
    HDRPresetsDockWidget& dock = makeDock();
    dock.clickFilterButton(2);
    m_applied.clear();
    // The host returns this text for the name prompt; it becomes the copy's DisplayName.
    m_host.m_sText = "Mine";
    tile(0)->copyClicked();
    // The copy is added as a third tile after the two system tiles.
    ASSERT_EQ(dock.presetGroupBoxCount(), 3);
    const QString path = user("mirevalpp_vu_000000.ini");
    // No user preset exists yet, so the copy takes the first user number, 000000.
    EXPECT_EQ(tile(2)->m_pPostProcessing->filePath, path);
    // The source file must be byte-for-byte unchanged after the copy.
    EXPECT_EQ(fileBytes(system("mirevalpp_v2_a.ini")), source);
    EXPECT_EQ(tile(0)->m_pPostProcessing->timeStamp, 1800000000);
    const QSettings copy(path, QSettings::IniFormat);
    EXPECT_EQ(copy.value("DisplayName").toString(), "Mine");
    EXPECT_EQ(copy.value("Category").toString(), "user");
    EXPECT_EQ(copy.value("TimeStamp").toInt(), 1800000002);  // now and now + 1 are taken
    // The copy carries the source's single operator.
    EXPECT_EQ(tile(2)->m_pPostProcessing->operators.size(), 1);
    // After the copy the user category's button is checked, and the copy is the one applied and
    // highlighted.
    EXPECT_TRUE(dock.isFilterButtonChecked(1));
    EXPECT_EQ(appliedTitles(), QStringList({"user Mine"}));
    EXPECT_TRUE(tile(2)->isHighlighted());
    // No intermediate "temp.ini" may remain in the user folder after the copy.
    EXPECT_FALSE(QFile::exists(user("temp.ini")));
    // The host was offered the source's name with the " (Kopie)" suffix as a proposal.
    EXPECT_EQ(m_host.m_proposals, QStringList({"a (Kopie)"}));
    EXPECT_EQ(m_host.m_counters, QStringList({"m_iPresetCreated"}));
}

TEST_F(PresetsDock, DeleteRemovesFileAndTileAndAFailedRemoveKeepsBoth)
{
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    writePreset(user("mirevalpp_vu_000001.ini"), "user", "two", 3);
    HDRPresetsDockWidget& dock = makeDock();
    dock.clickFilterButton(1);
    // With m_bSafety off the delete goes through without further steps.
    m_host.m_bSafety = false;
    QPointer<HDRPresetGroupBox> deleted = tile(1);
    // The dock is shown so that the tile's delete button is a visible widget that takes the mouse
    // click.
    dock.show();
    QTest::mouseClick(tile(1)->m_pDeleteButton, Qt::LeftButton);  // the tile's own button
    EXPECT_FALSE(QFile::exists(user("mirevalpp_vu_000000.ini")));
    // Deleting the middle user preset removes its file and its tile, and the later tile moves up
    // to index 1.
    EXPECT_EQ(titles(), QStringList({"user sys", "user two"}));
    // The tile is released with a deferred delete, so the guarded pointer becomes null only after
    // these events are processed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(deleted.isNull());

    QDir().mkpath(user("busy/inner"));
    // Pointing the path at a non-empty folder makes the removal fail.
    tile(1)->m_pPostProcessing->filePath = user("busy");  // a folder cannot be removed as a file
    m_applied.clear();
    tile(1)->deleteClicked();
    // On failure both tiles stay, and exactly one message names the path that could not be
    // removed.
    EXPECT_EQ(dock.presetGroupBoxCount(), 2);
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_TRUE(m_host.m_messages[0].contains("busy"));
}

TEST_F(PresetsDock, DeletingTheHighlightedPresetAppliesTheFirstVisibleOne)
{
    writePreset(system("mirevalpp_v2_a.ini"), "percent", "a", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "percent", "mine", 2);
    writePreset(user("mirevalpp_vu_000001.ini"), "percent", "other", 3);
    HDRPresetsDockWidget& dock = makeDock();
    dock.clickFilterButton(2);
    // Tile 1 is highlighted first, so deleting it must hand the application to another tile.
    dock.selectPresetGroupBox(tile(1));
    m_applied.clear();
    m_host.m_bSafety = false;
    tile(1)->deleteClicked();
    // The first visible tile, "percent a", is applied and highlighted in place of the deleted one.
    EXPECT_EQ(appliedTitles(), QStringList({"percent a"}));
    EXPECT_TRUE(tile(0)->isHighlighted());
}

TEST_F(PresetsDock, MoveSwapsFilesOnlyBetweenUserPresetsOfOneCategory)
{
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    writePreset(user("mirevalpp_vu_000001.ini"), "user", "two", 3);
    writePreset(user("mirevalpp_vu_000002.ini"), "web", "three", 4);
    makeDock();
    const QByteArray systemBytes = fileBytes(system("mirevalpp_v2_a.ini"));
    // This move is refused because the neighbour is a system preset, even though it shares the
    // category.
    tile(1)->moveUpClicked();  // above it a system preset of the same category
    // A system tile does not move.
    tile(0)->moveDownClicked();
    tile(2)->moveDownClicked();  // below it another category
    EXPECT_EQ(titles(), QStringList({"user sys", "user one", "user two", "web three"}));
    // None of the refused moves touched the system file.
    EXPECT_EQ(fileBytes(system("mirevalpp_v2_a.ini")), systemBytes);
    // Two adjacent user presets of one category trade file contents, so 000000 now holds "two" and
    // 000001 holds "one".
    tile(2)->moveUpClicked();
    EXPECT_EQ(titles(), QStringList({"user sys", "user two", "user one", "web three"}));
    EXPECT_EQ(QSettings(user("mirevalpp_vu_000000.ini"), QSettings::IniFormat).value("DisplayName"), "two");
    EXPECT_EQ(QSettings(user("mirevalpp_vu_000001.ini"), QSettings::IniFormat).value("DisplayName"), "one");
    // All four move clicks are counted, including the three refused ones.
    EXPECT_EQ(m_host.m_counters.count("m_iPresetResorted"), 4);
}

// The first file of a move is written, the second not: both presets stay
// in their own files and the tiles in their places.
TEST_F(PresetsDock, AMoveTheDiskCutsShortKeepsBothFilesAndTheOrder)
{
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    writePreset(user("mirevalpp_vu_000001.ini"), "user", "two with a much longer name than the other", 3);
    makeDock();
    // Each chain as the dock writes it.
    const auto written = [this](HDRPresetGroupBox* t) {
        // The chain is written to a probe file to measure exactly the bytes the dock would write
        // for it.
        EXPECT_TRUE(t->m_pPostProcessing->writePresetTo(m_host.path("probe.ini"), false));
        return fileBytes(m_host.path("probe.ini"));
    };
    const QByteArray one = fileBytes(user("mirevalpp_vu_000000.ini"));
    const QByteArray two = fileBytes(user("mirevalpp_vu_000001.ini"));
    // The first chain must serialise smaller than the second; otherwise the size cap below would
    // not separate them.
    ASSERT_LT(written(tile(1)).size(), written(tile(2)).size());
    {
        // "one" fits into the second file's place, "two" not into the first's.
        const CFileSizeLimit full{rlim_t(written(tile(1)).size())};
        // The block's scope ends the cap right after the move, so the assertions and later writes
        // run without it.
        tile(1)->moveDownClicked();
    }
    EXPECT_EQ(titles(), QStringList({"user sys", "user one", "user two with a much longer name than the other"}));
    EXPECT_EQ(fileBytes(user("mirevalpp_vu_000000.ini")), one);
    EXPECT_EQ(fileBytes(user("mirevalpp_vu_000001.ini")), two);
    // A cut-short move must leave no "*.moving*" files behind.
    EXPECT_EQ(QDir(m_host.user()).entryList({"*.moving*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(tile(1)->m_pPostProcessing->filePath, user("mirevalpp_vu_000000.ini"));
    EXPECT_EQ(tile(2)->m_pPostProcessing->filePath, user("mirevalpp_vu_000001.ini"));
    ASSERT_EQ(m_host.m_messages.size(), 1);
    // The single message names the file whose write failed.
    EXPECT_TRUE(m_host.m_messages[0].contains("mirevalpp_vu_000000.ini")) << m_host.m_messages[0].toStdString();

    // With the cap lifted, the same move now swaps the two presets.
    tile(1)->moveDownClicked();  // with room: swapped
    EXPECT_EQ(titles(), QStringList({"user sys", "user two with a much longer name than the other", "user one"}));
    EXPECT_EQ(QSettings(user("mirevalpp_vu_000000.ini"), QSettings::IniFormat).value("DisplayName"),
              "two with a much longer name than the other");
}

// A favourite the disk cannot take is told, and the star shows what the
// file holds.
TEST_F(PresetsDock, AFavouriteTheDiskCannotTakeIsToldAndTheStarStaysOff)
{
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    makeDock();
    // The first favourite click creates "favourites.ini", so its current size can serve as the
    // cap.
    tile(0)->m_pFavouriteButton->click();
    const QByteArray before = fileBytes(user("favourites.ini"));
    ASSERT_FALSE(before.isEmpty());
    {
        const CFileSizeLimit full(rlim_t(before.size()));
        // Adding a second line would grow the file past the cap, so the write fails.
        tile(1)->m_pFavouriteButton->click();
    }
    EXPECT_FALSE(tile(1)->m_pFavouriteButton->isChecked());
    EXPECT_EQ(fileBytes(user("favourites.ini")), before);
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_TRUE(m_host.m_messages[0].contains("favourites.ini")) << m_host.m_messages[0].toStdString();
    // Without the cap the same click succeeds, the star turns on and the favourite is stored.
    tile(1)->m_pFavouriteButton->click();
    EXPECT_TRUE(tile(1)->m_pFavouriteButton->isChecked());
    EXPECT_TRUE(isFavourite(user(""), user("mirevalpp_vu_000000.ini")));
}

// A rename the disk cannot take keeps the old name on the tile and in the file.
TEST_F(PresetsDock, ARenameTheDiskCannotTakeKeepsTheOldName)
{
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    makeDock();
    const QByteArray before = fileBytes(user("mirevalpp_vu_000000.ini"));
    m_host.m_bAnswer = true;
    m_host.m_sText = "a new and longer name";
    {
        // Writes are capped at the file's current size, so the longer name cannot be written.
        const CFileSizeLimit full(rlim_t(before.size()));
        tile(1)->renameClicked();
    }
    // After the failed rename both the chain's name and the tile title keep the old name.
    EXPECT_EQ(tile(1)->m_pPostProcessing->displayName, "one");
    EXPECT_EQ(tile(1)->title(), "user one");
    EXPECT_EQ(fileBytes(user("mirevalpp_vu_000000.ini")), before);
    ASSERT_EQ(m_host.m_messages.size(), 1);
    // Without the cap the same rename succeeds.
    tile(1)->renameClicked();
    EXPECT_EQ(tile(1)->title(), "user a new and longer name");
}

TEST_F(PresetsDock, UserFlagComesFromTheFileNameOnly)
{
    QDir().mkpath(m_host.path("x_vu_y"));
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(m_host.path("x_vu_y/mirevalpp_v2_b.ini"), "user", "b", 2);
    writePreset(m_host.path("x_vu_y/mirevalpp_VU_c.ini"), "user", "c", 3);
    writePreset(m_host.path("x_vu_y/mirevalpp_vu_d.ini"), "user", "d", 4);
    HDRPresetsDockWidget& dock = makeDock();
    const char* names[] = {"mirevalpp_v2_b.ini", "mirevalpp_VU_c.ini", "mirevalpp_vu_d.ini"};
    // Only the lowercase "_vu_" in the file name marks a user preset. The folder's "_vu_" and the
    // uppercase "_VU_" do not count.
    const bool user[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        HDRPresetGroupBox* t = dock.createPresetGroupBox(m_host.path("x_vu_y/") + names[i], true);
        EXPECT_EQ(t->m_bUserPreset, user[i]) << names[i];
        // The delete button is visible only on user tiles.
        EXPECT_EQ(t->m_pDeleteButton->isVisibleTo(t), user[i]) << names[i];
    }
    // A system tile has no delete button at all.
    EXPECT_EQ(tile(0)->m_pDeleteButton, nullptr);
}

TEST_F(PresetsDock, FavouritesAreOneLineEachAndSwitchOffIgnoringCase)
{
    writePreset(system("mirevalpp_v2_a.ini"), "web", "a", 1);
    writePreset(system("mirevalpp_v2_b.ini"), "web", "b", 2);
    HDRPresetsDockWidget& dock = makeDock();
    // With no favourites, button 8 is disabled and its caption shows no count.
    EXPECT_FALSE(dock.filterButton(8)->isEnabled());
    EXPECT_EQ(dock.filterButton(8)->text(), "Favouriten");
    tile(0)->m_pFavouriteButton->click();
    // Writing the same favourite a second time adds no second line: the file holds one line per
    // path.
    tile(0)->writeFavourite(true, tile(0)->m_pPostProcessing->filePath);
    const QString favourites = m_host.user() + "favourites.ini";
    EXPECT_EQ(fileBytes(favourites), (system("mirevalpp_v2_a.ini") + "\n").toUtf8());
    EXPECT_TRUE(dock.filterButton(8)->isEnabled());
    EXPECT_EQ(dock.filterButton(8)->text(), "Favouriten: 1");
    // A stored line that differs in letter case marks the tile and is what
    // switching off removes.
    QFile file(favourites);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The stored line differs from tile 1's path only in letter case.
    file.write((system("MIREVALPP_V2_B.INI") + "\n").toUtf8());
    file.close();
    EXPECT_TRUE(tile(1)->readFavourite(tile(1)->m_pPostProcessing->filePath));
    tile(1)->writeFavourite(false, tile(1)->m_pPostProcessing->filePath);
    // Switching the favourite off removes the case-differing line and leaves the file empty.
    EXPECT_EQ(fileBytes(favourites), QByteArray());
}

TEST_F(PresetsDock, RemovingTheLastShownFavouriteSwitchesToAll)
{
    writePreset(system("mirevalpp_v2_a.ini"), "web", "a", 1);
    writePreset(system("mirevalpp_v2_b.ini"), "web", "b", 2);
    HDRPresetsDockWidget& dock = makeDock();
    tile(1)->m_pFavouriteButton->click();
    dock.clickFilterButton(8);
    EXPECT_EQ(visibleTitles(), QStringList({"web b"}));
    // Removing the only favourite shown under the favourites filter switches the dock to button 0,
    // which shows every tile.
    tile(1)->m_pFavouriteButton->click();
    EXPECT_TRUE(dock.isFilterButtonChecked(0));
    EXPECT_EQ(visibleTitles(), QStringList({"web a", "web b"}));
}

TEST_F(PresetsDock, ResetRereadsTheFileAndAppliesTheTileAgain)
{
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    HDRPresetsDockWidget& dock = makeDock();
    HDRPresetGroupBox* mine = tile(1);
    // The operators are cleared so that a reread visibly brings the single operator back.
    mine->m_pPostProcessing->operators.clear();
    mine->setResetEnabled(true);
    m_host.m_bAnswer = false;
    // When the host answers no to the question, the reset does nothing.
    mine->reloadButtonClicked();
    EXPECT_TRUE(mine->m_pPostProcessing->operators.isEmpty());
    m_host.m_bAnswer = true;
    mine->reloadButtonClicked();
    EXPECT_EQ(mine->m_pPostProcessing->operators.size(), 1);
    // A confirmed reset rereads the file, asks for a refresh and disables reset. It applies,
    // highlights and selects the tile, and both clicks asked a question.
    EXPECT_TRUE(mine->m_pPostProcessing->refreshRequested);
    EXPECT_FALSE(mine->isResetEnabled());
    EXPECT_EQ(appliedTitles(), QStringList({"user one"}));
    EXPECT_TRUE(mine->isHighlighted());
    EXPECT_EQ(m_host.m_questions.size(), 2);
    EXPECT_EQ(dock.selectedPresetGroupBox(), mine);

    // A new project re-reads every tile and disables its reset button.
    tile(0)->m_pPostProcessing->setDisplayName("edited");
    tile(0)->setResetEnabled(true);
    // The name edited in memory is replaced by the one on disk.
    dock.ResetAllPresets();
    EXPECT_EQ(tile(0)->m_pPostProcessing->displayName, "sys");
    EXPECT_FALSE(tile(0)->isResetEnabled());
}

TEST_F(PresetsDock, AFailedSaveIsReportedAndKeepsTheChange)
{
    writePreset(system("mirevalpp_v2_a.ini"), "user", "sys", 1);
    writePreset(user("mirevalpp_vu_000000.ini"), "user", "one", 2);
    makeDock();
    HDRPresetGroupBox* mine = tile(1);
    mine->setResetEnabled(true);
    mine->m_pPostProcessing->filePath = m_host.path("missing/folder/x.ini");
    // An empty file named "missing" blocks creating the folder, so the save cannot write "x.ini".
    QFile(m_host.path("missing")).open(QIODevice::WriteOnly);  // a file where the folder would be
    mine->saveClicked();
    // The reset button stays enabled because the unsaved change is kept.
    EXPECT_TRUE(mine->isResetEnabled());
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_TRUE(m_host.m_messages[0].contains("x.ini"));
}

}  // namespace
