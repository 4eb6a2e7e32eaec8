// Rotation geometry shared by the rotated match and the rotation alignment:
// the image frame's corners rotated about a centre, and the source position
// of a destination pixel, interpolated linearly along the rotated edges.
#pragma once

#include <cmath>
#include <cstdint>

namespace mp_align {

// Corners (0, 0), (w, 0), (0, h), (w, h) rotated about (cx, cy).
struct RotatedFrame {
    double x[4], y[4];
};

inline RotatedFrame rotateFrame(int32_t w, int32_t h, float angle, float cx, float cy)
{
    const double c = std::cos(double(angle)), s = std::sin(double(angle));
    const double px[4] = {0.0, double(w), 0.0, double(w)};
    const double py[4] = {0.0, 0.0, double(h), double(h)};
    RotatedFrame f;
    for (int i = 0; i < 4; ++i) {
        const double dx = px[i] - cx, dy = py[i] - cy;
        f.x[i] = cx + dx * c - dy * s;
        f.y[i] = cy + dx * s + dy * c;
    }
    return f;
}

// The source ends of destination row y: left between corners (0, 0) and
// (0, h), right between (w, 0) and (w, h), at y / h.
struct RotatedRow {
    double lx, ly, dx, dy;  // left end and (right end - left end)
};

inline RotatedRow rotatedRow(const RotatedFrame& f, int32_t y, int32_t h)
{
    const double lx = f.x[0] + (f.x[2] - f.x[0]) * y / h;
    const double ly = f.y[0] + (f.y[2] - f.y[0]) * y / h;
    const double rx = f.x[1] + (f.x[3] - f.x[1]) * y / h;
    const double ry = f.y[1] + (f.y[3] - f.y[1]) * y / h;
    return {lx, ly, rx - lx, ry - ly};
}

// Source position of column x of the row: left + x / w x (right - left).
inline void rotatedPosition(const RotatedRow& r, int32_t x, int32_t w, double* px, double* py)
{
    *px = r.lx + r.dx * x / w;
    *py = r.ly + r.dy * x / w;
}

// Whether a position truncated toward zero lies in 0..n-1 (not a number
// lies outside).
inline bool truncInside(double v, int32_t n) { return v > -1.0 && v < double(n); }

}  // namespace mp_align
