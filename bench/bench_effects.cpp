// The artistic effect kernels on a 6000 x 4000 RGB48 image with all
// threads at their catalogue defaults, beside a memcpy of the image: the
// table kernels, the footprint kernels (with ns per footprint sample), the
// brush, chalk and polygon kernels, and OpenCV's bilateral filter (d 13)
// beside the chromatic aberration correction when OpenCV is present.
#include "MP_Curves.h"
#include "MP_Textures.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#if MP_HAVE_OPENCV
#include <opencv2/imgproc.hpp>
#endif

namespace
{

using mp_bench::Controls;
using mp_bench::kH;
using mp_bench::kW;

// The memory-bandwidth baseline: one copy of the ramp per iteration, reported per megapixel like
// the kernel rows below.
void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, mp_bench::Ramp());
    mp_bench::PerMegapixel(state);
}

// Table kernels take their controls as given; nothing here touches the kernel widths, unlike
// RunFootprint.
void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    mp_bench::RunKernelOn(state, mp_bench::Ramp<900>(), name, controls);
}

// A footprint kernel at radius r (the scheduler's widths for the default
// kernel exponent 2); `samples` footprint samples per pixel give the
// "ns/sample" counter.
void RunFootprint(benchmark::State& state, const char* name, MP_Params controls, int32_t r, double samples)
{
    // These four fields overwrite whatever the controls carried, so every footprint row shares one
    // scheduler setting, and MP_CalcKernelWidths is called only after them, with the radius r.
    controls.unit_kernel_multiplier = 0.5f;
    controls.kernel_exponent = 2.0f;
    controls.loopstep = 1;
    controls.cpu_loopstep_mulitplier = 17.5f;
    MP_CalcKernelWidths(r, &controls);
    mp_bench::RunKernelOn(state, mp_bench::Ramp<900>(), name, controls);
    // The counter holds billions of footprint samples; taken as a rate over real time and
    // inverted, it reads as nanoseconds per sample. Example: 6000 x 4000 pixels at 481 samples is
    // 11.544e9 samples per iteration, so 2.3 s per iteration gives about 0.2 ns/sample.
    state.counters["ns/sample"] = benchmark::Counter(
        double(state.iterations()) * double(kW) * kH * samples / 1e9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Round textures for the brush (16-bit) and chalk (8-bit) slots.
void LoadTextures()
{
    // Each slot gets a 64 x 64 disc of diameter n. Samples whose centred x and y satisfy x² + y² <
    // 1024 get 230, shifted to 58880 in the 16-bit slot, and the rest get 0. The centre pixel (x =
    // y = 0) is inside; the corner (-32, -32), at 2048, is outside.
    for (const auto& [slot, bpp] : {std::pair{440u, 6}, std::pair{510u, 3}}) {
        const int32_t n = 64;
        MP_AllocTexture(slot, n, n, bpp, 0);
        uint8_t* d = MP_GetTextureData(slot);
        for (int32_t i = 0; i < n * n * 3; ++i) {
            const int32_t x = (i / 3) % n - n / 2, y = (i / 3) / n - n / 2;
            const int32_t v = x * x + y * y < n * n / 4 ? 230 : 0;
            if (bpp == 6)
                reinterpret_cast<uint16_t*>(d)[i] = uint16_t(v << 8);
            else
                d[i] = uint8_t(v);
        }
    }
}

// The textures are filled before each run; radius 5 and one sample per pixel make "ns/sample" the
// time per pixel.
void RunTextured(benchmark::State& state, const char* name, MP_Params controls)
{
    LoadTextures();
    RunFootprint(state, name, controls, 5, 1.0);
}

MP_Params Curve(int32_t row, int32_t layer)
{
    MP_Params p = Controls({}, -1, layer);
    for (int32_t i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = i == 0 ? 0.0f : 0.2f * float(i) * 0.9f + 0.1f;
    }
    return p;
}

MP_Params WithPosition(MP_Params p, int32_t row, float x, float y)
{
    p.p[row][0] = x;
    p.p[row][1] = y;
    return p;
}

#if MP_HAVE_OPENCV
// The conversion to float in 0..1 runs once, outside the timed loop. So sigmaColor 0.05 is 5 % of
// the full range, and only the filter itself is timed.
void BM_OpenCVBilateral13(benchmark::State& state)
{
    auto& src = mp_bench::Ramp<900>();
    cv::Mat image(kH, kW, CV_16UC3, src.data()), f32, out;
    image.convertTo(f32, CV_32FC3, 1.0 / 65535.0);
    for (auto _ : state) {
        cv::bilateralFilter(f32, out, 13, 0.05, 6.0);
        benchmark::DoNotOptimize(out.data);
    }
    mp_bench::PerMegapixel(state);
}
#endif

}  // namespace

// Real time, not CPU time, since the kernels run on all threads; the "ns/sample" rate is taken
// over it too.
#define MP_EFFECT(fn, label, ...)                                                                  \
    BENCHMARK_CAPTURE(fn, label, __VA_ARGS__)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
// Table kernels.
MP_EFFECT(RunKernel, LightShadow, "MP_calcPixelLightShadow", Controls({0.9f, 0.05f, 0.5f, 0.5f}, -1, 4));
MP_EFFECT(RunKernel, ColorLightShadow, "MP_calcPixelColorLightShadow", Controls({0.6f, 0.4f}, -1, 2));
MP_EFFECT(RunKernel, GradationLagrange, "MP_calcPixelGradationLagrange", Curve(0, 1));
MP_EFFECT(RunKernel, AdjustLuminance, "MP_calcPixelAdjustLuminance",
          Controls({0.15f, 0.25f, 0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.85f}, -1, 8));
MP_EFFECT(RunKernel, Posterize, "MP_calcPixelPosterize", Controls({0.48f}, -1, 1));
MP_EFFECT(RunKernel, ColorBalance, "MP_calcPixelColorBalance", Controls({0.6f, 0.5f, 0.45f}, -1, 3));
MP_EFFECT(RunKernel, GammaColor, "MP_calcPixelGammaColor", Controls({0.6f, 0.5f, 0.45f}, -1, 3));
MP_EFFECT(RunKernel, Sepia, "MP_calcPixelSepia", Controls({}, 0, 2));
MP_EFFECT(RunKernel, Negative, "MP_calcPixelNegative", Controls({}, -1, 0));
MP_EFFECT(RunKernel, ColorPalette, "MP_calcPixelColorPalette",
          Controls({0.6f, 0.5f, 0.5f, 0.4f, 0.5f, 0.5f, 0.5f, 0.5f}, -1, 8));
// Footprint kernels at their default radii (samples per pixel in the counter).
MP_EFFECT(RunFootprint, ChromaticAberration, "MP_calcPixelChromaticAberration",
          Controls({0.4f, 0.25f}, -1, 2), 6, 113.0);
MP_EFFECT(RunFootprint, BlackWhite, "MP_calcPixelBlackWhite", Controls({0.5f, 0.5f}, 2, 3), 125, 81.0);
MP_EFFECT(RunFootprint, LightTuner, "MP_calcPixelLightTuner",
          WithPosition(Controls({0.5f, 0.5f}, -1, 3), 2, 0.4f, 0.4f), 12, 481.0);
MP_EFFECT(RunFootprint, WaxPaint, "MP_calcPixelWaxPaint",
          WithPosition(Controls({0.5f, 0.5f}, -1, 3), 2, 0.4f, 0.4f), 12, 481.0);
MP_EFFECT(RunFootprint, SoftRelief, "MP_calcPixelSoftRelief",
          WithPosition(Controls({0.5f, 0.75f, 0.35f, 0.5f}, -1, 6), 4, 0.4f, 0.4f), 12, 481.0);
MP_EFFECT(RunFootprint, PencilPaint, "MP_calcPixelPencilPaint", Controls({0.75f, 0.5f}, 2, 3), 12, 481.0);
MP_EFFECT(RunFootprint, ComicPaint, "MP_calcPixelComicPaint", Controls({0.5f, 0.2f, 0.15f, 0.48f}, -1, 5), 12,
          121.0);
// Brush, chalk and polygons.
MP_EFFECT(RunTextured, Paintbrush, "MP_calcPixelPaintbrush",
          WithPosition(Controls({0.0f, 0.5f, 0.4f, 0.6f, 0.5f, 0.5f}, -1, 7), 6, 0.6f, 0.4f));
MP_EFFECT(RunTextured, ChalkPaint, "MP_calcPixelChalkPaint", Controls({0.0f, 0.75f, 0.5f, 1.0f, 0.0f}, -1, 6));
// Both Polygonize rows call the same kernel. The second sets slider 2 to 0 and adds two more
// slider values, with one sample per pixel in the counter.
MP_EFFECT(RunFootprint, Polygonize, "MP_calcPixelPolygonize", Controls({0.0f, 0.505f, 0.5f, 1.0f, 0.25f}, -1, 8),
          2, 1.0);
MP_EFFECT(RunFootprint, PolygonizeDissolve, "MP_calcPixelPolygonize",
          Controls({0.0f, 0.505f, 0.0f, 1.0f, 0.25f, 0.0f, 0.1f}, -1, 8), 2, 1.0);
#if MP_HAVE_OPENCV
BENCHMARK(BM_OpenCVBilateral13)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
#endif

BENCHMARK_MAIN();
