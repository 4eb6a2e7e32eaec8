// Distance of a pixel from the infinite line through two points, both the
// pixel and the points taken as fractions of width and height (no aspect
// correction, no half-pixel offset). The gradient, tilt-shift and fog
// kernels measure their effect weights with it.
#pragma once

#include <cmath>
#include <cstdint>

struct SLineDistance {
    float W, H, ax, ay, dx, dy, L2;

    // The line through (x1, y1) and (x2, y2); a line of no length measures
    // the distance from its first point.
    SLineDistance(int32_t width, int32_t height, float x1, float y1, float x2, float y2)
        : W(float(width)), H(float(height)), ax(x1), ay(y1), dx(x2 - x1), dy(y2 - y1)
    {
        L2 = dx * dx + dy * dy;
        if (!(L2 > 0.0f))
            L2 = 0.001f;
    }

    float At(int32_t x, int32_t y) const
    {
        const float fx = float(x) / W - ax, fy = float(y) / H - ay;
        const float t = (fx * dx + fy * dy) / L2;
        const float ex = fx - t * dx, ey = fy - t * dy;
        return std::sqrt(ex * ex + ey * ey);
    }
};
