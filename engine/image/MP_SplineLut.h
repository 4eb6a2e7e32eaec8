// Lookup curve through a few control points: a natural cubic spline (second
// derivative 0 at both ends), evaluated at count + 1 evenly spaced positions
// from firstX to lastX. Negative values are stored as 0.
#pragma once

#include <cstdint>

// At most this many points are used; further points are ignored.
constexpr int32_t MP_SPLINE_MAX_POINTS = 500;

// out has count + 1 entries; xs ascending. With fewer than two points the
// curve is constant (the one point's y, or 0 without points).
void MP_CalcSplineLut(float firstX, float lastX, int32_t count, float* out, int32_t n,
                      const float* xs, const float* ys);
