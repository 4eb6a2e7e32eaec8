// Box blurs and the region resampler on a 24-megapixel RGB48 image with all
// threads, against a plain copy of the same image.
#include "engine/image/MP_BoxBlur.h"
#include "engine/image/MP_Resample.h"
#include "MP_State.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// 6000 x 4000 pixels is 24 megapixels; at three uint16 channels, that is 144,000,000 bytes.
constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

std::vector<uint16_t>& image()
{
    // The image is built once on first use; the fixed seed 1 gives the same pixels on every run,
    // and each generator output is cut to its low 16 bits.
    static std::vector<uint16_t> img = [] {
        std::vector<uint16_t> v(size_t(kWidth) * kHeight * 3);
        std::mt19937 gen(1);
        for (auto& x : v)
            x = uint16_t(gen());
        return v;
    }();
    return img;
}

void useAllThreads() { MP_SetThreadCountInternal(int32_t(std::thread::hardware_concurrency())); }

void BM_Memcpy(benchmark::State& state)
{
    auto& src = image();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        // The byte count is the element count x 2, since each element is a uint16_t. ClobberMemory
        // keeps the copy from being optimised away.
        std::memcpy(dst.data(), src.data(), src.size() * 2);
        benchmark::ClobberMemory();
    }
}

void BM_BoxBlurRGB48(benchmark::State& state)
{
    useAllThreads();
    // This takes a copy of the shared image, so the in-place blur never alters the image that
    // later benchmarks read; each iteration blurs the previous result again.
    auto img = image();
    const int radius = int(state.range(0)), passes = int(state.range(1));
    for (auto _ : state) {
        MP_BoxBlurRGB48(radius, passes, kWidth, kHeight, img.data(), img.data(), 6, 6);
        benchmark::ClobberMemory();
    }
}

void BM_BoxBlurChannels02(benchmark::State& state)
{
    useAllThreads();
    auto img = image();
    for (auto _ : state) {
        MP_BoxBlurChannels02(int(state.range(0)), 1, kWidth, kHeight, img.data(), img.data(), 6, 6);
        benchmark::ClobberMemory();
    }
}

// A plane of the same pixel count (a third of the bytes of the copy).
void BM_BoxBlurU16(benchmark::State& state)
{
    useAllThreads();
    // The plane is the first kWidth x kHeight values of the image, laid out with a 2-byte pixel
    // stride.
    std::vector<uint16_t> plane(image().begin(), image().begin() + size_t(kWidth) * kHeight);
    for (auto _ : state) {
        MP_BoxBlurU16(int(state.range(0)), 1, kWidth, kHeight, plane.data(), plane.data(), 2, 2);
        benchmark::ClobberMemory();
    }
}

void BM_BoxBlurRGBF(benchmark::State& state)
{
    useAllThreads();
    // The uint16 values are converted to floats, and a stride of 12 bytes gives three floats per
    // pixel.
    std::vector<float> img(image().begin(), image().end());
    for (auto _ : state) {
        MP_BoxBlurRGBF(int(state.range(0)), 1, kWidth, kHeight, img.data(), img.data(), 12, 12);
        benchmark::ClobberMemory();
    }
}

// Region resampler: reduction to half size (box averaging) and a mild
// reduction (bilinear), into a fresh destination.
void BM_ResampleRegion(benchmark::State& state)
{
    useAllThreads();
    auto& src = image();
    // The argument is the factor x 100: 200 gives 3000 x 2000, 400 gives 1500 x 1000, and 150
    // gives 4000 x 2666 after truncation.
    const float f = float(state.range(0)) / 100.0f;
    const int tw = int(kWidth / f), th = int(kHeight / f);
    std::vector<uint16_t> dst(size_t(tw) * th * 3);
    for (auto _ : state) {
        MP_UI_zoomPreviewPictureMT(float(tw), float(th), float(tw), float(kWidth), float(kHeight),
                                   0.0f, 0.0f, float(kWidth), float(kHeight), src.data(),
                                   dst.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlurRGB48)->Args({3, 1})->Args({30, 3})->Args({300, 3})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlurChannels02)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlurU16)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoxBlurRGBF)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResampleRegion)->Arg(200)->Arg(400)->Arg(150)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
