// The per-pixel colour and exposure kernels on a 6000 x 4000 RGB48 image
// with all threads, at their default settings moved off neutral where the
// default would leave the image, beside a memcpy of the image.
#include "MP_Dispatcher.h"
#include "MP_State.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

namespace
{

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

// Control rows from `controls`, a flat curve of 1 in `curve`, a plain layer
// at 100 % in `layer`.
MP_Params Controls(std::initializer_list<float> controls, int32_t curve, int32_t layer)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    int32_t r = 0;
    for (float v : controls)
        p.p[r++][0] = v;
    if (curve >= 0)
        for (int32_t i = 0; i < 6; ++i) {
            p.p[curve][2 * i] = float(i) / 5.0f;
            p.p[curve][2 * i + 1] = 1.0f;
        }
    if (layer >= 0)
        p.p[layer][1] = 100.0f;
    return p;
}

void PerMegapixel(benchmark::State& state)
{
    state.counters["ms/MP"] =
        benchmark::Counter(double(state.iterations()) * 1e3 / (double(kW) * kH / 1e6),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    MP_BuildGlobalTables();
    MP_SetThreadCountInternal(int32_t(std::thread::hardware_concurrency()));
    std::vector<uint16_t>& src = Source();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        MP_Params p = controls;
        benchmark::DoNotOptimize(
            MP_DispatchKernel(name, kW, kH, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f));
    }
    PerMegapixel(state);
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint16_t>& src = Source();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    PerMegapixel(state);
}

}  // namespace

#define MP_COLOUR_KERNEL(label, name, controls)                                                    \
    BENCHMARK_CAPTURE(RunKernel, label, name, controls)                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
MP_COLOUR_KERNEL(BasicTools, "MP_calcPixelBasicTools", Controls({0.6f, 0.6f, 0.5f}, 3, 4));
MP_COLOUR_KERNEL(HighlightRecover, "MP_calcPixelHighlightRecover", Controls({0.5f, 0.5f, 1.0f}, -1, 3));
MP_COLOUR_KERNEL(HighlightProtect, "MP_calcPixelHighlightProtect", Controls({0.0f, 0.5f, 0.5f}, -1, 3));
MP_COLOUR_KERNEL(ColorTemperature, "MP_calcPixelColorTemperature", Controls({0.6f}, 1, 2));
MP_COLOUR_KERNEL(Daytime, "MP_calcPixelDaytime", Controls({0.65f}, 1, 2));
MP_COLOUR_KERNEL(HSL, "MP_calcPixelHSL", Controls({0.6f, 0.5f, 0.5f}, 3, 4));
MP_COLOUR_KERNEL(AdjustHSL, "MP_calcPixelAdjustHSL", Controls({0.6f, 0.5f, 0.5f, 0.5f}, -1, 5));
MP_COLOUR_KERNEL(ReExposePicture, "MP_calcPixelReExposePicture", Controls({0.5f, 0.6f}, -1, -1));
MP_COLOUR_KERNEL(SyntheticExposePicture, "MP_calcPixelSyntheticExposePicture", Controls({0.4f}, -1, -1));

BENCHMARK_MAIN();
