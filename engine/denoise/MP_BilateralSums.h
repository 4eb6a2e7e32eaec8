// Weighted colour sums over a bilateral footprint, shared by the bilateral
// colour-noise kernels and the colour-selective smoothing: the weight sum,
// the weighted channel sums (16-bit units) and one more weighted value the
// kernel's weight rule gives per sample.
#pragma once

#include "common/MP_BilateralFootprint.h"

#include <cstddef>
#include <cstdint>

struct SBilateralSums {
    float w = 0.0f;
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float d = 0.0f;  // sum of weight x the rule's extra value
};

// Pixels whose footprints lie inside are taken this many at a time: their
// sums run side by side, which hides the latency of the additions.
constexpr int MP_BILATERAL_LANES = 8;

// Number of pixels from x on that are summed together: a whole group
// wherever one fits before `end`.
inline int32_t MP_BilateralGroupSize(int32_t x, int32_t end)
{
    return x + MP_BILATERAL_LANES <= end ? MP_BILATERAL_LANES : 1;
}

// Sums of L neighbouring pixels x..x+L-1 whose footprints reach past a side
// edge, over MP_BilateralWalkEdge: a sample outside a pixel's footprint adds
// weight 0 and extra value 0, which leaves its sums as they are (all sums
// are >= +0 or NaN), so each pixel's sums come out as alone.
template <int L, bool kExtra, class Weight>
[[gnu::always_inline]] inline void MP_BilateralSumColoursEdge(const SBilateralJob& c, int32_t x,
                                                              int32_t y, SFootprintRows rows,
                                                              const int32_t* centre, Weight weight,
                                                              SBilateralSums* out)
{
    const uint16_t* plane = c.luminance;
    const uint16_t* src = c.source;
    float sw[L] = {}, sr[L] = {}, sg[L] = {}, sb[L] = {}, sd[L] = {};
    auto visit = [&](float gauss, const size_t* i, const bool* in) MP_LANE_INLINE {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            float extra;
            float w = weight(gauss, plane[i[j]], centre[j], extra);
            w = in[j] ? w : 0.0f;
            extra = in[j] ? extra : 0.0f;
            const float v[3] = {float(src[3 * i[j]]), float(src[3 * i[j] + 1]),
                                float(src[3 * i[j] + 2])};
            sw[j] += w;
            sr[j] += w * v[0];
            sg[j] += w * v[1];
            sb[j] += w * v[2];
            if constexpr (kExtra)
                sd[j] += w * extra;
        }
    };
    MP_BilateralWalkEdge<L>(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sw[j], sr[j], sg[j], sb[j], sd[j]};
}

// Sums of L neighbouring pixels at once (L > 1 near a side edge through
// MP_BilateralSumColoursEdge); each pixel's sums are taken in the same order
// as alone, so grouping never changes a result. weight(gauss, l, C, extra)
// gives a sample's weight from the Gauss factor, its luminance l and the
// centre's C, and sets the extra value summed into d when kExtra.
template <int L, bool kExtra, class Weight>
[[gnu::always_inline]] inline void MP_BilateralSumColours(const SBilateralJob& c, int32_t x,
                                                          int32_t y, SFootprintRows rows,
                                                          const int32_t* centre, Weight weight,
                                                          SBilateralSums* out)
{
    if (L > 1 && !MP_BilateralInside(c, x, L)) {
        MP_BilateralSumColoursEdge<L, kExtra>(c, x, y, rows, centre, weight, out);
        return;
    }
    const uint16_t* plane = c.luminance;
    const uint16_t* src = c.source;
    // One array per sum, so that the lanes of a sum can share a register.
    float sw[L] = {}, sr[L] = {}, sg[L] = {}, sb[L] = {}, sd[L] = {};
    auto visit = [&](float gauss, size_t i) {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            const uint16_t* px = src + 3 * (i + size_t(j));
            float extra;
            const float w = weight(gauss, plane[i + size_t(j)], centre[j], extra);
            sw[j] += w;
            sr[j] += w * float(px[0]);
            sg[j] += w * float(px[1]);
            sb[j] += w * float(px[2]);
            if constexpr (kExtra)
                sd[j] += w * extra;
        }
    };
    if constexpr (L == 1)
        MP_BilateralWalk(c, x, y, rows, visit);
    else
        MP_BilateralWalkInside(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sw[j], sr[j], sg[j], sb[j], sd[j]};
}
