// Loading the textures_2d group (94 files, halved and reduced to 8 bits as
// the texture list says) against reading the same files' bytes.
#include "bench_support.h"

#include "mainwindow/textures/CTextureLoader.h"
#include "MP_Textures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sstream>

namespace
{

// The group's files, full size, in a temporary program folder (once).
const QString& ProgramFolder()
{
    // The folder and the flag are static, so the group's files are written on the first call only
    // and stay on disk until the program ends; later benchmarks reuse them.
    static QTemporaryDir dir;
    static bool written = false;
    if (!written) {
        QDir().mkpath(dir.path() + "/textures");
        // Only entries of the Tex2d group get a file; every other group is skipped, here and in
        // both benchmarks below.
        for (const STextureEntry& e : textureList()) {
            if (e.group != ETextureGroup::Tex2d)
                continue;
            QFile f(dir.path() + "/textures/" + QString::fromStdString(e.fileName));
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(e.fileBytes(), char(e.slot & 0x7F)));
        }
        written = true;
    }
    // Copied once into a static, so the returned reference stays valid after the call.
    static const QString path = dir.path();
    return path;
}

// Each Tex2d slot is marked as needed before the loader runs; every iteration then loads the group
// and frees it again, so each pass loads from the files.
void BM_LoadGroup2d(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    const QString program = ProgramFolder();
    for (const STextureEntry& e : textureList())
        if (e.group == ETextureGroup::Tex2d)
            MP_SetTextureNeeded(uint32_t(e.slot), 1);
    std::ostringstream log;
    CTextureLoader loader(QDir::tempPath() + "/no-such-settings/", program);
    // The loader's messages go to a string stream instead of a console or file.
    loader.setLogStream(&log);
    // Value-initialised, so every group flag starts false and Tex2d is the only group set.
    STextureGroups groups{};
    groups[size_t(ETextureGroup::Tex2d)] = true;
    for (auto _ : state) {
        loader.LoadAllTextures(groups);
        loader.FreeAllTextures();
    }
}

// The floor for the load: open each file of the group and read all its bytes, summing the sizes so
// the reads are not dropped as unused.
void BM_ReadGroup2dBytes(benchmark::State& state)
{
    const QString program = ProgramFolder();
    for (auto _ : state) {
        int64_t total = 0;
        for (const STextureEntry& e : textureList()) {
            if (e.group != ETextureGroup::Tex2d)
                continue;
            QFile f(program + "/textures/" + QString::fromStdString(e.fileName));
            f.open(QIODevice::ReadOnly);
            total += f.readAll().size();
        }
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

// Real time is used, so time spent waiting on file reads counts.
BENCHMARK(BM_ReadGroup2dBytes)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_LoadGroup2d)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

BENCHMARK_MAIN();
