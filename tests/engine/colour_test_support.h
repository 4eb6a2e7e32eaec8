// Helpers of the colour kernel tests: a fixture that builds the engine's
// tables, and the small images and blocks of the kernels.
#pragma once

#include "MP_Blend.h"
#include "MP_Classify.h"
#include "small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace colour_kernels {

using namespace small_kernels;

class ColourKernel : public ::testing::Test {
protected:
    void SetUp() override
    {
        MP_BuildGlobalTables();
        MP_SetThreadCountInternal(1);
    }
    void TearDown() override { MP_SetThreadCountInternal(1); }
};

// A block whose slider rows 0..n-1 sit at 0.5 (the neutral position of most
// colour kernels), with a curve of 1 in curveRow and a plain layer.
inline std::unique_ptr<MP_Params> Sliders(int32_t n, int32_t curveRow, int32_t layerRow)
{
    auto p = Block(curveRow, layerRow);
    for (int32_t i = 0; i < n; ++i)
        p->p[i][0] = 0.5f;
    return p;
}

// Every channel through float and back: the number format of the kernels.
inline Image RoundTripImage(Image img)
{
    for (auto& v : img)
        v = RoundTrip(v);
    return img;
}

inline int32_t MaxDiff(const Image& a, const Image& b)
{
    int32_t d = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        d = std::max(d, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return d;
}

}  // namespace colour_kernels
