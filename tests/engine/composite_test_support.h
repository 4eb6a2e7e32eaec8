// Helpers of the composite kernel tests: whether a step kernel is in this
// build, and a run that checks what a composite must do when a step fails
// (its code returned, destination and caller's block untouched) or
// otherwise gives one image for 1, 3 and 8 threads and in place.
#pragma once

#include "MP_Kernels.h"
#include "colour_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

namespace composite_kernels {

using namespace small_kernels;

// The result of a step kernel on one grey pixel with a plain layer in
// `layerRow`: MP_NOTBUILT while the step is a placeholder.
inline int32_t StepCode(MP_KernelEntry step, int32_t layerRow)
{
    auto p = Block(-1, layerRow);
    Image px = Gray(1, 1, 30000);
    return step(1, 1, px.data(), px.data(), 6, 6, p.get());
}

// The first failing code among the steps, in chain order, or MP_SUCCESS.
inline int32_t ChainCode(std::initializer_list<std::pair<MP_KernelEntry, int32_t>> steps)
{
    for (const auto& s : steps) {
        const int32_t r = StepCode(s.first, s.second);
        if (r != MP_SUCCESS)
            return r;
    }
    return MP_SUCCESS;
}

constexpr uint16_t kSentinel = 0xBEEF;

// Runs a composite by name. When its chain fails with `expected`, the
// composite returns that code and writes neither the destination nor the
// caller's block; when the chain is built, the image does not depend on the
// thread count or on running in place.
inline void ExpectChainBehaviour(const char* name, int32_t w, int32_t h, const MP_Params& controls,
                                 const Image& src, int32_t expected)
{
    if (expected == MP_SUCCESS) {
        const Image one = RunKernel(name, w, h, controls, src, 1);
        EXPECT_EQ(RunKernel(name, w, h, controls, src, 3), one) << name;
        EXPECT_EQ(RunKernel(name, w, h, controls, src, 8), one) << name;
        EXPECT_EQ(RunKernel(name, w, h, controls, src, 3, true), one) << name << " in place";
        return;
    }
    for (int32_t threads : {1, 3, 8}) {
        MP_SetThreadCountInternal(threads);
        MP_Params p = controls;
        Image in = src;
        Image dst(src.size(), kSentinel);
        const int32_t r =
            MP_DispatchKernel(name, w, h, in.data(), dst.data(), 6, 6, &p, -1, 0.0f, 1.0f);
        MP_SetThreadCountInternal(1);
        EXPECT_EQ(r, expected) << name;
        EXPECT_EQ(dst, Image(src.size(), kSentinel)) << name << ": destination written";
        EXPECT_EQ(in, src) << name << ": source written";
        EXPECT_EQ(std::memcmp(&p, &controls, sizeof(MP_Params)), 0)
            << name << ": caller's block changed";
    }
}

}  // namespace composite_kernels
