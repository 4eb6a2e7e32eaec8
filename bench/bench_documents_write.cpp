// Writing a 24 MP RGB48 result image as uncompressed 16-bit TIFF and as PPM
// through the result image writer, against writing its raw bytes through
// the same atomic file save (QSaveFile, synced on commit for both) into the
// same folder. Each iteration writes the picture and then the raw bytes, so
// both meet the same disk and page-cache state; "x raw" is the picture's
// total time over the raw bytes' total time in the same run, "raw ms" the
// reference's mean, the reported time the picture's write alone.
// Run three times:
//   for i in 1 2 3; do build/bench/bench_documents_write; done
#include "bench_support.h"

#include "mainwindow/documents/ImageFileSave.h"
#include "mainwindow/documents/ResultImageWriter.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

const std::vector<uint16_t>& image()
{
    static const std::vector<uint16_t> ramp = mp_bench::MakeRamp(300);
    return ramp;
}

double timedMs(const std::function<void()>& write)
{
    QElapsedTimer clock;
    clock.start();
    write();
    return double(clock.nsecsElapsed()) / 1e6;
}

void writeAs(benchmark::State& state, const char* name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QString rawPath = dir.filePath("raw.bin");
    const uint16_t* pixels = image().data();
    const QByteArray bytes(reinterpret_cast<const char*>(pixels), qsizetype(image().size() * 2));
    double pictureMs = 0.0, rawMs = 0.0;
    for (auto _ : state) {
        const double ms = timedMs([&] {
            benchmark::DoNotOptimize(writeResultImage(nullptr, path, pixels, 0, false, mp_bench::kW,
                                                      mp_bench::kH, {}, nullptr));
        });
        state.SetIterationTime(ms / 1e3);
        pictureMs += ms;
        rawMs += timedMs([&] { benchmark::DoNotOptimize(saveBytesToFile(bytes, rawPath)); });
    }
    state.counters["x raw"] = pictureMs / rawMs;
    state.counters["raw ms"] = rawMs / double(state.iterations());
    state.counters["file MB"] = double(QFileInfo(path).size()) / 1e6;
    state.counters["raw MB"] = double(QFileInfo(rawPath).size()) / 1e6;
}

void BM_WriteTiff16(benchmark::State& state) { writeAs(state, "r.tiff"); }
void BM_WritePpm16(benchmark::State& state) { writeAs(state, "r.ppm"); }

}  // namespace

BENCHMARK(BM_WriteTiff16)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_WritePpm16)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK_MAIN();
