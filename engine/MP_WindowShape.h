// Shape rules shared by the sparse window walks: which rows and columns of a
// window sampled every `step` lie inside the image, and the column wrap of
// panorama mode.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

// Row offsets y1..y2 of a window around one row.
struct SFootprintRows {
    int32_t y1;
    int32_t y2;
};

// First of -l, -l + step, ... that lands at or after 0 from p.
// In 64 bits: a loop step or radius from a hostile block may be near the
// int32 limits.
inline int32_t MP_WindowFirstInside(int32_t l, int32_t p, int32_t step)
{
    const int64_t first = -int64_t(l);
    const int64_t s = step > 0 ? step : 1;
    const int64_t inside = p + first >= 0 ? first : first + (-(p + first) + s - 1) / s * s;
    return int32_t(std::clamp<int64_t>(inside, INT32_MIN, INT32_MAX));
}

// Rows -r..r of the window of row y, cut at the bottom edge; at the top
// edge cut to the step grid, or in panorama mode simply held at row 0.
inline SFootprintRows MP_WindowRows(int32_t r, int32_t step, int32_t y, int32_t height,
                                    bool panorama)
{
    const int32_t y1 = panorama ? std::max(-r, -y) : MP_WindowFirstInside(r, y, step);
    return {y1, std::min(r, height - 1 - y)};
}

// Column wrap table of panorama mode for columns -reach..w-1+reach, so that a
// window wider than the image still wraps into it; null when it cannot be
// allocated. Walks read it through a pointer to the entry of column 0.
std::unique_ptr<int32_t[]> MP_WindowWrapTable(int32_t w, int32_t reach);
