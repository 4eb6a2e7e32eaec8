// Luminance non-local-means kernels on a 6000 x 4000 RGB48 image with all
// threads, at the operators' default settings ("Schärfe" 0.3, "Qualität"
// 0.223, UHD 0.5), beside a memcpy of the image; and again on a 1500 x 1000
// crop of it, beside OpenCV's colour non-local means (8-bit only: on the crop
// converted once to 8 bits, h = hColor = 10, template 7, search 21) with the
// same thread count when OpenCV is installed. Compare them per megapixel.
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "bench_support.h"
#include "denoise/MP_DeNoiseLumHD.h"

#include <benchmark/benchmark.h>

#if MP_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/photo.hpp>
#endif

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using mp_bench::kH;
using mp_bench::kW;
using mp_bench::ThreadCount;

std::vector<uint16_t>& Source() { return mp_bench::Ramp(); }

constexpr int32_t kCropW = 1500, kCropH = 1000;

// The centre 1500 x 1000 pixels of the image, rows without padding.
std::vector<uint16_t>& Crop()
{
    static std::vector<uint16_t> img = [] {
        const std::vector<uint16_t>& src = Source();
        std::vector<uint16_t> v(size_t(kCropW) * kCropH * 3);
        const size_t x0 = (kW - kCropW) / 2, y0 = (kH - kCropH) / 2;
        for (size_t y = 0; y < size_t(kCropH); ++y)
            std::copy_n(src.data() + ((y0 + y) * kW + x0) * 3, size_t(kCropW) * 3,
                        v.data() + y * kCropW * 3);
        return v;
    }();
    return img;
}

MP_Params Defaults(EDeNoiseLumVariant v, float quality)
{
    const SDeNoiseLumSettings& s = MP_GetDeNoiseLumSettings(v);
    return mp_bench::Controls({0.3f, quality}, s.curveRow, s.layerRow);
}

void RunKernel(benchmark::State& state, const char* name, EDeNoiseLumVariant v, float quality)
{
    mp_bench::RunKernel(state, name, Source(), kW, kH, Defaults(v, quality));
}

void RunKernelCrop(benchmark::State& state, const char* name, EDeNoiseLumVariant v, float quality)
{
    mp_bench::RunKernel(state, name, Crop(), kCropW, kCropH, Defaults(v, quality));
}

#if MP_HAVE_OPENCV
// OpenCV's colour non-local means on the crop. Its own defaults differ
// (h = hColor = 3); a 7 x 7 template and a 21 x 21 search window are far
// larger than the HD kernels' diamonds (13-pixel patch, 25 or fewer
// candidates) and than UHD's (481 candidates at the default).
void BM_OpenCVNlMeansCrop(benchmark::State& state)
{
    cv::setNumThreads(ThreadCount());
    cv::Mat bgr, image;
    cv::cvtColor(cv::Mat(kCropH, kCropW, CV_16UC3, Crop().data()), bgr, cv::COLOR_RGB2BGR);
    bgr.convertTo(image, CV_8UC3, 1.0 / 257.0);
    cv::Mat out(kCropH, kCropW, CV_8UC3);
    for (auto _ : state) {
        cv::fastNlMeansDenoisingColored(image, out, 10.0f, 10.0f, 7, 21);
        benchmark::DoNotOptimize(out.data);
    }
    mp_bench::PerMegapixel(state, double(kCropW) * kCropH / 1e6);
}
#endif

void BM_Memcpy(benchmark::State& state) { mp_bench::MemcpyOf(state, Source()); }

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(RunKernel, DeNoiseLumHD, "MP_calcPixelDeNoiseLumHD", MP_DENOISELUM_HD, 0.223f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernel, DeNoiseLumIterHD, "MP_calcPixelDeNoiseLumIterHD",
                  MP_DENOISELUM_ITERHD, 0.223f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernel, DeNoiseLumUHD, "MP_calcPixelDeNoiseLumUHD", MP_DENOISELUM_UHD, 0.5f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernelCrop, DeNoiseLumHD, "MP_calcPixelDeNoiseLumHD", MP_DENOISELUM_HD,
                  0.223f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernelCrop, DeNoiseLumIterHD, "MP_calcPixelDeNoiseLumIterHD",
                  MP_DENOISELUM_ITERHD, 0.223f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(RunKernelCrop, DeNoiseLumUHD, "MP_calcPixelDeNoiseLumUHD", MP_DENOISELUM_UHD,
                  0.5f)
    ->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
#if MP_HAVE_OPENCV
BENCHMARK(BM_OpenCVNlMeansCrop)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
#endif

BENCHMARK_MAIN();
