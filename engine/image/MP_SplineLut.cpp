// Natural cubic spline lookup table, all arithmetic in float.
#include "MP_SplineLut.h"

#include <algorithm>

namespace {

constexpr float kThird = 0.333333f;

// Coefficients of the n - 1 segments: value = ((d t + c) t + b) t + y.
struct SSplineCoefficients {
    float b[MP_SPLINE_MAX_POINTS], c[MP_SPLINE_MAX_POINTS], d[MP_SPLINE_MAX_POINTS];
};

// Solves the tridiagonal system for the segment coefficients: a forward sweep builds l, mu and z,
// then back substitution gives c, b and d. c[0] comes out 0 because z[0] and mu[0] are 0, and c[n
// - 1] is set to 0, so both ends are natural.
void solve(int32_t n, const float* x, const float* y, SSplineCoefficients& k)
{
    float h[MP_SPLINE_MAX_POINTS], alpha[MP_SPLINE_MAX_POINTS];
    float l[MP_SPLINE_MAX_POINTS], mu[MP_SPLINE_MAX_POINTS], z[MP_SPLINE_MAX_POINTS];
    for (int32_t i = 0; i < n - 1; ++i)
        h[i] = x[i + 1] - x[i];
    // alpha[i] is 3 × (slope right of point i − slope left of it), written over one common
    // denominator because x[i + 1] − x[i - 1] equals h[i - 1] + h[i].
    for (int32_t i = 1; i < n - 1; ++i)
        alpha[i] = 3.0f * (y[i + 1] * h[i - 1] - y[i] * (x[i + 1] - x[i - 1]) + y[i - 1] * h[i]) /
                   (h[i - 1] * h[i]);
    l[0] = 1.0f;
    mu[0] = z[0] = 0.0f;
    for (int32_t i = 1; i < n - 1; ++i) {
        l[i] = 2.0f * (x[i + 1] - x[i - 1]) - h[i - 1] * mu[i - 1];
        // A zero pivot, for example from three equal x values in a row, is replaced by a small
        // number so the divisions below stay finite.
        if (l[i] == 0.0f)
            l[i] = 0.001f;
        mu[i] = h[i] / l[i];
        z[i] = (alpha[i] - h[i - 1] * z[i - 1]) / l[i];
    }
    z[n - 1] = 0.0f;
    k.c[n - 1] = 0.0f;
    for (int32_t j = n - 2; j >= 0; --j) {
        k.c[j] = z[j] - mu[j] * k.c[j + 1];
        const float hj = h[j] == 0.0f ? 0.001f : h[j];
        k.b[j] = (y[j + 1] - y[j]) / hj - hj * (k.c[j + 1] + 2.0f * k.c[j]) * kThird;
        k.d[j] = (k.c[j + 1] - k.c[j]) / hj * kThird;
    }
}

}  // namespace

void MP_CalcSplineLut(float firstX, float lastX, int32_t count, float* out, int32_t n,
                      const float* xs, const float* ys)
{
    if (!out || count < 0)
        return;
    n = std::min(n, MP_SPLINE_MAX_POINTS);
    if (n < 2 || !xs || !ys) {
        const float v = (n >= 1 && ys) ? std::max(ys[0], 0.0f) : 0.0f;
        std::fill(out, out + count + 1, v);
        return;
    }
    // Each thread keeps its own coefficients between calls, so concurrent callers never share
    // them.
    static thread_local SSplineCoefficients k;
    solve(n, xs, ys, k);
    // Example: firstX 0, lastX 1 and count 4 give step 0.25 and positions 0, 0.25, 0.5, 0.75 and
    // 1; count 0 writes only out[0], taken at firstX.
    const float step = count > 0 ? (lastX - firstX) * (1.0f / float(count)) : 0.0f;
    float x = firstX;
    int32_t j = 0;
    for (int32_t i = 0; i <= count; ++i, x += step) {
        // j only moves forward, which relies on xs being ascending and step not negative;
        // positions before xs[0] stay on segment 0 and follow its cubic.
        while (j < n - 1 && xs[j + 1] <= x)
            ++j;
        float v;
        if (j >= n - 1) {
            v = ys[n - 1];  // beyond the last point
        } else {
            const float t = x - xs[j];
            v = ((k.d[j] * t + k.c[j]) * t + k.b[j]) * t + ys[j];
        }
        out[i] = v < 0.0f ? 0.0f : v;
    }
}
