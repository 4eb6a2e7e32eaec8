// RGB transform kernels: a black point, gamma and white point per channel;
// a per-channel stretch between percentiles of the channel's histogram; and
// the automatic transform that measures the points and searches each
// channel's gamma so that the channel's median reaches a target.
//
// Every output channel depends only on the same input channel, so each
// kernel computes three 65,536-entry 16-bit tables and maps the image
// through them (the same values as computing every pixel).
#include "MP_RGBTransform.h"

#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "colour/MP_BWPoint.h"
#include "colour/MP_ColourFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// RGBTransform: rows 0-8 black, gamma, white of red, green, blue; layer 9; geometry 10.
constexpr int32_t kTransformLayerRow = 9;
constexpr int32_t kTransformGeometryRow = SRGBTransformControls::kGeometryRow;
// WeighedRGB: rows 0-2 spread of red, green, blue; layer 3; geometry 4.
constexpr int32_t kWeighedLayerRow = 3;
constexpr int32_t kWeighedGeometryRow = SWeighedRGBControls::kGeometryRow;
// AutoRGBTransform: row 0 brightness, row 1 rounds; layer 2; geometry 3.
constexpr int32_t kAutoLayerRow = 2;
constexpr int32_t kAutoGeometryRow = SAutoRGBTransformControls::kGeometryRow;

constexpr size_t kLevels = MP_LEVEL_TABLE_SIZE;

SColourJobContext g_job;

// Three channel tables (red, green, blue), valid while a kernel runs.
uint16_t g_tables[3 * kLevels];

// Slots of the transform table worker: f[c] black, f[3 + c] factor,
// f[6 + c] exponent of channel c.
constexpr int32_t kBlackSlot = 0;
constexpr int32_t kFactorSlot = 3;
constexpr int32_t kExponentSlot = 6;

inline const SColourJobContext& Ctx(const TaskFuncParams& t)
{
    return *static_cast<const SColourJobContext*>(t.context);
}

// A slider position held to its range 0..1 (a NaN gives 0).
inline float Position(float u) { return u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f; }

TaskFuncParams Record(SColourJobContext& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

void ReportSpanFraction(float f)
{
    MP_ReportProgress(MP_GetProgressHandle(), MP_GetProgressOffset() + f * MP_GetProgressSpan());
}

uint16_t* AllocImage(int32_t w, int32_t h)
{
    return static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * 3 * sizeof(uint16_t)));
}

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

// Transform table entries [begin, end): v = clamp((i k - b) inv, 0, 1),
// out = trunc(v^exponent x 65535) with the power rounded to single precision.
void Transform_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float b = c.f[kBlackSlot + ch], inv = c.f[kFactorSlot + ch];
        const double e = c.f[kExponentSlot + ch];
        uint16_t* table = g_tables + size_t(ch) * kLevels;
        for (int32_t i = t.begin; i < t.end; ++i) {
            float v = (float(i) * MP_INV65535 - b) * inv;
            v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
            const float pw = float(std::pow(double(v), e));
            table[i] = uint16_t(int32_t(pw * 65535.0f));
        }
    }
}

// Level table entries [begin, end) of the three channels: f[c] black,
// f[3 + c] factor.
void Weighed_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = Ctx(t);
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float black = c.f[kBlackSlot + ch], factor = c.f[kFactorSlot + ch];
        uint16_t* table = g_tables + size_t(ch) * kLevels;
        for (int32_t i = t.begin; i < t.end; ++i)
            table[i] = MP_LevelEntry(i, black, factor);
    }
}

// ---------------------------------------------------------------------------
// Histograms (on the calling thread)
// ---------------------------------------------------------------------------

// Clears the three channel histograms and counts every step-th pixel of
// every step-th row, starting at (0, 0). Returns the number of pixels.
int64_t CountChannels(const uint16_t* img, int32_t w, int32_t h, int32_t step, int32_t* hist)
{
    std::memset(hist, 0, 3 * kLevels * sizeof(int32_t));
    int32_t* hr = hist;
    int32_t* hg = hist + kLevels;
    int32_t* hb = hist + 2 * kLevels;
    int64_t n = 0;
    for (int32_t y = 0; y < h; y += step) {
        const uint16_t* p = img + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; x += step, ++n) {
            const uint16_t* q = p + size_t(x) * 3;
            ++hr[q[0]];
            ++hg[q[1]];
            ++hb[q[2]];
        }
    }
    return n;
}

void MakeCumulative(int32_t* hist)
{
    for (int32_t ch = 0; ch < 3; ++ch) {
        int32_t* h = hist + size_t(ch) * kLevels;
        for (size_t k = 1; k < kLevels; ++k)
            h[k] += h[k - 1];
    }
}

// First level whose cumulative count reaches `count` (65535 when none).
int32_t FirstLevelReaching(const int32_t* cum, int64_t count)
{
    for (int32_t k = 0; k < int32_t(kLevels); ++k)
        if (cum[k] >= count)
            return k;
    return int32_t(kLevels) - 1;
}

// ---------------------------------------------------------------------------
// Shared entry steps
// ---------------------------------------------------------------------------

// Maps `src` into `out` through the three channel tables in bands.
void MapThroughTables(SColourJobContext& c, uint16_t* src, uint16_t* out, int32_t progressEvery)
{
    c.source = src;
    c.destination = out;
    c.third = g_tables;
    MP_RunRowBands(MP_ApplyLevelTables3_Rows, Record(c), c.width, c.height, progressEvery);
}

// Final blend of `effect` over the source into dst in bands by `worker`.
void BlendEffect(SColourJobContext& c, MP_TaskFunc worker, uint16_t* src, uint16_t* effect,
                 uint16_t* dst)
{
    c.source = src;
    c.third = effect;
    c.destination = dst;
    MP_RunRowBands(worker, Record(c), c.width, c.height, -1);
}

// Maps the image through the tables, through an intermediate image and the
// final blend when the layer or geometry row asks for it. -1 when the
// intermediate image cannot be allocated.
int32_t MapAndBlend(SColourJobContext& c, MP_TaskFunc blend, uint16_t* src, uint16_t* dst,
                    int32_t progressEvery)
{
    if (!MP_FrameBlends(c)) {
        MapThroughTables(c, src, dst, progressEvery);
        return MP_SUCCESS;
    }
    uint16_t* effect = AllocImage(c.width, c.height);
    if (!effect)
        return MP_OUTOFMEMORY;
    MapThroughTables(c, src, effect, progressEvery);
    BlendEffect(c, blend, src, effect, dst);
    std::free(effect);
    return MP_SUCCESS;
}

// Working values of one channel of the transform from its three positions,
// each held to 0..1 by the reader.
void TransformChannel(SColourJobContext& c, int32_t ch, float pb, float pg, float pw)
{
    float black = pb * 0.999f;
    const float white = pw * 0.999f + 0.001f;
    if (white < black)
        black = white - 0.001f;
    const float g = (1.0f - pg) * 2.0f - 1.0f;
    const float sign = g > 0.0f ? 1.0f : (g < 0.0f ? -1.0f : 0.0f);
    const float mag = float(std::pow(double(std::fabs(g)), 1.5));
    const float b = black * 0.975f;
    c.f[kBlackSlot + ch] = b;
    c.f[kFactorSlot + ch] = 1.0f / (white - b);
    c.f[kExponentSlot + ch] = 1.0f + 0.99f * sign * mag;
}

bool BadArguments(const uint16_t* src, const uint16_t* dst, const MP_Params* params)
{
    return !src || !dst || !params;
}

// ---------------------------------------------------------------------------
// Automatic transform
// ---------------------------------------------------------------------------

struct SAutoChannel {
    float black = 0.0f;  // slider positions
    float white = 1.0f;
    float gamma = 0.5f;
    float step = 0.25f;
};

// One round's block: the nine positions, layer (0, 100), no geometry.
void FillRoundBlock(MP_Params& p, const SAutoChannel* ch)
{
    for (int32_t k = 0; k < 3; ++k) {
        p.p[3 * k][0] = ch[k].black;
        p.p[3 * k + 1][0] = ch[k].gamma;
        p.p[3 * k + 2][0] = ch[k].white;
    }
    std::fill_n(p.p[kTransformLayerRow], MP_MAX_PARAMETERSETS, 0.0f);
    p.p[kTransformLayerRow][1] = 100.0f;
    std::fill_n(p.p[kTransformGeometryRow], MP_MAX_PARAMETERSETS, 0.0f);
}

// Moves each gamma towards the target median by the channel's step, then
// halves the step.
void UpdateGammas(int32_t* hist, const uint16_t* img, int32_t w, int32_t h, int32_t target,
                  SAutoChannel* ch)
{
    const int64_t samples = CountChannels(img, w, h, 2, hist);
    MakeCumulative(hist);
    const int64_t half = int64_t(double(samples) * 0.5);
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t median = FirstLevelReaching(hist + size_t(k) * kLevels, half);
        ch[k].gamma += median > target ? -ch[k].step : ch[k].step;
        ch[k].step *= 0.5f;
    }
}

}  // namespace

SRGBTransformControls MP_ReadRGBTransformControls(const MP_Params* params)
{
    SRGBTransformControls c;
    for (int32_t ch = 0; ch < 3; ++ch) {
        c.black[ch] = Position(params->p[3 * ch][0]);
        c.gamma[ch] = Position(params->p[3 * ch + 1][0]);
        c.white[ch] = Position(params->p[3 * ch + 2][0]);
    }
    return c;
}

SWeighedRGBControls MP_ReadWeighedRGBControls(const MP_Params* params)
{
    SWeighedRGBControls c;
    for (int32_t ch = 0; ch < 3; ++ch)
        c.clip[ch] = Position(params->p[ch][0]);
    return c;
}

SAutoRGBTransformControls MP_ReadAutoRGBTransformControls(const MP_Params* params)
{
    return {int32_t(Position(params->p[0][0]) * 65536.0f),
            5 - int32_t(Position(params->p[1][0]) * -6.0f)};
}

int32_t MP_calcPixelRGBTransform(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                 int32_t, MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kTransformLayerRow, kTransformGeometryRow}, w, h, src, dst, params);
    if (!start.run) {
        if (start.result != MP_SUCCESS)
            ReportSpanFraction(1.0f);
        return start.result;
    }
    const SRGBTransformControls k = MP_ReadRGBTransformControls(params);
    for (int32_t ch = 0; ch < 3; ++ch)
        TransformChannel(c, ch, k.black[ch], k.gamma[ch], k.white[ch]);
    MP_FrameRunTable(Transform_Lut, c);
    const int32_t r =
        MapAndBlend(c, MP_BlendLayerGeometryG10_Rows, src, dst, MP_COLOUR_PROGRESS_EVERY);
    ReportSpanFraction(1.0f);
    return r;
}

int32_t MP_calcPixelWeighedRGB(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                               MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    SColourJobContext& c = g_job;
    const MP_FrameStart start =
        MP_ColourBeginFrame(c, {kWeighedLayerRow, kWeighedGeometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    auto* hist = static_cast<int32_t*>(std::malloc(3 * kLevels * sizeof(int32_t)));
    if (!hist)
        return MP_OUTOFMEMORY;
    const int64_t pixels = CountChannels(src, w, h, 1, hist);
    const SWeighedRGBControls k = MP_ReadWeighedRGBControls(params);
    for (int32_t ch = 0; ch < 3; ++ch) {
        const float p = k.clip[ch];
        const float s = float(std::pow(double(p), 1.5)) * 0.25f + 0.0001f;
        float black = 0.0f, white = 1.0f;
        MP_WeighedLevels(hist + size_t(ch) * kLevels, pixels, s, 1.0f - s, &black, &white);
        c.f[kBlackSlot + ch] = black;
        c.f[kFactorSlot + ch] = MP_LevelFactor(black, white);
    }
    std::free(hist);
    MP_FrameRunTable(Weighed_Lut, c);
    ReportSpanFraction(0.5f);
    const int32_t r = MapAndBlend(c, MP_BlendLayerGeometryG4_Rows, src, dst, -1);
    if (r == MP_SUCCESS)
        ReportSpanFraction(1.0f);
    return r;
}

int32_t MP_calcPixelAutoRGBTransform(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* params)
{
    if (BadArguments(src, dst, params))
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const SAutoRGBTransformControls k = MP_ReadAutoRGBTransformControls(params);
    const int32_t target = k.target;
    const int32_t rounds = k.rounds;
    uint16_t* work = AllocImage(w, h);
    auto* hist = static_cast<int32_t*>(std::malloc(3 * kLevels * sizeof(int32_t)));
    auto* block = static_cast<MP_Params*>(std::malloc(sizeof(MP_Params)));
    if (!work || !hist || !block) {
        std::free(work);
        std::free(hist);
        std::free(block);
        return MP_OUTOFMEMORY;
    }
    std::memcpy(block, params, sizeof(MP_Params));

    // Black and white points from every pixel of the source.
    CountChannels(src, w, h, 1, hist);
    MakeCumulative(hist);
    const int64_t low = int64_t(double(w) * 0.0025 * double(h));
    const int64_t high = int64_t(float(h) * (float(w) * 0.99999f));
    SAutoChannel ch[3];
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t* cum = hist + size_t(k) * kLevels;
        ch[k].black = float(FirstLevelReaching(cum, low)) * MP_INV65535;
        ch[k].white = float(FirstLevelReaching(cum, high)) * MP_INV65535;
    }

    // Rounds of the gamma search, each in its share of the progress span.
    const int32_t handle = MP_GetProgressHandle();
    float offset = MP_GetProgressOffset();
    const float span = MP_GetProgressSpan() / float(rounds);
    for (int32_t r = 1; r <= rounds; ++r) {
        MP_SetProgressTriple(handle, offset, span);
        FillRoundBlock(*block, ch);
        MP_calcPixelRGBTransform(w, h, src, work, 6, 6, block);
        if (r < rounds)  // the update after the last round is not used
            UpdateGammas(hist, work, w, h, target, ch);
        offset += span;
    }
    MP_SetProgressTriple(handle, offset, span);
    std::free(block);
    std::free(hist);

    int32_t result = MP_SUCCESS;
    if (MP_PrepareGeometry(w, h, kAutoGeometryRow, params) != MP_SUCCESS) {
        result = MP_OUTOFMEMORY;
    } else {
        SColourJobContext& c = MP_ColourBeginJob(g_job, w, h, src, dst, params, kAutoLayerRow);
        c.third = work;
        MP_FrameFinalBlend(c);
    }
    std::free(work);
    return result;
}
