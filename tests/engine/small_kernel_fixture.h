// Helpers of the 3 x 3 kernel tests: parameter blocks, tiny images and a
// runner that calls a kernel by name through the dispatcher.
#pragma once

#include "MP_Core.h"
#include "MP_Dispatcher.h"
#include "MP_Random.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace small_kernels {

using Image = std::vector<uint16_t>;

// Six curve points at x = 0, 0.2, ..., 1, all at height y.
inline void SetCurve(MP_Params& p, int32_t row, float y)
{
    for (int32_t i = 0; i < 6; ++i) {
        p.p[row][2 * i] = 0.2f * float(i);
        p.p[row][2 * i + 1] = y;
    }
}

// A zeroed block with Rec. 601 weights, a flat curve of 1 in `curveRow`
// (or none), and a plain layer at 100 % in `layerRow` (or none).
inline std::unique_ptr<MP_Params> Block(int32_t curveRow, int32_t layerRow)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    if (curveRow >= 0)
        SetCurve(*p, curveRow, 1.0f);
    if (layerRow >= 0)
        p->p[layerRow][1] = 100.0f;
    return p;
}

// One geometry set in `row` (an ellipse over part of the image) and a
// multiply layer at 60 % in `layerRow` (or none).
inline void AddBlend(MP_Params& p, int32_t row, int32_t layerRow)
{
    const float set[8] = {1, 0.3f, 0.2f, 0.5f, 0.5f, 1, 0.4f, 0.6f};
    std::memcpy(p.p[row], set, sizeof(set));
    if (layerRow >= 0) {
        p.p[layerRow][0] = 3.0f;
        p.p[layerRow][1] = 60.0f;
    }
}

inline Image Flat(int32_t w, int32_t h, uint16_t r, uint16_t g, uint16_t b)
{
    Image img(size_t(w) * h * 3);
    for (size_t i = 0; i < img.size(); i += 3) {
        img[i] = r;
        img[i + 1] = g;
        img[i + 2] = b;
    }
    return img;
}

inline Image Gray(int32_t w, int32_t h, uint16_t v) { return Flat(w, h, v, v, v); }

// Seeded noise of +-amplitude around a gentle ramp.
inline Image Noise(int32_t w, int32_t h, int32_t amplitude = 6000)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(0x5eed1234);
    for (size_t i = 0; i < img.size(); ++i) {
        const int32_t base = 8000 + int32_t((i / 3) % size_t(w)) * 40000 / w;
        const int32_t v = base + int32_t(int64_t(MP_Random()) * 2 * amplitude / 32767) - amplitude;
        img[i] = uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v));
    }
    return img;
}

inline uint16_t* At(Image& img, int32_t w, int32_t x, int32_t y)
{
    return img.data() + (size_t(y) * w + x) * 3;
}

inline uint16_t Get(const Image& img, int32_t w, int32_t x, int32_t y, int32_t ch = 0)
{
    return img[(size_t(y) * w + x) * 3 + ch];
}

// A 16-bit value through float and back unchanged: trunc(65535 (v / 65535)).
inline uint16_t RoundTrip(uint16_t v)
{
    return uint16_t(int32_t(float(v) * MP_INV65535 * 65535.0f));
}

// Runs a kernel by name; the block is copied (kernels prepare geometry in
// place). inPlace runs it with the source as the destination.
inline Image RunKernel(const char* name, int32_t w, int32_t h, const MP_Params& controls, Image src,
                       int32_t threads = 1, bool inPlace = false, int32_t* result = nullptr)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;
    Image dst(src.size(), 0);
    uint16_t* out = inPlace ? src.data() : dst.data();
    const int32_t r = MP_DispatchKernel(name, w, h, src.data(), out, 6, 6, &p, -1, 0.0f, 1.0f);
    if (result)
        *result = r;
    else
        EXPECT_EQ(r, MP_SUCCESS) << name;
    MP_SetThreadCountInternal(1);
    return inPlace ? src : dst;
}

// The engine's 16-bit luminance plane of an image (Rec. 601 weights in
// 14-bit fixed point, as the blocks above carry them).
inline std::vector<int32_t> LumPlane(const Image& img)
{
    std::vector<int32_t> plane(img.size() / 3);
    for (size_t i = 0; i < plane.size(); ++i)
        plane[i] = (4898 * img[3 * i] + 9617 * img[3 * i + 1] + 1867 * img[3 * i + 2]) >> 14;
    return plane;
}

// The nine values of the 3 x 3 window of (x, y) in a w x h plane of n
// values per pixel (channel ch): rows clamped, columns clamped or wrapped.
template <typename T>
inline void Window(const std::vector<T>& v, int32_t w, int32_t h, int32_t n, int32_t ch, int32_t x,
                   int32_t y, bool pano, T* out)
{
    int32_t k = 0;
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t yy = std::clamp(y + dy, 0, h - 1);
            int32_t xx = x + dx;
            xx = pano ? (xx + w) % w : std::clamp(xx, 0, w - 1);
            out[k++] = v[(size_t(yy) * w + xx) * n + ch];
        }
}

// Panorama mode for the life of the guard.
struct PanoramaGuard {
    int32_t saved = MP_GetPanoramaMode();
    explicit PanoramaGuard(int32_t on) { MP_SetPanoramaMode(on); }
    ~PanoramaGuard() { MP_SetPanoramaMode(saved); }
};

// Runs a kernel with 1, 3 and 8 threads and in place, and expects one
// result (a table of blocks per kernel).
inline void ExpectStableResult(const char* name, int32_t w, int32_t h, const MP_Params& controls,
                               const Image& src)
{
    const Image one = RunKernel(name, w, h, controls, src, 1);
    EXPECT_NE(one, src) << name << ": the case should change the image";
    EXPECT_EQ(RunKernel(name, w, h, controls, src, 3), one) << name;
    EXPECT_EQ(RunKernel(name, w, h, controls, src, 8), one) << name;
    EXPECT_EQ(RunKernel(name, w, h, controls, src, 3, true), one) << name << " in place";
}

}  // namespace small_kernels
