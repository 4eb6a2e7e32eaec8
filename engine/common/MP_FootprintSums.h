// Sums over the bilateral footprint of a pixel, shared by the smoothing,
// veiling glare and variance kernels: the weight sum, the weighted power
// sum of the luminance differences (when asked for) and the weighted
// channel sums, and the row driver that takes them for groups of pixels.
#pragma once

#include "MP_Core.h"
#include "common/MP_BilateralFootprint.h"

#include <cstddef>
#include <cstdint>

// Sums of one window: weight W, weighted power P (when asked for) and the
// weighted channel sums.
struct SFootprintSums {
    float w = 0.0f;
    float p = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// The window sums of the L pixels (x + j, y) with plane indices i + j:
// weight G(kx, ky) x range[L1 - L0]; channels in 16-bit units or (Unit)
// scaled to 0..1; the power sum only when Power. L > 1 only where all of
// them lie inside (MP_BilateralInside); each pixel's sums are taken in the
// same order as alone, so grouping never changes a result.
template <int L, bool Unit, bool Power>
inline void MP_FootprintSums(const SBilateralJob& c, const float* range, const float* power,
                             int32_t x, int32_t y, size_t i, SFootprintSums* out)
{
    const uint16_t* plane = c.luminance;
    const uint16_t* src = c.source;
    int32_t l0[L];
    for (int j = 0; j < L; ++j)
        l0[j] = plane[i + size_t(j)];
    // One array per sum, so that the lanes of a sum can share a register.
    float sw[L] = {}, sp[L] = {}, sr[L] = {}, sg[L] = {}, sb[L] = {};
    auto visit = [&](float gauss, size_t k) {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            const int32_t d = int32_t(plane[k + size_t(j)]) - l0[j];
            const float w = gauss * range[d];
            const uint16_t* px = src + 3 * (k + size_t(j));
            sw[j] += w;
            if constexpr (Power)
                sp[j] += w * power[d];
            if constexpr (Unit) {
                sr[j] += w * MP_SampleToFloat(px[0]);
                sg[j] += w * MP_SampleToFloat(px[1]);
                sb[j] += w * MP_SampleToFloat(px[2]);
            } else {
                sr[j] += w * float(px[0]);
                sg[j] += w * float(px[1]);
                sb[j] += w * float(px[2]);
            }
        }
    };
    const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
    if constexpr (L == 1)
        MP_BilateralWalk(c, x, y, rows, visit);
    else
        MP_BilateralWalkInside(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sw[j], sp[j], sr[j], sg[j], sb[j]};
}

// Rows [t.begin, t.end) of a bilateral kernel: the window sums of every
// pixel, in groups of 8 where the footprint needs neither cut nor wrap, then
// pixel(x, y, plane index, sums) stores the result.
template <bool Unit, bool Power, class Pixel>
inline void MP_FootprintRows(const SBilateralJob& c, const TaskFuncParams& t, const float* range,
                             const float* power, Pixel&& pixel)
{
    constexpr int kGroup = 8;
    SFootprintSums sums[kGroup];
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(c.width);
        int32_t x = 0;
        while (x < c.width) {
            const size_t i = row + size_t(x);
            int32_t n = 1;
            if (MP_BilateralInside(c, x, kGroup)) {
                n = kGroup;
                MP_FootprintSums<kGroup, Unit, Power>(c, range, power, x, y, i, sums);
            } else {
                MP_FootprintSums<1, Unit, Power>(c, range, power, x, y, i, sums);
            }
            for (int32_t j = 0; j < n; ++j)
                pixel(x + j, y, i + size_t(j), sums[j]);
            x += n;
        }
    }
}
