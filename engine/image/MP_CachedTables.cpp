// Cached power and gain tables and the chroma map.
#include "MP_CachedTables.h"

#include "MP_BoxBlur.h"
#include "MP_Core.h"
#include "MP_Runner.h"
#include "MP_State.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kValueScale = 65537.0 / 4294967296.0;  // 1/65535 to one part in 2^32

// With 65537 / 2^32 the entry index i becomes i * kValueScale, so 65535 maps to (2^32 - 1) / 2^32,
// just below 1.
float g_powerFalloff[MP_CACHED_TABLE_SIZE];
float g_power[MP_CACHED_TABLE_SIZE];
int16_t g_gain[MP_CACHED_TABLE_SIZE];

// Keys of the last fill; -1 means no fill yet, so the first call fills unless it passes exactly
// the key.
float g_falloffKeyP = -1.0f, g_falloffKeyB = -1.0f;
float g_powerKey = -1.0f;

// One context shared by every table fill and the chroma map; width and height come from
// SJobContext.
struct STableContext : SJobContext {
    float p = 0.0f, b = 0.0f;  // falloff exponent and strength
    float exponent = 1.0f;     // power table
    float base = 1.0f;         // gain table
    // chroma map
    const uint16_t* in = nullptr;
    uint16_t* out = nullptr;
    int32_t inStride = 3, outStride = 3;
    int32_t power = 0;
};

// Overlapping calls would overwrite each other's parameters and task.
STableContext g_context;
TaskFuncParams g_task;

// Valid only because each entry sets the task's context to &g_context before running a worker.
const STableContext& contextOf(const TaskFuncParams& t)
{
    return *static_cast<const STableContext*>(t.context);
}

// Resets the task, then has the worker fill entries [begin, end) across MP_CACHED_TABLE_SIZE
// entries.
void fillTable(MP_TaskFunc worker)
{
    g_task = TaskFuncParams{};
    g_task.context = &g_context;
    MP_RunTablePass(worker, g_task, MP_CACHED_TABLE_SIZE);
}

// Gain entry: trunc(g * 32767) with g limited to -1..1 (a value that is not a
// number counts as 0).
int16_t gainEntry(float g)
{
    // NaN fails both comparisons and g == g, so it becomes 0. For example, 1.5 gives 32767 and
    // -0.25 gives trunc(-8191.75) = -8191.
    g = g > 1.0f ? 1.0f : (g < -1.0f ? -1.0f : (g == g ? g : 0.0f));
    return int16_t(int32_t(g * 32767.0f));
}

// Zero and NaN give 0.
float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Pixel stride in 16-bit values from bytes per pixel (at least the three
// channels).
int32_t strideOf(int32_t bytesPerPixel) { return std::max(3, bytesPerPixel / 2); }

// Power of the highest power bit of the variant: 0x100 .. 0x800 give 1 .. 4.
int32_t chromaPower(int32_t variant)
{
    // The highest bit wins: 0x300 gives 2, because 0x200 is tested before 0x100.
    for (int32_t k = 4; k >= 1; --k)
        if (variant & (0x80 << k))
            return k;
    return 0;
}

int32_t chromaPasses(int32_t variant)
{
    // 0x80 outranks 0x40 and 0x20.
    if (variant & 0x80)
        return 4;
    if (variant & 0x40)
        return 3;
    if (variant & 0x20)
        return 2;
    return 1;
}

float chromaFraction(int32_t variant)
{
    // 0x2000 outranks 0x1000.
    if (variant & 0x2000)
        return 0.1f;
    if (variant & 0x1000)
        return 0.05f;
    return 0.2f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Table workers: entries [begin, end)
// ---------------------------------------------------------------------------
void MP_FillPowerFalloffTable(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    for (int32_t i = t.begin; i < t.end; ++i) {
        // Entry = 1 - b * (i * scale)^p. For example, b = 0.5, p = 2 and i = 32768 give 1 - 0.5 *
        // 0.25 = 0.875.
        const float pw = float(std::pow(double(i) * kValueScale, double(c.p)));
        g_powerFalloff[i] = 1.0f - c.b * pw;
    }
}

void MP_FillPowerTable(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    for (int32_t i = t.begin; i < t.end; ++i)
        g_power[i] = float(std::pow(double(i) * kValueScale, double(c.exponent)));
}

void MP_FillGainTable(TaskFuncParams t)
{
    const float base = contextOf(t).base;
    for (int32_t i = t.begin; i < t.end; ++i) {
        // Index 0 maps to -1 and index 32768 maps to 0.
        const float c = float(double(i - 32768) * (1.0 / 32768.0));
        float g;
        if (base < 1.0f) {
            const float mag = std::fabs(c);
            // Below base 1 the curve is base * sign(c) * |c|^(0.5 base + 0.5). For example, base
            // 0.5 and c = 0.5 give about 0.297. From base 1 up it is linear, and gainEntry clamps
            // it.
            const float pw = float(std::pow(double(mag), double(0.5f * base + 0.5f)));
            g = base * sign(c) * pw;
        } else {
            g = base * c;
        }
        g_gain[i] = gainEntry(g);
    }
}

// Chroma-map worker: rows [begin, end).
void MP_CalcChromaMap_Rows(TaskFuncParams t)
{
    const auto& c = contextOf(t);
    for (int32_t y = t.begin; y < t.end; ++y) {
        // Rows are packed at width * stride values, with no padding.
        const uint16_t* in = c.in + int64_t(y) * c.width * c.inStride;
        uint16_t* out = c.out + int64_t(y) * c.width * c.outStride;
        for (int32_t x = 0; x < c.width; ++x, in += c.inStride, out += c.outStride) {
            float a[3];
            for (int ch = 0; ch < 3; ++ch) {
                // The 0.001 keeps each term positive, so the divisor at 461 is never zero.
                const float v = float(double(in[ch]) * kValueScale + 0.001);
                float p = v;
                for (int32_t k = 1; k < c.power; ++k)
                    p = p * v;
                a[ch] = p;
            }
            // Scales the three powers to share 32767. An all-black pixel gives about 10922 per
            // channel.
            const float f = 32767.0f / (a[0] + a[1] + a[2]);
            for (int ch = 0; ch < 3; ++ch)
                out[ch] = uint16_t(int32_t(a[ch] * f));
        }
    }
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------
void MP_GetPowerFalloffTable(float p, float b)
{
    // An unchanged key skips the refill.
    if (p == g_falloffKeyP && b == g_falloffKeyB)
        return;
    // When b < 0.001 the table keeps its previous contents, but the key is still recorded.
    if (b >= 0.001f) {
        g_context.p = p;
        g_context.b = b;
        fillTable(MP_FillPowerFalloffTable);
    }
    g_falloffKeyP = p;
    g_falloffKeyB = b;
}

void MP_GetPowerTable(float x)
{
    if (x == g_powerKey)
        return;
    // Maps x = 0 to 1.001 and x = 1 to 2.0.
    g_context.exponent = x * 0.999f + 1.0f + 0.001f;
    fillTable(MP_FillPowerTable);
    g_powerKey = x;
}

void MP_GetGainTable(float x)
{
    // Has no cache key, so every call refills.
    g_context.base = 2.0f * x;
    fillTable(MP_FillGainTable);
}

const float* MP_PowerFalloffTable() { return g_powerFalloff; }
const float* MP_PowerTable() { return g_power; }
const int16_t* MP_GainTable() { return g_gain; }

SRGBf MP_LerpRGB(SRGBf first, SRGBf second, float t)
{
    // t = 0 gives first and t = 1 gives second.
    const float u = 1.0f - t;
    return {second.r * t + first.r * u, second.g * t + first.g * u, second.b * t + first.b * u};
}

void MP_CalcChromaMap(float x, const uint16_t* source, uint16_t* destination, int32_t width,
                      int32_t height, int32_t sourceBpp, int32_t destinationBpp)
{
    // Returns early, leaving the destination untouched.
    if (!source || !destination || width < 1 || height < 1)
        return;
    const int32_t variant = MP_GetTMVariant();
    const int32_t passes = chromaPasses(variant);
    g_context.power = chromaPower(variant);
    // With no power bit the map is not computed, and the blur below runs on whatever the
    // destination already holds.
    if (g_context.power > 0) {
        g_context.width = width;
        g_context.height = height;
        g_context.in = source;
        g_context.out = destination;
        g_context.inStride = strideOf(sourceBpp);
        g_context.outStride = strideOf(destinationBpp);
        g_task = TaskFuncParams{};
        g_task.context = &g_context;
        MP_RunRowPass(MP_CalcChromaMap_Rows, g_task, width, height);
    }
    // For example, a 1000 x 800 image with fraction 0.2 and x = 0.5 gives 80.
    const float span = float(std::min(width, height)) * (chromaFraction(variant) * x);
    // NaN, non-positive and huge spans give radius 0.
    const int32_t r = (span > 0.0f && span < 1.0e9f) ? int32_t(span) : 0;
    // The radius is raised to at least the pass count; the blur's result is discarded.
    MP_BoxBlurRGB48(std::max(passes, r), passes, width, height, destination, destination, sourceBpp,
                    destinationBpp);
}
