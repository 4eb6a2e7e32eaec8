// A double-precision model of the edge-preserving smoothing in its two
// forms: the CPU kernel (Gaussian weight exp(-r^2 / (2 R^2)) from the
// exponential table, e^-1 at and beyond r^2 = 2 R^2; luminances from the
// 14-bit fixed-point plane, a negative difference weighing as |d| - 1, mask
// curve at the plane's luminance)
// and the device version (exp(-r^2 / R^2), luminances from the float colour,
// mask curve at that luminance). Everything else is shared: the footprint
// (rows and columns stepped in from -R and -lx, cut at the image), the range
// weight 1 / (|d| + 0.05), the edge share t = weighted mean of |d|^e, the
// mix, layer opacity and curve. The difference of the two models is what
// the device's listed differences make of an image; the kernels' own
// results differ from their model by rounding only.
#pragma once

#include "MP_Core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace image_smooth_model {

// How far a kernel's difference may stray from the models' difference: both
// stores truncate (each result lies within one unit below its model value,
// so the two truncations together stay below one unit), and the float sums
// over the footprint, the CPU's quantised weight tables and the device's
// native exponential and power functions move a result by well under a
// unit here.
constexpr double kResidual = 2.0;

enum class EForm { CPU, Device };

// The block's mask spline (coefficients as the scheduler stored them).
inline double Spline(double x, const MP_Params& p)
{
    int idx = 1;
    for (int i = 2; i <= 6; ++i)
        if (x >= p.xp[i])
            idx = i;
    const double t = x - p.xp[idx];
    const double y = ((p.d[idx] * t + p.c[idx]) * t + p.b[idx]) * t + p.a[idx];
    return std::clamp(y, 0.0, 1.0);
}

// Luminance 0..1 of sample i in the given form.
inline double Luminance(const uint16_t* s, const MP_Params& p, EForm form)
{
    if (form == EForm::CPU) {
        const int32_t wr = int32_t(p.lumr * 16384.0f), wg = int32_t(p.lumg * 16384.0f),
                      wb = int32_t(p.lumb * 16384.0f);
        return double((wr * s[0] + wg * s[1] + wb * s[2]) >> 14) / 65535.0;
    }
    return (p.lumr * double(s[0]) + p.lumg * double(s[1]) + p.lumb * double(s[2])) / 65535.0;
}

// The luminance distance that weighs a sample. The CPU's difference tables
// hold |d| for d >= 0 and mirror it shifted by one below, so a negative
// difference d reads the entry of |d| - 1.
inline double Distance(double d, EForm form)
{
    if (form == EForm::Device || d >= 0.0)
        return std::fabs(d);
    return double(-std::lround(d * 65535.0) - 1) / 65535.0;
}

// Radius R and step of the block as the block's scheduler filled it: radius
// trunc(p0 x 500 x f x u), step loopstep + R0 / trunc(multiplier), R cut to
// a multiple of the step, at least 1.
struct SSizeStep {
    int r, step;
};
inline SSizeStep SizeStep(const MP_Params& p)
{
    const int r0 = int(p.p[0][0] * 500.0f * p.previewscalingfactor * p.unit_kernel_multiplier);
    const int step = std::max(1, p.loopstep + r0 / std::max(1, int(p.cpu_loopstep_mulitplier)));
    return {std::max(1, r0 - r0 % step), step};
}

// The result of every sample in 16-bit units before the store (no clamp, no
// truncation), for a plain layer (type 0) and no geometry.
inline std::vector<double> Run(const std::vector<uint16_t>& src, int w, int h, const MP_Params& p,
                               EForm form)
{
    const SSizeStep ks = SizeStep(p);
    const int R = ks.r, n = ks.step;
    // The CPU's Gaussian comes from the engine's exponential table: entry
    // min(65535, trunc(F d^2)), F = 65535 / (2 R^2) in single precision,
    // so it stays at e^-1 from d^2 = 2 R^2 on (footprint corners).
    const float F = 65535.0f / float(2 * R * R);
    auto gauss = [&](int d2) {
        if (form == EForm::Device)
            return std::exp(-double(d2) / (double(R) * R));
        const float v = F * float(d2);
        return std::exp(-double(v >= 65535.0f ? 65535 : int(v)) / 65535.0);
    };
    const double e = float((std::clamp(p.p[1][0], 0.0f, 1.0f) * 0.999f + 0.001f) * 2.0f);
    const double opacity = double(p.p[3][1]) * 0.01;
    std::vector<double> lum(size_t(w) * h);
    for (size_t i = 0; i < lum.size(); ++i)
        lum[i] = Luminance(&src[3 * i], p, form);
    std::vector<double> out(src.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i0 = size_t(y) * w + x;
            const double l0 = lum[i0];
            double W = 0, P = 0, S[3] = {0, 0, 0};
            int y1 = -R;
            while (y + y1 < 0)
                y1 += n;
            for (int dy = y1; dy <= std::min(R, h - 1 - y); dy += n) {
                const int l = std::clamp<int>(p.lx[MP_MAX_KERNEL_HEIGHT + dy], 0, 500);
                int x1 = -l;
                while (x + x1 < 0)
                    x1 += n;
                for (int dx = x1; dx <= std::min(l, w - 1 - x); dx += n) {
                    const size_t i = size_t(y + dy) * w + (x + dx);
                    const double d = Distance(lum[i] - l0, form);
                    const double wt = gauss(dx * dx + dy * dy) / (d + 0.05);
                    W += wt;
                    P += wt * std::pow(d, e);
                    for (int c = 0; c < 3; ++c)
                        S[c] += wt * src[3 * i + c];
                }
            }
            const double m = Spline(l0, p);
            for (int c = 0; c < 3; ++c) {
                const double o = src[3 * i0 + c];
                double v = o;
                if (W > 0) {
                    const double t = P / W;
                    v = t * o + (1.0 - t) * S[c] / W;
                }
                v = m * v + (1.0 - m) * o;
                out[3 * i0 + c] = opacity * v + (1.0 - opacity) * o;
            }
        }
    return out;
}

// The most by which (a - b) departs from (ma - mb), the two models' own
// difference: what is left beside the listed differences.
inline double Residual(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b,
                       const std::vector<double>& ma, const std::vector<double>& mb)
{
    double most = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double want = std::clamp(ma[i], 0.0, 65535.0) - std::clamp(mb[i], 0.0, 65535.0);
        most = std::max(most, std::fabs((double(a[i]) - double(b[i])) - want));
    }
    return most;
}

}  // namespace image_smooth_model
