// Set-up shared by the kernel benchmarks: the 6000 x 4000 RGB48 test image,
// parameter blocks of control values with a flat curve and a plain layer,
// the thread count, the one counter ("ms/MP") and the one kernel runner,
// beside a memcpy of the image.
#pragma once

#include "MP_Core.h"
#include "MP_Dispatcher.h"
#include "MP_State.h"

#include <benchmark/benchmark.h>

#include <QThread>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <vector>

namespace mp_bench
{

constexpr int32_t kW = 6000, kH = 4000;

// A seeded ramp: 8000 + 8 x + 40 (y mod 256) + channelStep c plus noise of
// 0..2000, per sample.
inline std::vector<uint16_t> MakeRamp(int32_t channelStep)
{
    std::vector<uint16_t> v(size_t(kW) * kH * 3);
    MP_SetRandomSeed(99);
    for (int32_t y = 0; y < kH; ++y)
        for (int32_t x = 0; x < kW; ++x)
            for (int32_t c = 0; c < 3; ++c)
                v[(size_t(y) * kW + x) * 3 + c] = uint16_t(
                    8000 + x * 8 + (y & 255) * 40 + c * channelStep + MP_Random() % 2001);
    return v;
}

// The ramp, made once per program.
template <int32_t ChannelStep = 0>
std::vector<uint16_t>& Ramp()
{
    static std::vector<uint16_t> img = MakeRamp(ChannelStep);
    return img;
}

// Control rows 0.. from `values`, a flat curve of 1 in `curve`, a plain
// layer at 100 % in `layer` (-1: none), Rec. 601 weights, full size.
inline MP_Params Controls(const float* values, int32_t count, int32_t curve, int32_t layer)
{
    MP_Params p;
    std::memset(&p, 0, sizeof(p));
    p.lumr = 0.299f;
    p.lumg = 0.587f;
    p.lumb = 0.114f;
    p.previewscalingfactor = 1.0f;
    for (int32_t r = 0; r < count; ++r)
        p.p[r][0] = values[r];
    if (curve >= 0)
        for (int32_t i = 0; i < 6; ++i) {
            p.p[curve][2 * i] = float(i) / 5.0f;
            p.p[curve][2 * i + 1] = 1.0f;
        }
    if (layer >= 0)
        p.p[layer][1] = 100.0f;
    return p;
}

inline MP_Params Controls(std::initializer_list<float> values, int32_t curve, int32_t layer)
{
    return Controls(values.begin(), int32_t(values.size()), curve, layer);
}

inline int32_t ThreadCount()
{
    return std::max(1, int32_t(std::thread::hardware_concurrency()));
}

// The benchmarks' one counter, "ms/MP": milliseconds per megapixel of one
// iteration (`megapixels` per iteration; the full image by default), from
// the time the benchmark measures (real time where it says UseRealTime).
inline void PerMegapixel(benchmark::State& state, double megapixels = double(kW) * kH / 1e6)
{
    state.counters["ms/MP"] =
        benchmark::Counter(double(state.iterations()) * megapixels / 1e3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The benchmarks' one kernel runner: a kernel by name on `src` (w x h,
// RGB48) with all threads, the controls copied afresh for every run;
// "ms/MP".
inline void RunKernel(benchmark::State& state, const char* name, std::vector<uint16_t>& src,
                      int32_t w, int32_t h, const MP_Params& controls)
{
    MP_BuildGlobalTables();
    MP_SetThreadCountInternal(ThreadCount());
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        MP_Params p = controls;
        benchmark::DoNotOptimize(
            MP_DispatchKernel(name, w, h, src.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f));
    }
    PerMegapixel(state, double(w) * h / 1e6);
}

// The same on a full-size image.
inline void RunKernelOn(benchmark::State& state, std::vector<uint16_t>& src, const char* name,
                        const MP_Params& controls)
{
    RunKernel(state, name, src, kW, kH, controls);
}

// Global tables and the ideal thread count, once per program.
inline void SetUpOnce()
{
    static bool done = false;
    if (!done) {
        MP_BuildGlobalTables();
        MP_SetThreadCountInternal(std::max(1, QThread::idealThreadCount()));
        done = true;
    }
}

// A memcpy of `src`, the floor the kernels are measured against; "ms/MP"
// over `megapixels`.
inline void MemcpyOf(benchmark::State& state, const std::vector<uint16_t>& src,
                     double megapixels = double(kW) * kH / 1e6)
{
    std::vector<uint16_t> dst(src.size());
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
    PerMegapixel(state, megapixels);
}

}  // namespace mp_bench
