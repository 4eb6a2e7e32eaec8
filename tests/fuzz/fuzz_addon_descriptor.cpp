// Fuzz target: the add-on descriptor reader and the import it drives. The
// input is a descriptor in a private package folder that also holds an
// operator XML, a preset, a texture and a link to a folder beside the
// package; it is imported into a private settings folder. Whatever the
// descriptor says, nothing is written outside the settings folder's
// "Addons/", nothing from beside the package is installed, a refused or
// failed import leaves no file behind, and a finished one leaves no staged
// or replaced copies. The reader itself keeps what the file does not name
// at the reset values and judges compatibility from the family and the
// version number, which never wraps.
#include "FuzzFiles.h"
#include "mainwindow/addons/AddonImport.h"
#include "mainwindow/addons/AddonInfo.h"
#include "mainwindow/addons/AddonPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <stdlib.h>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_addon_descriptor: %s\n", what);
    std::abort();
}

const QByteArray kOutsideText = "written beside the package";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        fail("the scene could not be written");
}

// Every file below a folder (links not followed), sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    files.sort();
    return files;
}

struct SAddonScene {
    QString root, package, settings, descriptor;
    QStringList filesBefore;  // every file of the scene but the installed ones

    SAddonScene()
    {
        const char* tmp = std::getenv("TMPDIR");
        QByteArray pattern = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/mireval-fuzz-addon-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = QString::fromLocal8Bit(pattern) + "/";
        package = root + "package/";
        settings = root + "settings/";
        descriptor = package + "fuzz.oraddon";
        writeFile(package + "ops.xml", "<operators/>");
        writeFile(package + "xml/ops.xml", "<operators/>");
        writeFile(package + "settings/preset.ini", "[General]\n");
        writeFile(package + "textures/tex.dat", "texture");
        writeFile(root + "beside/secret.ini", kOutsideText);
        writeFile(root + "beside/secret.dat", kOutsideText);
        writeFile(descriptor, "");
        QDir().mkpath(settings);
        if (!QFile::link(root + "beside", package + "link"))
            fail("the link could not be made");
        filesBefore = filesBelow(root);
    }
    ~SAddonScene() { QDir(root).removeRecursively(); }
};

SAddonScene& scene()
{
    static int argc = 1;
    static char name[] = "fuzz_addon_descriptor";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static SAddonScene s;
    return s;
}

void checkInstalled(const SAddonScene& s, const SAddonImportResult& r)
{
    const QString addons = addonFolder(s.settings);
    const QStringList installed = filesBelow(addons);
    if (r.kind != SAddonImportResult::eDone) {
        if (!installed.isEmpty())
            fail("a refused or failed import left files");
        return;
    }
    if (!QFile::exists(addons + r.fileName))
        fail("a finished import without the descriptor copy");
    for (const QString& file : installed) {
        if (file.endsWith(QLatin1String(".importing")) || file.endsWith(QLatin1String(".replaced")))
            fail("a staged or replaced copy left after a finished import");
        QFile f(file);
        if (f.open(QIODevice::ReadOnly) && f.readAll() == kOutsideText)
            fail("a file from beside the package was installed");
    }
}

void checkReader(const QString& descriptor)
{
    SAddonInfo info;
    info.bLoaded = true;
    info.iState = 2;
    readAddonInfo(descriptor, &info);
    if (info.bLoaded || info.iState != 0)
        fail("the reader kept a field of the entry before");
    const QSettings ini(descriptor, QSettings::IniFormat);
    if ((!ini.contains("Addon/family") && info.iFamily != -1) ||
        (!ini.contains("Addon/ppxml") && !info.strPPXml.isEmpty()))
        fail("a value without its key");
    const long double version =
        ((long double)info.iMajorVersion * 100 + info.iMinorVersion) * 100000 + info.iBuildVersion;
    if ((long double)info.versionNumber() != version)
        fail("the version number wrapped");
    if (info.isCompatible() != (info.iFamily == kAddonFamily && version <= kAddonProgramVersion))
        fail("compatibility does not follow family and version");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SAddonScene& s = scene();
    QDir(s.settings).removeRecursively();
    QDir().mkpath(s.settings);
    fuzz_files::WriteScratch(QFile::encodeName(s.descriptor).toStdString(), data, size);
    checkReader(s.descriptor);
    const SAddonImportResult r = importAddonPackage(s.settings, s.descriptor);
    checkInstalled(s, r);
    QStringList outside = filesBelow(s.root);
    outside.removeIf([&](const QString& f) { return f.startsWith(addonFolder(s.settings)); });
    if (outside != s.filesBefore)
        fail("a file was written outside the add-on folder");
    return 0;
}
