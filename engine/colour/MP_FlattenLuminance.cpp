// FlattenLuminance ("Helligkeit ebnen"): evens out the brightness of smooth
// areas near a base tone. Steps colour intensity and soft detail, then its
// own flatness and merge passes, then the final blend.
//
// Rows: 0 "Stärke", 1 "Glättung", 2 "Helligkeit", 3 colour "Basisfarbe",
// 4 layer, 5 geometry.
#include "MP_Kernels.h"

#include "MP_Curves.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ChainedComposites.h"
#include "image/MP_BoxBlur.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Job context that every pass of the merge reads through Record(); MP_FlattenLuminanceMerge resets
// it and fills its planes before the first pass.
SColourJobContext g_job;
// Filled by FillToneWeights before the merge and read by Merge_Rows at each pixel's grey level, so
// it has to be refilled for each call's settings.
int32_t g_toneWeights[MP_LUT_SIZE];  // 14-bit weight of a grey level

constexpr float kFlatCurve[12] = {0, 1, 0.2f, 1, 0.4f, 1, 0.6f, 1, 0.8f, 1, 1, 1};
// Half-width of the window; Flatness_Rows uses it for both axes and clips it at the image borders.
constexpr int32_t kWindow = 3;  // 7 x 7 window

// Deleter that lets malloc'd buffers be released on every early return.
struct SFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using FreeOnExit = std::unique_ptr<T, SFree>;

// Rows [begin, end) of the channel sums R + G + B (the job's sum plane) and
// the grey plane, trunc(sum / 3).
void Sums_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    // The work buffer is stored as a const pointer, so it is cast back to be written; its first
    // pixel-count cells hold the sums.
    int32_t* sums = static_cast<int32_t*>(const_cast<void*>(c.table));
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t first = size_t(y) * size_t(c.width);
        const uint16_t* px = c.source + first * 3;
        for (int32_t x = 0; x < c.width; ++x) {
            // At most 3 x 65535 = 196605, which fits in int32_t; white gives grey 196605 / 3 =
            // 65535.
            const int32_t e = int32_t(px[3 * x]) + px[3 * x + 1] + px[3 * x + 2];
            sums[first + x] = e;
            c.luminance[first + x] = uint16_t(e / 3);
        }
    }
}

// acc[x] += |row[x] - centre[x]| for x < n, in blocks of 8 that vectorise.
inline void AddDifferences(int32_t* __restrict acc, const int32_t* __restrict row,
                           const int32_t* __restrict centre, int32_t n)
{
    int32_t x = 0;
    // Blocks of eight go first; the tail loop below covers the last n % 8 entries.
    for (; x + 8 <= n; x += 8)
        for (int32_t k = 0; k < 8; ++k)
            acc[x + k] += std::abs(row[x + k] - centre[x + k]);
    for (; x < n; ++x)
        acc[x] += std::abs(row[x] - centre[x]);
}

// Flatness of rows [begin, end): the mean absolute difference of the
// channel sum over the 7 x 7 window clipped to the image, accumulated one
// window offset at a time over whole rows in the task's own row of the
// accumulator.
void Flatness_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    const int32_t w = c.width, h = c.height;
    const int32_t* sums = static_cast<const int32_t*>(c.table);
    // Each task gets its own accumulator row after the sums, so tasks never share scratch; t.index
    // must stay below the task count used for the allocation.
    int32_t* acc = const_cast<int32_t*>(sums) + MP_PixelCount(w, h) + size_t(t.index) * size_t(w);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t y0 = y - kWindow > 0 ? y - kWindow : 0;
        // Vertical window clipped to the image, e.g. y = 1 gives rows 0..4.
        const int32_t y1 = y + kWindow < h - 1 ? y + kWindow : h - 1;
        const int32_t* centre = sums + size_t(y) * size_t(w);
        for (int32_t x = 0; x < w; ++x)
            acc[x] = 0;
        for (int32_t yy = y0; yy <= y1; ++yy) {
            const int32_t* row = sums + size_t(yy) * size_t(w);
            for (int32_t dx = -kWindow; dx <= kWindow; ++dx) {
                const int32_t xs = dx < 0 ? -dx : 0;
                // Only x with x + dx inside the row are compared: for w = 5 and dx = -3, x runs
                // 3..4 against columns 0..1; if w <= |dx| the range is empty and is skipped.
                const int32_t xe = dx > 0 ? w - dx : w;
                if (xs < xe)
                    AddDifferences(acc + xs, row + xs + dx, centre + xs, xe - xs);
            }
        }
        uint16_t* flat = c.mask + size_t(y) * size_t(w);
        const int32_t rows = y1 - y0 + 1;
        for (int32_t x = 0; x < w; ++x) {
            const int32_t x0 = x - kWindow > 0 ? x - kWindow : 0;
            const int32_t x1 = x + kWindow < w - 1 ? x + kWindow : w - 1;
            // Number of window cells actually summed, e.g. 4 x 4 = 16 at a corner, 49 inside.
            const int32_t count = rows * (x1 - x0 + 1);
            // Division by 3 turns channel-sum differences back to one channel's scale; means under
            // 0.025 of full range count as flat. Example: a mean of 3277 gives about 0.0256
            // activity.
            float activity = (float(acc[x] / 3) / float(count) * MP_INV65535 - 0.025f) / 0.975f;
            activity = activity > 0.0f ? (activity < 1.0f ? activity : 1.0f) : 0.0f;
            // The square root raises small activity. With 0.0256, edge is 0.32 and flat is about
            // 0.68 x 65535 = 44563; activity of 0.25 or more gives edge 1 and flat 0.
            float edge = 2.0f * std::sqrt(activity);
            edge = edge < 1.0f ? edge : 1.0f;
            flat[x] = uint16_t(int32_t((1.0f - edge) * 65535.0f));
        }
    }
}

// Entries [begin, end) of the gamma table: trunc(65535 (i k)^gamma), held
// to 0..65535.
void Gamma_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    // The exponent comes from f[0], which must be set before this table pass runs.
    const float gamma = c.f[0];
    int32_t* table = MP_GetColourIntTable();
    for (int32_t i = t.begin; i < t.end; ++i) {
        float v = 65535.0f * std::pow(float(i) * MP_INV65535, gamma);
        // Comparisons with NaN are false, so a NaN result stores 0.
        v = v > 0.0f ? (v < 65535.0f ? v : 65535.0f) : 0.0f;  // NaN gives 0
        table[i] = int32_t(v);
    }
}

// Rows [begin, end) of the merge, in 14-bit fixed point: the processed tone
// replaces the source where the area is flat and its grey is near the base.
void Merge_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    // Gamma table from Gamma_Lut, indexed by the processed value.
    const int32_t* power = MP_GetColourIntTable();
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t first = size_t(y) * size_t(c.width);
        const uint16_t* s = c.source + first * 3;
        uint16_t* im = c.third + first * 3;
        const uint16_t* flat = c.mask + first;
        const uint16_t* grey = c.luminance + first;
        for (int32_t x = 0; x < c.width; ++x) {
            // 16-bit flatness becomes a 14-bit factor, 65535 >> 2 = 16383.
            const int32_t o = flat[x] >> 2;
            const int32_t wt = g_toneWeights[grey[x]];
            for (int32_t ch = 0; ch < 3; ++ch) {
                const int32_t sc = s[3 * x + ch];
                // Tone blend: wt = 0 keeps the source channel, and a larger weight moves toward
                // the gamma-mapped processed value.
                const int32_t inner = ((16384 - wt) * sc + wt * power[im[3 * x + ch]]) >> 14;
                // Flatness blend of the source and the tone-blended value; o = 0 at edges writes
                // the source back unchanged. im is read above before it is overwritten here.
                im[3 * x + ch] = uint16_t(((16384 - o) * sc + o * inner) >> 14);
            }
        }
    }
}

void FillToneWeights(float strength, float smoothing, float base)
{
    float s = strength > 0.0f ? (strength < 1.0f ? strength : 1.0f) : 0.0f;
    // Tone radius: smoothing 0.5 gives 0.175.
    float r = smoothing * 0.15f + 0.1f;
    // A NaN fails the comparison and takes the floor, so the division below never divides by zero.
    r = r > 1.0e-6f ? r : 1.0e-6f;  // NaN too
    for (int32_t i = 0; i < MP_LUT_SIZE; ++i) {
        float dist = std::fabs(base - float(i) / 65535.0f);
        dist = dist > 0.0f ? (dist < r ? dist : r) : 0.0f;
        // Weight 1 at the base grey, falling to 0 at distance r. With base 0.5 and r 0.175, grey
        // 0.4125 gives sqrt(0.5), about 0.707, which is 11584 at full strength.
        float v = std::sqrt(1.0f - dist / r);
        v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
        g_toneWeights[i] = int32_t(v * 16383.0f * s);
    }
}

// Task record pointing at g_job; the runners fill in the band bounds.
TaskFuncParams Record()
{
    TaskFuncParams t;
    t.params = g_job.params;
    t.context = &g_job;
    return t;
}

}  // namespace

int32_t MP_FlattenLuminanceMerge(int32_t w, int32_t h, const uint16_t* src, uint16_t* im,
                                 uint16_t* flatness, uint16_t* grey, float strength,
                                 float smoothing, float gamma, float base)
{
    // Clears every field left by an earlier job before this call's planes are set.
    g_job = SColourJobContext{};
    g_job.width = w;
    g_job.height = h;
    g_job.source = const_cast<uint16_t*>(src);
    g_job.third = im;
    g_job.mask = flatness;
    g_job.luminance = grey;
    // The channel sums and one accumulator row per task.
    const int32_t tasks = MP_GetThreadCount() > 1 ? MP_GetThreadCount() : 1;
    // Channel sums plus one accumulator row per task, e.g. 100 x 50 with 4 tasks gives 5000 + 400
    // cells.
    const uint64_t cells = uint64_t(MP_PixelCount(w, h)) + uint64_t(tasks) * uint64_t(w);
    if (cells > SIZE_MAX / sizeof(int32_t))
        return MP_OUTOFMEMORY;
    FreeOnExit<int32_t> work(static_cast<int32_t*>(std::malloc(size_t(cells) * sizeof(int32_t))));
    if (!work)
        return MP_OUTOFMEMORY;
    g_job.table = work.get();
    MP_RunRowBands(Sums_Rows, Record(), w, h, -1);
    // Flatness reads sums up to three rows outside its own band, so the sums pass has to be
    // complete first.
    MP_RunRowBands(Flatness_Rows, Record(), w, h, -1);
    // Smooths the flatness mask in place; a failed blur ends the merge as out of memory.
    if (MP_BoxBlurU16(2, 2, w, h, flatness, flatness, 2, 2) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    FillToneWeights(strength, smoothing, base);
    g_job.f[0] = gamma;
    // Tone weights and the gamma table are filled before the merge, which reads both.
    MP_RunTablePass(Gamma_Lut, Record());
    MP_RunRowBands(Merge_Rows, Record(), w, h, -1);
    return MP_SUCCESS;
}

SFlattenLuminanceControls MP_ReadFlattenLuminanceControls(const MP_Params* params)
{
    return {params->p[0][0],
            params->p[1][0],
            params->p[2][0],
            {params->p[3][2], params->p[3][3], params->p[3][4]}};
}

int32_t MP_calcPixelFlattenLuminance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                     int32_t sbpp, int32_t dbpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SFlattenLuminanceControls k = MP_ReadFlattenLuminanceControls(params);
    const float strength = k.strength;
    const float smoothing = k.smoothing;
    // Brightness 0 gives gamma 1.95, 0.5 gives 1.0, which leaves values unchanged, and 1 gives
    // 0.05.
    const float gamma = (1.0f - k.brightness) * 1.9f + 0.05f;
    // The base tone is the base colour's luminance under the image's channel weights.
    const float base =
        params->lumr * k.base[0] + params->lumg * k.base[1] + params->lumb * k.base[2];

    FreeOnExit<uint16_t> im(MP_CompositeAllocImage(w, h, dbpp));
    FreeOnExit<uint16_t> flatness(static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * 2)));
    FreeOnExit<uint16_t> grey(static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * 2)));
    if (!im || !flatness || !grey)
        return MP_OUTOFMEMORY;
    MP_Params block = *params;
    const int32_t handle = MP_GetProgressHandle();
    // The span is halved because two chained steps each report progress over one half.
    const float span = MP_GetProgressSpan() / 2.0f;
    float offset = MP_GetProgressOffset();
    MP_SetProgressTriple(handle, offset, span);

    // Full strength sets row 0 to 0, and strength 0 sets it to 0.25.
    block.p[0][0] = 0.25f - 0.25f * strength;
    MP_CompositeSetCurve(block, 1, kFlatCurve);
    MP_CompositeStepRows(block, 2, 3);
    int32_t r = MP_calcPixelColorIntensity(w, h, src, im.get(), sbpp, dbpp, &block);
    MP_SetProgressTriple(handle, offset += span, span);
    if (r == MP_SUCCESS) {
        block.p[0][0] = smoothing;
        block.p[1][0] = 0.0f;
        MP_CompositeSetCurve(block, 2, kFlatCurve);
        MP_CompositeStepRows(block, 3, 4);
        // Soft detail runs in place on the intensity result in im.
        r = MP_calcPixelSoftDetail(w, h, im.get(), im.get(), sbpp, dbpp, &block);
        MP_SetProgressTriple(handle, offset += span, span);
    }
    if (r == MP_SUCCESS)
        r = MP_FlattenLuminanceMerge(w, h, src, im.get(), flatness.get(), grey.get(), strength,
                                     smoothing, gamma, base);
    if (r == MP_SUCCESS)
        r = MP_CompositeFinish(g_job, w, h, src, dst, im.get(), params, 4,
                               SFlattenLuminanceControls::kGeometryRow);
    return r;
}
