// Times the bilateral colour-noise kernels on a 24-megapixel RGB48 image with
// all threads, at the middle of their sliders (radius 0.5, strength 0.5),
// next to a memcpy of the same image. Run once:
//   build/bench/bench_denoise_bilateral --benchmark_min_time=1x
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;

struct SBenchKernel {
    const char* name;
    double radiusScale;  // the scheduler's radius for slider value 1
};

const SBenchKernel kKernels[] = {
    {"MP_calcPixelColorClouds", 500.0},
    {"MP_calcPixelDeNoiseBanding", 500.0},
    {"MP_calcPixelDeNoiseColor", 50.0 / 3.0},
    {"MP_calcPixelDeNoiseFlatten", 50.0},
};

std::vector<uint16_t>& Source()
{
    static std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v(size_t(kWidth) * kHeight * 3);
        MP_SetRandomSeed(1234);
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                const int32_t grey = 8000 + int32_t(int64_t(x) * 48000 / kWidth);
                const int32_t n = int32_t(MP_Random() % 3001) - 1500;
                uint16_t* px = v.data() + (size_t(y) * kWidth + x) * 3;
                px[0] = uint16_t(grey + n);
                px[1] = uint16_t(grey);
                px[2] = uint16_t(grey - n);
            }
        return v;
    }();
    return img;
}

MP_Params Controls(const SBenchKernel& k)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.loopstep = 1;
    MP_GetLumWeightPreset(2, &p.lumr, &p.lumg, &p.lumb);
    p.previewscalingfactor = 1.0f;
    p.unit_kernel_multiplier = 1.0f;
    p.kernel_exponent = 4.0f;
    p.cpu_loopstep_mulitplier = 0.65f * 17.5f;
    p.p[0][0] = 0.5f;
    p.p[1][0] = 0.5f;
    for (int i = 0; i < 6; ++i) {
        p.p[2][2 * i] = 0.2f * float(i);
        p.p[2][2 * i + 1] = 1.0f;
    }
    p.p[3][1] = 100.0f;
    MP_CalcKernelWidths(std::max(1, int32_t(0.5 * k.radiusScale)), &p);
    return p;
}

void SetUp()
{
    static bool done = false;
    if (!done) {
        MP_BuildGlobalTables();
        MP_SetThreadCountInternal(std::max(1, QThread::idealThreadCount()));
        done = true;
    }
}

void BM_Memcpy(benchmark::State& state)
{
    SetUp();
    const auto& src = Source();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::DoNotOptimize(dst.data());
    }
    state.counters["s_per_MP"] = benchmark::Counter(
        kMegapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Kernel(benchmark::State& state)
{
    SetUp();
    const SBenchKernel& k = kKernels[state.range(0)];
    state.SetLabel(k.name);
    auto src = Source();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        MP_Params p = Controls(k);
        benchmark::DoNotOptimize(MP_DispatchKernel(k.name, kWidth, kHeight, src.data(), dst.data(),
                                                   6, 6, &p, -1, 0.0f, 1.0f));
    }
    state.counters["s_per_MP"] = benchmark::Counter(
        kMegapixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kernel)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
