// Every built kernel writes every row of its destination at heights and
// thread counts where the row bands' last slice ends on the image's last row
// (600 rows on 1 thread, 770 on 1, 1882 on 3, 3000 on 6).
#include "every_kernel_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace test_kernel_band_edges {

namespace {

using namespace every_kernel;

struct SEdgeCase {
    int32_t width, height, threads;
};

const SEdgeCase kCases[] = {{7, 600, 1}, {5, 770, 1}, {3, 1882, 3}, {2, 3000, 6}};

// Kernels that work on the destination in place (it holds their input).
const std::set<std::string> kInPlace = {
    "MP_calcPixelOriginalBlend",     "MP_calcPixelDeNoiseRecover",   "MP_calcPixelSoftContrast",
    "MP_calcPixelLuminanceContrast", "MP_calcPixelSoftDetail",       "MP_calcPixelSoftContour",
    "MP_calcPixelSoftRGBContrast",   "MP_calcPixelSoftBorderlight",  "MP_calcPixelRemoveArtifacts",
    "MP_calcPixelDitherFS",          "MP_calcPixelHDRlinBlurHorVer",
};

// HDR merge weight maps are one 16-bit value per pixel, not three.
size_t writtenSamples(const std::string& name, int32_t w, int32_t h)
{
    const bool weightMap =
        name.rfind("MP_calcPixelHDR", 0) == 0 || name.rfind("MP_calcPixelFastHDR", 0) == 0;
    return size_t(w) * size_t(h) * (weightMap ? 1 : 3);
}

// First row (of 3w samples) where two results differ within n samples, or -1.
int32_t firstDifferentRow(const Image& a, const Image& b, int32_t w, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return int32_t(i / (size_t(w) * 3));
    return -1;
}

bool untouched(const Image& img, uint16_t sentinel)
{
    return std::all_of(img.begin(), img.end(), [&](uint16_t v) { return v == sentinel; });
}

std::string describe(const std::string& name, const SEdgeCase& c, const std::string& what)
{
    return name + " on " + std::to_string(c.width) + " x " + std::to_string(c.height) + ", " +
           std::to_string(c.threads) + " threads: " + what + "\n";
}

// Two runs on destinations prefilled with different sentinels, with another
// picture run in between (so a stale scratch plane differs too), must give the
// same bytes: a row left unwritten keeps its sentinel. A kernel may refuse
// (a missing texture) as long as it leaves the destination alone.
std::string checkWritesEveryRow(const std::string& name, const SEdgeCase& c, const Image& src,
                                const Image& other)
{
    const MP_Params controls = MidBlock(name.c_str());
    int32_t r = 0;
    const Image first = RunByName(name, c.width, c.height, src, controls, 0xdead, c.threads, &r);
    if (r != MP_SUCCESS)
        return untouched(first, 0xdead) ? "" : describe(name, c, "refused and wrote");
    RunByName(name, c.width, c.height, other, controls, 0x0000, c.threads);
    const Image second = RunByName(name, c.width, c.height, src, controls, 0x1234, c.threads);
    const int32_t row =
        firstDifferentRow(first, second, c.width, writtenSamples(name, c.width, c.height));
    return row < 0 ? "" : describe(name, c, "row " + std::to_string(row) + " left unwritten");
}

// An in-place kernel finds its input in the destination, so a skipped row
// cannot show as a sentinel; its result must instead not depend on how the
// rows were sliced (here: the case's thread count against four threads).
Image runInPlace(const std::string& name, const SEdgeCase& c, const Image& src, int32_t threads,
                 int32_t* result)
{
    MP_SetThreadCountInternal(threads);
    Image in = src, out = src;
    MP_Params p = MidBlock(name.c_str());
    *result = MP_DispatchKernel(name.c_str(), c.width, c.height, in.data(), out.data(), 6, 6, &p,
                                -1, 0.0f, 1.0f);
    MP_SetThreadCountInternal(1);
    return out;
}

std::string checkSlicingIndependent(const std::string& name, const SEdgeCase& c, const Image& src)
{
    int32_t r1 = 0, r2 = 0;
    const Image a = runInPlace(name, c, src, c.threads, &r1);
    const Image b = runInPlace(name, c, src, 4, &r2);
    if (r1 != MP_SUCCESS || r2 != MP_SUCCESS)
        return describe(name, c, "result " + std::to_string(r1));
    const int32_t row = firstDifferentRow(a, b, c.width, a.size());
    return row < 0 ? "" : describe(name, c, "row " + std::to_string(row) + " depends on slicing");
}

}  // namespace

TEST(KernelBandEdges, EveryBuiltKernelWritesEveryRow)
{
    const auto& names = BuiltKernels();
    ASSERT_GE(names.size(), 100u);
    std::string faults;
    for (const SEdgeCase& c : kCases) {
        const Image src = Picture(c.width, c.height);
        const Image other = Picture(c.width, c.height, 0x5a5a);
        for (const std::string& name : names)
            faults += kInPlace.count(name) ? checkSlicingIndependent(name, c, src)
                                           : checkWritesEveryRow(name, c, src, other);
    }
    EXPECT_EQ(faults, "");
}

}  // namespace test_kernel_band_edges
