// The footprint walk shared by the bilateral row workers: rows dy = y1..y2
// and columns dx = x1..x2 in steps of n, cut at the image (rows always,
// columns outside panorama mode) or wrapped (columns in panorama mode).
#pragma once

#include "denoise/MP_DeNoiseBilateral.h"

#include "MP_Curves.h"
#include "MP_WindowShape.h"

#include <cstddef>
#include <cstdint>

// The lambdas of the footprint walks and sums go into the row loops that call
// them, so that they are built for the same vector unit (the row loops come
// in more than one build).
#define MP_LANE_INLINE __attribute__((always_inline))

// Half-widths of rows -k..k (k = c.radius) from the block's lx, held to
// 0..500, into c.halfWidth, and their widest into c.reach.
void MP_BilateralSetFootprint(SBilateralJob& c, const MP_Params* p);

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
inline SFootprintRows MP_BilateralFootprintRows(const SBilateralJob& c, int32_t y)
{
    return MP_WindowRows(c.radius, c.loopstep, y, c.height, c.panorama != 0);
}

// For every footprint row dy of row y, row(half-width l of the row, plane
// index of column 0 of row y + dy, Gauss weights of the row at dx = 0).
template <class Row>
[[gnu::always_inline]] inline void MP_BilateralRows(const SBilateralJob& c, int32_t y,
                                                    SFootprintRows rows, Row&& row)
{
    for (int32_t dy = rows.y1; dy <= rows.y2; dy += c.loopstep)
        row(c.halfWidth[MP_MAX_KERNEL_HEIGHT + dy], size_t(y + dy) * size_t(c.width),
            c.gauss + dy * MP_GAUSS_TABLE_STRIDE);
}

// The footprint rows of (x, y) for a pixel at least `reach` from both side
// edges (no cut, no wrap): visit(gauss weight of (dx, dy), plane index).
// Visiting index i + j for j < L serves L neighbouring pixels at once when
// all of them lie that far inside.
template <class Visit>
[[gnu::always_inline]] inline void MP_BilateralWalkInside(const SBilateralJob& c, int32_t x,
                                                          int32_t y, SFootprintRows rows,
                                                          Visit&& visit)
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

// The footprint rows of the L pixels x..x+L-1 (all of them in the image) for
// a group that reaches past a side edge: for every column dx of the grid
// -l..l, visit(gauss weight of (dx, dy), index, in) with index[j] the plane
// index of pixel j's sample and in[j] whether it belongs to pixel j's
// footprint. A column cut off at the edge gives a column inside the image
// and in[j] false; in panorama mode every column wraps and counts. Per pixel
// the samples that count come in the order MP_BilateralWalk gives them.
template <int L, class Visit>
[[gnu::always_inline]] inline void MP_BilateralWalkEdge(const SBilateralJob& c, int32_t x,
                                                        int32_t y, SFootprintRows rows,
                                                        Visit&& visit)
{
    const int32_t n = c.loopstep;
    const int32_t w = c.width;
    MP_BilateralRows(c, y, rows, [&](int32_t l, size_t row, const float* g) MP_LANE_INLINE {
        for (int32_t dx = -l; dx <= l; dx += n) {
            size_t index[L];
            bool in[L];
            for (int j = 0; j < L; ++j) {
                const int32_t col = x + j + dx;
                in[j] = c.panorama || (col >= 0 && col < w);
                const int32_t at =
                    c.panorama ? c.wrap[col] : (col < 0 ? 0 : (col < w ? col : w - 1));
                index[j] = row + size_t(at);
            }
            visit(g[dx], index, in);
        }
    });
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
    MP_BilateralRows(c, y, rows, [&](int32_t l, size_t row, const float* g) MP_LANE_INLINE {
        if (c.panorama) {
            const int32_t* wrap = c.wrap + x;
            for (int32_t dx = -l; dx <= l; dx += n)
                visit(g[dx], row + size_t(wrap[dx]));
        } else {
            const int32_t x1 = MP_WindowFirstInside(l, x, n);
            const int32_t x2 = x + l >= w - 1 ? w - 1 - x : l;
            const size_t centre = row + size_t(x);
            for (int32_t dx = x1; dx <= x2; dx += n)
                visit(g[dx], centre + ptrdiff_t(dx));
        }
    });
}
