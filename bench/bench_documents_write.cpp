// Writing a 24 MP RGB48 result image as uncompressed 16-bit TIFF and as PPM
// through the result image writer, against writing its raw bytes through
// the same atomic file save.
#include "bench_support.h"

#include "mainwindow/documents/ImageFileSave.h"
#include "mainwindow/documents/ResultImageWriter.h"

#include <QByteArray>
#include <QTemporaryDir>

namespace {

const std::vector<uint16_t>& image()
{
    static const std::vector<uint16_t> ramp = mp_bench::MakeRamp(300);
    return ramp;
}

void writeAs(benchmark::State& state, const char* name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const uint16_t* pixels = image().data();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            writeResultImage(nullptr, path, pixels, 0, false, mp_bench::kW, mp_bench::kH, {}, nullptr));
    }
}

void BM_WriteTiff16(benchmark::State& state) { writeAs(state, "r.tiff"); }
void BM_WritePpm16(benchmark::State& state) { writeAs(state, "r.ppm"); }

void BM_WriteRawBytes(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(image().data()), int(image().size() * 2));
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveBytesToFile(bytes, dir.filePath("raw.bin")));
    }
}

}  // namespace

BENCHMARK(BM_WriteTiff16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WritePpm16)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteRawBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
