// Small synthetic RGB48 images for the analysis and rendering tests.
#pragma once

#include "MP_State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace testimg {

struct Image {
    int w = 0, h = 0;
    std::vector<uint16_t> px;
    Image() = default;
    Image(int w_, int h_, uint16_t v = 0) : w(w_), h(h_), px(size_t(w_) * h_ * 3, v) {}
    uint16_t* data() { return px.data(); }
    const uint16_t* data() const { return px.data(); }
    uint16_t* at(int x, int y) { return px.data() + (size_t(y) * w + x) * 3; }
    const uint16_t* at(int x, int y) const { return px.data() + (size_t(y) * w + x) * 3; }
    void set(int x, int y, uint16_t v) { set(x, y, v, v, v); }
    void set(int x, int y, uint16_t r, uint16_t g, uint16_t b)
    {
        uint16_t* p = at(x, y);
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
};

inline uint16_t clamp16(double v) { return uint16_t(std::clamp(v, 0.0, 65535.0)); }

// Exactly linear grey ramp: every second difference is 0.
inline Image ramp(int w, int h, int base = 20000, int dx = 40, int dy = 25)
{
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, uint16_t(base + dx * x + dy * y));
    return img;
}

// Standard normal draws from a fixed-seed Mersenne twister (Box-Muller, so
// the sequence does not depend on the library's distribution code).
struct Gauss {
    std::mt19937 rng;
    explicit Gauss(uint32_t seed) : rng(seed) {}
    double operator()()
    {
        const double u1 = (double(rng()) + 1.0) / 4294967297.0, u2 = double(rng()) / 4294967296.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }
};

// Adds the same Gaussian noise of the given sigma (16-bit units) to all three
// channels, in blocks of block x block pixels.
inline void addGreyNoise(Image& img, double sigma, uint32_t seed, int block = 1)
{
    Gauss g(seed);
    const int bw = (img.w + block - 1) / block;
    std::vector<double> n(size_t(bw) * ((img.h + block - 1) / block));
    for (double& v : n)
        v = g() * sigma;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            uint16_t* p = img.at(x, y);
            const double d = n[size_t(y / block) * bw + x / block];
            for (int c = 0; c < 3; ++c)
                p[c] = clamp16(p[c] + d);
        }
}

// 3 x 3 box blur (edges clamped), integer per channel.
inline Image boxBlur3(const Image& src)
{
    Image out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += src.at(std::clamp(x + dx, 0, src.w - 1),
                                      std::clamp(y + dy, 0, src.h - 1))[c];
                out.at(x, y)[c] = uint16_t(sum / 9);
            }
    return out;
}

inline Image randomImage(int w, int h, uint32_t seed)
{
    Image img(w, h);
    std::mt19937 rng(seed);
    for (auto& v : img.px)
        v = uint16_t(rng() & 0xFFFF);
    return img;
}

// Restores the engine thread count when a test ends.
struct ThreadCountGuard {
    int32_t saved = MP_GetThreadCount();
    ~ThreadCountGuard() { MP_SetThreadCountInternal(saved); }
};

constexpr int kThreadCounts[] = {1, 3, 8};

}  // namespace testimg
