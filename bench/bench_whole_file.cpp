// Writing an INI file of 1, 40 and 150 keys through the whole-file routine
// (QSettings over a temporary file, the written file checked to hold every
// key, synced and renamed into place), against writing the same finished
// bytes through the plain whole-file write (synced and renamed the same
// way) into the same folder. Each iteration writes both, so both meet the
// same disk state; "x bytes" is the INI write's total time over the bytes'
// total time in the same run, "bytes ms" the reference's mean.
// Run three times:
//   for i in 1 2 3; do build/bench/bench_whole_file; done
#include "MP_WholeFile.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>

namespace {

double timedMs(const std::function<void()>& write)
{
    QElapsedTimer clock;
    clock.start();
    write();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Keys spread over sections of ten, as the program's option files are.
void fillKeys(QSettings& settings, int keys)
{
    for (int i = 0; i < keys; ++i)
        settings.setValue(QStringLiteral("section%1/key%2").arg(i / 10).arg(i), 1000.25 + i);
}

void writeIni(benchmark::State& state)
{
    const int keys = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath("options.ini");
    const QString bytesPath = dir.filePath("bytes.ini");
    const auto fill = [keys](QSettings& settings) { fillKeys(settings, keys); };
    if (!MP_WriteIniWhole(path, fill, MP_IniReplace)) {
        state.SkipWithError("the settings could not be written");
        return;
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    double iniMs = 0.0, bytesMs = 0.0;
    for (auto _ : state) {
        const double ms = timedMs([&] { benchmark::DoNotOptimize(MP_WriteIniWhole(path, fill, MP_IniReplace)); });
        state.SetIterationTime(ms / 1e3);
        iniMs += ms;
        bytesMs += timedMs([&] { benchmark::DoNotOptimize(MP_WriteFileWhole(bytesPath, bytes)); });
    }
    state.counters["x bytes"] = iniMs / bytesMs;
    state.counters["bytes ms"] = bytesMs / double(state.iterations());
    state.counters["file kB"] = double(bytes.size()) / 1e3;
}

}  // namespace

BENCHMARK(writeIni)->Arg(1)->Arg(40)->Arg(150)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);
BENCHMARK_MAIN();
