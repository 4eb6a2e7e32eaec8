// Helpers of the tests that compare the noise-reduction kernels' device
// versions with the CPU kernels: kernel tables with their control rows,
// parameter blocks, test images, runs on the device and on the CPU through
// the scheduler, and measures of the difference and of the noise left.
#pragma once

#include "MP_State.h"
#include "opencl/OpenCLManager.h"
#include "opencl_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace opencl_denoise_tests {

constexpr int kBpp = 6;
// One width for every image: the device compiles a kernel once per work-group
// size, which follows the width.
constexpr int kWidth = 32;
using Image = std::vector<uint16_t>;

// A device kernel with the rows its controls live in (curve row -1: none)
// and its own controls.
struct SDeviceKernel {
    const char* name;
    int curveRow;
    int layerRow;
    int geometryRow;
    void (*controls)(MP_Params& p);
};

inline void SetCurve(MP_Params& p, int row, const float (&y)[6])
{
    for (int i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = y[i];
    }
}

constexpr float kFlatCurve[6] = {1, 1, 1, 1, 1, 1};
constexpr float kRisingCurve[6] = {0.0f, 0.3f, 0.6f, 0.8f, 0.9f, 1.0f};
constexpr float kZeroCurve[6] = {0, 0, 0, 0, 0, 0};

// The entry of `table` named `name`; a test failure when there is none.
template <size_t N>
const SDeviceKernel& FindKernel(const SDeviceKernel (&table)[N], const std::string& name)
{
    for (const auto& k : table)
        if (name == k.name)
            return k;
    ADD_FAILURE() << "unknown kernel " << name;
    return table[0];
}

// The kernel's controls, the curve, a plain layer at opacity `opacity` %.
inline MP_Params Block(const SDeviceKernel& k, const float (&curve)[6], float opacity = 100.0f)
{
    MP_Params p = MP_TestParams();
    k.controls(p);
    if (k.curveRow >= 0)
        SetCurve(p, k.curveRow, curve);
    p.p[k.layerRow][1] = opacity;
    return p;
}

// A ramp in x and y (different per channel) with seeded noise of +-n.
inline Image NoisyRamp(int w, int h, int n, uint32_t seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> noise(-n, n);
    Image img(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const int base = 9000 + c * 4000 + x * 500 + y * 300;
                img[(size_t(y) * w + x) * 3 + c] =
                    uint16_t(std::clamp(base + noise(rng), 0, 65535));
            }
    return img;
}

inline Image Flat(int w, int h, uint16_t r, uint16_t g, uint16_t b)
{
    Image img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); i += 3) {
        img[i] = r;
        img[i + 1] = g;
        img[i + 2] = b;
    }
    return img;
}

inline void UseDevice(double alloc)
{
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_CPU, alloc);
    MP_UI_SetMaxMemAllocSize(MP_CALCMODE_OPENCL_GPU, 0.0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    MP_UI_SetCalcMode(MP_CALCMODE_OPENCL_CPU);
}

// Through the scheduler on the device; fails the test when it ran on the CPU.
inline Image RunDevice(OpenCLManager* m, const char* name, int w, int h, const Image& src,
                       MP_Params p)
{
    Image dst(src.size(), 0);
    g_testCPURuns = 0;
    EXPECT_EQ(m->executeKernel(name, w, h, const_cast<uint16_t*>(src.data()), dst.data(), kBpp,
                               kBpp, &p, -1, 0, 0),
              MP_SUCCESS)
        << name;
    EXPECT_EQ(g_testCPURuns, 0) << name << " fell back to the CPU";
    EXPECT_EQ(MP_UI_GetCalcMode(), MP_CALCMODE_OPENCL_CPU) << name;
    return dst;
}

// Through the scheduler with the CPU forced: the same block filling, then
// the dispatcher. With `built`, *built is false while the CPU kernel is a
// placeholder; without it a placeholder fails the test.
inline Image RunCPU(OpenCLManager* m, const char* name, int w, int h, const Image& src, MP_Params p,
                    bool* built = nullptr)
{
    Image dst(src.size(), 0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_CPU);
    const int32_t r = m->executeKernel(name, w, h, const_cast<uint16_t*>(src.data()), dst.data(),
                                       kBpp, kBpp, &p, -1, 0, 0);
    MP_UI_SetCalcForceMode(MP_CALCMODE_NONE);
    const bool isBuilt = r != MP_NOTBUILT;
    if (built)
        *built = isBuilt;
    if (!built || isBuilt) {
        EXPECT_EQ(r, MP_SUCCESS) << name;
    }
    return dst;
}

struct SDiff {
    int max = 0;
    double mean = 0.0;
    size_t count = 0;
};

// Differences of a and b over the samples where `use` holds.
template <typename F>
SDiff CompareWhere(const Image& a, const Image& b, F use)
{
    SDiff d;
    double sum = 0.0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!use(i))
            continue;
        const int e = std::abs(int(a[i]) - int(b[i]));
        d.max = std::max(d.max, e);
        sum += e;
        ++d.count;
    }
    d.mean = d.count ? sum / double(d.count) : 0.0;
    return d;
}

inline SDiff Compare(const Image& a, const Image& b)
{
    return CompareWhere(a, b, [](size_t) { return true; });
}

// Mean absolute deviation of each pixel from the mean of its 3 x 3
// neighbourhood (interior pixels): a measure of the noise or detail left.
inline double Roughness(const Image& img, int w, int h)
{
    double sum = 0.0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x)
            for (int c = 0; c < 3; ++c) {
                double mean = 0.0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        mean += img[(size_t(y + dy) * w + x + dx) * 3 + c];
                sum += std::abs(img[(size_t(y) * w + x) * 3 + c] - mean / 9.0);
            }
    return sum / double((w - 2) * (h - 2) * 3);
}

// One additive geometry set over the left half, centred at (w / 4, h / 2).
constexpr float kLeftHalfSet[8] = {1.0f, 0.25f, 0.6f, 1.0f, 0.5f, 1.0f, 0.25f, 0.5f};

struct SHalves {
    int outside = 0;        // largest difference in the right half
    int centreChanged = 0;  // samples changed by more than 1 near the set's centre
};

// Where a result run with kLeftHalfSet differs from its source.
inline SHalves CompareHalves(const Image& dev, const Image& src, int w, int h)
{
    SHalves r;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * w + x) * 3 + c;
                const int d = std::abs(int(dev[i]) - int(src[i]));
                if (x >= w / 2) {
                    r.outside = std::max(r.outside, d);
                } else if (std::abs(x - w / 4) <= 2 && std::abs(y - h / 2) <= 2 && d > 1) {
                    ++r.centreChanged;
                }
            }
    return r;
}

// Runs `name` once with room for the whole image and once with room for one
// stripe of 500 rows with an overlap of `radius` (before the unit
// multiplier) only; expects the log to show the split and both results to
// be the same. Needs the timing log on.
inline void ExpectStripesGiveTheWholeImage(OpenCLManager* m, const char* name, int w, int h,
                                           const Image& src, const MP_Params& p, int radius)
{
    UseDevice(1e9);
    const Image whole = RunDevice(m, name, w, h, src, p);
    // Room for one stripe with its overlap, not for the whole image.
    UseDevice(12.0 * (radius + 250) * 2 * w + 1000);
    ASSERT_LT(12.0 * (radius + 250) * 2 * w + 1000, 12.0 * w * h);
    testing::internal::CaptureStdout();
    const Image striped = RunDevice(m, name, w, h, src, p);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find(std::string(name) + "/OCL_CPU/zerlegt"), std::string::npos) << log;
    EXPECT_EQ(Compare(striped, whole).max, 0) << name;
}

}  // namespace opencl_denoise_tests
