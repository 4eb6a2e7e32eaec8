// Times detail recovery and the colour-selective smoothing kernels on a
// 24-megapixel RGB48 image with all threads, at the operator defaults, next
// to a memcpy of the same image. Run once:
//   build/bench/bench_denoise_recover_smooth --benchmark_min_time=0.01
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;

struct SBenchKernel {
    const char* name;
    double radiusScale;  // the scheduler's radius for slider value 1
    float radius;        // operator default of row 0
    float control;       // operator default of row 1
    bool curve;          // a curve in row 2 (else the target colour)
    float target[3];
};

const SBenchKernel kKernels[] = {
    {"MP_calcPixelDeNoiseRecover", 50.0, 1.0f, 0.5f, true, {}},
    {"MP_calcPixelColorSmooth", 500.0, 0.5f, 0.5f, false, {1.0f, 1.0f, 1.0f}},
    {"MP_calcPixelSkySmooth", 500.0, 0.25f, 0.5f, false, {0.39f, 0.50f, 0.74f}},
};

// Noisy sky-blue ramp; the reference is the same ramp without noise.
std::vector<uint16_t> Image(bool noise)
{
    std::vector<uint16_t> v(size_t(kWidth) * kHeight * 3);
    MP_SetRandomSeed(1234);
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) {
            const int32_t base = 8000 + int32_t(int64_t(x) * 40000 / kWidth);
            uint16_t* px = v.data() + (size_t(y) * kWidth + x) * 3;
            const int32_t scale[3] = {53, 68, 100};
            for (int k = 0; k < 3; ++k) {
                const int32_t n = noise ? int32_t(MP_Random() % 3001) - 1500 : 0;
                px[k] = uint16_t(std::clamp(base * scale[k] / 100 + n, 0, 65535));
            }
        }
    return v;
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
    p.p[0][0] = k.radius;
    p.p[1][0] = k.control;
    if (k.curve) {
        for (int i = 0; i < 6; ++i) {
            p.p[2][2 * i] = 0.2f * float(i);
            p.p[2][2 * i + 1] = 1.0f;
        }
    } else {
        std::copy_n(k.target, 3, &p.p[2][2]);
    }
    p.p[3][1] = 100.0f;
    MP_CalcKernelWidths(std::max(1, int32_t(double(k.radius) * k.radiusScale)), &p);
    return p;
}

void SetUp() { mp_bench::SetUpOnce(); }

void BM_Memcpy(benchmark::State& state)
{
    SetUp();
    mp_bench::MemcpyOf(state, Image(true), kMegapixels);
}

// Detail recovery reads the reference as its source and the noisy image as
// its destination; the smoothing kernels read the noisy image.
void BM_Kernel(benchmark::State& state)
{
    SetUp();
    const SBenchKernel& k = kKernels[state.range(0)];
    state.SetLabel(k.name);
    auto noisy = Image(true);
    auto reference = k.curve ? Image(false) : noisy;
    std::vector<uint16_t> dst(noisy.size());
    for (auto _ : state) {
        state.PauseTiming();
        dst = noisy;
        state.ResumeTiming();
        MP_Params p = Controls(k);
        uint16_t* src = k.curve ? reference.data() : noisy.data();
        benchmark::DoNotOptimize(MP_DispatchKernel(k.name, kWidth, kHeight, src, dst.data(), 6, 6,
                                                   &p, -1, 0.0f, 1.0f));
    }
    mp_bench::PerMegapixel(state, kMegapixels);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kernel)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
