// Fuzz target: the camera profile reader. The input is the profile file of
// the camera "Nikon D5" in a private profile folder; the scan must list only
// profiles whose header hash belongs to their own file name, keep its row
// table within the list, and always offer the camera's own profile.
#include "FuzzFiles.h"
#include "raw/CRawModuleValueContainer.h"
#include "raw/RawCameraProfiles.h"
#include "raw/RawHost.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <stdlib.h>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_camera_profile: %s\n", what);
    std::abort();
}

struct SProfileScene {
    QString folder;
    CRawModuleValueContainer container;
    SRawModuleData defaults;

    SProfileScene()
    {
        const char* tmp = std::getenv("TMPDIR");
        QByteArray pattern = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/mireval-fuzz-profile-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = QString::fromLocal8Bit(pattern) + "/";
        container.updateActiveValues(4000);
        CRawModuleValueContainer::setCurrent(&container);
        defaults.setValue(eEXPOSE_CONTRAST, 0.5f);
    }
    ~SProfileScene()
    {
        CRawModuleValueContainer::setCurrent(nullptr);
        QDir(folder).removeRecursively();
    }
};

SProfileScene& scene()
{
    static int argc = 1;
    static char name[] = "fuzz_camera_profile";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static SProfileScene s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SProfileScene& s = scene();
    const QString camera = QStringLiteral("Nikon D5");
    const std::string path = QFile::encodeName(s.folder + camera + ".prf").toStdString();
    fuzz_files::WriteScratch(path, data, size);
    const SRawProfileScan scan = scanRawProfiles(s.folder, camera, s.defaults);
    for (const SRawModuleProfile& p : scan.profiles)
        if (p.data.strHash != rawProfileNameHash(p.strFileName))
            fail("a profile listed under another file's hash");
    if (scan.rowNames.size() != scan.rowIndices.size())
        fail("row names and indices differ in number");
    for (int index : scan.rowIndices)
        if (index < 0 || index >= scan.profiles.size())
            fail("a row outside the profile list");
    if (findRawProfile(scan.profiles, camera) < 0 || scan.autoProfileRow < 0)
        fail("the camera's own profile is not offered");
    return 0;
}
