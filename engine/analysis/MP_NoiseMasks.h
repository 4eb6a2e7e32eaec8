// Shared pieces of the noise estimators: the constants, the zero-sum masks
// applied to the channel sum S = R + G + B, the capped row pass and the log
// gate. Internal to engine/analysis.
#pragma once

#include "MP_AnalysisDeps.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cstdint>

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

// |M * S| centred on (x, y); the caller keeps the mask inside the image.
template <int K>
inline int32_t absResponse(const uint16_t* image, int64_t width, int32_t x, int32_t y,
                           const int32_t (&m)[K][K])
{
    int32_t acc = 0;
    for (int dy = 0; dy < K; ++dy) {
        const uint16_t* p = image + ((int64_t(y) + dy - K / 2) * width + (x - K / 2)) * 3;
        for (int dx = 0; dx < K; ++dx, p += 3)
            acc += m[dy][dx] * (int32_t(p[0]) + int32_t(p[1]) + int32_t(p[2]));
    }
    return acc < 0 ? -acc : acc;
}

// Sum of |M3 * S| over rows y0, y0 + s, ... < y1 and columns x0, x0 + s, ... < x1.
inline float sumM3(const uint16_t* image, int64_t width, int32_t x0, int32_t x1, int32_t y0,
                   int32_t y1, int32_t s)
{
    float sum = 0.0f;
    for (int32_t y = y0; y < y1; y += s)
        for (int32_t x = x0; x < x1; x += s)
            sum += float(absResponse<3>(image, width, x, y, kM3));
    return sum;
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

// Row pass in at most maxTasks slices (the sum arrays of a pass have that
// many slots); slice i gets index i.
inline void runCappedRowPass(MP_TaskFunc worker, TaskFuncParams tfp, int32_t width, int32_t height,
                             int32_t maxTasks)
{
    const int32_t n = std::clamp(MP_GetThreadCount(), 1, maxTasks);
    tfp.x0 = 0;
    tfp.x1 = width;
    int32_t begin = 0;
    for (int32_t i = 1; i <= n; ++i) {
        const int32_t end = MP_SliceEnd(i, n, height);
        if (begin < end) {
            tfp.begin = begin;
            tfp.end = end;
            tfp.index = i - 1;
            MP_RunTask(worker, tfp);
        }
        begin = std::max(begin, end);
    }
    MP_WaitForTasks();
}

// Timing lines print while the timing log is on and no slider animation runs.
inline bool timingLogOn() { return MP_GetTimingLog() != 0 && MP_GetAnimMode() != 1; }

}  // namespace mp_noise
