// Shared luminance, gamma and mask row workers of the post-processing kernels.
#include "common/MP_SharedRows.h"

#include "MP_Curves.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>

namespace {

// Filled by MP_CalcPowerTable_Lut and handed out by MP_GetGammaTable, so every kernel that reads
// it sees the exponent of the last table pass.
float g_gammaTable[MP_LUT_SIZE];

inline const SPostJobContext* Ctx(const TaskFuncParams& t)
{
    return static_cast<const SPostJobContext*>(t.context);
}

// A luminance held to the 16-bit range: weights that do not sum to 1 (or a
// negative weight) must not wrap around.
inline uint16_t ToPlane(int32_t v) { return uint16_t(v < 0 ? 0 : (v > 65535 ? 65535 : v)); }

// Luminance of a run of pixels in chunks of fixed length, so the vector
// loop has a constant trip count; the short tail goes through a padded copy.
// Built for the baseline vector unit and for AVX2 (same integer arithmetic).
constexpr size_t kLumChunk = 64;

// The products go through 64 bits, and the sum is clamped to -1..65536 before ToPlane, so weights
// above 1 or below 0 saturate instead of wrapping. Example: wr = wg = wb = 4096 and all samples
// 65535 give (3 x 4096 x 65535) >> 14 = 49151.
inline void LumChunk(const uint16_t* __restrict s, uint16_t* __restrict l, int32_t wr, int32_t wg,
                     int32_t wb)
{
    for (size_t x = 0; x < kLumChunk; ++x)
        l[x] = ToPlane(int32_t(std::clamp<int64_t>(
            (int64_t(wr) * s[3 * x] + int64_t(wg) * s[3 * x + 1] + int64_t(wb) * s[3 * x + 2]) >>
                14,
            -1, 65536)));
}

__attribute__((target_clones("avx2", "default"))) void LumRow(const uint16_t* s, uint16_t* l,
                                                              size_t w, int32_t wr, int32_t wg,
                                                              int32_t wb)
{
    // A width of 100 runs one full chunk of 64, then a tail of 36 through the zero-padded copy;
    // only those 36 results are copied back.
    size_t x = 0;
    for (; x + kLumChunk <= w; x += kLumChunk)
        LumChunk(s + 3 * x, l + x, wr, wg, wb);
    if (x < w) {
        const size_t n = w - x;
        uint16_t src[kLumChunk * 3] = {}, dst[kLumChunk];
        std::copy_n(s + 3 * x, 3 * n, src);
        LumChunk(src, dst, wr, wg, wb);
        std::copy_n(dst, n, l + x);
    }
}

void PlainRows(const TaskFuncParams& t)
{
    const SPostJobContext* c = Ctx(t);
    // The weights are truncated, not rounded: 0.2126 x 16384 = 3483.2 gives 3483. They are not
    // clamped here; LumChunk absorbs out-of-range weights.
    const int32_t wr = int32_t(t.params->lumr * 16384.0f);
    const int32_t wg = int32_t(t.params->lumg * 16384.0f);
    const int32_t wb = int32_t(t.params->lumb * 16384.0f);
    const size_t w = size_t(c->width);
    for (int32_t y = t.begin; y < t.end; ++y)
        LumRow(c->source + size_t(y) * w * 3, c->luminance + size_t(y) * w, w, wr, wg, wb);
}

void ChromaRows(const TaskFuncParams& t)
{
    const SPostJobContext* c = Ctx(t);
    const size_t w = size_t(c->width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * w;
        const uint16_t* s = c->source + row * 3;
        const uint16_t* m = c->original + row * 3;
        uint16_t* l = c->luminance + row;
        for (size_t x = 0; x < w; ++x) {
            const uint32_t v = uint32_t(s[3 * x]) * m[3 * x] +
                               uint32_t(s[3 * x + 1]) * m[3 * x + 1] +
                               uint32_t(s[3 * x + 2]) * m[3 * x + 2];
            // The three-term product sum is shifted by 15, and the quotient is held to 65535.
            const uint32_t q = v >> 15;
            l[x] = uint16_t(q > 65535u ? 65535u : q);
        }
    }
}

}  // namespace

float* MP_GetGammaTable() { return g_gammaTable; }

void MP_CalcLuminancePlane_Rows(TaskFuncParams t) { PlainRows(t); }

void MP_CalcLuminancePlaneChroma_Rows(TaskFuncParams t)
{
    if (Ctx(t)->original != nullptr && MP_GetTMVariant() > 0)
        ChromaRows(t);
    else
        PlainRows(t);
}

void MP_CalcLuminancePlaneChroma2_Rows(TaskFuncParams t)
{
    if (MP_GetTMVariant() > 0 && Ctx(t)->original != nullptr)
        ChromaRows(t);
    else
        PlainRows(t);
}

void MP_CalcPowerTable_Lut(TaskFuncParams t)
{
    // The float reciprocal is widened to double, so the table uses float(1/65535) exactly. Begin
    // and end are cut to 0..MP_LUT_SIZE, so a slice past the table writes nothing.
    const double k = double(1.0f / 65535.0f);
    const double e = double(Ctx(t)->gammaExponent);
    const int32_t begin = std::max(0, t.begin);
    const int32_t end = std::min(MP_LUT_SIZE, t.end);
    for (int32_t i = begin; i < end; ++i)
        g_gammaTable[i] = float(std::pow(double(i) * k, e));
}

void MP_CalcMaskRange_Rows(TaskFuncParams t)
{
    const SPostJobContext* c = Ctx(t);
    const size_t w = size_t(c->width);
    // Zero mask values are ignored. A slice with none left reports (65535, 0), which changes
    // neither the minimum nor the maximum when the slots are combined.
    int32_t lo = 65535, hi = 0;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* m = c->mask + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            const int32_t v = m[x];
            if (v != 0) {
                lo = v < lo ? v : lo;
                hi = v > hi ? v : hi;
            }
        }
    }
    // Writes only a slot that exists in the per-task arrays.
    if (t.index >= 0 && t.index < MP_MASK_RANGE_TASKS) {
        c->taskMinimum[t.index] = lo;
        c->taskMaximum[t.index] = hi;
    }
}

void MP_NormalizeMask_Rows(TaskFuncParams t)
{
    const SPostJobContext* c = Ctx(t);
    const int64_t low = c->rangeLow;
    // When high is not above low, span becomes 1, so there is no division by zero. An all-zero
    // mask (65535, 0) then maps every value to 0.
    const int64_t high = c->rangeHigh > c->rangeLow ? c->rangeHigh : int64_t(c->rangeLow) + 1;
    const int64_t span = high - low;
    const size_t w = size_t(c->width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* m = c->mask + size_t(y) * w;
        for (size_t x = 0; x < w; ++x) {
            // The division comes before the multiply by 4, so results are multiples of 4 up to
            // 65532. Example: low 1000, high 2000, v 1500 gives 500 x 16383 / 1000 = 8191, then
            // 32764. Values below low clamp to 0.
            const int64_t q = (int64_t(m[x]) - low) * 16383 / span * 4;
            m[x] = uint16_t(q < 0 ? 0 : (q > 65535 ? 65535 : q));
        }
    }
}

void MP_NormalizeMaskRange(SPostJobContext* ctx, int32_t height)
{
    // The slots live on this stack frame, so the context points at them only until the wait, and
    // the pointers are cleared afterwards.
    int32_t minimum[MP_MASK_RANGE_TASKS];
    int32_t maximum[MP_MASK_RANGE_TASKS];
    std::fill(minimum, minimum + MP_MASK_RANGE_TASKS, 65535);
    std::fill(maximum, maximum + MP_MASK_RANGE_TASKS, 0);
    ctx->taskMinimum = minimum;
    ctx->taskMaximum = maximum;

    TaskFuncParams t;
    t.params = ctx->params;
    t.context = ctx;
    t.x0 = 0;
    t.x1 = ctx->width;
    // Capping at 32 keeps each t.index inside the slot arrays. A count of 0 queues nothing and
    // leaves the range at (65535, 0).
    const int32_t n = MP_ClampI(MP_GetThreadCount(), 0, MP_MASK_RANGE_TASKS);
    int32_t begin = 0;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t end = MP_SliceEnd(k + 1, n, height);
        if (begin < end) {
            t.begin = begin;
            t.end = end;
            t.index = k;
            MP_RunTask(MP_CalcMaskRange_Rows, t);
        }
        // Taking the maximum keeps the next slice from starting before the previous end when a
        // slice comes out empty.
        begin = std::max(begin, end);
    }
    // The slots may be read only after every range task has finished.
    MP_WaitForTasks();

    int32_t low = 65535, high = 0;
    for (int32_t k = 0; k < n; ++k) {
        low = std::min(low, minimum[k]);
        high = std::max(high, maximum[k]);
    }
    ctx->taskMinimum = nullptr;
    ctx->taskMaximum = nullptr;
    ctx->rangeLow = low;
    ctx->rangeHigh = high;
    // The normalisation pass reads the rangeLow and rangeHigh stored just above.
    MP_RunRowPass(MP_NormalizeMask_Rows, t, ctx->width, height);
}
