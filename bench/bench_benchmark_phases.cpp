// The benchmark window's five timed phases, each as a fixed script of frames
// on a 512 x 512 tile (e taken from the frame index), on the CPU and on the
// OpenCL CPU device. Counters: ms per frame and the window's speed value v
// (the score M is 9.80665 times the sum of the five v).
#include "batch/benchmark/BenchmarkScript.h"

#include "bench_support.h"
#include "opencl/OpenCLManager.h"

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 512;
constexpr int kFramesPerPhase = 16;

// A seeded noisy gradient tile.
const std::vector<uint16_t>& Tile()
{
    static std::vector<uint16_t> tile = [] {
        std::vector<uint16_t> v(size_t(kSide) * kSide * 3);
        std::mt19937 rng(512);
        std::uniform_int_distribution<int> noise(-3000, 3000);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                for (int c = 0; c < 3; ++c)
                    v[(size_t(y) * kSide + x) * 3 + c] =
                        uint16_t(std::clamp(12000 + 80 * (x + y) + c * 500 + noise(rng), 0, 65535));
        return v;
    }();
    return tile;
}

bool UseDevice(bool device)
{
    OpenCLManager* m = getOpenCLManager();
    if (!device) {
        MP_UI_SetCalcMode(MP_CALCMODE_CPU);
        return true;
    }
    static int ready = -1;
    if (ready < 0)
        ready = m->loadLibrary() && m->setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) == 0
                        && m->init(MP_CALCMODE_OPENCL_CPU) == 0
                    ? 1
                    : 0;
    if (!ready)
        return false;
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 4e9);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    return true;
}

// state.range(0): phase 1..5; range(1): 0 CPU, 1 OpenCL CPU device.
void BM_BenchmarkPhase(benchmark::State& state)
{
    const int phase = int(state.range(0));
    mp_bench::SetUpOnce();
    if (!UseDevice(state.range(1) != 0)) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    MP_SetUnitKernelMultiplier(0.25f);
    MP_SetLoopstepMultiplier(0.45f);
    MP_SetKernelExponent(3.5f);
    MP_SetTimingLog(0);
    std::vector<uint16_t> work(Tile().size());
    OpenCLManager* manager = getOpenCLManager();
    Benchmark::SPhaseTotals totals;
    for (auto _ : state) {
        for (int frame = 0; frame < kFramesPerPhase; ++frame) {
            const double e = (phase - 1) * Benchmark::kPhaseMs + 1.0 + frame * (Benchmark::kPhaseMs - 2.0) / kFramesPerPhase;
            state.PauseTiming();
            std::memcpy(work.data(), Tile().data(), work.size() * sizeof(uint16_t));
            state.ResumeTiming();
            const double start = MP_GetPerfCounter();
            MP_Params p;
            Benchmark::initFrameParams(&p);
            for (const Benchmark::SKernelStep& step : Benchmark::phaseKernels(Benchmark::phaseAt(e))) {
                step.fill(&p, e);
                manager->executeKernel(step.name, kSide, kSide, work.data(), work.data(), 6, 6, &p, -1, 0.0f, 0.0f);
            }
            totals.frames += 1.0f;
            totals.timeMs += float(MP_GetElapsedMs(start));
        }
    }
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    state.counters["ms/frame"] = double(totals.timeMs / totals.frames);
    state.counters["v"] = double(Benchmark::phaseValue(totals));
}

}  // namespace

BENCHMARK(BM_BenchmarkPhase)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"phase", "device"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK_MAIN();
