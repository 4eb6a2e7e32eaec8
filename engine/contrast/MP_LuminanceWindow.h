// The shaped bilateral window of the local contrast kernels: rows -r..r and
// the half-width lx[500 + ky] of each row, sampled every `step` rows and
// columns, weighted by the Gaussian table times a range weight of the
// luminance difference to the centre. Rows never wrap; in panorama mode the
// columns wrap around the image.
#pragma once

#include "MP_Core.h"
#include "MP_Curves.h"
#include "MP_WindowShape.h"

#include <algorithm>
#include <cstdint>
#include <memory>

struct SLuminanceWindow {
    const uint16_t* luminance;  // plane, width x height
    const int16_t* lxRow;       // half-width of row ky at lxRow[ky]
    const float* gauss;         // Gaussian table at offset (0, 0)
    const float* range;         // range weight at range[d], d = -65535..65535
    const int32_t* wrap;        // column c at wrap[c] (panorama), else null
    int32_t width, height, radius, step;
    int32_t reach;  // widest half-width a row may take
};

// Column wrap of panorama mode for every column the window can reach
// (-r .. w - 1 + r), also for images narrower than the window.
struct SWindowWrap {
    std::unique_ptr<int32_t[]> table;

    // Null when the table cannot be had.
    const int32_t* Build(int32_t w, int32_t r)
    {
        table = MP_WindowWrapTable(w, r);
        return table ? table.get() + r : nullptr;
    }
};

// The window of a pass: the half-widths are held to 0..reach (by default the
// radius), the columns where the Gaussian table rows were filled.
inline SLuminanceWindow MP_MakeLuminanceWindow(const SJobContext& c, const float* range)
{
    return {c.luminance,
            c.params->lx + MP_MAX_KERNEL_HEIGHT,
            MP_GetGaussTable(),
            range,
            nullptr,
            c.width,
            c.height,
            c.radius,
            std::max(1, c.loopstep),
            c.radius};
}

// Widest half-width of the block's rows -r..r, held to 0..500 (the columns the
// Gaussian table has).
inline int32_t MP_WidestWindowRow(const MP_Params* p, int32_t r)
{
    int32_t reach = 0;
    r = std::clamp(r, 0, MP_MAX_KERNEL_HEIGHT);
    for (int32_t ky = -r; ky <= r; ++ky)
        reach = std::max<int32_t>(reach, p->lx[MP_MAX_KERNEL_HEIGHT + ky]);
    return std::min(reach, MP_MAX_KERNEL_HEIGHT);
}

// Calls f(pixel index, sample luminance, weight) for every sample of the
// window of (x, y), rows in order, columns left to right; k0 is the centre
// luminance the range weight compares with.
template <class F>
inline void MP_WalkLuminanceWindow(const SLuminanceWindow& win, int32_t x, int32_t y, int32_t k0,
                                   F&& f)
{
    const int32_t r = win.radius, step = win.step, w = win.width;
    const float* range = win.range - k0;
    const SFootprintRows rows = MP_WindowRows(r, step, y, win.height, win.wrap != nullptr);
    for (int32_t ky = rows.y1; ky <= rows.y2; ky += step) {
        const int32_t lx = std::clamp<int32_t>(win.lxRow[ky], 0, win.reach);
        const int64_t rowStart = int64_t(y + ky) * w;
        const uint16_t* row = win.luminance + rowStart;
        const float* g = win.gauss + ky * MP_GAUSS_TABLE_STRIDE;
        if (win.wrap) {
            for (int32_t kx = -lx; kx <= lx; kx += step) {
                const int32_t col = win.wrap[x + kx];
                const int32_t lk = row[col];
                f(rowStart + col, lk, g[kx] * range[lk]);
            }
        } else {
            const int32_t x2 = std::min(lx, w - 1 - x);
            for (int32_t kx = MP_WindowFirstInside(lx, x, step); kx <= x2; kx += step) {
                const int32_t lk = row[x + kx];
                f(rowStart + x + kx, lk, g[kx] * range[lk]);
            }
        }
    }
}

// Sum of the weighted sample luminances and of the weights.
inline void MP_LuminanceWindowSums(const SLuminanceWindow& win, int32_t x, int32_t y, int32_t k0,
                                   float& sum, float& weight)
{
    float s = 0.0f, wt = 0.0f;
    MP_WalkLuminanceWindow(win, x, y, k0, [&](int64_t, int32_t lk, float k) {
        s += float(lk) * k;
        wt += k;
    });
    sum = s;
    weight = wt;
}
