// Shared pieces of the noise estimators: the constants, the zero-sum masks
// applied to the channel sum S = R + G + B, the capped row pass and the log
// gate. Internal to engine/analysis/noise.
#pragma once

#include "MP_Runner.h"
#include "MP_State.h"
#include "analysis/MP_AnalysisDeps.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mp_noise {

// sqrt(pi/2) in single precision, the channel-sum factor and the level scale.
constexpr float kCPi = 1.2533141f;
constexpr float kChannel = 0.33333f;
constexpr float kLevel = 65535.0f;

constexpr int32_t kM3[3][3] = {{1, -2, 1}, {-2, 4, -2}, {1, -2, 1}};
constexpr int32_t kM5[5][5] = {{0, -1, 2, -1, 0},
                               {-1, 2, -4, 2, -1},
                               {2, -4, 8, -4, 2},
                               {-1, 2, -4, 2, -1},
                               {0, -1, 2, -1, 0}};
constexpr int32_t kM7[7][7] = {{0, 0, 1, -2, 1, 0, 0},   {0, 1, -2, 4, -2, 1, 0},
                               {1, -2, 4, -8, 4, -2, 1}, {-2, 4, -8, 12, -8, 4, -2},
                               {1, -2, 4, -8, 4, -2, 1}, {0, 1, -2, 4, -2, 1, 0},
                               {0, 0, 1, -2, 1, 0, 0}};

// Sum of |M * S| over rows y0, y0 + s, ... < y1 and columns x0, x0 + s, ...
// < x1, added into one float in row-major order. The caller keeps the mask
// inside the image. Channel sums of the K rows under the mask are kept in a
// ring of row buffers and the responses of a row are formed column-parallel.
template <int K>
float sumMask(const uint16_t* image, int64_t width, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
              int32_t s, const int32_t (&m)[K][K])
{
    constexpr int b = K / 2;
    if (x1 <= x0 || y1 <= y0)
        return 0.0f;
    const int32_t n = x1 - x0, span = n + 2 * b;
    std::vector<int32_t> buf(size_t(span) * K + size_t(n));
    int32_t* ring[K];
    int64_t tag[K];
    for (int k = 0; k < K; ++k) {
        ring[k] = buf.data() + size_t(span) * k;
        tag[k] = -1;
    }
    int32_t* resp = buf.data() + size_t(span) * K;
    float sum = 0.0f;
    for (int32_t y = y0; y < y1; y += s) {
        const int32_t* rows[K];
        for (int dy = 0; dy < K; ++dy) {
            const int64_t row = int64_t(y) + dy - b;
            const int slot = int(row % K);
            if (tag[slot] != row) {
                const uint16_t* p = image + (row * width + (x0 - b)) * 3;
                for (int32_t i = 0; i < span; ++i, p += 3)
                    ring[slot][i] = int32_t(p[0]) + int32_t(p[1]) + int32_t(p[2]);
                tag[slot] = row;
            }
            rows[dy] = ring[slot];
        }
        std::fill(resp, resp + n, 0);
        for (int dy = 0; dy < K; ++dy)
            for (int dx = 0; dx < K; ++dx) {
                const int32_t c = m[dy][dx];
                if (c == 0)
                    continue;
                const int32_t* src = rows[dy] + dx;
                for (int32_t i = 0; i < n; ++i)
                    resp[i] += c * src[i];
            }
        for (int32_t i = 0; i < n; i += s)
            sum += float(resp[i] < 0 ? -resp[i] : resp[i]);
    }
    return sum;
}

inline float sumM3(const uint16_t* image, int64_t width, int32_t x0, int32_t x1, int32_t y0,
                   int32_t y1, int32_t s)
{
    return sumMask<3>(image, width, x0, x1, y0, y1, s, kM3);
}

// First sampled row of a band. Samples lie on one grid anchored at the
// image's first usable row (origin), whatever the band boundaries: a grid
// restarted in every band would sample more rows than the estimators count
// when bands are short (small images, many threads).
inline int32_t gridStart(int32_t bandStart, int32_t origin, int32_t step)
{
    if (bandStart <= origin)
        return origin;
    return origin + (bandStart - origin + step - 1) / step * step;
}

// Timing lines print while the timing log is on and no slider animation runs.
inline bool timingLogOn() { return MP_GetTimingLog() != 0 && MP_GetAnimMode() != 1; }

}  // namespace mp_noise
