// Times the bilateral colour-noise kernels on a 24-megapixel RGB48 image with
// all threads, at their operators' default controls (strength 0.5; radius
// 0.5 for ColorClouds, 1.0 for the others) and the engine's default unit
// kernel and loop-step multipliers, filled in as the scheduler fills them,
// next to a memcpy of the same image and, when OpenCV is installed, its
// bilateral filter on the same image converted once to 32-bit float with the
// same thread count. Run once:
//   build/bench/bench_denoise_bilateral --benchmark_min_time=1x
#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "bench_bilateral_controls.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <algorithm>
#include <cstring>
#include <vector>

#if MP_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using mp_bench::Controls;
using mp_bench::SBenchKernel;

constexpr int32_t kWidth = 6000;
constexpr int32_t kHeight = 4000;
constexpr double kMegapixels = double(kWidth) * kHeight / 1e6;

const SBenchKernel kKernels[] = {
    {"MP_calcPixelColorClouds", 0.5f},
    {"MP_calcPixelDeNoiseBanding", 1.0f},
    {"MP_calcPixelDeNoiseColor", 1.0f},
    {"MP_calcPixelDeNoiseFlatten", 1.0f},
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

void SetUp() { mp_bench::SetUpOnce(); }

void BM_Memcpy(benchmark::State& state)
{
    SetUp();
    mp_bench::MemcpyOf(state, Source(), kMegapixels);
}

void BM_Kernel(benchmark::State& state)
{
    SetUp();
    const SBenchKernel& k = kKernels[state.range(0)];
    state.SetLabel(k.name);
    auto src = Source();
    mp_bench::RunKernel(state, k.name, src, kWidth, kHeight, Controls(k));
}

#if MP_HAVE_OPENCV
// OpenCV's bilateral filter (8-bit or 32-bit float only) on the image
// converted once to float 0..1. Arguments: diameter d and spatial sigma,
// colour sigma 0.05 of full scale.
void BM_OpenCVBilateral(benchmark::State& state)
{
    SetUp();
    cv::setNumThreads(std::max(1, QThread::idealThreadCount()));
    static const cv::Mat image = [] {
        cv::Mat f;
        cv::Mat(kHeight, kWidth, CV_16UC3, Source().data()).convertTo(f, CV_32FC3, 1.0 / 65535.0);
        return f;
    }();
    const int32_t d = int32_t(state.range(0));
    const double sigmaSpace = double(state.range(1));
    cv::Mat out(kHeight, kWidth, CV_32FC3);
    for (auto _ : state) {
        cv::bilateralFilter(image, out, d, 0.05, sigmaSpace);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    mp_bench::PerMegapixel(state, kMegapixels);
}
#endif

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kernel)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
#if MP_HAVE_OPENCV
// d 17, sigma 8: DeNoiseColor's default footprint (k 8) sampled densely;
// d 21, sigma 10: about as many samples per pixel as the thinned footprints
// of ColorClouds, Banding and Flatten at their defaults (21 x 21 or fewer).
BENCHMARK(BM_OpenCVBilateral)
    ->Args({17, 8})
    ->Args({21, 10})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
#endif

BENCHMARK_MAIN();
