// The per-pixel colour and exposure kernels on a 6000 x 4000 RGB48 image
// with all threads, at their default settings moved off neutral where the
// default would leave the image, beside a memcpy of the image.
#include "bench_support.h"

#include <benchmark/benchmark.h>

namespace
{

using mp_bench::Controls;

void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    mp_bench::RunKernelOn(state, mp_bench::Ramp(), name, controls);
}

void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, mp_bench::Ramp());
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
