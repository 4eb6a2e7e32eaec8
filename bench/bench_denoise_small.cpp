// The 3 x 3 denoise and sharpen kernels on a 6000 x 4000 RGB48 image with
// all threads, at their operators' default slider values (the sub-steps,
// which have no operator, at 0.5), beside a memcpy of the image, a plain
// 3 x 3 median filter (median only, no strength, curve or blend) run through
// the same row runner and, when OpenCV is installed, its 3 x 3 median on the
// same 16-bit image with the same thread count.
#include "MP_Dispatcher.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#if MP_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace
{

using mp_bench::kH;
using mp_bench::kW;
using mp_bench::ThreadCount;

std::vector<uint16_t>& Source() { return mp_bench::Ramp(); }

// A kernel with its slider values (rows 0.. in order), its curve row (flat
// at 1) and its layer row (method 0, opacity 100 %); -1 when it has none.
struct SKernelCase {
    const char* name;
    float controls[3];
    int32_t controlCount;
    int32_t curve;
    int32_t layer;
};

MP_Params Controls(const SKernelCase& k)
{
    return mp_bench::Controls(k.controls, k.controlCount, k.curve, k.layer);
}

void AllThreads() { MP_SetThreadCountInternal(ThreadCount()); }

void RunKernel(benchmark::State& state, SKernelCase k)
{
    mp_bench::RunKernel(state, k.name, Source(), kW, kH, Controls(k));
}

void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, Source());
}

// Plain 3 x 3 median of the interior samples: nine direct loads and the
// 19-exchange network on sixteen samples at a time, in signed 16 bits
// (v ^ 0x8000 keeps the order), with the compiler's vector types; built for
// the baseline vector unit and for AVX2 like the kernels.
struct SPlainMedianJob : SJobContext {
};

typedef int16_t MedianVector __attribute__((vector_size(32)));

inline MedianVector Load8(const uint16_t* p)
{
    MedianVector v;
    std::memcpy(&v, p, sizeof(v));
    return v ^ int16_t(-32768);
}

inline void Exchange(MedianVector& a, MedianVector& b)
{
    const MedianVector lo = a < b ? a : b;
    b = a < b ? b : a;
    a = lo;
}

__attribute__((target_clones("avx2", "default"))) void PlainMedianRow(const uint16_t* r0,
                                                                      const uint16_t* r1,
                                                                      const uint16_t* r2,
                                                                      uint16_t* d, size_t samples)
{
    for (size_t i = 3; i + 16 + 3 <= samples; i += 16) {
        MedianVector p0 = Load8(r0 + i - 3), p1 = Load8(r0 + i), p2 = Load8(r0 + i + 3);
        MedianVector p3 = Load8(r1 + i - 3), p4 = Load8(r1 + i), p5 = Load8(r1 + i + 3);
        MedianVector p6 = Load8(r2 + i - 3), p7 = Load8(r2 + i), p8 = Load8(r2 + i + 3);
        Exchange(p1, p2), Exchange(p4, p5), Exchange(p7, p8), Exchange(p0, p1);
        Exchange(p3, p4), Exchange(p6, p7), Exchange(p1, p2), Exchange(p4, p5);
        Exchange(p7, p8), Exchange(p0, p3), Exchange(p5, p8), Exchange(p4, p7);
        Exchange(p3, p6), Exchange(p1, p4), Exchange(p2, p5), Exchange(p4, p7);
        Exchange(p4, p2), Exchange(p6, p4), Exchange(p4, p2);
        const MedianVector m = p4 ^ int16_t(-32768);
        std::memcpy(d + i, &m, sizeof(m));
    }
}

void PlainMedianRows(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = std::max(1, t.begin); y < std::min(c.height - 1, t.end); ++y) {
        const uint16_t* r1 = c.source + size_t(y) * stride;
        PlainMedianRow(r1 - stride, r1, r1 + stride, c.destination + size_t(y) * stride, stride);
    }
}

void BM_PlainMedian3x3(benchmark::State& state)
{
    AllThreads();
    std::vector<uint16_t>& src = Source();
    std::vector<uint16_t> dst(src.size());
    SPlainMedianJob c;
    c.width = kW;
    c.height = kH;
    c.source = src.data();
    c.destination = dst.data();
    TaskFuncParams t;
    t.context = &c;
    for (auto _ : state) {
        MP_RunRowPass(PlainMedianRows, t, kW, kH);
        benchmark::ClobberMemory();
    }
    mp_bench::PerMegapixel(state);
}

#if MP_HAVE_OPENCV
// OpenCV's 3 x 3 median on the same interleaved 16-bit image (it filters
// every channel on its own, as the plain median above does).
void BM_OpenCVMedian3x3(benchmark::State& state)
{
    cv::setNumThreads(ThreadCount());
    std::vector<uint16_t>& src = Source();
    const cv::Mat in(kH, kW, CV_16UC3, src.data());
    cv::Mat out(kH, kW, CV_16UC3);
    for (auto _ : state) {
        cv::medianBlur(in, out, 3);
        benchmark::DoNotOptimize(out.data);
        benchmark::ClobberMemory();
    }
    mp_bench::PerMegapixel(state);
}
#endif

}  // namespace

#define MP_SMALL_KERNEL(label, ...)                                                                \
    BENCHMARK_CAPTURE(RunKernel, label, SKernelCase{__VA_ARGS__})                                  \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_PlainMedian3x3)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
#if MP_HAVE_OPENCV
BENCHMARK(BM_OpenCVMedian3x3)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
#endif
// Reference kernel: one row per kernel, at the catalogue's default controls,
// timed beside a plain memcpy of the image (and OpenCV's median when there).
// "Schärfe" 0.5.
MP_SMALL_KERNEL(DeNoiseMedian, "MP_calcPixelDeNoiseMedian", {0.5f}, 1, 1, 2);
// "Grenzwert" 0.25, "Iterationen" 0.30 (three passes), "Glätten" 0.
MP_SMALL_KERNEL(DeNoiseGapfill, "MP_calcPixelDeNoiseGapfill", {0.25f, 0.30f, 0.0f}, 3, 3, 4);
// "Schärfe" 0.5.
MP_SMALL_KERNEL(DeNoiseMinMax, "MP_calcPixelDeNoiseMinMax", {0.5f}, 1, 1, 2);
// "Schärfe" 0.1.
MP_SMALL_KERNEL(DeNoiseAverage, "MP_calcPixelDeNoiseAverage", {0.1f}, 1, 1, 2);
// No operator: weight and share 0.5.
MP_SMALL_KERNEL(SubDeNoiseAverage, "MP_calcPixelSubDeNoiseAverage", {0.5f, 0.5f}, 2, -1, -1);
// "Stärke" 0.5.
MP_SMALL_KERNEL(Sharpen, "MP_calcPixelSharpen", {0.5f}, 1, 1, 2);
// No operator: strength and mix factor 0.5.
MP_SMALL_KERNEL(SubSharpen, "MP_calcPixelSubSharpen", {0.5f, 0.5f}, 2, -1, -1);

BENCHMARK_MAIN();
