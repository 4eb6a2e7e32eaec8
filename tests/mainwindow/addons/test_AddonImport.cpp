// Importing add-on packages: what lands where, the file list, and every
// refusal (made for another program, too new, paths and links leading out,
// copies that fail) leaving the installed files as they were.
#include "AddonTestSupport.h"

#include "mainwindow/addons/CAddonTable.h"

#include <gtest/gtest.h>

namespace {

// Lists every file under the add-on folder, recursing into subfolders, as paths relative to it;
// the result is sorted so comparisons do not depend on directory order. Cutting off the first
// addons.size() characters gives names like "xml/Ops.xml" because the folder passed in ends with a
// separator. QDir::System is included so that non-regular entries left behind also show up.
QStringList installedFiles(const QString& addons)
{
    QStringList files;
    QDirIterator it(addons, QDir::Files | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(addons.size()));
    files.sort();
    return files;
}

}  // namespace

// The default package gives a descriptor, one operator XML, two presets and one texture. The
// import copies them and writes the file list "test.ini" beside the descriptor. The list records
// the five copied files but not itself.
TEST(AddonImport, InstallsEveryFileWithAListOfRealSizes)
{
    CAddonFolders folders;
    CAddonPackage package(folders.root());
    package.write();
    SAddonRig rig(folders.settings());
    rig.manager.importAddon(package.descriptor());

    const QString a = folders.addons();
    EXPECT_EQ(installedFiles(a), QStringList({"settings/mirevalpp_test_va_1.ini", "settings/mirevalpp_test_va_2.ini",
                                              "test.ini", "test.oraddon", "textures/2d_cubes.dat", "xml/Ops.xml"}));
    EXPECT_EQ(readFile(a + "xml/Ops.xml"), readFile(package.folder() + "Addon/xml/Ops.xml"));
    QSettings list(a + "test.ini", QSettings::IniFormat);
    // ASSERT rather than EXPECT, because the loop below reads five indexed entries and would only
    // produce noise if the count were wrong.
    ASSERT_EQ(list.value("Amount").toInt(), 5);
    // The expected order of the list: descriptor, XML, the two presets, then the texture. Index d
    // in the loop refers to this order.
    const QStringList names = {a + "test.oraddon", a + "xml/Ops.xml", a + "settings/mirevalpp_test_va_1.ini",
                               a + "settings/mirevalpp_test_va_2.ini", a + "textures/2d_cubes.dat"};
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_EQ(list.value(QString("name%1").arg(d)).toString(), names[d]);
        EXPECT_EQ(list.value(QString("size%1").arg(d)).toLongLong(), QFileInfo(names[d]).size());
        // Only the descriptor and the XML (indices 0 and 1) are flagged for removal. The start-up
        // tests show these two being deleted at once when the add-on is removed, with the rest
        // going at the next start.
        EXPECT_EQ(list.value(QString("remove%1").arg(d)).toBool(), d < 2);
        // Size checking is on for everything except the two presets (indices 2 and 3), which is
        // what lets presets be edited without the add-on being taken out of use.
        EXPECT_EQ(list.value(QString("checksize%1").arg(d)).toBool(), d < 2 || d == 4);
    }
    // The default texture is 60 bytes (60 times 0x11, as the link test reads back), so its
    // recorded size is exactly 60.
    EXPECT_EQ(list.value("size4").toInt(), 60);
    ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
    EXPECT_EQ(rig.dialogs.m_boxes[0].icon, QMessageBox::Information);
    EXPECT_EQ(rig.dialogs.m_boxes[0].title, "Addon importiert");
    EXPECT_TRUE(rig.dialogs.m_boxes[0].text.startsWith("Das Addon wurde erfolgtreich importiert.\r\n\r\n\r\nNEUSTART"));

    // A second import overwrites and is listed once.
    writeFile(package.folder() + "Addon/xml/Ops.xml", "<operators></operators>\n");
    // Re-importing after rewriting Ops.xml replaces the installed copy in place. The recorded size
    // follows the new content: "<operators>" is 11 bytes, "</operators>" is 12 and "\n" is 1,
    // giving 24.
    rig.manager.importAddon(package.descriptor());
    EXPECT_EQ(readFile(a + "xml/Ops.xml"), QByteArray("<operators></operators>\n"));
    EXPECT_EQ(QSettings(a + "test.ini", QSettings::IniFormat).value("size1").toInt(), 24);
    // Two imports of the same descriptor name it only once in the list of imports pending a
    // restart.
    EXPECT_EQ(rig.manager.importedAddons(), QStringList{"test.oraddon"});
    // Neither ".importing" nor ".replaced" names may remain after a successful import.
    EXPECT_TRUE(installedFiles(a).filter(".importing").isEmpty());
    EXPECT_TRUE(installedFiles(a).filter(".replaced").isEmpty());
}

// With the settings, xml and textures values empty, files are looked up next to the descriptor
// instead of under "Addon/". The package's own "Addon/settings" preset is therefore not installed.
TEST(AddonImport, EmptyFolderValuesSearchTheDescriptorsFolder)
{
    CAddonFolders folders;
    CAddonPackage package(folders.root());
    package.write({{"Addon/settings", ""}, {"Addon/xml", ""}, {"Addon/textures", ""}});
    writeFile(package.folder() + "Ops.xml", "<operators/>");
    writeFile(package.folder() + "mirevalpp_test_va_top.ini", "[General]\n");
    writeFile(package.folder() + "2d_top.dat", QByteArray(6, '\0'));
    SAddonRig rig(folders.settings());
    rig.manager.importAddon(package.descriptor());
    const QStringList files = installedFiles(folders.addons());
    EXPECT_TRUE(files.contains("settings/mirevalpp_test_va_top.ini"));
    EXPECT_TRUE(files.contains("textures/2d_top.dat"));
    EXPECT_TRUE(files.contains("xml/Ops.xml"));
    EXPECT_FALSE(files.contains("settings/mirevalpp_test_va_1.ini"));
}

// Each case overrides descriptor keys so that the add-on fails the compatibility check or the
// version check. The refusal must come before anything is written: no add-on folder, one warning,
// nothing pending.
TEST(AddonImport, RefusesOtherProgramsAndNewerVersions)
{
    struct Case {
        const char* what;
        QList<QPair<QString, QVariant>> keys;
        const char* text;
    };
    const Case cases[] = {
        {"no identifier", {{"Addon/hash", 0}}, "Dieses Addon ist nicht kompatibel zu"},
        {"family 4", {{"Addon/family", 4}}, "Dieses Addon ist nicht kompatibel zu"},
        {"build 2654", {{"Addon/buildversion", 2654}},
         "Dieses Addon benötigt mindestens die Programmversion V1.21.2654\r\n\r\nIhre Programmversion ist V1.21.02653"},
        {"1.22.100", {{"Addon/minorversion", 22}, {"Addon/buildversion", 100}},
         "Dieses Addon benötigt mindestens die Programmversion V1.22.100"},
        // (42950 x 100 + 21) x 100,000 + 2653 wraps to 5,373,053 in 32 bits.
        {"wrapping major", {{"Addon/majorversion", 42950}}, "V42950.21.2653"},
    };
    // Fresh folders and a fresh rig for each case, so that one refusal cannot leave state behind
    // for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CAddonFolders folders;
        CAddonPackage package(folders.root());
        package.write(c.keys);
        SAddonRig rig(folders.settings());
        rig.manager.importAddon(package.descriptor());
        // The per-user add-on folder is not even created for a refused import.
        EXPECT_FALSE(QFileInfo::exists(folders.addons()));
        ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
        EXPECT_EQ(rig.dialogs.m_boxes[0].icon, QMessageBox::Warning);
        EXPECT_EQ(rig.dialogs.m_boxes[0].title, "Warnung");
        EXPECT_TRUE(rig.dialogs.m_boxes[0].text.contains(QString::fromUtf8(c.text)))
            << rig.dialogs.m_boxes[0].text.toStdString();
        EXPECT_TRUE(rig.manager.importedAddons().isEmpty());
    }
}

// The fake dialog returns no file here. Only the file dialog call is recorded, as title, start
// folder and filter joined by '|', and no message box follows.
TEST(AddonImport, AnEmptyPathDoesNothing)
{
    CAddonFolders folders;
    SAddonRig rig(folders.settings());
    rig.manager.importAddonClicked("/start");
    EXPECT_EQ(rig.dialogs.m_dialogs, QStringList{"Addon importieren|/start|orvik Addon (*.oraddon)"});
    EXPECT_TRUE(rig.dialogs.m_boxes.empty());
}

// Folder values must be a single plain name. Parent steps, absolute paths, drive letters and
// either kind of slash are all refused. For ppxml an empty value is refused too, unlike the empty
// folder values accepted in the test above. The warning ends with "key = value".
TEST(AddonImport, RefusesValuesLeadingOutOfTheirFolders)
{
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Addon/ppxml", "../../x"}, {"Addon/ppxml", "/tmp/x"}, {"Addon/ppxml", "a/b"},  {"Addon/ppxml", "a\\b"},
        {"Addon/ppxml", ".."},      {"Addon/ppxml", ""},       {"Addon/xml", ".."},      {"Addon/xml", "Addon/../.."},
        {"Addon/settings", "/etc"}, {"Addon/textures", "..\\x"}, {"Addon/textures", "C:/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        CAddonFolders folders;
        CAddonPackage package(folders.root());
        package.write({{c.key, c.value}});
        SAddonRig rig(folders.settings());
        rig.manager.importAddon(package.descriptor());
        EXPECT_FALSE(QFileInfo::exists(folders.addons()));
        ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
        EXPECT_EQ(rig.dialogs.m_boxes[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(rig.dialogs.m_boxes[0].text.endsWith(QString(c.key) + " = " + c.value));
    }
}

// A package named "list.ini" is refused with a warning naming it, and no "list.ini" is created in
// the add-on folder.
TEST(AddonImport, RefusesADescriptorNamedLikeItsFileList)
{
    CAddonFolders folders;
    CAddonPackage package(folders.root());
    package.m_sName = "list.ini";
    package.write();
    SAddonRig rig(folders.settings());
    rig.manager.importAddon(package.descriptor());
    EXPECT_FALSE(QFileInfo::exists(folders.addons() + "list.ini"));
    ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
    EXPECT_TRUE(rig.dialogs.m_boxes[0].text.endsWith("list.ini"));
}

// A link inside the package that points outside it refuses the whole import, down to the
// descriptor. The warning names the link itself.
TEST(AddonImport, RefusesALinkLeadingOutOfThePackage)
{
    CAddonFolders folders;
    CAddonPackage package(folders.root());
    package.write();
    writeFile(folders.root() + "/secret.dat", "secret");
    const QString link = package.folder() + "Addon/textures/2d_link.dat";
    ASSERT_TRUE(QFile::link(folders.root() + "/secret.dat", link));
    SAddonRig rig(folders.settings());
    rig.manager.importAddon(package.descriptor());
    EXPECT_FALSE(QFileInfo::exists(folders.addons() + "textures/2d_link.dat"));
    EXPECT_FALSE(QFileInfo::exists(folders.addons() + "test.oraddon"));
    ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
    EXPECT_TRUE(rig.dialogs.m_boxes[0].text.endsWith(link));

    // A link that stays inside the package is read as its target.
    QFile::remove(link);
    // Repointing the link at a file inside the package makes it acceptable. The installed copy is
    // an ordinary file holding the target's 60 bytes, not a link.
    ASSERT_TRUE(QFile::link(package.folder() + "Addon/textures/2d_cubes.dat", link));
    rig.manager.importAddon(package.descriptor());
    EXPECT_EQ(readFile(folders.addons() + "textures/2d_link.dat"), QByteArray(60, '\x11'));
    EXPECT_FALSE(QFileInfo(folders.addons() + "textures/2d_link.dat").isSymLink());
}

// An "Addons/xml" that is a link to another folder refuses the import. Nothing is written through
// the link and the descriptor is not installed.
TEST(AddonImport, RefusesAnAddonFolderLinkedElsewhere)
{
    CAddonFolders folders;
    CAddonPackage package(folders.root());
    package.write();
    QDir().mkpath(folders.root() + "/elsewhere");
    QDir().mkpath(folders.addons());
    ASSERT_TRUE(QFile::link(folders.root() + "/elsewhere", folders.addons() + "xml"));
    SAddonRig rig(folders.settings());
    rig.manager.importAddon(package.descriptor());
    EXPECT_TRUE(QDir(folders.root() + "/elsewhere").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folders.addons() + "test.oraddon"));
    ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
    EXPECT_EQ(rig.dialogs.m_boxes[0].icon, QMessageBox::Warning);
}

// A failed copy warns with the file, shows no success box and leaves the
// earlier install of the same add-on in place and accepted.
TEST(AddonImport, AFailedCopyKeepsTheEarlierInstall)
{
    CAddonFolders folders;
    CAddonPackage package(folders.root());
    package.write();
    // The first import gives an earlier install of the same add-on. Its list and XML are saved
    // here so each failing case can be compared against them.
    SAddonRig first(folders.settings());
    first.manager.importAddon(package.descriptor());
    const QString a = folders.addons();
    const QByteArray listBefore = readFile(a + "test.ini");
    const QByteArray xmlBefore = readFile(a + "xml/Ops.xml");

    struct Case {
        const char* what;
        // Each case breaks one copy and returns the path the warning should name.
        std::function<QString()> spoil;  // returns the file the warning names
    };
    const QString xmlSource = package.folder() + "Addon/xml/Ops.xml";
    const Case cases[] = {
        {"unreadable source",
         [&] {
             // Replacing the source XML with a non-empty folder makes it unreadable as a file.
             QFile::remove(xmlSource);
             QDir().mkpath(xmlSource + "/inside");
             return xmlSource;
         }},
        {"destination taken by a folder",
         [&] {
             // A new texture is added to the package while its destination path is already a
             // non-empty folder, so that copy cannot be written.
             writeFile(package.folder() + "Addon/textures/2d_crack01.dat", "12");
             QDir().mkpath(a + "textures/2d_crack01.dat/inside");
             return package.folder() + "Addon/textures/2d_crack01.dat";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        package.write();
        writeFile(xmlSource, "<operators>changed</operators>");
        const QString named = c.spoil();
        SAddonRig rig(folders.settings());
        rig.manager.importAddon(package.descriptor());
        ASSERT_EQ(rig.dialogs.m_boxes.size(), 1u);
        EXPECT_EQ(rig.dialogs.m_boxes[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(rig.dialogs.m_boxes[0].text.endsWith(named)) << rig.dialogs.m_boxes[0].text.toStdString();
        EXPECT_TRUE(rig.manager.importedAddons().isEmpty());
        EXPECT_EQ(readFile(a + "test.ini"), listBefore);
        EXPECT_EQ(readFile(a + "xml/Ops.xml"), xmlBefore);
        EXPECT_TRUE(installedFiles(a).filter(".importing").isEmpty());
        // A fresh start still accepts the earlier install, which means the kept list and file
        // sizes still agree.
        SAddonRig restart(folders.settings());
        restart.start();
        EXPECT_TRUE(restart.manager.table().isAddonLoaded(0));
        // Undo this case's obstacles so the next case starts from the restored package.
        QDir(xmlSource).removeRecursively();
        QDir(a + "textures/2d_crack01.dat").removeRecursively();
    }
}
