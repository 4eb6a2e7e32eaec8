// Line workers of the box blurs: one row in the horizontal direction, a range
// of columns in the vertical direction, with the edge repeated or wrapped.
// Internal to the box blurs; the layouts below say which channels of a pixel
// are blurred and how a window sum becomes an output value.
#pragma once

#include <algorithm>
#include <cstdint>

namespace mp_boxblur {

// Integer scale: K = 65536 / (2r + 1); ((S >> 8) * K) >> 8, arithmetic shifts.
struct IntScale {
    int32_t k;
    int32_t operator()(int32_t s) const { return ((s >> 8) * k) >> 8; }
};

struct FloatScale {
    float q;
    float operator()(float s) const { return s * q; }
};

struct FloatScaleNonNegative {
    float q;
    float operator()(float s) const
    {
        const float v = s * q;
        return v < 0.0f ? 0.0f : v;
    }
};

struct Identity {
    float operator()(float s) const { return s; }
};

// Layout traits: element type T, accumulator A, pixel stride PS, channel
// count NC, channel spacing CS (channels 0, CS, 2 CS, ...), and the scales of
// the two directions for a pass radius r.
template <class TT, int PSv, int NCv, int CSv>
struct IntLayout {
    using T = TT;
    using A = int32_t;
    static constexpr int PS = PSv, NC = NCv, CS = CSv;
    static IntScale hScale(int32_t r) { return {65536 / (2 * r + 1)}; }
    static IntScale vScale(int32_t r) { return {65536 / (2 * r + 1)}; }
};

using LayoutS16 = IntLayout<int16_t, 1, 1, 1>;
using LayoutU16 = IntLayout<uint16_t, 1, 1, 1>;
using LayoutRGB48 = IntLayout<uint16_t, 3, 3, 1>;
using LayoutChannels02 = IntLayout<uint16_t, 3, 2, 2>;

inline float reciprocalWindow(int32_t r) { return 1.0f / float(2 * r + 1); }

struct LayoutFloat {
    using T = float;
    using A = float;
    static constexpr int PS = 1, NC = 1, CS = 1;
    static FloatScale hScale(int32_t r) { return {reciprocalWindow(r)}; }
    static FloatScaleNonNegative vScale(int32_t r) { return {reciprocalWindow(r)}; }
};

struct LayoutRGBF {
    using T = float;
    using A = float;
    static constexpr int PS = 3, NC = 3, CS = 1;
    static Identity hScale(int32_t) { return {}; }
    static FloatScale vScale(int32_t r)
    {
        const float n = float(2 * r + 1);
        return {(1.0f / n) / n};
    }
};

// Horizontal direction, edge repeated, radius r <= w - 1.
// S starts as r * P[0] + P[0] + ... + P[r - 1]; for every k the value at
// min(k + r, w - 1) enters, the output is scale(S), and the value at
// max(k - r, 0) leaves.
template <class L, class Scale>
inline void rowRepeat(const typename L::T* p, typename L::T* out, int32_t w, int32_t r, Scale scale)
{
    using A = typename L::A;
    using T = typename L::T;
    constexpr int PS = L::PS, NC = L::NC, CS = L::CS;
    A s[NC];
    for (int c = 0; c < NC; ++c) {
        A v = A(r) * A(p[c * CS]);
        for (int32_t j = 0; j < r; ++j)
            v = v + A(p[j * PS + c * CS]);
        s[c] = v;
    }
    auto step = [&](int32_t k, int32_t in, int32_t outIdx) {
        for (int c = 0; c < NC; ++c) {
            s[c] = s[c] + A(p[in * PS + c * CS]);
            out[k * PS + c * CS] = T(scale(s[c]));
            s[c] = s[c] - A(p[outIdx * PS + c * CS]);
        }
    };
    if (2 * r < w) {
        int32_t k = 0;
        for (; k < r; ++k)
            step(k, k + r, 0);
        for (; k < w - r; ++k)
            step(k, k + r, k - r);
        for (; k < w; ++k)
            step(k, w - 1, k - r);
    } else {
        for (int32_t k = 0; k < w; ++k)
            step(k, std::min(k + r, w - 1), std::max(k - r, 0));
    }
}

// Index brought into 0..n-1 by adding or subtracting n as often as needed.
inline int32_t wrapIndex(int64_t j, int32_t n)
{
    int64_t m = j % n;
    return int32_t(m < 0 ? m + n : m);
}

// Horizontal direction, wrapping: S starts as the sum of P[wrap(j)] for
// j = -r .. r - 1; output k = scale(S + P[wrap(k + r)]), then S gains
// P[wrap(k + r)] and loses P[wrap(k - r)].
template <class L, class Scale>
inline void rowWrap(const typename L::T* p, typename L::T* out, int32_t w, int32_t r, Scale scale)
{
    using A = typename L::A;
    using T = typename L::T;
    constexpr int PS = L::PS, NC = L::NC, CS = L::CS;
    for (int c = 0; c < NC; ++c) {
        A s = A(0);
        for (int32_t j = -r; j < r; ++j)
            s = s + A(p[wrapIndex(j, w) * PS + c * CS]);
        int32_t in = wrapIndex(r, w);
        int32_t outIdx = wrapIndex(-r, w);
        for (int32_t k = 0; k < w; ++k) {
            const A a = A(p[in * PS + c * CS]);
            out[k * PS + c * CS] = T(scale(s + a));
            s = s + a - A(p[outIdx * PS + c * CS]);
            if (++in == w)
                in = 0;
            if (++outIdx == w)
                outIdx = 0;
        }
    }
}

// Applies f(e) to the blurred elements of columns [x0, x1) of one row: a
// contiguous run when every channel is blurred, channel by channel otherwise.
template <class L, class F>
inline void forColumns(int32_t x0, int32_t x1, F f)
{
    if constexpr (L::NC * L::CS == L::PS) {
        const int64_t e1 = int64_t(x1) * L::PS;
        for (int64_t e = int64_t(x0) * L::PS; e < e1; ++e)
            f(e);
    } else {
        for (int32_t x = x0; x < x1; ++x)
            for (int c = 0; c < L::NC; ++c)
                f(int64_t(x) * L::PS + c * L::CS);
    }
}

// Vertical direction, edge repeated, over columns [x0, x1), walking down the
// rows with one column sum per element (sums indexed like a row).
// C = r * T[0] + T[0] + T[1] + ... + T[r] (rows lowered to h - 1); for every
// row the output is scale(C), then C gains row min(y + r + 1, h - 1) and loses
// row max(y - r, 0).
template <class L, class Scale>
inline void columnsRepeat(const typename L::T* t, typename L::T* d, typename L::A* sums, int32_t w,
                          int32_t h, int32_t x0, int32_t x1, int32_t r, Scale scale)
{
    using A = typename L::A;
    using T = typename L::T;
    const int64_t stride = int64_t(w) * L::PS;
    forColumns<L>(x0, x1, [&](int64_t e) { sums[e] = A(r) * A(t[e]) + A(t[e]); });
    for (int32_t j = 1; j <= r; ++j) {
        const T* row = t + int64_t(std::min(j, h - 1)) * stride;
        forColumns<L>(x0, x1, [&](int64_t e) { sums[e] = sums[e] + A(row[e]); });
    }
    for (int32_t y = 0; y < h; ++y) {
        const T* add = t + int64_t(std::min(y + r + 1, h - 1)) * stride;
        const T* sub = t + int64_t(std::max(y - r, 0)) * stride;
        T* out = d + int64_t(y) * stride;
        forColumns<L>(x0, x1, [&](int64_t e) {
            out[e] = T(scale(sums[e]));
            sums[e] = sums[e] + A(add[e]) - A(sub[e]);
        });
    }
}

// Vertical direction, wrapping: C starts as the sum of rows wrap(j) for
// j = -r .. r; output scale(C), then C gains row wrap(y + r + 1) and loses row
// wrap(y - r).
template <class L, class Scale>
inline void columnsWrap(const typename L::T* t, typename L::T* d, typename L::A* sums, int32_t w,
                        int32_t h, int32_t x0, int32_t x1, int32_t r, Scale scale)
{
    using A = typename L::A;
    using T = typename L::T;
    const int64_t stride = int64_t(w) * L::PS;
    forColumns<L>(x0, x1, [&](int64_t e) { sums[e] = A(0); });
    for (int32_t j = -r; j <= r; ++j) {
        const T* row = t + int64_t(wrapIndex(j, h)) * stride;
        forColumns<L>(x0, x1, [&](int64_t e) { sums[e] = sums[e] + A(row[e]); });
    }
    for (int32_t y = 0; y < h; ++y) {
        const T* add = t + int64_t(wrapIndex(int64_t(y) + r + 1, h)) * stride;
        const T* sub = t + int64_t(wrapIndex(int64_t(y) - r, h)) * stride;
        T* out = d + int64_t(y) * stride;
        forColumns<L>(x0, x1, [&](int64_t e) {
            out[e] = T(scale(sums[e]));
            sums[e] = sums[e] + A(add[e]) - A(sub[e]);
        });
    }
}

}  // namespace mp_boxblur
