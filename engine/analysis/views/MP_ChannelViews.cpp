// Channel views of a processed result.
#include "analysis/views/MP_ChannelViews.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "analysis/views/MP_Display.h"

#include <algorithm>
#include <cmath>

namespace {

// Parameters of one view pass. Each public view fills the fields it needs in the single global
// g_job, and the workers read them from there, so each pass sees whatever the last call set.
struct SChannelJob : SJobContext {
    uint16_t* image = nullptr;
    const uint16_t* orig = nullptr;
    int32_t channel = 0;
    float lr = 0, lg = 0, lb = 0;
    float exponent = 1.0f;
    uint32_t* table = nullptr;
};

SChannelJob g_job;
// g_tfp is copied as a template for each pass, with only its context replaced.
TaskFuncParams g_tfp;

// Stores the image and size in g_job before the pass, because the row workers read them from
// g_job, not from t.
void runRows(MP_TaskFunc worker, uint16_t* image, int32_t w, int32_t h)
{
    g_job.image = image;
    g_job.width = w;
    g_job.height = h;
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    MP_RunRowPass(worker, t, w, h);
}

void showChannel(uint16_t* image, int32_t w, int32_t h, int32_t channel)
{
    if (!image || w < 1 || h < 1)
        return;
    g_job.channel = channel;
    runRows(MP_UI_ShowChannel_Rows, image, w, h);
}

// Each pixel is three uint16_t values (RGB48), so a row holds w * 3 values. The int64_t product
// avoids overflow on large images.
inline uint16_t* rowOf(uint16_t* image, int32_t w, int32_t y) { return image + int64_t(y) * w * 3; }

}  // namespace

void MP_UI_ShowLuminance_Rows(TaskFuncParams t)
{
    const SChannelJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* p = rowOf(j.image, j.width, y);
        for (int32_t x = 0; x < j.width; ++x, p += 3) {
            const float l = j.lr * float(p[0]) + j.lg * float(p[1]) + j.lb * float(p[2]);
            // std::min caps weighted sums above 65535 before the conversion to uint16_t.
            const uint16_t v = uint16_t(std::min(l, 65535.0f));
            p[0] = p[1] = p[2] = v;
        }
    }
}

void MP_UI_ShowChromaticity_Rows(TaskFuncParams t)
{
    const SChannelJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* p = rowOf(j.image, j.width, y);
        for (int32_t x = 0; x < j.width; ++x, p += 3) {
            const float r = p[0], g = p[1], b = p[2];
            // Each pixel is scaled to length 65535 along its own RGB direction. For example,
            // (30000, 40000, 0) has n = 50000 and becomes (39321, 52428, 0).
            const float n = std::sqrt(r * r + g * g + b * b);
            if (n > 0.0f) {
                p[0] = uint16_t(r * 65535.0f / n);
                p[1] = uint16_t(g * 65535.0f / n);
                p[2] = uint16_t(b * 65535.0f / n);
            } else {
                p[0] = p[1] = p[2] = 37836;  // black has the neutral direction
            }
        }
    }
}

void MP_UI_ShowChannel_Rows(TaskFuncParams t)
{
    const SChannelJob& j = g_job;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* p = rowOf(j.image, j.width, y);
        // p[j.channel] is read once before the chained assignments, so the chosen channel reaches
        // all three values even when it is p[0].
        for (int32_t x = 0; x < j.width; ++x, p += 3)
            p[0] = p[1] = p[2] = p[j.channel];
    }
}

void MP_UI_ShowDifference_Table(TaskFuncParams t)
{
    const SChannelJob& j = g_job;
    for (int32_t v = t.begin; v < t.end; ++v) {
        // Entry v holds v, normalised, raised to exponent and scaled back by 65535. With exponents
        // below 1, small entries rise the most.
        const float p = float(std::pow(double(float(v) * 0.000015259022f), double(j.exponent)));
        j.table[v] = uint32_t(p * 65535.0f);
    }
}

void MP_UI_ShowDifference_Rows(TaskFuncParams t)
{
    const SChannelJob& j = g_job;
    const int64_t n = int64_t(j.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* r = rowOf(j.image, j.width, y);
        const uint16_t* o = j.orig + int64_t(y) * n;
        for (int64_t i = 0; i < n; ++i) {
            const int32_t d = int32_t(o[i]) - int32_t(r[i]);
            // The table is indexed by |d| and the sign is put back, so d spans -65535..65535 and
            // the table is read up to index 65535.
            const int32_t a = d >= 0 ? int32_t(j.table[d]) : -int32_t(j.table[-d]);
            // Halving the amplified difference and adding 0x7FFF centres equal pixels on mid-grey.
            // a = 65535 gives 65534, and a = -65535 gives -1, which is clamped to 0.
            r[i] = uint16_t(std::max((a >> 1) + 0x7FFF, 0));
        }
    }
}

void MP_UI_ShowLuminance(uint16_t* image, int32_t w, int32_t h)
{
    if (!image || w < 1 || h < 1)
        return;
    MP_GetLumWeights(&g_job.lr, &g_job.lg, &g_job.lb);
    runRows(MP_UI_ShowLuminance_Rows, image, w, h);
}

void MP_UI_ShowChromaticity(uint16_t* image, int32_t w, int32_t h)
{
    if (!image || w < 1 || h < 1)
        return;
    runRows(MP_UI_ShowChromaticity_Rows, image, w, h);
}

void MP_UI_ShowRedChannel(uint16_t* image, int32_t w, int32_t h) { showChannel(image, w, h, 0); }
void MP_UI_ShowGreenChannel(uint16_t* image, int32_t w, int32_t h) { showChannel(image, w, h, 1); }
void MP_UI_ShowBlueChannel(uint16_t* image, int32_t w, int32_t h) { showChannel(image, w, h, 2); }

void MP_UI_ShowDifference(uint16_t* result, const uint16_t* original, int32_t w, int32_t h,
                          float amplification)
{
    if (!result || !original || w < 1 || h < 1)
        return;
    // Outside 0..1 the exponent would leave 0.25..1 (a negative one divides by 0).
    const float s = amplification > 0.0f ? std::min(amplification, 1.0f) : 0.0f;
    // Amplification 0 gives exponent 1 (the plain difference), 0.5 gives 0.625, and 1 gives 0.25.
    g_job.exponent = 1.0f - 0.75f * s;
    g_job.table = MP_GetDisplayGammaTable();
    g_job.orig = original;
    TaskFuncParams t = g_tfp;
    t.context = &g_job;
    // The table pass runs to completion before the rows pass, which reads j.table.
    MP_RunTablePass(MP_UI_ShowDifference_Table, t);
    runRows(MP_UI_ShowDifference_Rows, result, w, h);
}
