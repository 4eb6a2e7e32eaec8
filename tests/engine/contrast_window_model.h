// The bilateral window sums of the smoothing and glare kernels written out
// pixel by pixel (no panorama), for comparing the kernels with a model.
#pragma once

#include "MP_Core.h"
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <algorithm>
#include <vector>

namespace contrast_model {

struct Sums {
    float w = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
};

// Window of radius R sampled every `step` with the block's half-widths;
// weight exp-table Gauss x range(L1 - L0); channels in 16-bit units.
template <class Range>
std::vector<Sums> WindowSums(const small_kernels::Image& src, int32_t w, int32_t h,
                             const MP_Params& p, int32_t R, int32_t step, Range&& range)
{
    const std::vector<int32_t> plane = small_kernels::LumPlane(src);
    const float F = 65535.0f / float(2 * R * R);
    const float* ex = MP_GetExpTable();
    std::vector<Sums> out(size_t(w) * h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const int32_t l0 = plane[size_t(y) * w + x];
            Sums s;
            int32_t y1 = -R;
            while (y + y1 < 0)
                y1 += step;
            for (int32_t ky = y1; ky <= std::min(R, h - 1 - y); ky += step) {
                const int32_t lx = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
                int32_t x1 = -lx;
                while (x + x1 < 0)
                    x1 += step;
                for (int32_t kx = x1; kx <= std::min(lx, w - 1 - x); kx += step) {
                    const size_t j = size_t(y + ky) * w + size_t(x + kx);
                    const float gv = F * float(ky * ky + kx * kx);
                    const float g = ex[gv >= 65535.0f ? 65535 : int32_t(gv)];
                    const float wt = g * range(plane[j] - l0);
                    s.w += wt;
                    s.r += wt * float(src[3 * j]);
                    s.g += wt * float(src[3 * j + 1]);
                    s.b += wt * float(src[3 * j + 2]);
                }
            }
            out[size_t(y) * w + x] = s;
        }
    return out;
}

}  // namespace contrast_model
