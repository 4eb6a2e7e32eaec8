// Helpers of the luminance non-local-means kernel tests (denoise, sharpen,
// masked): parameter blocks, small synthetic images, a runner by kernel name
// and a straightforward estimate of one pixel to compare the kernels with.
#pragma once

#include "MP_Blend.h"
#include "MP_Core.h"
#include "MP_Curves.h"
#include "MP_Dispatcher.h"
#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_State.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace lum_hd_tests {

using Image = std::vector<uint16_t>;

// Rows of a kernel's controls.
struct Rows {
    int32_t curve, layer, geometry;
};
constexpr Rows kPlainRows = {2, 3, 4};
constexpr Rows kMaskRows = {7, 8, 9};

inline void SetCurve(MP_Params& p, int32_t row, float y)
{
    for (int32_t i = 0; i < 6; ++i) {
        p.p[row][2 * i] = float(i) / 5.0f;
        p.p[row][2 * i + 1] = y;
    }
}

// Strength s, quality q, a curve at 1, a plain layer at 100 %, no geometry,
// full size, Rec. 601 weights; masked rows get "Details" 0.5, no blur, no
// luminance offset, no inversion and no show pass.
inline std::unique_ptr<MP_Params> Block(Rows r, float s, float q)
{
    auto p = std::make_unique<MP_Params>();
    std::memset(p.get(), 0, sizeof(MP_Params));
    p->lumr = 0.299f;
    p->lumg = 0.587f;
    p->lumb = 0.114f;
    p->previewscalingfactor = 1.0f;
    p->p[0][0] = s;
    p->p[1][0] = q;
    if (r.curve == kMaskRows.curve) {
        p->p[2][0] = 0.5f;
        p->p[4][0] = 0.5f;
    }
    SetCurve(*p, r.curve, 1.0f);
    p->p[r.layer][1] = 100.0f;
    return p;
}

// Multiply at 60 % inside one soft geometry set.
inline void AddBlend(MP_Params& p, Rows r)
{
    p.p[r.layer][0] = 3.0f;
    p.p[r.layer][1] = 60.0f;
    const float set[8] = {1, 0.3f, 0.2f, 0.5f, 0.5f, 1, 0.4f, 0.6f};
    std::memcpy(p.p[r.geometry], set, sizeof(set));
}

// A horizontal ramp 0.2..0.8 with seeded noise of +-amplitude per channel.
inline Image NoisyRamp(int32_t w, int32_t h, int32_t amplitude, int32_t seed = 4711)
{
    Image img(size_t(w) * h * 3);
    MP_SetRandomSeed(seed);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            for (int32_t c = 0; c < 3; ++c) {
                const int32_t base = 13107 + x * 39321 / std::max(1, w - 1);
                const int32_t noise = amplitude ? MP_Random() % (2 * amplitude + 1) - amplitude : 0;
                img[(size_t(y) * w + x) * 3 + c] = uint16_t(std::clamp(base + noise, 0, 65535));
            }
    return img;
}

// A grey step from lo to hi at column w / 2, softened into a linear ramp
// `width` columns wide; every row alike.
inline Image BlurredStep(int32_t w, int32_t h, int32_t lo, int32_t hi, int32_t width)
{
    Image img(size_t(w) * h * 3);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const double t = std::clamp((x - w / 2 + width / 2.0) / width, 0.0, 1.0);
            const uint16_t v = uint16_t(lo + (hi - lo) * t);
            for (int32_t c = 0; c < 3; ++c)
                img[(size_t(y) * w + x) * 3 + c] = v;
        }
    return img;
}

inline uint16_t ThroughFloat(uint16_t v)
{
    return uint16_t(int32_t(MP_SampleToFloat(v) * 65535.0f));
}

inline Image AllThroughFloat(const Image& src)
{
    Image out(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        out[i] = ThroughFloat(src[i]);
    return out;
}

// Runs a kernel by name with `threads` slices per pass, into a separate
// buffer or in place.
inline Image RunKernel(const char* name, int32_t w, int32_t h, const MP_Params& controls,
                       const Image& src, int32_t threads = 1, bool inPlace = false)
{
    MP_SetThreadCountInternal(threads);
    MP_Params p = controls;  // the kernel prepares its geometry row in place
    Image a = src;
    Image b(src.size(), 0);
    uint16_t* dst = inPlace ? a.data() : b.data();
    EXPECT_EQ(MP_DispatchKernel(name, w, h, a.data(), dst, 6, 6, &p, -1, 0.0f, 1.0f), MP_SUCCESS)
        << name;
    MP_SetThreadCountInternal(1);
    return inPlace ? a : b;
}

// The non-local-means estimate m of one pixel, computed the plain way: every
// pixel of the search diamond whose patch (with the centre's clipped
// extents) lies in the image is a candidate. Reads the function table as the
// last kernel run filled it.
inline MP_RGB ReferenceEstimate(const Image& src, int32_t w, int32_t h, const MP_Params& p,
                                int32_t d, int32_t L, int32_t x, int32_t y)
{
    auto rec = [&](int32_t cx, int32_t cy, int32_t ch) {
        const uint16_t* s = &src[(size_t(cy) * w + cx) * 3];
        const float r = MP_SampleToFloat(s[0]), g = MP_SampleToFloat(s[1]),
                    b = MP_SampleToFloat(s[2]);
        return ch == 0 ? r : ch == 1 ? g : ch == 2 ? b : p.lumr * r + p.lumg * g + p.lumb * b;
    };
    const int32_t kxs = -std::min(x, d), kxe = std::min(d, w - 1 - x);
    const int32_t kys = -std::min(y, d), kye = std::min(d, h - 1 - y);
    const bool inside = x - L - d >= 0 && x + L + d < w && y - L - d >= 0 && y + L + d < h;
    float full = 0.0f;
    for (int32_t ky = -d; ky <= d; ++ky)
        for (int32_t kx = -d; kx <= d; ++kx)
            if (std::abs(kx) + std::abs(ky) <= d)
                full += std::exp(-float(kx * kx + ky * ky));
    const float* fn = MP_GetFunctionTable();
    float sw = 0, sr = 0, sg = 0, sb = 0;
    for (int32_t cy = y - L; cy <= y + L; ++cy)
        for (int32_t cx = x - L; cx <= x + L; ++cx) {
            if (std::abs(cx - x) + std::abs(cy - y) > L || cx + kxs < 0 || cx + kxe >= w ||
                cy + kys < 0 || cy + kye >= h)
                continue;
            float sgw = 0, sd = 0;
            for (int32_t ky = kys; ky <= kye; ++ky)
                for (int32_t kx = kxs; kx <= kxe; ++kx) {
                    if (std::abs(kx) + std::abs(ky) > d)
                        continue;
                    float g = std::exp(-float(kx * kx + ky * ky));
                    if (inside)
                        g *= 65535.0f / full;
                    const float diff = rec(cx + kx, cy + ky, 3) - rec(x + kx, y + ky, 3);
                    sgw += g;
                    sd += g * (diff * diff);
                }
            const float v = inside ? sd : 65535.0f * sd / sgw;
            const float wt = fn[v < 65535.0f ? int32_t(v) : 65535];
            sw += wt;
            sr += wt * rec(cx, cy, 0);
            sg += wt * rec(cx, cy, 1);
            sb += wt * rec(cx, cy, 2);
        }
    return {sr / sw, sg / sw, sb / sw};
}

// Progress reports of level 7.
inline std::vector<float>& Progress()
{
    static std::vector<float> reports;
    return reports;
}
inline void RecordProgress(int32_t level, float fraction)
{
    if (level == 7)
        Progress().push_back(fraction);
}

}  // namespace lum_hd_tests
