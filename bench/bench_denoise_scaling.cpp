// How the default noise reduction scales with the thread count, on the
// 24-megapixel ramp: "Entrauschen Luminance (HD)" at its defaults, ColorClouds
// at its defaults and the two in a row. Each is timed on one thread and on
// all threads in the same run (best of MP_BENCH_REPEATS runs, 3 unless set),
// so a machine busy with other work shows in both figures and in their ratio
// ("x1 thread") rather than faking a gain. The bytes at 1, 3 and all threads
// must agree ("same" 1); the label holds their hash for a before/after check.
// "CPU x1 thread" compares the CPU time of all threads with one thread's: on a
// loaded machine it tells work the threads add (shared cache lines, waits at
// joins) from time lost to other programs. "first call x" is a call on all
// threads with a fresh scratch buffer (a user's first denoise) against the
// best warm run.
// Run once:
//   build/bench/bench_denoise_scaling
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "bench_bilateral_controls.h"
#include "bench_support.h"
#include "denoise/MP_DeNoiseLumHD.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using mp_bench::kH;
using mp_bench::kW;

struct SStep {
    const char* kernel;
    MP_Params controls;
};

MP_Params LumHDControls()
{
    const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(MP_DENOISELUM_HD);
    return mp_bench::Controls({0.3f, 0.223f}, s.curveRow, s.layerRow);
}

MP_Params CloudsControls() { return mp_bench::Controls({"MP_calcPixelColorClouds", 0.5f}); }

int32_t Repeats()
{
    const int32_t n = qEnvironmentVariableIntValue("MP_BENCH_REPEATS");
    return n > 0 ? n : 3;
}

// FNV-1a over the image's bytes.
uint64_t Hash(const std::vector<uint16_t>& img)
{
    uint64_t h = 1469598103934665603ull;
    const auto* b = reinterpret_cast<const unsigned char*>(img.data());
    for (size_t i = 0; i < img.size() * sizeof(uint16_t); ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// Wall and process CPU seconds of one run.
struct STimes {
    double wall = 1e30, cpu = 1e30;
};

double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// The steps in a row from the ramp into `out` (through `tmp`) on `threads`
// threads; the fastest wall and CPU times of `repeats` runs.
STimes Run(const std::vector<SStep>& steps, int32_t threads, int32_t repeats,
           std::vector<uint16_t>& out, std::vector<uint16_t>& tmp)
{
    MP_SetThreadCountInternal(threads);
    STimes best;
    for (int32_t r = 0; r < repeats; ++r) {
        const double c0 = CpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        uint16_t* src = mp_bench::Ramp().data();
        for (size_t i = 0; i < steps.size(); ++i) {
            uint16_t* dst = (steps.size() - i) % 2 ? out.data() : tmp.data();
            MP_Params p = steps[i].controls;
            MP_DispatchKernel(steps[i].kernel, kW, kH, src, dst, 6, 6, &p, -1, 0.0f, 1.0f);
            src = dst;
        }
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
        best.wall = std::min(best.wall, wall.count());
        best.cpu = std::min(best.cpu, CpuSeconds() - c0);
    }
    return best;
}

std::vector<SStep> LumHD() { return {{"MP_calcPixelDeNoiseLumHD", LumHDControls()}}; }
std::vector<SStep> Clouds() { return {{"MP_calcPixelColorClouds", CloudsControls()}}; }
std::vector<SStep> Chain()
{
    return {{"MP_calcPixelDeNoiseLumHD", LumHDControls()},
            {"MP_calcPixelColorClouds", CloudsControls()}};
}

void Scaling(benchmark::State& state, std::vector<SStep> (*makeSteps)())
{
    MP_BuildGlobalTables();
    const std::vector<SStep> steps = makeSteps();
    const int32_t all = mp_bench::ThreadCount(), repeats = Repeats();
    const double mp = double(kW) * kH / 1e6;
    std::vector<uint16_t> one(mp_bench::Ramp().size()), three(one.size()), many(one.size()),
        tmp(one.size());
    for (auto _ : state) {
        // A user's first call: the scratch buffer is fresh and every page of
        // it is touched for the first time.
        MP_FreeScratchBuffer();
        const STimes cold = Run(steps, all, 1, many, tmp);
        const STimes t1 = Run(steps, 1, repeats, one, tmp);
        Run(steps, 3, 1, three, tmp);
        const STimes tn = Run(steps, all, repeats, many, tmp);
        state.SetIterationTime(tn.wall);
        state.counters["ms/MP"] = tn.wall * 1e3 / mp;
        state.counters["ms/MP 1 thread"] = t1.wall * 1e3 / mp;
        state.counters["x1 thread"] = t1.wall / tn.wall;
        state.counters["first call x"] = cold.wall / tn.wall;
        // CPU time of all threads against one thread's: above 1 where the
        // threads get in each other's way (shared cache lines, waits at joins).
        state.counters["CPU x1 thread"] = tn.cpu / t1.cpu;
        state.counters["threads"] = all;
    }
    const uint64_t h = Hash(many);
    state.counters["same"] = Hash(one) == h && Hash(three) == h;
    char label[32];
    std::snprintf(label, sizeof(label), "%016llx", static_cast<unsigned long long>(h));
    state.SetLabel(label);
    MP_SetThreadCountInternal(all);
}

// What the machine itself gives from more threads, measured in the same run:
// a register-only arithmetic loop (no memory traffic) and a copy of the
// 24-megapixel image (memory bandwidth only), each split over all threads
// against one thread doing the whole. A kernel's "x1 thread" can only be read
// against these two: on a virtual machine whose cores share their physical
// units, or on a busy machine, the ceiling is well below the thread count.
double ArithmeticPart(int64_t n)
{
    double a = 1.0, b = 1.0000001, c = 0.9999999, d = 1.0;
    for (int64_t i = 0; i < n; ++i) {
        a = a * b + 1e-9;
        d = d * c + 1e-9;
    }
    return a + d;
}

double CopyPart(const uint16_t* src, uint16_t* dst, size_t n)
{
    std::memcpy(dst, src, n * sizeof(uint16_t));
    return dst[n / 2];
}

template <class Work>
double TimedOnThreads(int32_t threads, int32_t repeats, Work work)
{
    double best = 1e30;
    for (int32_t r = 0; r < repeats; ++r) {
        std::atomic<double> sink{0.0};
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (int32_t t = 0; t < threads; ++t)
            pool.emplace_back([&, t] { sink = sink + work(t, threads); });
        for (std::thread& th : pool)
            th.join();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
        best = std::min(best, wall.count());
        benchmark::DoNotOptimize(sink.load());
    }
    return best;
}

void Ceiling(benchmark::State& state)
{
    const int32_t all = mp_bench::ThreadCount(), repeats = Repeats();
    const int64_t steps = int64_t(400) * 1000 * 1000;
    auto arithmetic = [&](int32_t, int32_t threads) { return ArithmeticPart(steps / threads); };
    const std::vector<uint16_t>& src = mp_bench::Ramp();
    std::vector<uint16_t> dst(src.size());
    auto copy = [&](int32_t t, int32_t threads) {
        double s = 0;
        const size_t part = src.size() / size_t(threads);
        for (int k = 0; k < 8; ++k)
            s += CopyPart(src.data() + part * size_t(t), dst.data() + part * size_t(t), part);
        return s;
    };
    for (auto _ : state) {
        const double a1 = TimedOnThreads(1, repeats, arithmetic);
        const double an = TimedOnThreads(all, repeats, arithmetic);
        const double c1 = TimedOnThreads(1, repeats, copy);
        const double cn = TimedOnThreads(all, repeats, copy);
        state.SetIterationTime(an);
        state.counters["arithmetic x1 thread"] = a1 / an;
        state.counters["copy x1 thread"] = c1 / cn;
        state.counters["threads"] = all;
    }
}

}  // namespace

BENCHMARK(Ceiling)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scaling, DeNoiseLumHD, LumHD)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scaling, ColorClouds, Clouds)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Scaling, LumHDThenColorClouds, Chain)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
