// Black and white point kernels: the plain stretch between lummin and
// lummax, the manual and automatic points blended by the layer and geometry
// rows, a black and white point per channel, and the weighed points found
// from a histogram of all channel values.
#include "colour/MP_BWPoint.h"

#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "colour/MP_ColourFrame.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kLevelTableBytes = MP_LEVEL_TABLE_SIZE * int32_t(sizeof(uint16_t));

// manualbwpoint: sliders 0 and 1, layer row 2, geometry row 3.
constexpr int32_t kManualLayerRow = 2;
constexpr int32_t kManualGeometryRow = SManualBWPointControls::kGeometryRow;
// automaticbwpoint: layer row 0, geometry row 1.
constexpr int32_t kAutoLayerRow = 0;
constexpr int32_t kAutoGeometryRow = SAutomaticBWPointControls::kGeometryRow;
// ManualRGBpoint: six sliders, layer row 6, geometry row 7.
constexpr int32_t kRGBLayerRow = 6;
constexpr int32_t kRGBGeometryRow = SManualRGBPointControls::kGeometryRow;
// WeighedBW: slider 0, layer row 1, geometry row 2.
constexpr int32_t kWeighedLayerRow = 1;
constexpr int32_t kWeighedGeometryRow = SWeighedBWControls::kGeometryRow;

// Histograms of WeighedBW: a fixed count, whatever the thread count.
constexpr int32_t kHistogramTasks = 8;

struct SBWPointJob : SColourJobContext {
    int32_t tables = 1;             // level tables at `third`: 1, or 3 (per channel)
    int32_t* histograms = nullptr;  // kHistogramTasks x 65,536 counters
    int32_t mixWeight = 16384;      // opacity in 14-bit fixed point
};

SBWPointJob g_job;

inline const SBWPointJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SBWPointJob*>(t.context);
}

TaskFuncParams Record(SBWPointJob& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// Black point of a slider position 0..0.5 of the scale, white point of one
// from 0.5 to 1.
inline float BlackOf(float p) { return p * 0.499f; }
inline float WhiteOf(float p) { return p * 0.499f + 0.501f; }

// ---------------------------------------------------------------------------
// Workers
// ---------------------------------------------------------------------------

// The three tables of a job: one shared table or one per channel.
struct SLevelTables {
    const uint16_t* r;
    const uint16_t* g;
    const uint16_t* b;
    explicit SLevelTables(const SColourJobContext& c, int32_t count)
        : r(c.third), g(c.third + (count == 3 ? MP_LEVEL_TABLE_SIZE : 0)),
          b(c.third + (count == 3 ? 2 * MP_LEVEL_TABLE_SIZE : 0))
    {
    }
};

// Blended level mapping: the effect is the mapped pixel; layer method,
// opacity and geometry mask of the context.
void LevelBlend_Rows(TaskFuncParams t)
{
    const SBWPointJob& c = Job(t);
    const SLevelTables lt(c, c.tables);
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = MP_BlendGeometry(bs, x, y);
            if (g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            const MP_RGB e = {MP_SampleToFloat(lt.r[s[0]]), MP_SampleToFloat(lt.g[s[1]]),
                              MP_SampleToFloat(lt.b[s[2]])};
            MP_BlendStore(bs, o, e, g, d);
        }
    }
}

// Rows of the task counted into the task's own histogram (cleared first,
// also when the task has no rows).
void Histogram_Rows(TaskFuncParams t)
{
    const SBWPointJob& c = Job(t);
    int32_t* h = c.histograms + size_t(t.index) * MP_LEVEL_TABLE_SIZE;
    std::fill(h, h + MP_LEVEL_TABLE_SIZE, 0);
    const size_t stride = size_t(c.width) * 3;
    const uint16_t* s = c.source + size_t(t.begin) * stride;
    const uint16_t* e = c.source + size_t(t.end) * stride;
    for (; s < e; ++s)
        ++h[*s];
}

// Plain opacity mix in 14-bit fixed point: (a e + (16384 - a) o) >> 14.
void OpacityMix_Rows(TaskFuncParams t)
{
    const SBWPointJob& c = Job(t);
    const int32_t a = c.mixWeight, b = 16384 - a;
    const size_t stride = size_t(c.width) * 3;
    const size_t first = size_t(t.begin) * stride, last = size_t(t.end) * stride;
    const uint16_t* o = c.source;
    const uint16_t* e = c.third;
    uint16_t* d = c.destination;
    for (size_t i = first; i < last; ++i)
        d[i] = uint16_t((a * int32_t(e[i]) + b * int32_t(o[i])) >> 14);
}

// ---------------------------------------------------------------------------
// Entry side
// ---------------------------------------------------------------------------

// The level fields of a context whose head is filled.
SBWPointJob& BeginLevels()
{
    g_job.tables = 1;
    g_job.histograms = nullptr;
    g_job.mixWeight = 16384;
    return g_job;
}

SBWPointJob& BeginJob(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                      int32_t layerRow)
{
    MP_ColourBeginJob(g_job, w, h, src, dst, params, layerRow);
    return BeginLevels();
}

// Builds the level table at `table` from the block's lummin and lummax.
void BuildLevelTable(SBWPointJob& c, uint16_t* table)
{
    c.third = table;
    MP_FrameRunTable(MP_CalcLevelTable_Lut, c);
}

// The black and white points of a level kernel: one pair (tables 1) or one
// per channel (tables 3); null points keep the block's lummin and lummax.
struct SLevelPoints {
    int32_t tables = 1;
    const float* black = nullptr;
    const float* white = nullptr;
};

// Manual, automatic and per-channel points: table passes, then one row pass
// in N tasks, blended when the layer or geometry row asks for it.
int32_t RunLevelKernel(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
                       const SLevelPoints& points, int32_t layerRow, int32_t geometryRow)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    const MP_FrameStart start =
        MP_ColourBeginFrame(g_job, {layerRow, geometryRow}, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const uint64_t bytes = uint64_t(points.tables) * kLevelTableBytes;
    auto* tables = static_cast<uint16_t*>(MP_GetScratchBuffer(bytes));
    if (!tables)
        return MP_OUTOFMEMORY;
    SBWPointJob& c = BeginLevels();
    for (int32_t k = 0; k < points.tables; ++k) {
        if (points.black) {
            params->lummin = points.black[k];
            params->lummax = points.white[k];
        }
        BuildLevelTable(c, tables + size_t(k) * MP_LEVEL_TABLE_SIZE);
    }
    c.third = tables;
    c.tables = points.tables;
    MP_TaskFunc plain = points.tables == 3 ? MP_ApplyLevelTables3_Rows : MP_ApplyLevelTable_Rows;
    MP_RunRowPass(MP_FrameBlends(c) ? LevelBlend_Rows : plain, Record(c), w, h);
    return MP_SUCCESS;
}

// Eight histogram tasks of rows [trunc(i h / 8), trunc((i + 1) h / 8)).
void CountHistograms(SBWPointJob& c, int32_t h)
{
    TaskFuncParams t = Record(c);
    t.x0 = 0;
    t.x1 = c.width;
    for (int32_t i = 0; i < kHistogramTasks; ++i) {
        t.begin = std::min(int32_t(double(i) * 0.125 * double(h)), h);
        t.end = std::min(int32_t(double(i + 1) * 0.125 * double(h)), h);
        t.index = i;
        MP_RunTask(Histogram_Rows, t);
    }
    MP_WaitForTasks();
}

// Histograms 1 to 7 added into histogram 0, level by level.
void SumHistograms(int32_t* histograms)
{
    for (int32_t i = 1; i < kHistogramTasks; ++i) {
        const int32_t* h = histograms + size_t(i) * MP_LEVEL_TABLE_SIZE;
        for (int32_t k = 0; k < MP_LEVEL_TABLE_SIZE; ++k)
            histograms[k] += h[k];
    }
}

void ReportSpanFraction(float f)
{
    MP_ReportProgress(MP_GetProgressHandle(), MP_GetProgressOffset() + f * MP_GetProgressSpan());
}

// Blended end of WeighedBW: the stretch into an intermediate image, then the
// final blend (layer method or geometry) or the fixed-point opacity mix.
int32_t WeighedBlend(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params)
{
    const size_t samples = MP_PixelCount(w, h) * 3;
    auto* effect = static_cast<uint16_t*>(std::malloc(samples * sizeof(uint16_t)));
    if (!effect)
        return MP_OUTOFMEMORY;
    const int32_t r = MP_calcPixelbwpoint(w, h, src, effect, 6, 6, params);
    if (r != MP_SUCCESS) {
        std::free(effect);
        return r;
    }
    SBWPointJob& c = BeginJob(w, h, src, dst, params, kWeighedLayerRow);
    c.third = effect;
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, params);
    if (bs.geometry || bs.method != 0) {
        MP_RunRowBands(MP_BlendLayerGeometryG2b_Rows, Record(c), w, h, -1);
    } else {
        const float a = c.opacity * 16384.0f;
        c.mixWeight = a > 0.0f ? (a < 16384.0f ? int32_t(a) : 16384) : 0;
        MP_RunRowBands(OpacityMix_Rows, Record(c), w, h, -1);
    }
    std::free(effect);
    return MP_SUCCESS;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared workers
// ---------------------------------------------------------------------------

void MP_WeighedLevels(const int32_t* histogram, int64_t samples, float low, float high,
                      float* black, float* white)
{
    const float share = 1.0f / float(samples > 0 ? samples : 1);
    int64_t cum = 0;
    float lo = 0.0f, hi = 1.0f;
    for (int32_t k = 0; k < MP_LEVEL_TABLE_SIZE; ++k) {
        cum += histogram[k];
        const float f = float(cum) * share;
        if (f <= low)
            lo = float(k) / 65535.0f;
        if (hi == 1.0f && f > high)
            hi = float(k) / 65535.0f;
    }
    *black = lo;
    *white = hi;
}

void MP_CalcLevelTable_Lut(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    const float black = t.params->lummin;
    const float factor = MP_LevelFactor(black, t.params->lummax);
    uint16_t* table = c.third;
    const int32_t end = std::min(t.end, MP_LEVEL_TABLE_SIZE);
    for (int32_t a = std::max(t.begin, 0); a < end; ++a)
        table[a] = MP_LevelEntry(a, black, factor);
}

void MP_ApplyLevelTable_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    const uint16_t* table = c.third;
    const size_t stride = size_t(c.width) * 3;
    const size_t first = size_t(t.begin) * stride, last = size_t(t.end) * stride;
    const uint16_t* s = c.source;
    uint16_t* d = c.destination;
    for (size_t i = first; i < last; ++i)
        d[i] = table[s[i]];
}

void MP_ApplyLevelTables3_Rows(TaskFuncParams t)
{
    const SColourJobContext& c = *static_cast<const SColourJobContext*>(t.context);
    const SLevelTables lt(c, 3);
    const size_t stride = size_t(c.width) * 3;
    const size_t first = size_t(t.begin) * stride, last = size_t(t.end) * stride;
    const uint16_t* s = c.source;
    uint16_t* d = c.destination;
    for (size_t i = first; i < last; i += 3) {
        const uint16_t r = lt.r[s[i]], g = lt.g[s[i + 1]], b = lt.b[s[i + 2]];
        d[i] = r;
        d[i + 1] = g;
        d[i + 2] = b;
    }
}

// ---------------------------------------------------------------------------
// Kernel entries
// ---------------------------------------------------------------------------

int32_t MP_calcPixelbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                            MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    auto* table = static_cast<uint16_t*>(MP_GetScratchBuffer(kLevelTableBytes));
    if (!table)
        return MP_OUTOFMEMORY;
    SBWPointJob& c = BeginJob(w, h, src, dst, params, -1);
    BuildLevelTable(c, table);
    MP_RunRowPass(MP_ApplyLevelTable_Rows, Record(c), w, h);
    return MP_SUCCESS;
}

SManualBWPointControls MP_ReadManualBWPointControls(const MP_Params* params)
{
    return {BlackOf(params->p[0][0]), WhiteOf(params->p[1][0])};
}

SManualRGBPointControls MP_ReadManualRGBPointControls(const MP_Params* params)
{
    SManualRGBPointControls c;
    for (int32_t k = 0; k < 3; ++k) {
        c.black[k] = BlackOf(params->p[2 * k][0]);
        c.white[k] = WhiteOf(params->p[2 * k + 1][0]);
    }
    return c;
}

SWeighedBWControls MP_ReadWeighedBWControls(const MP_Params* params)
{
    const float p0 = params->p[0][0];
    float s = float(p0 * p0) * 0.25f + 0.00001f;
    s = s > 0.0f ? (s < 1.0f ? s : 1.0f) : 0.0f;
    return {s};
}

int32_t MP_calcPixelmanualbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                  int32_t, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    const SManualBWPointControls k = MP_ReadManualBWPointControls(params);
    const float black = k.black;
    const float white = k.white;
    SLevelPoints points;
    points.black = &black;
    points.white = &white;
    return RunLevelKernel(w, h, src, dst, params, points, kManualLayerRow, kManualGeometryRow);
}

int32_t MP_calcPixelautomaticbwpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                     int32_t, MP_Params* params)
{
    return RunLevelKernel(w, h, src, dst, params, SLevelPoints{}, kAutoLayerRow, kAutoGeometryRow);
}

int32_t MP_calcPixelManualRGBpoint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t,
                                   int32_t, MP_Params* params)
{
    if (!params)
        return MP_ZEROPOINTER;
    const SManualRGBPointControls k = MP_ReadManualRGBPointControls(params);
    SLevelPoints points;
    points.tables = 3;
    points.black = k.black;
    points.white = k.white;
    return RunLevelKernel(w, h, src, dst, params, points, kRGBLayerRow, kRGBGeometryRow);
}

int32_t MP_calcPixelWeighedBW(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                              MP_Params* params)
{
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const float s = MP_ReadWeighedBWControls(params).clip;

    auto* histograms = static_cast<int32_t*>(
        std::calloc(size_t(kHistogramTasks) * MP_LEVEL_TABLE_SIZE, sizeof(int32_t)));
    if (!histograms)
        return MP_OUTOFMEMORY;
    SBWPointJob& c = BeginJob(w, h, src, dst, params, kWeighedLayerRow);
    c.histograms = histograms;
    CountHistograms(c, h);
    SumHistograms(histograms);
    float black = 0.0f, white = 1.0f;
    MP_WeighedLevels(histograms, int64_t(MP_PixelCount(w, h)) * 3, s, 1.0f - s * 0.25f, &black,
                     &white);
    std::free(histograms);
    ReportSpanFraction(0.5f);

    if (MP_PrepareGeometry(w, h, kWeighedGeometryRow, params) != MP_SUCCESS) {
        ReportSpanFraction(1.0f);
        return MP_OUTOFMEMORY;
    }
    params->lummin = black;
    params->lummax = white;
    int32_t r;
    if (MP_KernelBlends(params, kWeighedLayerRow, w, h))
        r = WeighedBlend(w, h, src, dst, params);
    else
        r = MP_calcPixelbwpoint(w, h, src, dst, 6, 6, params);
    ReportSpanFraction(1.0f);
    return r;
}
