// Import checks, the import report and export.
#include "DockFixture.h"

#include "FileSizeLimit.h"

#include <cerrno>
#include <cstring>

namespace {

// Fixture with one installed system preset (percent, "installed", stamp 10) and user preset 000000
// (user, "mine", stamp 11). Imports can collide with either, and the next free user number is
// 000001.
class PresetImport : public DockFixture {
protected:
    void SetUp() override
    {
        DockFixture::SetUp();
        writePreset(system("mirevalpp_v2_a.ini"), "percent", "installed", 10);
        writePreset(user("mirevalpp_vu_000000.ini"), "user", "mine", 11);
    }
    // Import sources live under "in/" in the host's folder, apart from the preset folders.
    QString file(const QString& name) { return m_host.path("in/" + name); }
    // A fresh preset file with changes: key=value, "-key" removes it.
    QString make(const QString& name, const QStringList& changes = {})
    {
        // The parent folder is made first, because some case names contain a subfolder.
        QDir().mkpath(QFileInfo(file(name)).absolutePath());
        writePreset(file(name), "web", "new", 20);
        QSettings ini(file(name), QSettings::IniFormat);
        for (const QString& change : changes) {
            // "-key" removes the key. Otherwise the text up to the first "=" is the key and
            // everything after it is the value, any later "=" included.
            if (change.startsWith('-'))
                ini.remove(change.mid(1));
            else
                ini.setValue(change.section('=', 0, 0), change.section('=', 1));
        }
        // Written to disk before the caller reads the file.
        ini.sync();
        return file(name);
    }
};

TEST_F(PresetImport, CheckCodes)
{
    struct SCase {
        const char* name;
        QStringList changes;
        int code;
    };
    const QString k = "Operator_000000/";
    // Codes by case: 0 accepted, 1 no stamp or a refused value, 2 no name, 3 no category, 4
    // VersionFamily 4, build 2654 or an unknown kernel, 5 equal in name, category and stamp to an
    // existing preset, 6 inside the x_pp_va_ folder. Where faults meet here, 3 beats 1 and 4 beats
    // 1. Build 9999 passes once VersionFamily is removed.
    const SCase cases[] = {
        {"new.ini", {}, 0},
        {"no_stamp.ini", {"-TimeStamp"}, 1},
        {"no_name.ini", {"-DisplayName"}, 2},
        {"no_category.ini", {"-Category"}, 3},
        {"no_stamp_no_category.ini", {"-TimeStamp", "-Category"}, 3},
        {"family4.ini", {"VersionFamily=4"}, 4},
        {"newer.ini", {"VersionBuild=2654"}, 4},
        {"some_version_keys.ini", {"-VersionFamily", "VersionBuild=9999"}, 0},
        {"no_stamp_family4.ini", {"-TimeStamp", "VersionFamily=4"}, 4},
        {"x_pp_va_/in_addon_folder.ini", {}, 6},
        {"as_system.ini", {"DisplayName=installed", "Category=percent", "TimeStamp=10"}, 5},
        {"as_user.ini", {"DisplayName=mine", "Category=user", "TimeStamp=11"}, 5},
        // The preset reader's refusals.
        {"unknown_kernel.ini", {k + "Kernel=MP_calcPixelNoSuchKernel"}, 4},
        {"slider_2.ini", {k + "Parameter_0/pfValues/1/uiValue=2000"}, 1},
        {"layer_40.ini", {k + "Parameter_1/eType=5", k + "Parameter_1/pfValues/size=2",
                          k + "Parameter_1/pfValues/1/uiValue=40000"}, 1},
        {"opacity_150.ini", {k + "Parameter_1/eType=5", k + "Parameter_1/pfValues/size=2",
                             k + "Parameter_1/pfValues/2/uiValue=150000"}, 1},
        {"geometry_3.ini", {k + "Parameter_1/eType=6", k + "Parameter_1/pfValues/size=1",
                            k + "Parameter_1/pfValues/1/uiValue=3000"}, 1},
        {"geometry_2.ini", {k + "Parameter_1/eType=6", k + "Parameter_1/pfValues/size=1",
                            k + "Parameter_1/pfValues/1/uiValue=2000"}, 0},
    };
    // Each case starts from a fresh copy of the base web preset, so only its listed changes
    // differ.
    for (const SCase& c : cases)
        EXPECT_EQ(HDRPresetsDockWidget::checkPresetFile(make(c.name, c.changes)), c.code) << c.name;

    QStringList many;
    // 257 operator sections, each with a kernel, are refused with code 1.
    for (int i = 0; i < 257; ++i)
        many << QString::asprintf("Operator_%06d/Kernel=MP_calcPixelBasicTools", i);
    EXPECT_EQ(HDRPresetsDockWidget::checkPresetFile(make("long.ini", many)), 1);
    make("large.ini");
    QFile large(file("large.ini"));
    ASSERT_TRUE(large.open(QIODevice::Append));
    // One MiB of ";" characters, 1048576 bytes, is appended to an otherwise accepted file, and the
    // file is then refused with code 1.
    large.write(QByteArray(1 << 20, ';'));
    large.close();
    EXPECT_EQ(HDRPresetsDockWidget::checkPresetFile(file("large.ini")), 1);
}

TEST_F(PresetImport, ReportListsEachSectionOnceWithEscapedNames)
{
    HDRPresetsDockWidget& dock = makeDock();
    // The first name needs HTML escaping, copy.ini has the same content as the first file, and
    // broken.ini lacks its stamp.
    m_host.m_openFiles = {make("<b>x&.ini"), make("copy.ini"), make("broken.ini", {"-TimeStamp"})};
    // copy.ini is the same preset as the first: reported as present once the first is in.
    dock.importButtonClicked();
    // The two fixture tiles plus the one import.
    ASSERT_EQ(dock.presetGroupBoxCount(), 3);
    // The copy takes the next free user number, 000001, since 000000 is taken.
    EXPECT_EQ(tile(2)->m_pPostProcessing->filePath, user("mirevalpp_vu_000001.ini"));
    // The file is copied byte for byte.
    EXPECT_EQ(fileBytes(user("mirevalpp_vu_000001.ini")), fileBytes(file("<b>x&.ini")));
    ASSERT_EQ(m_host.m_messages.size(), 1);
    // Sections come in the order imported, already present, faulty. Each appears once, and a blank
    // line separates them. "<b>x&.ini" is listed as "&lt;b&gt;x&amp;.ini".
    EXPECT_EQ(m_host.m_messages[0].toStdString(),
              "Preset Import Messagetitle|"
              "<font color=\"#5fbf5f\">Importierte Presets:<br/> - &lt;b&gt;x&amp;.ini</font>"
              "<br/><br/><font color=\"#bf5f5f\">Bereits vorhandene Presets:<br/> - copy.ini</font>"
              "<br/><br/><font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - broken.ini</font>");
    // Only the newly imported preset is applied.
    EXPECT_EQ(appliedTitles(), QStringList({"web new"}));
}

TEST_F(PresetImport, OnlyFaultyFilesGiveOnlyThatSection)
{
    HDRPresetsDockWidget& dock = makeDock();
    m_host.m_openFiles = {make("broken.ini", {"-TimeStamp"})};
    dock.importButtonClicked();
    // A faulty file adds no tile.
    EXPECT_EQ(dock.presetGroupBoxCount(), 2);
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_EQ(m_host.m_messages[0].toStdString(),
              "Preset Import Messagetitle|<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - broken.ini</font>");
    m_host.m_openFiles.clear();
    // An empty file list stands for a cancelled dialog, and no box follows.
    dock.importButtonClicked();  // cancelled: nothing shown
    EXPECT_EQ(m_host.m_messages.size(), 1);
}

// A good file whose copy the user preset folder does not take is no preset
// and not faulty: it is left out of the report, and the box after it names
// the copy and the system's reason.
TEST_F(PresetImport, AGoodFileWithoutRoomForItsCopyIsToldWithTheReasonNotCalledFaulty)
{
    HDRPresetsDockWidget& dock = makeDock();
    // A plain file named "blocked" means "blocked/sub" can never become a folder, so writing fails
    // with ENOTDIR.
    QFile(m_host.path("blocked")).open(QIODevice::WriteOnly);
    m_host.m_sUserOverride = m_host.path("blocked/sub") + "/";  // cannot hold files
    m_host.m_openFiles = {make("fine.ini"), make("broken.ini", {"-TimeStamp"})};
    dock.importButtonClicked();
    // fine.ini passed the check but got no tile.
    EXPECT_EQ(dock.presetGroupBoxCount(), 2);
    ASSERT_EQ(m_host.m_messages.size(), 2);
    EXPECT_EQ(m_host.m_messages[0].toStdString(),
              "Preset Import Messagetitle|<font color=\"#bf5f5f\">Fehlerhafte Presets:<br/> - broken.ini</font>");
    // The second box names the target and the system text for ENOTDIR. The target is still number
    // 000000, because the override folder holds no user presets.
    EXPECT_EQ(m_host.m_messages[1].toStdString(),
              ("Voreinstellungen|Die Datei \"" + m_host.path("blocked/sub/mirevalpp_vu_000000.ini") +
               "\" konnte nicht geschrieben werden: " + QString::fromLocal8Bit(std::strerror(ENOTDIR)))
                  .toStdString());
}

// A copy the disk cuts short leaves no user preset behind, and only the
// box that says why.
TEST_F(PresetImport, ACopyTheDiskCutsShortLeavesNoPreset)
{
    HDRPresetsDockWidget& dock = makeDock();
    m_host.m_openFiles = {make("fine.ini")};
    // Taken before the import, this is the path the copy will try to write, number 000001 here.
    const QString target = dock.createNewPresetFilePath();
    {
        // The limit is one byte short of the file's size, so the copy cannot complete and fails
        // with EFBIG.
        const CFileSizeLimit full(rlim_t(fileBytes(file("fine.ini")).size() - 1));
        dock.importButtonClicked();
    }
    EXPECT_EQ(dock.presetGroupBoxCount(), 2);
    // Neither the target nor any file starting with its name is left in the user folder, hidden
    // files included.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir(m_host.user()).entryList({"mirevalpp_vu_000001*"}, QDir::Files | QDir::Hidden), QStringList());
    ASSERT_EQ(m_host.m_messages.size(), 1);
    EXPECT_EQ(m_host.m_messages[0].toStdString(),
              ("Voreinstellungen|Die Datei \"" + target + "\" konnte nicht geschrieben werden: " +
               QString::fromLocal8Bit(std::strerror(EFBIG)))
                  .toStdString());
}

TEST_F(PresetImport, ExportWritesAUserPresetWithANewStampAndKeepsTheChain)
{
    HDRPresetsDockWidget& dock = makeDock();
    // With no tile highlighted, no file name is proposed.
    dock.exportButtonClicked();  // nothing highlighted: nothing asked
    EXPECT_TRUE(m_host.m_proposals.isEmpty());
    dock.selectPresetGroupBox(tile(0));
    m_host.m_sSaveFile = m_host.path("out.ini");
    dock.exportButtonClicked();
    // The proposal is "/" followed by the tile's category and name.
    EXPECT_EQ(m_host.m_proposals, QStringList({"/percent installed"}));
    const QSettings out(m_host.path("out.ini"), QSettings::IniFormat);
    // The export is a user preset with a fresh stamp, so checking it gives 0 rather than the
    // duplicate code 5.
    EXPECT_EQ(out.value("Category").toString(), "user");
    EXPECT_NE(out.value("TimeStamp").toInt(), 10);
    // Exporting changes nothing in the tile's own chain or its file path.
    EXPECT_EQ(tile(0)->m_pPostProcessing->category, "percent");
    EXPECT_EQ(tile(0)->m_pPostProcessing->timeStamp, 10);
    EXPECT_EQ(tile(0)->m_pPostProcessing->filePath, system("mirevalpp_v2_a.ini"));
    EXPECT_EQ(HDRPresetsDockWidget::checkPresetFile(m_host.path("out.ini")), 0);

    // A path below the file "out.ini" cannot be created.
    m_host.m_sSaveFile = m_host.path("out.ini/inside.ini");  // below a file: cannot be written
    dock.exportButtonClicked();
    ASSERT_EQ(m_host.m_messages.size(), 1);
    // The error box names the file that failed.
    EXPECT_TRUE(m_host.m_messages[0].contains("inside.ini"));
    // Only the export that was written counts.
    EXPECT_EQ(m_host.m_counters.count("m_iPresetsExported"), 1);
}

}  // namespace
