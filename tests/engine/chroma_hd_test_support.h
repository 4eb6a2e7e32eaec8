// Helpers shared by the chrominance non-local-means denoise and sharpen
// tests: the operators' parameter block and the check on a flat image.
#pragma once

#include "denoise/MP_DeNoiseHD.h"

#include "engine/small_kernel_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace chroma_hd_tests {

using small_kernels::Image;

// Strength and quality, curve 1, normal layer at 100 %, no geometry, full
// size.
inline std::unique_ptr<MP_Params> Controls(float strength, float quality)
{
    auto p = small_kernels::Block(MP_CHROMAHD_CURVE_ROW, MP_CHROMAHD_LAYER_ROW);
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = strength;
    p->p[1][0] = quality;
    return p;
}

// Runs `kernel` on the flat image `src` with `controls` as they are and with
// a geometry set at normal 100 % added. The weighted mean of equal values
// may land a rounding step either side of them, and the store truncates: a
// value comes back as itself or one unit lower.
inline void ExpectFlatComesBack(const char* kernel, int32_t w, int32_t h, const MP_Params& controls,
                                const Image& src)
{
    MP_Params blended = controls;
    small_kernels::AddBlend(blended, MP_CHROMAHD_GEOMETRY_ROW, -1);
    const MP_Params* blocks[] = {&controls, &blended};
    for (const MP_Params* block : blocks) {
        const Image out = small_kernels::RunKernel(kernel, w, h, *block, src);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_TRUE(out[i] == src[i] || out[i] + 1 == src[i])
                << i << ": " << out[i] << " from " << src[i];
    }
}

}  // namespace chroma_hd_tests
