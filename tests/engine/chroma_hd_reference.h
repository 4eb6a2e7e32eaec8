// A plain per-pixel model of the chrominance non-local-means filter for the
// denoise and sharpen tests: every pixel takes the border path (patch cut to
// the image, index trunc(65535 / Sg x Sd)), the weights come from
// exp(-(i c)² / h²) and the curve is flat at 1. The kernels' interior path
// pre-normalises its weights, so results may differ by a unit.
#pragma once

#include "MP_Core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace chroma_reference {

using Image = std::vector<uint16_t>;

// The weight of a scaled distance v = 65535 x D.
inline float Weight(float v, float h)
{
    const int32_t i = v < 65535.0f ? (v > 0.0f ? int32_t(v) : 0) : 65535;
    const float x = float(i) * MP_INV65535;
    return std::exp(-(x * x) * (1.0f / (h * h)));
}

// sharpen: 2 c0 - m, clamped; otherwise m.
inline Image Filter(const Image& src, int32_t W, int32_t H, int32_t K, int32_t L, float h,
                    bool sharpen)
{
    auto at = [&](int32_t x, int32_t y, int32_t ch) {
        return float(src[(size_t(y) * W + x) * 3 + ch]) * MP_INV65535;
    };
    Image out(src.size());
    for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < W; ++x) {
            const int32_t kxs = -std::min(x, K), kxe = std::min(K, W - 1 - x);
            const int32_t kys = -std::min(y, K), kye = std::min(K, H - 1 - y);
            float sg = 0.0f;
            for (int32_t ky = kys; ky <= kye; ++ky) {
                const int32_t m = K - std::abs(ky);
                for (int32_t kx = std::max(kxs, -m); kx <= std::min(kxe, m); ++kx)
                    sg += std::exp(-float(kx * kx + ky * ky));
            }
            float sw[3] = {}, sa[3] = {};
            for (int32_t cy = std::max(y - L, -kys); cy <= std::min(y + L, H - 1 - kye); ++cy) {
                const int32_t l = L - std::abs(cy - y);
                for (int32_t cx = std::max(x - l, -kxs); cx <= std::min(x + l, W - 1 - kxe); ++cx)
                    for (int32_t ch = 0; ch < 3; ++ch) {
                        float sd = 0.0f;
                        for (int32_t ky = kys; ky <= kye; ++ky) {
                            const int32_t m = K - std::abs(ky);
                            for (int32_t kx = std::max(kxs, -m); kx <= std::min(kxe, m); ++kx) {
                                const float d = at(cx + kx, cy + ky, ch) - at(x + kx, y + ky, ch);
                                sd += std::exp(-float(kx * kx + ky * ky)) * (d * d);
                            }
                        }
                        const float w = Weight(65535.0f / sg * sd, h);
                        sw[ch] += w;
                        sa[ch] += w * at(cx, cy, ch);
                    }
            }
            for (int32_t ch = 0; ch < 3; ++ch) {
                float v = sa[ch] / sw[ch];
                if (sharpen)
                    v = 2.0f * at(x, y, ch) - v;
                v = std::clamp(v, 0.0f, 1.0f);
                out[(size_t(y) * W + x) * 3 + ch] = uint16_t(int32_t(v * 65535.0f));
            }
        }
    return out;
}

inline int32_t MaxDifference(const Image& a, const Image& b)
{
    int32_t d = 0;
    for (size_t i = 0; i < a.size(); ++i)
        d = std::max(d, std::abs(int32_t(a[i]) - int32_t(b[i])));
    return d;
}

}  // namespace chroma_reference
