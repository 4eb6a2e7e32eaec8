// The position-dependent blurs and light effects of the geometry family on
// a 6000 x 4000 RGB48 image with all threads, at their catalogue defaults,
// beside a memcpy of the image; synthetic shapes (a 64 x 64 disc) and a
// 256 x 256 fog tile stand in the texture slots. Focus and tilt-shift run
// on the executor's footprint for their radius at the unit multiplier 0.5,
// with the loop step 1 + r / 10. Warp also runs on the OpenCL CPU device
// when one is there. When OpenCV is installed, the directional blur is
// timed beside cv::filter2D with a line kernel of its samples and the
// tilt-shift beside cv::blur over its window.
#include "bench_support.h"

#include "MP_Curves.h"
#include "MP_Textures.h"
#include "opencl/OpenCLManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#if MP_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace
{

using mp_bench::kH;
using mp_bench::kW;

void Disc(uint32_t slot)
{
    const int32_t n = 64;
    auto* data = static_cast<uint16_t*>(std::malloc(size_t(n) * n * 6));
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const float dx = x + 0.5f - 32.0f, dy = y + 0.5f - 32.0f;
            uint16_t* q = data + (size_t(y) * n + x) * 3;
            q[0] = q[2] = 0;
            q[1] = dx * dx + dy * dy <= 28.0f * 28.0f ? 65535 : 0;
        }
    MP_FreeTexture(slot);
    MP_SetTexture(slot, n, n, reinterpret_cast<uint8_t*>(data), 6);
}

void FogTile(uint32_t slot)
{
    const int32_t n = 256;
    auto* data = static_cast<uint8_t*>(std::malloc(size_t(n) * n * 3));
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            uint8_t* q = data + (size_t(y) * n + x) * 3;
            q[0] = q[2] = 0;
            q[1] = uint8_t(128.0 + 100.0 * std::sin(x * 0.0245) * std::cos(y * 0.0491));
        }
    MP_FreeTexture(slot);
    MP_SetTexture(slot, n, n, data, 3);
}

void Textures()
{
    static bool done = false;
    if (!done) {
        Disc(68);
        Disc(660);
        FogTile(520);
        done = true;
    }
}

MP_Params Block(std::initializer_list<float> sliders, int32_t curve, int32_t layer)
{
    return mp_bench::Controls(sliders, curve, layer);
}

void Line(MP_Params& p, int32_t row, float x1, float y1, float x2, float y2)
{
    p.p[row][0] = x1;
    p.p[row][1] = y1;
    p.p[row][2] = x2;
    p.p[row][3] = y2;
}

void Colour(MP_Params& p, int32_t row, float r, float g, float b)
{
    p.p[row][2] = r;
    p.p[row][3] = g;
    p.p[row][4] = b;
}

// The executor's footprint for a blur of radius control p0.
void Footprint(MP_Params& p)
{
    p.unit_kernel_multiplier = 0.5f;
    p.kernel_exponent = 2.0f;
    p.loopstep = 1;
    p.cpu_loopstep_mulitplier = 10.0f;
    MP_CalcKernelWidths(int32_t(p.p[0][0] * 500.0f * p.unit_kernel_multiplier), &p);
}

MP_Params FocusDefaults()
{
    MP_Params p = Block({.75f, .5f}, -1, 3);
    p.p[2][0] = p.p[2][1] = 0.5f;
    Footprint(p);
    return p;
}
MP_Params TiltShiftDefaults()
{
    MP_Params p = Block({.35f, .5f, .5f}, -1, 4);
    Line(p, 3, 0.1f, 0.4f, 0.9f, 0.6f);
    Footprint(p);
    return p;
}
MP_Params BokehDefaults(float glow) { return Block({0.0f, .5f, .5f, glow, .5f, .5f}, -1, 6); }
MP_Params FogDefaults()
{
    MP_Params p = Block({0.0f, .5f, .8f, .5f}, -1, 6);
    Line(p, 4, 0.1f, 0.85f, 0.9f, 0.85f);
    Colour(p, 5, 0.9f, 0.9f, 0.9f);
    return p;
}
MP_Params FlashDefaults()
{
    MP_Params p = Block({.25f, .75f, .2f, .5f, .5f, 0.0f}, -1, 8);
    Line(p, 6, 0.5f, 0.1f, 0.5f, 0.8f);
    Colour(p, 7, 0.31f, 0.31f, 0.35f);
    return p;
}
MP_Params WarpDefaults()
{
    MP_Params p = Block({.5f, .8f}, 3, 4);
    p.p[2][0] = p.p[2][1] = 0.5f;
    return p;
}
MP_Params DirectionalDefaults(float first)
{
    MP_Params p = Block({first}, 2, 3);
    Line(p, 1, 0.4f, 0.55f, 0.6f, 0.45f);
    return p;
}

void RunKernel(benchmark::State& state, const char* name, MP_Params controls)
{
    Textures();
    mp_bench::RunKernelOn(state, mp_bench::Ramp(), name, controls);
}

void BM_Memcpy(benchmark::State& state)
{
    mp_bench::MemcpyOf(state, mp_bench::Ramp());
    mp_bench::PerMegapixel(state);
}

// Warp through the scheduler on the OpenCL CPU device; skipped without one.
void BM_WarpDevice(benchmark::State& state)
{
    OpenCLManager* m = getOpenCLManager();
    static int32_t ready = -1;
    if (ready < 0)
        ready = m->loadLibrary() && m->setMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU) == 0 &&
                        m->init(MP_CALCMODE_OPENCL_CPU) == 0
                    ? 1
                    : 0;
    if (!ready) {
        state.SkipWithError("no OpenCL CPU device");
        return;
    }
    MP_BuildGlobalTables();
    MP_SetThreadCountInternal(mp_bench::ThreadCount());
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, 4e9);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
    std::vector<uint16_t>& src = mp_bench::Ramp();
    std::vector<uint16_t> dst(src.size());
    const MP_Params controls = WarpDefaults();
    for (auto _ : state) {
        MP_Params p = controls;
        benchmark::DoNotOptimize(
            m->executeKernel("MP_calcPixelWarp", kW, kH, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f));
    }
    MP_UI_SetCalcMode(MP_CALCMODE_CPU);
    mp_bench::PerMegapixel(state);
}

#if MP_HAVE_OPENCV
cv::Mat RampMat() { return cv::Mat(kH, kW, CV_16UC3, mp_bench::Ramp().data()); }

// A line kernel of the directional blur's 55 samples at 6000 x 4000:
// D / 4 = (300, -100) gives L = 316, held to 500: 316 samples.
void BM_OpenCVLineFilter(benchmark::State& state)
{
    cv::setNumThreads(mp_bench::ThreadCount());
    const cv::Mat src = RampMat();
    cv::Mat dst;
    const int32_t n = 316;
    cv::Mat k = cv::Mat::zeros(101, 301, CV_32F);
    for (int32_t i = 0; i < n; ++i)
        k.at<float>(50 - int32_t(i * 100.0f / n), int32_t(i * 300.0f / n)) += 1.0f / n;
    for (auto _ : state)
        cv::filter2D(src, dst, -1, k);
    mp_bench::PerMegapixel(state);
}

// The tilt-shift's window: radius 87 at the unit multiplier 0.5.
void BM_OpenCVBoxBlur(benchmark::State& state)
{
    cv::setNumThreads(mp_bench::ThreadCount());
    const cv::Mat src = RampMat();
    cv::Mat dst;
    for (auto _ : state)
        cv::blur(src, dst, cv::Size(175, 175));
    mp_bench::PerMegapixel(state);
}
#endif

}  // namespace

#define MP_BLUR_KERNEL(label, name, controls)                                                      \
    BENCHMARK_CAPTURE(RunKernel, label, name, controls)                                            \
        ->Unit(benchmark::kMillisecond)                                                            \
        ->MinTime(1.0)                                                                             \
        ->UseRealTime()

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
MP_BLUR_KERNEL(Focus, "MP_calcPixelFocus", FocusDefaults());
MP_BLUR_KERNEL(TiltShift, "MP_calcPixelTiltShift", TiltShiftDefaults());
MP_BLUR_KERNEL(BokehBlur, "MP_calcPixelBokehBlur", BokehDefaults(0.25f));
MP_BLUR_KERNEL(BokehLight, "MP_calcPixelBokehLight", BokehDefaults(0.625f));
MP_BLUR_KERNEL(TiltFog, "MP_calcPixelTiltFog", FogDefaults());
MP_BLUR_KERNEL(Flash, "MP_calcPixelFlash", FlashDefaults());
MP_BLUR_KERNEL(Dissolve, "MP_calcPixelDissolve", Block({.505f, .5f, .25f}, -1, 3));
MP_BLUR_KERNEL(Pointilize, "MP_calcPixelPointilize", Block({.505f, 0.0f}, -1, 2));
MP_BLUR_KERNEL(Warp, "MP_calcPixelWarp", WarpDefaults());
MP_BLUR_KERNEL(DirBlur, "MP_calcPixelDirBlur", DirectionalDefaults(0.8f));
MP_BLUR_KERNEL(DirSharpen, "MP_calcPixelDirSharpen", DirectionalDefaults(0.5f));
MP_BLUR_KERNEL(RadialBlur, "MP_calcPixelRadialBlur", Block({.3f, .55f}, -1, 2));
BENCHMARK(BM_WarpDevice)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
#if MP_HAVE_OPENCV
BENCHMARK(BM_OpenCVLineFilter)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_OpenCVBoxBlur)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
#endif

BENCHMARK_MAIN();
