// Noise estimators: the 3 x 3 estimate over the whole image, the 3/5/7 mask
// estimates, the per-cell estimate and the combined noise value.
#include "analysis/noise/MP_NoiseEstimate.h"
#include "analysis/noise/MP_NoiseMasks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

using namespace mp_noise;

namespace {

// Per-task slots of the whole-image estimate; also the task cap, so t.index stays inside sums.
constexpr int32_t kMaxSumTasks = 32;

struct SNoiseJob : SJobContext {
    const uint16_t* image = nullptr;
    int32_t step = 1;
    float sums[kMaxSumTasks] = {};
    // Sized to the thread count before each mask pass; each task adds into its own slot by
    // t.index.
    std::vector<float> partials;  // one per slice of the mask estimate
    float* levels = nullptr;      // one per cell of the measured grid
};

// One shared job for every estimator in this file; passes must not overlap.
SNoiseJob g_job;
TaskFuncParams g_tfp;

// (n / s - 2) counted samples of a span; 64-bit so large images cannot wrap.
int64_t counted(int32_t span, int32_t s) { return int64_t(span / s - 2); }

// 10 x c_pi x mean |response| / 65535 in channel units, 0 for an empty count.
float scaledSigma(float sum, int64_t nx, int64_t ny)
{
    // An empty count returns 0 instead of dividing by zero.
    if (nx <= 0 || ny <= 0)
        return 0.0f;
    return kCPi * sum * kChannel / kLevel / float(6 * nx * ny);
}

template <int K>
void maskRows(TaskFuncParams t, const int32_t (&m)[K][K], float weight)
{
    const SNoiseJob& j = g_job;
    // b is the mask half-width: 1, 2 or 3 for masks of 3, 5 or 7. Columns b..w - b keep the whole
    // mask inside the row.
    const int32_t s = j.step, h = j.height, w = j.width, b = K / 2;
    // Rows stop three short of the bottom for every mask size.
    const int32_t y0 = gridStart(t.begin, 3, s), y1 = std::min(h - 3, t.end);
    const float sum = sumMask<K>(j.image, w, b, w - b, y0, y1, s, m);
    g_job.partials[size_t(t.index)] = sum * weight;
}

// Measures every cell of the grid on an image of w x h; N tasks in flight.
void measureCells(const SNoiseGrid& grid, const uint16_t* image, int32_t w, int32_t h, int32_t step,
                  float* levels)
{
    g_job.image = image;
    g_job.width = w;
    g_job.height = h;
    g_job.step = step;
    g_job.levels = levels;
    // At least one task per batch, even when the thread count reads 0.
    const int32_t n = std::max(1, MP_GetThreadCount());
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    for (int32_t i = 0; i < grid.count; ++i) {
        const SNoiseRect& r = grid.rect[i];
        // Cell bounds are fractions of the image, so the same grid works on the reduced copy. A
        // left of 0.25 on a 4000-wide image gives x0 = 1000.
        t.x0 = int32_t(r.left * float(w));
        t.x1 = int32_t(r.right * float(w));
        t.begin = int32_t(r.top * float(h));
        t.end = int32_t(r.bottom * float(h));
        t.index = i;
        MP_RunTask(MP_EstimateNoiseRect_Rows, t);
        // Waits after each full batch of n tasks, so no more than n are in flight. The last wait
        // collects a partial batch.
        if ((i + 1) % n == 0)
            MP_WaitForTasks();
    }
    MP_WaitForTasks();
}

// Category-weighted mean of the levels: weights e^((7 - k) x f).
float weightedLevel(const SNoiseGrid& grid, const float* levels, float f)
{
    float num = 0.0f, den = 0.0f;
    for (int32_t i = 0; i < grid.count; ++i) {
        // Category 7 weighs 1. With f = 1, category 5 weighs e^2, about 7.39, so lower categories
        // dominate; f = 1.25 makes the weighting steeper.
        const float wk = std::exp(float(7 - grid.rect[i].category) * f);
        num += wk * levels[i];
        den += wk;
    }
    return den > 0.0f ? num / den : 0.0f;
}

// A whole-image copy reduced to trunc(w x 0.333) x trunc(h x 0.333); null
// when it is empty or memory runs out. Free with std::free.
uint16_t* reducedCopy(int32_t w, int32_t h, const uint16_t* image, int32_t* rw, int32_t* rh)
{
    *rw = int32_t(float(w) * 0.333f);
    *rh = int32_t(float(h) * 0.333f);
    // Sides below 4 pixels truncate to 0; w = 3 gives 0.999, which truncates to 0. Null is then
    // returned.
    if (*rw < 1 || *rh < 1)
        return nullptr;
    auto* buf = static_cast<uint16_t*>(std::malloc(MP_PixelCount(*rw, *rh) * 6));
    if (buf)
        MP_UI_zoomPreviewPictureMT(float(*rw), float(*rh), float(*rw), float(w), float(h), 0.0f,
                                   0.0f, float(w), float(h), const_cast<uint16_t*>(image), buf);
    return buf;
}

// The grid estimate at full size, raised when the 33 % copy is much noisier.
float gridEstimate(int32_t w, int32_t h, const uint16_t* image, int32_t step)
{
    // The engine's grid keeps each cell's last level. The reduced pass overwrites the full-size
    // levels.
    SNoiseGrid& grid = const_cast<SNoiseGrid&>(*MP_GetNoiseGrid());
    // A static buffer shared by both passes and by every call.
    static float levels[MP_NOISEGRID_MAXRECTS];
    measureCells(grid, image, w, h, step, levels);
    for (int32_t i = 0; i < grid.count; ++i)
        grid.rect[i].level = levels[i];
    float v = weightedLevel(grid, levels, 1.0f);
    std::printf("Estimate DeNoise (100%%) - %f\r\n", v * 100.0f * 0.5f);
    // Images below this size skip the reduced pass and return the full-size estimate.
    if (w < 1050 || h < 1051)
        return v;
    int32_t rw = 0, rh = 0;
    uint16_t* small = reducedCopy(w, h, image, &rw, &rh);
    if (!small)
        return v;
    measureCells(grid, small, rw, rh, step, levels);
    std::free(small);
    for (int32_t i = 0; i < grid.count; ++i)
        grid.rect[i].level = levels[i];
    const float u = weightedLevel(grid, levels, 1.25f);
    std::printf("Estimate DeNoise ( 33%%) - %f\r\n", u * 100.0f * 0.5f);
    // Only a reduced estimate above twice the full one raises v. With v = 0.1 and u = 0.5, v
    // becomes 0.1 + 0.3 x 0.333, about 0.2.
    if (u > 2.0f * v) {
        std::printf("Adapting Noise value from %f to ", v * 100.0f * 0.5f);
        v = v + (u - 2.0f * v) * 0.333f;
        std::printf("%f\n", v * 100.0f * 0.5f);
    }
    return v;
}

// Without a grid: the 3 x 3 mask estimate, blended with that of a 33 % copy
// when the copy is noisier.
float maskEstimate(int32_t w, int32_t h, const uint16_t* image, int32_t step)
{
    float v = MP_EstimateNoiseByMask(w, h, image, step, 3);
    int32_t rw = 0, rh = 0;
    uint16_t* small = reducedCopy(w, h, image, &rw, &rh);
    if (!small)
        return v;
    const float v2 = MP_EstimateNoiseByMask(rw, rh, small, step, 3);
    std::free(small);
    // A noisier reduced copy pulls v halfway toward it; v = 0.1 and v2 = 0.3 give 0.2. A quieter
    // copy changes nothing.
    if (v < v2)
        v = v2 * 0.5f + v * 0.5f;
    return v;
}

}  // namespace

void MP_EstimateNoise_Rows(TaskFuncParams t)
{
    const SNoiseJob& j = g_job;
    // Rows 1..h - 1 and columns 1..w - 1 keep the 3 x 3 mask inside the image.
    const int32_t y0 = gridStart(t.begin, 1, j.step), y1 = std::min(j.height - 1, t.end);
    g_job.sums[t.index] = sumM3(j.image, j.width, 1, j.width - 1, y0, y1, j.step);
}

void MP_EstimateNoise3_Rows(TaskFuncParams t) { maskRows<3>(t, kM3, 1.0f); }
void MP_EstimateNoise5_Rows(TaskFuncParams t) { maskRows<5>(t, kM5, 0.6f); }
void MP_EstimateNoise7_Rows(TaskFuncParams t) { maskRows<7>(t, kM7, 0.32f); }

void MP_EstimateNoiseRect_Rows(TaskFuncParams t)
{
    const SNoiseJob& j = g_job;
    const int32_t s = j.step;
    // The cell is clipped to the image interior, leaving a one-pixel border for the mask.
    const int32_t x0 = std::max(1, t.x0), x1 = std::min(j.width - 1, t.x1);
    const int32_t y0 = std::max(1, t.begin), y1 = std::min(j.height - 1, t.end);
    const float sum = sumM3(j.image, j.width, x0, x1, y0, y1, s);
    const int64_t ny = counted(y1 - y0 - 2, s), nx = counted(x1 - x0 - 2, s);
    // A cell too small for the mask (tiny images) has no samples: level 0.
    j.levels[t.index] =
        (nx > 0 && ny > 0) ? 10.0f * kCPi * (sum * kChannel / kLevel) / float(6 * ny * nx) : 0.0f;
}

float MP_EstimateNoise(int32_t w, int32_t h, const uint16_t* image, int32_t step)
{
    const double start = MP_GetPerfCounter();
    if (!image || w < 1 || h < 1)
        return 0.0f;
    g_job.image = image;
    g_job.width = w;
    g_job.height = h;
    // A step below 1 becomes 1, so the row loops always advance.
    g_job.step = std::max(1, step);
    std::fill(std::begin(g_job.sums), std::end(g_job.sums), 0.0f);
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    // At most kMaxSumTasks tasks, matching the slots they write.
    MP_RunRowPassCapped(MP_EstimateNoise_Rows, t, w, h, kMaxSumTasks);
    float total = 0.0f;
    for (float s : g_job.sums)
        total += s;
    const int32_t s = g_job.step;
    // The sample counts match the row and column ranges of MP_EstimateNoise_Rows.
    const float sigma = scaledSigma(total, counted(w - 2, s), counted(h - 2, s));
    if (timingLogOn())
        std::printf("%11.4f ms Estimate DeNoise - %f\r\n", MP_GetElapsedMs(start), sigma);
    // The timing line shows sigma itself; the caller gets ten times that.
    return 10.0f * sigma;
}

float MP_EstimateNoiseByMask(int32_t w, int32_t h, const uint16_t* image, int32_t step,
                             int32_t maskSize)
{
    const double start = MP_GetPerfCounter();
    if (!image || w < 1 || h < 1)
        return 0.0f;
    // Any size other than 5 or 7 is measured with the 3 x 3 mask.
    if (maskSize != 5 && maskSize != 7)
        maskSize = 3;
    g_job.image = image;
    g_job.width = w;
    g_job.height = h;
    g_job.step = std::max(1, step);
    g_job.partials.assign(size_t(std::max(1, MP_GetThreadCount())), 0.0f);
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    MP_RunRowPass(maskSize == 3   ? MP_EstimateNoise3_Rows
                  : maskSize == 5 ? MP_EstimateNoise5_Rows
                                  : MP_EstimateNoise7_Rows,
                  t, w, h);
    float total = 0.0f;
    for (float p : g_job.partials)
        total += p;
    const int32_t s = g_job.step;
    const float sigma = scaledSigma(total, counted(w - 6, s), counted(h - 6, s));
    // Skipped when the engine's animation mode is 1.
    if (MP_GetAnimMode() != 1)
        std::printf("%11.4f ms Estimate DeNoise (%dx%d) - %f\r\n", MP_GetElapsedMs(start), maskSize,
                    maskSize, 10.0f * sigma * 100.0f * 0.5f);
    return 10.0f * sigma;
}

float MP_EstimateNoiseAll(int32_t w, int32_t h, const uint16_t* image, int32_t step)
{
    const double start = MP_GetPerfCounter();
    if (!image || w < 1 || h < 1)
        return 0.0f;
    step = std::max(1, step);
    // A grid with cells selects the per-cell estimate; without one, the mask estimate is used.
    const float v = MP_GetNoiseGrid()->count > 0 ? gridEstimate(w, h, image, step)
                                                 : maskEstimate(w, h, image, step);
    // Small images are scaled down by the square root of their area share. A 525 x 525 image gives
    // a = 0.25, so the result is 0.25 x v; larger images give v / 2, capped at 1.999.
    const float a = std::clamp(float(int64_t(w) * int64_t(h)) / 1102500.0f, 0.0f, 1.0f);
    const float result = std::clamp(std::sqrt(a) * v * 0.5f, 0.0f, 1.999f);
    std::printf("%11.4f ms Estimate DeNoise (All) - %f\r\n", MP_GetElapsedMs(start),
                result * 100.0f);
    return result;
}
