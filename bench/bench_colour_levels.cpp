// Black and white point, colour intensity, tint, red-eye and RGB transform
// kernels on a 6000 x 4000 RGB48 image with all threads, at their default
// settings moved off neutral where the default would leave the image, beside
// a memcpy of the image.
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
                        uint16_t(8000 + x * 8 + (y & 255) * 40 + c * 3000 + MP_Random() % 2001);
        return v;
    }();
    return img;
}

// Control rows from `controls`, a flat curve of 1 in `curve`, a plain layer
// at 100 % in `layer`; lummin and lummax 0.1 and 0.9.
MP_Params Controls(std::initializer_list<float> controls, int32_t curve, int32_t layer)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.lummin = 0.1f;
    p.lummax = 0.9f;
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

MP_Params WithColour(MP_Params p, int32_t row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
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

#define MP_LEVEL_KERNEL(label, name, controls)                                                     \
    BENCHMARK_CAPTURE(RunKernel, label, name, controls)                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
MP_LEVEL_KERNEL(bwpoint, "MP_calcPixelbwpoint", Controls({}, -1, -1));
MP_LEVEL_KERNEL(manualbwpoint, "MP_calcPixelmanualbwpoint", Controls({0.1f, 0.9f}, -1, 2));
MP_LEVEL_KERNEL(ManualRGBpoint, "MP_calcPixelManualRGBpoint",
                Controls({0.1f, 0.9f, 0.2f, 0.8f, 0.0f, 0.7f}, -1, 6));
MP_LEVEL_KERNEL(WeighedBW, "MP_calcPixelWeighedBW", Controls({0.3f}, -1, 1));
MP_LEVEL_KERNEL(ColorIntensity, "MP_calcPixelColorIntensity", Controls({0.5625f}, 1, 2));
MP_LEVEL_KERNEL(ColorVibrance, "MP_calcPixelColorVibrance", Controls({0.7f}, 1, 2));
MP_LEVEL_KERNEL(ColorMix, "MP_calcPixelColorMix",
                WithColour(Controls({0.5f}, -1, 2), 1, 0.9f, 0.7f, 0.3f));
MP_LEVEL_KERNEL(ColorTint, "MP_calcPixelColorTint", Controls({0.1f}, 1, 2));
MP_LEVEL_KERNEL(RedEyes, "MP_calcPixelRedEyes", Controls({0.5f}, -1, 1));
MP_LEVEL_KERNEL(RGBTransform, "MP_calcPixelRGBTransform",
                Controls({0.1f, 0.6f, 0.9f, 0.0f, 0.5f, 1.0f, 0.05f, 0.4f, 0.95f}, -1, 9));
MP_LEVEL_KERNEL(WeighedRGB, "MP_calcPixelWeighedRGB", Controls({0.3f, 0.3f, 0.3f}, -1, 3));
MP_LEVEL_KERNEL(AutoRGBTransform, "MP_calcPixelAutoRGBTransform", Controls({0.15f, 0.5f}, -1, 2));

BENCHMARK_MAIN();
