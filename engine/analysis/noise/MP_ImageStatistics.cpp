// Image statistics beside the noise value: the mean level, the contrast
// figure and luminance weights adapted to the image's mid-tones.
#include "analysis/noise/MP_NoiseEstimate.h"
#include "analysis/noise/MP_NoiseMasks.h"

#include <cmath>
#include <cstdio>
#include <iterator>

using namespace mp_noise;

namespace {

constexpr int32_t kMaxGammaTasks = 32;
constexpr int32_t kMaxWeightTasks = 64;

// Row tasks read image, width and height from here. Each task writes only its own slot by t.index,
// and the caller sums the slots afterwards.
struct SStatsJob : SJobContext {
    const uint16_t* image = nullptr;
    float sums[kMaxGammaTasks] = {};
    float wr[kMaxWeightTasks] = {}, wg[kMaxWeightTasks] = {}, wb[kMaxWeightTasks] = {},
          wc[kMaxWeightTasks] = {};
};

// One shared job for every pass in this file, so two passes must not run at the same time.
SStatsJob g_job;
TaskFuncParams g_tfp;

struct WeightSums {
    float r = 0.0f, g = 0.0f, b = 0.0f, c = 0.0f;
};

// Mid-tone weighted colour sums over every step-th pixel of every step-th row.
WeightSums weightSums(const uint16_t* image, int32_t w, int32_t y0, int32_t y1, int32_t step)
{
    WeightSums s;
    for (int32_t y = y0; y < y1; y += step) {
        const uint16_t* p = image + int64_t(y) * w * 3;
        for (int32_t x = 0; x < w; x += step) {
            const float r = float(p[x * 3]) / 65535.0f, g = float(p[x * 3 + 1]) / 65535.0f,
                        b = float(p[x * 3 + 2]) / 65535.0f;
            // A tent weight on r + g + b: 1.5 at mid-grey (sum 1.5), 0 at black or white. With r =
            // g = b = 0.25, the sum is 0.75 and c = 0.75.
            const float c = 1.5f - std::fabs(r + g + b - 1.5f);
            s.r += r * c;
            s.g += g * c;
            s.b += b * c;
            s.c += c;
        }
    }
    return s;
}

WeightSums parallelWeightSums(const uint16_t* image, int32_t w, int32_t h)
{
    g_job.image = image;
    g_job.width = w;
    g_job.height = h;
    // Slots are zeroed first, because tasks that do not run leave their slots as they were.
    for (int32_t i = 0; i < kMaxWeightTasks; ++i)
        g_job.wr[i] = g_job.wg[i] = g_job.wb[i] = g_job.wc[i] = 0.0f;
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    MP_RunRowPassCapped(MP_CalcLuminanceWeights_Rows, t, w, h, kMaxWeightTasks);
    WeightSums s;
    for (int32_t i = 0; i < kMaxWeightTasks; ++i) {
        s.r += g_job.wr[i];
        s.g += g_job.wg[i];
        s.b += g_job.wb[i];
        s.c += g_job.wc[i];
    }
    return s;
}

void normalise(float& r, float& g, float& b)
{
    // The floor of 0.001 avoids a division by zero when all three sums are 0.
    const float t = std::max(r + g + b, 0.001f);
    r /= t;
    g /= t;
    b /= t;
}

}  // namespace

void MP_EstimateGamma_Rows(TaskFuncParams t)
{
    const SStatsJob& j = g_job;
    float sum = 0.0f;
    // Samples every second row (starting where gridStart puts it for this task) and every second
    // column, matching the divisor in MP_EstimateGamma.
    for (int32_t y = gridStart(t.begin, 0, 2); y < t.end; y += 2) {
        const uint16_t* p = j.image + int64_t(y) * j.width * 3;
        for (int32_t x = 0; x < j.width; x += 2)
            sum += float(int32_t(p[x * 3]) + int32_t(p[x * 3 + 1]) + int32_t(p[x * 3 + 2]));
    }
    g_job.sums[t.index] = sum;
}

void MP_CalcLuminanceWeights_Rows(TaskFuncParams t)
{
    const WeightSums s = weightSums(g_job.image, g_job.width, gridStart(t.begin, 0, 2), t.end, 2);
    g_job.wr[t.index] = s.r;
    g_job.wg[t.index] = s.g;
    g_job.wb[t.index] = s.b;
    g_job.wc[t.index] = s.c;
}

float MP_EstimateGamma(int32_t w, int32_t h, const uint16_t* image)
{
    const double start = MP_GetPerfCounter();
    // An approximate sample count for the stride-2 grid. A width of 1 makes it 0, which ends in
    // the early return.
    const int64_t divisor = int64_t(w / 2) * h / 2;
    if (!image || w < 1 || h < 1 || divisor <= 0)
        return 0.0f;  // no samples: a one-pixel-wide image has no divisor
    g_job.image = image;
    g_job.width = w;
    g_job.height = h;
    std::fill(std::begin(g_job.sums), std::end(g_job.sums), 0.0f);
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    MP_RunRowPassCapped(MP_EstimateGamma_Rows, t, w, h, kMaxGammaTasks);
    float total = 0.0f;
    for (float s : g_job.sums)
        total += s;
    // The float sum of channel values is scaled by kChannel / kLevel and divided by the sample
    // count.
    const float mean = total * kChannel / kLevel / float(divisor);
    if (timingLogOn())
        std::printf("%11.4f ms Estimate Gamma - %f\r\n", MP_GetElapsedMs(start), mean);
    return mean;
}

float MP_EstimateContrast(int32_t w, int32_t h, const uint16_t* image)
{
    const double start = MP_GetPerfCounter();
    if (!image || w < 1 || h < 1)
        return 0.0f;
    float fw = float(w), fh = float(h);
    // Both sides shrink by 5 % per step until the area is at most 400000. A 1000 x 1000 image
    // takes 9 steps and ends at 630 x 630.
    while (fw * fh > 400000.0f) {
        fw *= 0.95f;
        fh *= 0.95f;
    }
    const int32_t rw = std::max(1, int32_t(fw)), rh = std::max(1, int32_t(fh));
    // 0.01 is returned when no scratch buffer is available.
    float value = 0.01f;
    // Six bytes per pixel hold the reduced RGB48 copy.
    auto* buf = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(rw, rh)) * 6));
    if (buf) {
        MP_UI_zoomPreviewPictureMT(float(rw), float(rh), float(rw), float(w), float(h), 0.0f, 0.0f,
                                   float(w), float(h), const_cast<uint16_t*>(image), buf);
        // The 3 x 3 sum covers the interior columns and rows 1..rw - 1 and 1..rh - 1.
        const float sum = sumM3(buf, rw, 1, rw - 1, 1, rh - 1, 1);
        // Below 5 x 5 pixels the count (w' - 4)(h' - 4) is not positive: 0.
        const int64_t n = int64_t(rw - 4) * int64_t(rh - 4);
        value = (rw > 4 && rh > 4) ? kCPi * sum * kChannel / kLevel / float(6 * n) : 0.0f;
    }
    if (timingLogOn())
        std::printf("%11.4f ms Estimate Contrast - %f\r\n", MP_GetElapsedMs(start), value);
    return value;
}

void MP_CalcLuminanceWeights(const uint16_t* image, int32_t w, int32_t h, int32_t flag)
{
    // Without an image the weights fall back to equal thirds.
    if (!image || w < 1 || h < 1) {
        MP_SetLumWeights(0.33333334f, 0.33333334f, 0.33333334f);
        return;
    }
    // flag 1 samples every second pixel on row tasks; any other value samples every fourth pixel
    // on the calling thread.
    const WeightSums s =
        flag == 1 ? parallelWeightSums(image, w, h) : weightSums(image, w, 0, h, 4);
    float r = s.r, g = s.g, b = s.b;
    if (s.c > 0.0f) {
        r /= s.c;
        g /= s.c;
        b /= s.c;
    }
    normalise(r, g, b);
    // Raising to 1.01 and renormalising widens the gaps between the weights. This repeats until
    // one weight falls to 0.2 or 100 rounds have run.
    for (int32_t round = 0; round < 100 && r > 0.2f && g > 0.2f && b > 0.2f; ++round) {
        r = std::pow(r, 1.01f);
        g = std::pow(g, 1.01f);
        b = std::pow(b, 1.01f);
        normalise(r, g, b);
    }
    float sum = r + g + b;
    if (sum > 1.0f) {
        r /= sum;
        g /= sum;
        b /= sum;
        sum = r + g + b;
    }
    // The negated test also catches NaN. A black image gives zero sums, weights of 0 after
    // normalise, and no loop rounds; the sum of 0 then falls back to thirds.
    if (!(sum > 0.95f && sum <= 1.0f)) {
        r = g = b = 0.33333334f;
    } else {
        r /= sum;
        g /= sum;
        b /= sum;
    }
    MP_SetLumWeights(r, g, b);
}
