// The exposure series at 12 megapixels: saving and loading three exposures
// in a project against qCompress level 1 of the same bytes on one thread,
// and an alignment of a pair with all stages against one translation search.
#include "bench_support.h"

#include "model/CExposureSeries.h"
#include "model/SideFiles.h"

#include "analysis/align/MP_AlignBitmaps.h"
#include "analysis/align/MP_AlignSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <FreeImage.h>

#include <memory>

namespace {

// 4000 x 3000 pixels is 12 megapixels.
constexpr int kW = 4000, kH = 3000;

// A seeded textured picture, shifted by (dx, dy).
FIBITMAP* texture(int dx, int dy)
{
    FIBITMAP* b = FreeImage_Allocate(kW, kH, 24);
    for (int y = 0; y < kH; ++y) {
        BYTE* line = FreeImage_GetScanLine(b, y);
        for (int x = 0; x < kW; ++x) {
            // Every term uses x - dx and y - dy, so pixel (x, y) of a shifted picture equals pixel
            // (x - dx, y - dy) of the unshifted one.
            const unsigned v = unsigned((x - dx) * 7 + (y - dy) * 13) ^ unsigned(((x - dx) / 37) * ((y - dy) / 29));
            line[x * 3] = BYTE(v);
            line[x * 3 + 1] = BYTE(v >> 2);
            line[x * 3 + 2] = BYTE((x - dx) / 16 + (y - dy) / 16);
        }
    }
    return b;
}

CExposureSeries& series(int members, bool shifted)
{
    static std::unique_ptr<CExposureSeries> s;
    static int made = 0;
    // The series is rebuilt only when the member count differs from the last call's, and shifted
    // is not compared, so a call with the same count returns the earlier series.
    if (made != members) {
        s = std::make_unique<CExposureSeries>();
        for (int i = 0; i < members; ++i)
            s->AddExposure(SExp{QString("/bench/%1.png").arg(i), texture(shifted ? i * 3 : 0, shifted ? i * 2 : 0), -1.0f});
        s->UpdateMaster();
        made = members;
    }
    return *s;
}

void BM_SaveAndLoadThreeExposures(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CExposureSeries& saved = series(3, false);
    QTemporaryDir dir;
    const QString ini = dir.filePath("p.mirevalProject");
    // The data folder has to exist before SaveProject writes into it.
    QDir().mkpath(dir.filePath("data"));
    for (auto _ : state) {
        {
            QSettings s(ini, QSettings::IniFormat);
            saved.SaveProject(&s, dir.filePath("data"));
        }
        CExposureSeries loaded;
        QSettings s(ini, QSettings::IniFormat);
        loaded.LoadProject(&s, dir.filePath("data"));
        benchmark::DoNotOptimize(loaded.m_Exposures.size());
    }
}

// The floor: qCompress at level 1 of the same image and map bytes, one thread.
void BM_QCompressSameBytes(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CExposureSeries& saved = series(3, false);
    for (auto _ : state) {
        for (const CExposure* e : saved.m_Exposures) {
            // This compresses 6 bytes per pixel of image and 2 bytes per pixel of correction map
            // for each of the three exposures, matching the bytes the save writes.
            benchmark::DoNotOptimize(qCompress(reinterpret_cast<const uchar*>(e->m_pImage), qsizetype(kW) * kH * 6, 1));
            benchmark::DoNotOptimize(qCompress(reinterpret_cast<const uchar*>(e->m_pCorrectionMap), qsizetype(kW) * kH * 2, 1));
        }
    }
}

void BM_AlignPairAllStages(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    MP_SetTimingLog(0);
    for (auto _ : state) {
        // Fetching the pair is kept out of the timing because the first call builds both
        // 12-megapixel textures.
        state.PauseTiming();
        CExposureSeries& pair = series(2, true);
        state.ResumeTiming();
        pair.Align(1, true, true, true, true, true, 0.5f, 0.5f, false, 1, false, nullptr);
    }
}

void BM_AlignScrollOnce(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    CExposureSeries& pair = series(2, true);
    std::vector<uint8_t> reference(size_t(kW) * kH), scratch(size_t(kW) * kH);
    std::vector<uint8_t> work(size_t(kW) * kH * MP_ALIGN_WORK_BYTES_PER_PIXEL);
    float low, median, high;
    // The reference bitmap and its smoothing are made once before the loop, so each iteration
    // times only the AlignScroll search.
    MP_CalcAlignBitmap(pair.m_Exposures[0]->m_pImage, reference.data(), kW, kH, &low, &median, &high);
    MP_SmoothBitmap(2, kW, kH, reference.data(), scratch.data());
    std::vector<uint16_t> target(pair.m_Exposures[1]->m_pImage, pair.m_Exposures[1]->m_pImage + size_t(kW) * kH * 3);
    for (auto _ : state) {
        float before = 0, after = 0;
        int32_t x0, y0, x1, y1;
        benchmark::DoNotOptimize(AlignScroll(work.data(), pair.m_Exposures[0]->m_pImage, target.data(), kW, kH, 0.5f,
                                             0.5f, &before, &after, &x0, &y0, &x1, &y1, reference.data()));
    }
}

}  // namespace

// Fixed iteration counts keep these slow runs short. Without UseRealTime, the one-thread
// compression is measured in main-thread CPU time.
BENCHMARK(BM_QCompressSameBytes)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveAndLoadThreeExposures)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_AlignScrollOnce)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_AlignPairAllStages)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

int main(int argc, char** argv)
{
    // The QCoreApplication is created before the benchmarks run, and it exists for the whole run
    // while they use QSettings and QTemporaryDir.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
