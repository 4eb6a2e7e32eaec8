// Times the tone-mapping kernels on a 24-megapixel RGB48 image with all
// threads: the ten windowed kernels at their operators' defaults (intense at
// the sigmoid's), the iterative and retinex kernels at mid controls, the
// recursive Gaussian on a float plane at sigma 5 and 50, and a memcpy of the
// image. With OpenCV installed it also times cv::bilateralFilter (CV_32FC3)
// with a disc of about the windowed kernels' sample count, and
// cv::GaussianBlur at the same sigmas. Run once:
//   build/bench/bench_tonemapping --benchmark_min_time=1x
#include "MP_Classify.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"
#include "bench_support.h"
#include "tonemapping/MP_GaussIIR.h"

#include <cmath>
#include <vector>

#if MP_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

using mp_bench::kH;
using mp_bench::kW;
constexpr double kMegapixels = double(kW) * kH / 1e6;

struct SBenchKernel {
    const char* name;
    float radius, strength, compression;
};

// Operator defaults; the iterative and retinex kernels have no operator and
// run at mid controls.
const SBenchKernel kKernels[] = {
    {"MP_calcPixelTMmeandiff", 0.5f, 0.701f, 0.25f},
    {"MP_calcPixelTMmeanlog", 0.5f, 0.701f, 0.25f},
    {"MP_calcPixelTMmeanlin", 0.5f, 0.701f, 0.25f},
    {"MP_calcPixelTMmeanexp", 0.5f, 0.701f, 0.25f},
    {"MP_calcPixelTMfattal", 0.5f, 0.65f, 0.25f},
    {"MP_calcPixelTMintense", 0.5f, 0.701f, 0.25f},
    {"MP_calcPixelTMgradlum", 0.5f, 0.601f, 0.25f},
    {"MP_calcPixelTMconstgradlum", 0.5f, 0.601f, 0.25f},
    {"MP_calcPixelTMsigmoid", 0.5f, 0.701f, 0.25f},
    {"MP_calcPixelTMlummeangrad", 0.5f, 0.401f, 0.25f},
    {"MP_calcPixelTMitercontrast", 0.5f, 0.5f, 0.5f},
    {"MP_calcPixelTMiterbrillance", 0.5f, 0.5f, 0.5f},
    {"MP_calcPixelTMiterHDcontrast", 0.5f, 0.5f, 0.5f},
    {"MP_calcPixelTMiterHDbrillance", 0.5f, 0.5f, 0.5f},
    {"MP_calcPixelRetinex", 0.5f, 0.5f, 0.5f},
    {"MP_calcPixelLumRetinex", 0.5f, 0.5f, 0.5f},
};
constexpr int32_t kWindowed = 10;

// The block as the scheduler fills it for a tone-mapping operator.
MP_Params Controls(const SBenchKernel& k)
{
    MP_Params p = mp_bench::Controls({k.radius, k.strength, k.compression, 0.5f, 0.0f}, 5, 6);
    p.loopstep = MP_GetLoopstep();
    MP_GetLumWeightPreset(2, &p.lumr, &p.lumg, &p.lumb);
    p.kernel_exponent = MP_GetKernelExponent();
    p.unit_kernel_multiplier = MP_GetUnitKernelMultiplier();
    const float m = MP_GetLoopstepMultiplier() * MP_GetKernelLoopstepFactor(k.name) * 17.5f;
    p.cpu_loopstep_mulitplier = m;
    p.gpu_loopstep_mulitplier = m;
    p.tmedgeprotectmul = MP_GetTMEdgeProtectMul();
    p.tmedgeprotectexp = MP_GetTMEdgeProtectExp();
    const int32_t r = std::max(1, MP_GetKernelRadius(k.name, &p));
    MP_CalcKernelWidths(std::max(1, int32_t(float(r) * p.unit_kernel_multiplier)), &p);
    return p;
}

// Samples of the window walk of an inner pixel (rows and columns on the
// loop-step grid), as the windowed kernels take them.
double WindowSamples(const MP_Params& p)
{
    const int32_t k0 =
        int32_t(p.p[0][0] * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier);
    const int32_t s = std::max(1, MP_calcLoopstep(p.loopstep, k0, p.cpu_loopstep_mulitplier));
    const int32_t K = std::clamp(k0 - k0 % s, 1, 500);
    double n = 0;
    for (int32_t ky = -K; ky <= K; ky += s) {
        const int32_t lx = std::min<int32_t>(p.lx[MP_MAX_KERNEL_HEIGHT + ky], 500);
        n += lx >= 0 ? 2 * (lx / s) + 1 : 0;
    }
    return n;
}

void BM_Memcpy(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    mp_bench::MemcpyOf(state, mp_bench::Ramp());
    mp_bench::PerMegapixel(state, kMegapixels);
}

void BM_Kernel(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    const SBenchKernel& k = kKernels[state.range(0)];
    state.SetLabel(k.name);
    auto& src = mp_bench::Ramp();
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        MP_Params p = Controls(k);
        benchmark::DoNotOptimize(
            MP_DispatchKernel(k.name, kW, kH, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f));
    }
    if (state.range(0) < kWindowed) {
        const double samples = WindowSamples(Controls(k));
        state.counters["window_samples"] = samples;
        state.counters["ns_per_sample"] = benchmark::Counter(
            kMegapixels * 1e6 * samples / 1e9,
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
    mp_bench::PerMegapixel(state, kMegapixels);
}

std::vector<float>& FloatPlane()
{
    static std::vector<float> plane = [] {
        const auto& src = mp_bench::Ramp();
        std::vector<float> v(size_t(kW) * kH);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = float(src[3 * i + 1]) / 256.0f + 1.0f;
        return v;
    }();
    return plane;
}

// The recursive Gaussian on a float plane: its cost must not grow with sigma.
void BM_GaussIIR(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    const int32_t tasks = std::clamp(MP_GetThreadCount(), 1, 32);
    std::vector<float> plane = FloatPlane(), temp(plane.size());
    std::vector<std::vector<float>> lines(2 * tasks,
                                          std::vector<float>(MP_GaussIIRLineBufferFloats(kW)));
    std::vector<float*> fw, bw;
    for (int32_t k = 0; k < tasks; ++k) {
        fw.push_back(lines[k].data());
        bw.push_back(lines[tasks + k].data());
    }
    SGaussIIRCoefficients c;
    MP_CalcGaussIIRCoefficients(&c, float(state.range(0)));
    for (auto _ : state) {
        MP_GaussIIRBlurPlane(plane.data(), temp.data(), kW, kH, &c, fw.data(), bw.data(), tasks);
        benchmark::ClobberMemory();
    }
    mp_bench::PerMegapixel(state, kMegapixels);
}

#if MP_HAVE_OPENCV
// OpenCV's bilateral filter on the image as float 0..1 with a disc of about
// `samples` pixels (argument; the windowed kernels take 69 to 81 samples per
// pixel at their defaults), colour sigma 0.05.
void BM_OpenCVBilateral(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    cv::setNumThreads(mp_bench::ThreadCount());
    static const cv::Mat image = [] {
        cv::Mat f;
        cv::Mat(kH, kW, CV_16UC3, mp_bench::Ramp().data()).convertTo(f, CV_32FC3, 1.0 / 65535.0);
        return f;
    }();
    const double samples = double(state.range(0));
    const int32_t d = std::max(3, int32_t(2.0 * std::sqrt(samples / 3.14159265)) | 1);
    cv::Mat out;
    for (auto _ : state) {
        cv::bilateralFilter(image, out, d, 0.05, double(d) / 2.0);
        benchmark::DoNotOptimize(out.data);
    }
    state.counters["ns_per_sample"] = benchmark::Counter(
        kMegapixels * 1e6 * samples / 1e9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    mp_bench::PerMegapixel(state, kMegapixels);
}

void BM_OpenCVGaussian(benchmark::State& state)
{
    mp_bench::SetUpOnce();
    cv::setNumThreads(mp_bench::ThreadCount());
    cv::Mat plane(kH, kW, CV_32FC1, FloatPlane().data()), out;
    for (auto _ : state) {
        cv::GaussianBlur(plane, out, cv::Size(0, 0), double(state.range(0)));
        benchmark::DoNotOptimize(out.data);
    }
    mp_bench::PerMegapixel(state, kMegapixels);
}
#endif

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Kernel)
    ->DenseRange(0, int(std::size(kKernels)) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GaussIIR)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
#if MP_HAVE_OPENCV
BENCHMARK(BM_OpenCVBilateral)->Arg(75)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCVGaussian)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
