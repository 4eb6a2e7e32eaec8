// Luminance non-local-means kernels on a 6000 x 4000 RGB48 image with all
// threads, at the operators' default settings ("Schärfe" 0.3, "Qualität"
// 0.223, UHD 0.5), beside a memcpy of the image.
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "denoise/MP_DeNoiseLumHD.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kW = 6000, kH = 4000;

std::vector<uint16_t>& Source()
{
    static std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v(size_t(kW) * kH * 3);
        MP_SetRandomSeed(99);
        for (int32_t y = 0; y < kH; ++y)
            for (int32_t x = 0; x < kW; ++x)
                for (int32_t c = 0; c < 3; ++c)
                    v[(size_t(y) * kW + x) * 3 + c] =
                        uint16_t(8000 + x * 8 + (y & 255) * 40 + MP_Random() % 2001);
        return v;
    }();
    return img;
}

MP_Params Defaults(EDeNoiseLumVariant v, float quality)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(v);
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    p.p[0][0] = 0.3f;
    p.p[1][0] = quality;
    for (int32_t i = 0; i < 6; ++i) {
        p.p[s.curveRow][2 * i] = float(i) / 5.0f;
        p.p[s.curveRow][2 * i + 1] = 1.0f;
    }
    p.p[s.layerRow][1] = 100.0f;
    return p;
}

void RunKernel(benchmark::State& state, const char* name, EDeNoiseLumVariant v, float quality)
{
    MP_SetThreadCountInternal(int32_t(std::thread::hardware_concurrency()));
    std::vector<uint16_t>& src = Source();
    std::vector<uint16_t> dst(src.size());
    double ms = 0.0;
    for (auto _ : state) {
        MP_Params p = Defaults(v, quality);
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            MP_DispatchKernel(name, kW, kH, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f));
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    const double mp = double(kW) * kH * 1e-6 * double(state.iterations());
    state.counters["ms_per_MP"] = ms / mp;
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint16_t>& src = Source();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunKernel, DeNoiseLumHD, "MP_calcPixelDeNoiseLumHD", MP_DENOISELUM_HD, 0.223f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernel, DeNoiseLumIterHD, "MP_calcPixelDeNoiseLumIterHD",
                  MP_DENOISELUM_ITERHD, 0.223f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernel, DeNoiseLumUHD, "MP_calcPixelDeNoiseLumUHD", MP_DENOISELUM_UHD, 0.5f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
