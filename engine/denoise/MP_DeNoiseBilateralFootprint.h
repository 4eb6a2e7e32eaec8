// The footprint walk shared by the bilateral row workers: rows dy = y1..y2
// and columns dx = x1..x2 in steps of n, cut at the image (rows always,
// columns outside panorama mode) or wrapped (columns in panorama mode).
#pragma once

#include "MP_DeNoiseBilateral.h"

#include "MP_Curves.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// Half-widths of rows -k..k (k = c.radius) from the block's lx, held to
// 0..500, into c.halfWidth, and their widest into c.reach.
void MP_BilateralSetFootprint(SBilateralJob& c, const MP_Params* p);

// Column wrap table of panorama mode for columns -reach..w-1+reach, so that a
// footprint wider than the image still wraps into it; null when it cannot be
// allocated. The walk reads it through a pointer to the entry of column 0.
std::unique_ptr<int32_t[]> MP_BilateralWrapTable(int32_t w, int32_t reach);

// trunc(v) held to 0..500, so that a radius from a preset can neither reach
// past the footprint and Gaussian tables nor overflow.
int32_t MP_BilateralKernelSize(long double v);

// Kernel size k and loop step n of the colour-cloud radius rule:
// k = trunc(p0 x 500 x f x u), n = loopstep + k / trunc(cpu multiplier)
// (at least 1), k cut to a multiple of n and at least 1.
struct SBilateralSizeStep {
    int32_t k;
    int32_t n;
};
SBilateralSizeStep MP_BilateralWideSizeStep(const MP_Params* p);

// Row offsets of the footprint of row y.
struct SFootprintRows {
    int32_t y1;
    int32_t y2;
};

inline SFootprintRows MP_BilateralFootprintRows(const SBilateralJob& c, int32_t y)
{
    const int32_t k = c.radius;
    const int32_t n = c.loopstep;
    int32_t y1 = -k;
    if (y + y1 < 0) {
        if (c.panorama)
            y1 = -y;
        else
            y1 += (k - y + n - 1) / n * n;  // first -k + m n with y + y1 >= 0
    }
    const int32_t y2 = y + k >= c.height - 1 ? c.height - 1 - y : k;
    return {y1, y2};
}

// The footprint rows of (x, y) for a pixel at least `reach` from both side
// edges (no cut, no wrap): visit(gauss weight of (dx, dy), plane index).
// Visiting index i + j for j < L serves L neighbouring pixels at once when
// all of them lie that far inside.
template <class Visit>
[[gnu::always_inline]] inline void MP_BilateralWalkInside(const SBilateralJob& c, int32_t x, int32_t y,
                                   SFootprintRows rows, Visit&& visit)
{
    const int32_t n = c.loopstep;
    for (int32_t dy = rows.y1; dy <= rows.y2; dy += n) {
        const int32_t l = c.halfWidth[MP_MAX_KERNEL_HEIGHT + dy];
        const size_t centre = size_t(y + dy) * size_t(c.width) + size_t(x);
        const float* g = c.gauss + dy * MP_GAUSS_TABLE_STRIDE;
        for (int32_t dx = -l; dx <= l; dx += n)
            visit(g[dx], centre + ptrdiff_t(dx));
    }
}

// Whether pixels x..x+count-1 all lie at least `reach` from both side edges.
inline bool MP_BilateralInside(const SBilateralJob& c, int32_t x, int32_t count)
{
    return x >= c.reach && x + count - 1 + c.reach <= c.width - 1;
}

// Calls visit(gauss weight of (dx, dy), plane index of the sample) for every
// sample of the footprint of (x, y). Columns at least `reach` from both edges
// take neither the cut nor the wrap (the same samples either way).
template <class Visit>
inline void MP_BilateralWalk(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                             Visit&& visit)
{
    if (MP_BilateralInside(c, x, 1)) {
        MP_BilateralWalkInside(c, x, y, rows, visit);
        return;
    }
    const int32_t n = c.loopstep;
    const int32_t w = c.width;
    for (int32_t dy = rows.y1; dy <= rows.y2; dy += n) {
        const int32_t l = c.halfWidth[MP_MAX_KERNEL_HEIGHT + dy];
        const size_t row = size_t(y + dy) * size_t(w);
        const float* g = c.gauss + dy * MP_GAUSS_TABLE_STRIDE;
        if (c.panorama) {
            const int32_t* wrap = c.wrap + x;
            for (int32_t dx = -l; dx <= l; dx += n)
                visit(g[dx], row + size_t(wrap[dx]));
        } else {
            int32_t x1 = -l;
            if (x + x1 < 0)
                x1 += (l - x + n - 1) / n * n;  // first -l + m n with x + x1 >= 0
            const int32_t x2 = x + l >= w - 1 ? w - 1 - x : l;
            const size_t centre = row + size_t(x);
            for (int32_t dx = x1; dx <= x2; dx += n)
                visit(g[dx], centre + ptrdiff_t(dx));
        }
    }
}
