// The start of a program run: the clean-up of files no list names, the
// table of installed add-ons with its checks, the information text and the
// removal of an add-on.
#include "AddonTestSupport.h"

#include "mainwindow/addons/AddonInformation.h"
#include "mainwindow/addons/CAddonTable.h"

#include <gtest/gtest.h>

namespace {

// Lays a descriptor and a file list that records it (checked, real size)
// straight into "Addons/".
void installByHand(const QString& addons, const QString& name, const QList<QPair<QString, QVariant>>& keys,
                   bool withList = true)
{
    // Defaults for a compatible descriptor (family 5, V1.21.2653), with no hash key. Each
    // "Addon/x" override is stored under x: mid(6) drops the six-character "Addon/" prefix. QMap
    // writes the keys in alphabetical order.
    QMap<QString, QString> values = {{"name", name}, {"family", "5"}, {"majorversion", "1"},
                                     {"minorversion", "21"}, {"buildversion", "2653"}};
    for (const auto& [key, value] : keys)
        values[key.mid(6)] = value.toString();
    QByteArray text = "[Addon]\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        text += (it.key() + "=" + it.value() + "\n").toUtf8();
    const QString descriptor = addons + name + ".oraddon";
    writeFile(descriptor, text);
    // The list's single entry is the descriptor, flagged for removal and size checking. Its size
    // is the byte count of the UTF-8 text just written, so the start-up check passes.
    if (withList)
        writeFile(addons + name + ".ini", QString("[General]\nAmount=1\nname0=%1\nsize0=%2\nremove0=true\n"
                                                  "checksize0=true\n")
                                              .arg(descriptor)
                                              .arg(text.size())
                                              .toUtf8());
}

}  // namespace

namespace {

class AddonStart : public ::testing::Test
{
protected:
    // Every test begins with the test package imported by m_Rig and no message boxes recorded.
    void SetUp() override
    {
        m_Package.write();
        m_Rig.manager.importAddon(m_Package.descriptor());
        m_Rig.dialogs.m_boxes.clear();
    }
    SAddonRig& restart()
    {
        // A new rig replaces any earlier one and runs the start-up sequence, like a new program
        // run on the same folders.
        m_pRestart = std::make_unique<SAddonRig>(m_Folders.settings());
        m_pRestart->start();
        return *m_pRestart;
    }
    QString a() const { return m_Folders.addons(); }

    // Declaration order matters: m_Folders must exist before m_Package and m_Rig are built from
    // it.
    CAddonFolders m_Folders;
    CAddonPackage m_Package{m_Folders.root()};
    SAddonRig m_Rig{m_Folders.settings()};
    std::unique_ptr<SAddonRig> m_pRestart;
};

}  // namespace

TEST_F(AddonStart, AnImportedAddonIsInUseAfterARestart)
{
    const CAddonTable& table = restart().manager.table();
    EXPECT_TRUE(table.isAddonLoaded(0));
    EXPECT_EQ(table.entry(0).iState, 0);
    EXPECT_EQ(table.addonOperatorXml(0), "Ops.xml");
    EXPECT_EQ(table.addonPresetFolder(0), "mirevalpp_test_");
    // Indices outside the table (negative, unused or past 127) report not loaded and give empty
    // names rather than failing.
    for (int n : {-1, 1, 128, 100000}) {
        EXPECT_FALSE(table.isAddonLoaded(n));
        EXPECT_TRUE(table.addonOperatorXml(n).isEmpty());
        EXPECT_TRUE(table.addonPresetFolder(n).isEmpty());
    }
    // Only the Tex2d group is requested by this add-on.
    const STextureGroups groups = table.requestedTextureGroups();
    EXPECT_EQ(std::count(groups.begin(), groups.end(), true), 1);
    EXPECT_TRUE(groups[int(ETextureGroup::Tex2d)]);
    EXPECT_NE(m_pRestart->log.str().find(" Addon 'Test' accepted"), std::string::npos);
}

// Presets may be edited; any other installed file that changes or goes
// takes the add-on out of use.
TEST_F(AddonStart, ChangedFilesTakeTheAddonOutOfUse)
{
    struct Case {
        const char* file;
        std::function<void(const QString&)> change;
        bool stillInUse;
    };
    const auto grow = [](const QString& path) {
        QFile f(path);
        f.open(QIODevice::Append);
        f.write("\n; x\n");
    };
    const auto remove = [](const QString& path) { QFile::remove(path); };
    const Case cases[] = {
        {"settings/mirevalpp_test_va_1.ini", grow, true},
        {"textures/2d_cubes.dat", grow, false},
        {"xml/Ops.xml", grow, false},
        {"test.oraddon", grow, false},
        {"textures/2d_cubes.dat", remove, false},
        {"xml/Ops.xml", remove, false},
    };
    // Each case re-imports first, which restores the files the previous case changed, and then
    // changes a single file. A changed size sets state 2. A grown preset keeps the add-on in use
    // because presets are not size-checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        m_Rig.manager.importAddon(m_Package.descriptor());
        c.change(a() + c.file);
        const CAddonTable& table = restart().manager.table();
        EXPECT_EQ(table.isAddonLoaded(0), c.stillInUse);
        EXPECT_EQ(table.entry(0).iState, c.stillInUse ? 0 : 2);
        if (!c.stillInUse) {
            const QString info = addonInformationHtml(table, {}, {});
            EXPECT_EQ(info, "<font color=\"#bf5f5f\">Addon -> Test -  deaktiviert - veränderte Dateien wurden "
                            "festgestellt.</font><br/><br/>");
            EXPECT_NE(m_pRestart->log.str().find(" -> wrong size: "), std::string::npos);
        }
    }
}

// A file list entry that names a file outside "Addons/" is neither kept
// from nor handed to deletion.
TEST_F(AddonStart, CleanUpDeletesOnlyUnlistedAddonFiles)
{
    writeFile(a() + "settings/stray.ini", "x");
    writeFile(a() + "textures/stray.dat", "x");
    const QString outside = m_Folders.root() + "/outside.dat";
    writeFile(outside, "keep");
    // The list's entry 1 is pointed at a file outside the add-on folder and flagged for removal.
    QSettings list(a() + "test.ini", QSettings::IniFormat);
    list.setValue("name1", outside);
    list.setValue("remove1", true);
    list.sync();
    restart();
    // Clean-up at start deletes unlisted files in settings and textures, keeps listed ones, and
    // logs each deletion.
    EXPECT_FALSE(QFileInfo::exists(a() + "settings/stray.ini"));
    EXPECT_FALSE(QFileInfo::exists(a() + "textures/stray.dat"));
    EXPECT_TRUE(QFileInfo::exists(a() + "settings/mirevalpp_test_va_1.ini"));
    EXPECT_TRUE(QFileInfo::exists(a() + "textures/2d_cubes.dat"));
    EXPECT_NE(m_pRestart->log.str().find(" Removing: " + (a() + "textures/stray.dat").toStdString()),
              std::string::npos);

    // Removing the add-on and starting again must leave the outside file untouched, while the
    // preset it listed is deleted.
    m_pRestart->dialogs.m_sChosen = a() + "test.oraddon";
    m_pRestart->manager.removeAddonClicked();
    restart();
    EXPECT_EQ(readFile(outside), QByteArray("keep"));
    EXPECT_FALSE(QFileInfo::exists(a() + "settings/mirevalpp_test_va_1.ini"));
}

TEST_F(AddonStart, CleanUpLeavesAFolderLinkedElsewhere)
{
    const QString elsewhere = m_Folders.root() + "/elsewhere/";
    writeFile(elsewhere + "keep.ini", "x");
    // The settings folder is swapped for a link to another folder. Clean-up must not delete that
    // folder's contents through the link.
    QDir(a() + "settings").removeRecursively();
    ASSERT_TRUE(QFile::link(m_Folders.root() + "/elsewhere", a() + "settings"));
    restart();
    EXPECT_TRUE(QFileInfo::exists(elsewhere + "keep.ini"));
}

TEST_F(AddonStart, RemovalDeletesDescriptorAndXmlAtOnceAndTheRestAtTheNextStart)
{
    SAddonRig& run = restart();
    run.dialogs.m_sChosen = a() + "test.oraddon";
    run.manager.removeAddonClicked();
    // The removal dialog starts in the add-on folder, and the confirmation names the chosen
    // descriptor.
    EXPECT_EQ(run.dialogs.m_dialogs, QStringList{"Addon entfernen|" + a() + "|orvik Addon (*.oraddon)"});
    EXPECT_EQ(run.dialogs.m_questions,
              QStringList{"Addon entfernen|test.oraddon\r\n\r\nWollen Sie das Addon wirklich entfernen?"});
    EXPECT_FALSE(QFileInfo::exists(a() + "test.oraddon"));
    EXPECT_FALSE(QFileInfo::exists(a() + "xml/Ops.xml"));
    // The list itself goes at once as well. The preset is left for the next start.
    EXPECT_FALSE(QFileInfo::exists(a() + "test.ini"));
    EXPECT_TRUE(QFileInfo::exists(a() + "settings/mirevalpp_test_va_1.ini"));
    ASSERT_EQ(run.dialogs.m_boxes.size(), 1u);
    EXPECT_EQ(run.dialogs.m_boxes[0].title, "Addon entfernt");
    EXPECT_TRUE(run.dialogs.m_boxes[0].text.startsWith("Das Addon wurde erfolgtreich entfernt."));
    // In use until the program ends; removed and imported again: both lines.
    EXPECT_TRUE(run.manager.table().isAddonLoaded(0));
    run.manager.importAddon(m_Package.descriptor());
    // A re-import after a removal lists both the activation line and the deactivation line under
    // the restart notice, after the active add-on's own line.
    EXPECT_EQ(addonInformationHtml(run.manager.table(), run.manager.importedAddons(), run.manager.removedAddons()),
              "<font color=\"#5fbf5f\">Addon -> Test -  aktiv</font><br/><br/>"
              "<br/><font color=\"#bfbf5f\">NEUSTART erforderlich</font><br/><br/>"
              "<font color=\"#5fbf5f\">test.oraddon - Aktivierung</font><br/><br/>"
              "<font color=\"#bf5f5f\">test.oraddon - Deaktivierung</font><br/><br/>");
    run.dialogs.m_sChosen = a() + "test.oraddon";
    run.manager.removeAddonClicked();

    // Removed again, then restarted: nothing is loaded and the empty add-on folder itself is gone.
    restart();
    EXPECT_FALSE(m_pRestart->manager.table().isAddonLoaded(0));
    EXPECT_FALSE(QFileInfo::exists(a()));
}

TEST_F(AddonStart, RemovalRemovesALinkNotItsTarget)
{
    const QString target = m_Folders.root() + "/target.xml";
    writeFile(target, "keep");
    QFile::remove(a() + "xml/Ops.xml");
    // Ops.xml is replaced by a link to a file outside the folder. Removal must delete the link and
    // leave its target's content as it was.
    ASSERT_TRUE(QFile::link(target, a() + "xml/Ops.xml"));
    SAddonRig& run = restart();
    run.dialogs.m_sChosen = a() + "test.oraddon";
    run.manager.removeAddonClicked();
    EXPECT_FALSE(QFileInfo(a() + "xml/Ops.xml").isSymLink());
    EXPECT_EQ(readFile(target), QByteArray("keep"));
}

TEST_F(AddonStart, RemovalAnswersAndRefusals)
{
    SAddonRig& run = restart();
    // "Nein" keeps everything.
    run.dialogs.m_sChosen = a() + "test.oraddon";
    // Answering no to the confirmation keeps every file and shows no box.
    run.dialogs.m_bAnswer = false;
    run.manager.removeAddonClicked();
    EXPECT_TRUE(QFileInfo::exists(a() + "test.oraddon"));
    EXPECT_TRUE(run.dialogs.m_boxes.empty());
    // No file list: said so, nothing listed as removed.
    run.dialogs.m_bAnswer = true;
    // A descriptor with no file list gives a warning naming it and is not recorded as removed.
    run.dialogs.m_sChosen = "C:\\somewhere\\other.oraddon";
    run.manager.removeAddonClicked();
    ASSERT_EQ(run.dialogs.m_boxes.size(), 1u);
    EXPECT_EQ(run.dialogs.m_boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(run.dialogs.m_boxes[0].text.endsWith("other.oraddon"));
    EXPECT_TRUE(run.manager.removedAddons().isEmpty());
}

TEST(AddonTable, EntriesInNameOrderUpTo128)
{
    CAddonFolders folders;
    // 129 descriptors, a000 to a128, each with a valid list. The table fills in name order and
    // stops at 128 entries, so index 127 is a127 and a128 is left out.
    for (int i = 0; i < 129; ++i)
        installByHand(folders.addons(), QString::asprintf("a%03d", i), {});
    SAddonRig rig(folders.settings());
    rig.start();
    EXPECT_TRUE(rig.manager.table().isAddonLoaded(127));
    EXPECT_EQ(rig.manager.table().entry(127).strName, "a127");
    EXPECT_EQ(rig.manager.table().listedCount(), 128);
}

TEST(AddonTable, IncompatibleAndUnlistedDescriptors)
{
    CAddonFolders folders;
    const QString a = folders.addons();
    // Folders are read in name order, so these become indices 0 to 5. Family 4, a newer build and
    // a wrapping major version each give state 1.
    installByHand(a, "a_family4", {{"Addon/family", 4}});
    installByHand(a, "b_newer", {{"Addon/buildversion", 2654}});
    installByHand(a, "c_wrapping", {{"Addon/majorversion", 42950}});
    installByHand(a, "d_nohash", {});
    installByHand(a, "e_nolist", {}, false);
    installByHand(a, "f_html", {{"Addon/name", "<b>x</b> & y"}});
    SAddonRig rig(folders.settings());
    rig.start();
    const CAddonTable& table = rig.manager.table();
    for (int n : {0, 1, 2}) {
        EXPECT_FALSE(table.isAddonLoaded(n));
        EXPECT_EQ(table.entry(n).iState, 1);
    }
    // A descriptor without a list is not loaded and keeps state 0. It also gets no line in the
    // information text.
    EXPECT_TRUE(table.isAddonLoaded(3));  // the identifier is not checked at start
    EXPECT_FALSE(table.isAddonLoaded(4));
    EXPECT_EQ(table.entry(4).iState, 0);
    // Every incompatible entry names the required program version in the same padded form. The
    // add-on name is HTML-escaped in the text.
    const QString red = "<font color=\"#bf5f5f\">Addon -> %1 -  deaktiviert - erfordert " + addonProductName() +
                        " V1.21.02653</font><br/><br/>";
    EXPECT_EQ(addonInformationHtml(table, {}, {}).toStdString(),
              (red.arg("a_family4") + red.arg("b_newer") + red.arg("c_wrapping") +
                  "<font color=\"#5fbf5f\">Addon -> d_nohash -  aktiv</font><br/><br/>"
                  "<font color=\"#5fbf5f\">Addon -> &lt;b&gt;x&lt;/b&gt; &amp; y -  aktiv</font><br/><br/>")
                  .toStdString());
}

// With no listed add-on, removal warns without opening a file dialog. The information box shows
// the same sentence as rich text, and the unlisted descriptor stays in place.
TEST(AddonTable, NothingListedRefusesRemovalAndSaysSoInTheInformation)
{
    CAddonFolders folders;
    installByHand(folders.addons(), "nolist", {}, false);
    SAddonRig rig(folders.settings());
    rig.start();
    rig.manager.removeAddonClicked();
    rig.manager.infoAddonClicked();
    ASSERT_EQ(rig.dialogs.m_boxes.size(), 2u);
    EXPECT_EQ(rig.dialogs.m_boxes[0].text, "Es konnten keine importierten Addons gefunden werden.");
    EXPECT_EQ(rig.dialogs.m_boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(rig.dialogs.m_dialogs.isEmpty());
    EXPECT_EQ(rig.dialogs.m_boxes[1].title, "Addon Information");
    EXPECT_EQ(rig.dialogs.m_boxes[1].text, "Es konnten keine importierten Addons gefunden werden.");
    EXPECT_TRUE(rig.dialogs.m_boxes[1].rich);
    EXPECT_TRUE(QFileInfo::exists(folders.addons() + "nolist.oraddon"));
}
