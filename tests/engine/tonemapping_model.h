// A naive model of the windowed tone-mapping kernels for tiny images: the
// window walked pixel by pixel with the rules written out (step grid at the
// top edge, held at row 0 in panorama mode, row half-widths from the block
// even beyond K, columns wrapped in panorama mode), and the per-pixel tail
// with tone compression off (p2 = 0 on images below 0.99), edge protection
// off and a flat curve of 1.
#pragma once

#include "MP_Core.h"
#include "MP_Curves.h"
#include "MP_State.h"

#include "engine/small_kernel_fixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tm_model {

// Tone-mapping rows: radius K (step 1 unless loopstep says otherwise), the
// strength p1, no light compression, no edge protection, curve 1, plain layer.
inline std::unique_ptr<MP_Params> Controls(int32_t K, float p1, int32_t loopstep = 1)
{
    auto p = small_kernels::Block(5, 6);
    p->p[0][0] = (float(K) + 0.5f) / 500.0f;
    p->p[1][0] = p1;
    p->previewscalingfactor = 1.0f;
    p->unit_kernel_multiplier = 1.0f;
    p->loopstep = loopstep;
    p->cpu_loopstep_mulitplier = 1000.0f;
    p->kernel_exponent = 2.0f;
    MP_CalcKernelWidths(K, p.get());
    return p;
}

// Colour noise over a ramp, kept below 0.9 so tone compression stays off.
inline small_kernels::Image Scene(int32_t w, int32_t h)
{
    small_kernels::Image img = small_kernels::Noise(w, h, 5000);
    for (auto& v : img)
        v = uint16_t(std::min<int32_t>(v, 56000));
    return img;
}

struct Sums {
    float sw = 0.0f, sl = 0.0f, sd = 0.0f;
};

inline float Range(int32_t d) { return float(1.0 / (double(d) * double(MP_INV65535) + 0.001)); }

inline float Spatial(float f, int32_t kx, int32_t ky)
{
    const float v = f * float(kx * kx + ky * ky);
    return MP_GetExpTable()[v >= 65535.0f ? 65535 : (v > 0.0f ? int32_t(v) : 0)];
}

inline void Add(Sums& s, int32_t l0, int32_t l1, float spatial)
{
    const int32_t d = std::abs(l0 - l1);
    const float w = spatial * Range(d);
    s.sw += w;
    s.sl += w * float(l1);
    s.sd += w * float(d);
}

// The window of radius K and step s around (x, y), weight factor 1/K².
inline Sums Window(const std::vector<int32_t>& plane, int32_t w, int32_t h, const MP_Params& p,
                   int32_t K, int32_t step, int32_t x, int32_t y, bool pano)
{
    const float f = 1.0f / float(K * K);
    const int32_t l0 = plane[size_t(y) * w + x];
    Sums s;
    int32_t y1 = -K;
    if (pano)
        y1 = y - K < 0 ? -y : -K;
    else
        while (y + y1 < 0)
            y1 += step;
    const int32_t y2 = y + K >= h - 1 ? h - 1 - y : K;
    for (int32_t ky = y1; ky <= y2; ky += step) {
        const int32_t L = p.lx[MP_MAX_KERNEL_HEIGHT + ky];
        int32_t x1 = -L, x2 = L;
        if (!pano) {
            while (x + x1 < 0)
                x1 += step;
            if (x + L >= w - 1)
                x2 = w - 1 - x;
        }
        for (int32_t kx = x1; kx <= x2; kx += step) {
            const int32_t col = pano ? ((x + kx) % w + w) % w : x + kx;
            Add(s, l0, plane[size_t(y + ky) * w + col], Spatial(f, kx, ky));
        }
    }
    return s;
}

// The fixed 3 x 3 neighbourhood of the radius-1 worker (rows clamped and
// counted again, columns clamped or wrapped), centre weight `centre`,
// edges `edge` x R, diagonals `diagonal` x R.
inline Sums Radius1(const std::vector<int32_t>& plane, int32_t w, int32_t h, int32_t x, int32_t y,
                    bool pano, float centre, float edge, float diagonal)
{
    const int32_t l0 = plane[size_t(y) * w + x];
    Sums s;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t yy = std::clamp(y + dy, 0, h - 1);
            const int32_t xx = pano ? (x + dx + w) % w : std::clamp(x + dx, 0, w - 1);
            if (dx == 0 && dy == 0) {
                s.sw += centre;
                s.sl += centre * float(l0);
                continue;
            }
            Add(s, l0, plane[size_t(yy) * w + xx], dx == 0 || dy == 0 ? edge : diagonal);
        }
    return s;
}

struct RGB {
    float r, g, b;
};

// Brightness damping 0.7 and dark compression of the tail.
inline RGB Damp(RGB cb, RGB ce, const MP_Params& p, float lum0)
{
    float r = p.lumr * ce.r + p.lumg * ce.g + p.lumb * ce.b;
    r = std::clamp(r, 0.0f, 1.0f);
    float a = (0.5f - lum0) * 2.0f;
    a = a * (a * a);
    a = a * a;
    const float v = 1.0f - r * 0.7f;
    const float kb = a + (1.0f - a) * (1.0f - v), ke = (1.0f - a) * v;
    return {cb.r * kb + ce.r * ke, cb.g * kb + ce.g * ke, cb.b * kb + ce.b * ke};
}

inline uint16_t Store(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    return uint16_t(int32_t(v * 65535.0f));
}

// Runs f(c0, lum0, l0, m, dist) -> ce over every pixel with the given sums
// and returns the stored image (curve 1: the damped mapping itself).
template <class SumsAt, class Mapping>
inline small_kernels::Image Apply(const small_kernels::Image& src, int32_t w, int32_t h,
                                  const MP_Params& p, SumsAt&& sumsAt, Mapping&& mapping)
{
    const std::vector<int32_t> plane = small_kernels::LumPlane(src);
    small_kernels::Image out(src.size());
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            const Sums s = sumsAt(plane, x, y);
            const float n = (1.0f / s.sw) / 65535.0f;
            const RGB c0 = {float(src[3 * i]) * MP_INV65535, float(src[3 * i + 1]) * MP_INV65535,
                            float(src[3 * i + 2]) * MP_INV65535};
            const float lum0 = float(plane[i]) * MP_INV65535;
            const RGB ce = Damp(c0, mapping(c0, lum0, s.sl * n, s.sd * n), p, lum0);
            out[3 * i] = Store(ce.r);
            out[3 * i + 1] = Store(ce.g);
            out[3 * i + 2] = Store(ce.b);
        }
    return out;
}

// The constant-gradient mapping: F = s (r + 0.75 (1 - r)/(m + 0.01)) + 1 - s.
inline auto ConstGradient(float s)
{
    return [s](RGB c, float, float m, float dist) {
        const float r = float(std::sqrt(double(float(std::sqrt(double(dist))))));
        const float flat = 0.75f * (1.0f - r) / (m + 0.01f);
        const float F = s * (r + flat) + (1.0f - s);
        return RGB{F * c.r, F * c.g, F * c.b};
    };
}

}  // namespace tm_model
