// Fuzz target: the series' reader of a project file. The input is the
// project's INI text; its data folder holds the side files of a small saved
// series (two members of 256 x 250, the smallest a series takes), so inputs that keep the stored sizes reach
// the side-file reading and the rebuilding of the members. Whatever the text
// says, the series must end either empty or with at most three members of
// its own size, a master among them (or none).
#include "FuzzFiles.h"
#include "model/CExposureSeries.h"

#include <FreeImage.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdlib.h>
#include <sys/stat.h>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "fuzz_project_ini: %s\n", what);
    std::abort();
}

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_project_ini";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Two members of a gradient picture saved once into the data folder.
void saveSmallSeries(const QString& dataFolder)
{
    FIBITMAP* bitmap = FreeImage_Allocate(256, 250, 24);
    if (!bitmap)
        fail("no bitmap");
    for (unsigned y = 0; y < 250; ++y) {
        BYTE* row = FreeImage_GetScanLine(bitmap, int(y));
        for (unsigned x = 0; x < 256; ++x) {
            row[3 * x + FI_RGBA_RED] = BYTE(x);
            row[3 * x + FI_RGBA_GREEN] = BYTE(y);
            row[3 * x + FI_RGBA_BLUE] = BYTE((x + y) / 2);
        }
    }
    CExposureSeries series;
    series.AddExposure(SExp{QStringLiteral("/fotos/verlauf.tif"), bitmap, -1.0f});
    if (series.m_Exposures.size() != 1)
        fail("the seed series cannot be made");
    series.UpdateMaster();
    series.AddSyntheticExposure(nullptr, 0.7f, true, false);
    QSettings settings(dataFolder + "/../seed.mirevalProject", QSettings::IniFormat);
    if (!series.SaveProject(&settings, dataFolder))
        fail("the seed project cannot be written");
}

// The project's data folder, made once; removed at exit.
const QString& dataFolder()
{
    static QString root, folder;
    if (folder.isEmpty()) {
        const char* tmp = std::getenv("TMPDIR");
        QByteArray pattern = QByteArray(tmp && *tmp ? tmp : "/tmp") + "/mireval-fuzz-project-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        root = QString::fromLocal8Bit(pattern);
        std::atexit([] { QDir(root).removeRecursively(); });
        folder = root + "/projekt.mirevaldata";
        QDir().mkpath(folder);
        saveSmallSeries(folder);
    }
    return folder;
}

void check(const CExposureSeries& series)
{
    const auto& members = series.m_Exposures;
    if (members.size() > 3)
        fail("more members than a project stores");
    for (const CExposure* e : members)
        if (e->m_iWidth != series.m_iWidth || e->m_iHeight != series.m_iHeight)
            fail("a member of another size");
    if (series.m_pMaster && std::find(members.begin(), members.end(), series.m_pMaster) == members.end())
        fail("a master outside the series");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    application();
    const QString& folder = dataFolder();
    const std::string& path = fuzz_files::ScratchPath(".mirevalProject");
    fuzz_files::WriteScratch(path, data, size);
    CExposureSeries series;
    {
        QSettings settings(QString::fromStdString(path), QSettings::IniFormat);
        series.LoadProject(&settings, folder);
    }
    check(series);
    return 0;
}
