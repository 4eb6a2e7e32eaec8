// Black and white point, colour intensity, tint, red-eye and RGB transform
// kernels on a 6000 x 4000 RGB48 image with all threads, at their default
// settings moved off neutral where the default would leave the image, beside
// a memcpy of the image.
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace
{

// Control rows from `controls`, a flat curve of 1 in `curve`, a plain layer
// at 100 % in `layer`; lummin and lummax 0.1 and 0.9.
MP_Params Controls(std::initializer_list<float> controls, int32_t curve, int32_t layer)
{
    MP_Params p = mp_bench::Controls(controls, curve, layer);
    p.lummin = 0.1f;
    p.lummax = 0.9f;
    return p;
}

MP_Params WithColour(MP_Params p, int32_t row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
    return p;
}

// The ramp with the channels 3000 apart.
void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    mp_bench::RunKernelOn(state, mp_bench::Ramp<3000>(), name, controls);
}

void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, mp_bench::Ramp<3000>());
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
