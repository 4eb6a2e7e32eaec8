// Camera profile files: the name hash, the header checks and the list the
// profile row is built from.
#include "RawTestSupport.h"

#include "raw/CRawModuleValueContainer.h"
#include "raw/RawCameraProfiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

// Sets up a fake host, a container registered as the current one, the profile folder, and defaults
// with contrast 0.5. The destructor unregisters the container before it is destroyed.
struct ProfileFolder {
    RawTest::FakeRawHost host;
    CRawModuleValueContainer container;
    QString folder;
    SRawModuleData defaults;

    ProfileFolder()
    {
        container.updateActiveValues(4000);
        CRawModuleValueContainer::setCurrent(&container);
        // The folder path comes from the fake host's home, which is why host is declared and built
        // first.
        folder = cameraProfileFolder();
        QDir().mkpath(folder);
        defaults.setValue(eEXPOSE_CONTRAST, 0.5f);
    }
    ~ProfileFolder() { CRawModuleValueContainer::setCurrent(nullptr); }

    // A profile file written under `file` for the camera, hashed for `hashOf`.
    void write(const QString& file, const QString& camera, const QString& hash, int major,
               float contrast)
    {
        // QSettings writes the file when s goes out of scope, so the file is complete once write()
        // returns.
        QSettings s(folder + file, QSettings::IniFormat);
        // A negative major version leaves the key out. A negative contrast leaves the parameter
        // out.
        if (major >= 0)
            s.setValue("Header/iVersionMajor", major);
        s.setValue("Header/iVersionMinor", 0);
        s.setValue("Header/strName", camera);
        s.setValue("Header/strHash", hash);
        if (contrast >= 0.0f)
            s.setValue("Param/eEXPOSE_CONTRAST", contrast);
    }
};

// An MD5 hex of the file name with a different suffix. It has the right form, but it is not the
// value rawProfileNameHash gives for that name.
QString otherSuffixHash(const QString& file)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((file + "ABCDEFGH").toUtf8(), QCryptographicHash::Md5).toHex());
}

}  // namespace

TEST(RawProfiles, FolderAndHash)
{
    RawTest::FakeRawHost host;
    EXPECT_EQ(cameraProfileFolder(), host.home.path() + "/Orvik Series/Camera Profiles/");
    const QString h = rawProfileNameHash("Unknown.prf");
    // The hash is 32 lowercase hex characters and depends on the case of the name.
    EXPECT_EQ(h.size(), 32);
    EXPECT_EQ(h, h.toLower());
    EXPECT_NE(h, rawProfileNameHash("unknown.prf"));
}

TEST(RawProfiles, FilesAreCheckedBeforeTheyAreListed)
{
    // valid means the profile is listed under its camera name, and expected is the contrast it is
    // then listed with.
    struct Case {
        const char* file;
        const char* camera;
        QString hash;
        int major;
        float contrast;
        bool valid;
        float expected;
    };
    const Case cases[] = {
        {"Nikon D5.prf", "Nikon D5", rawProfileNameHash("Nikon D5.prf"), 1, 0.8f, true, 0.8f},
        {"Renamed.prf", "Nikon D50", rawProfileNameHash("Nikon D50.prf"), 1, 0.8f, false, 0},
        {"nikon d500.prf", "Nikon D500", rawProfileNameHash("Nikon D500.prf"), 1, 0.8f, false, 0},
        {"Nikon D600.prf", "Nikon D600", otherSuffixHash("Nikon D600.prf"), 1, 0.8f, false, 0},
        {"Nikon D700.prf", "Nikon D700", rawProfileNameHash("Nikon D700.prf"), 0, 0.8f, false, 0},
        {"Nikon D750.prf", "Nikon D750", rawProfileNameHash("Nikon D750.prf"), -1, 0.8f, false, 0},
        {"Nikon D800.prf", "Nikon D800", rawProfileNameHash("Nikon D800.prf"), 1, -1.0f, true,
         0.5f},
    };
    // Each case gets a fresh ProfileFolder, so no file is left over from an earlier case.
    for (const Case& c : cases) {
        ProfileFolder f;
        f.write(c.file, c.camera, c.hash, c.major, c.contrast);
        testing::internal::CaptureStdout();
        // The scan's camera differs from every case's camera, so each case is judged only by its
        // own file.
        const SRawProfileScan scan = scanRawProfiles(f.folder, "Canon EOS M", f.defaults);
        const std::string log = testing::internal::GetCapturedStdout();
        const int index = findRawProfile(scan.profiles, c.camera);
        EXPECT_EQ(index >= 0, c.valid) << c.file;
        // A profile with no contrast in its file takes the 0.5 from the defaults.
        if (c.valid)
            EXPECT_FLOAT_EQ(scan.profiles[index].data.getValue(eEXPOSE_CONTRAST), c.expected)
                << c.file;
        else
            EXPECT_NE(log.find(std::string("Profile isn't valid: ") + c.file), std::string::npos)
                << log;
    }
}

TEST(RawProfiles, HeaderFailureLines)
{
    ProfileFolder f;
    // An empty file has no header at all, so its missing name is logged as ___EMPTY___.
    QFile(f.folder + "NoHeader.prf").open(QIODevice::WriteOnly);
    f.write("Nikon D700.prf", "Nikon D700", rawProfileNameHash("Nikon D700.prf"), 0, 0.5f);
    f.write("Moved.prf", "Nikon D3", "0123", 1, 0.5f);
    testing::internal::CaptureStdout();
    scanRawProfiles(f.folder, "Unknown", f.defaults);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("strName isn't valid: ___EMPTY___"), std::string::npos);
    EXPECT_NE(log.find("iVersionMajor isn't valid: 0"), std::string::npos);
    EXPECT_NE(log.find("strHash isn't valid: 0123"), std::string::npos);
}

// Scanning a folder that does not exist yet creates it and writes the camera's profile with a
// complete header. That profile is the only row and is chosen automatically.
TEST(RawProfiles, EmptyFolderCreatesTheCameraProfile)
{
    RawTest::FakeRawHost host;
    CRawModuleValueContainer container;
    container.updateActiveValues(-1);
    CRawModuleValueContainer::setCurrent(&container);
    SRawModuleData defaults;
    const QString folder = cameraProfileFolder();  // not made yet
    const SRawProfileScan scan = scanRawProfiles(folder, "Unknown", defaults);
    CRawModuleValueContainer::setCurrent(nullptr);

    ASSERT_EQ(scan.profiles.size(), 1);
    // failedFile stays empty when the profile could be written.
    EXPECT_TRUE(scan.failedFile.isEmpty());
    EXPECT_EQ(scan.autoProfileRow, 0);
    QSettings s(folder + "Unknown.prf", QSettings::IniFormat);
    EXPECT_EQ(s.value("Header/iVersionMajor").toInt(), 1);
    EXPECT_EQ(s.value("Header/iVersionMinor").toInt(), 0);
    EXPECT_EQ(s.value("Header/strName").toString(), "Unknown");
    EXPECT_EQ(s.value("Header/strHash").toString(), rawProfileNameHash("Unknown.prf"));
}

// Rows are sorted by name, with uppercase before lowercase in this case, and duplicates are kept.
// Each row points to the first profile with its name.
TEST(RawProfiles, RowsSortedWithTheFirstIndexOfEachName)
{
    ProfileFolder f;
    f.write("b.prf", "Sony A7", rawProfileNameHash("b.prf"), 1, 0.1f);
    f.write("a.prf", "Sony A7", rawProfileNameHash("a.prf"), 1, 0.2f);
    f.write("c.prf", "Canon EOS M", rawProfileNameHash("c.prf"), 1, 0.3f);
    f.write("d.prf", "canon", rawProfileNameHash("d.prf"), 1, 0.3f);
    const SRawProfileScan scan = scanRawProfiles(f.folder, "Sony A7", f.defaults);
    ASSERT_EQ(scan.profiles.size(), 4);
    EXPECT_EQ(scan.rowNames, (QStringList{"Canon EOS M", "Sony A7", "Sony A7", "canon"}));
    const int first = findRawProfile(scan.profiles, "Sony A7");
    EXPECT_EQ(scan.rowIndices[1], first);
    EXPECT_EQ(scan.rowIndices[2], first);
    // The automatically chosen row for "Sony A7" is 2, the second of its two rows.
    EXPECT_EQ(scan.autoProfileRow, 2);
}

TEST(RawProfiles, UnwritableFolderIsReported)
{
    ProfileFolder f;
    // A plain file where a directory must go makes every path below it impossible to create.
    QFile blocker(f.folder + "blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = f.folder + "blocker/inside/";
    const SRawProfileScan scan = scanRawProfiles(folder, "Unknown", f.defaults);
    // The scan reports the profile it could not write, yet still lists it.
    EXPECT_EQ(scan.failedFile, folder + "Unknown.prf");
    EXPECT_EQ(scan.profiles.size(), 1);  // still offered for this session

    SRawModuleProfile unnamed;
    // A profile without a name is not written, and saveRawProfile still reports success.
    EXPECT_TRUE(saveRawProfile(folder, unnamed));  // nothing to write
}
