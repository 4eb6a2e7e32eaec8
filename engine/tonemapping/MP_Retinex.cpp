// Retinex: the two cores, the mix table and the final mix.
#include "tonemapping/MP_Retinex.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Kernels.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "image/MP_CachedTables.h"
#include "tonemapping/MP_GaussIIR.h"
#include "tonemapping/MP_TMFramework.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Caps the task count and sizes the forward and backward pointer arrays of SCoreBuffers.
constexpr int32_t kMaxTasks = 32;
// Caps the scale count and sizes s_scales.
constexpr int32_t kMaxScales = 16;

// The running core: its planes and the values its stages read.
struct SRetinexJob : SJobContext {
    int32_t samples = 3;     // samples per pixel of source, accumulator and result
    int32_t channel = 0;     // channel of the per-channel stages
    bool firstScale = true;  // the log stage sets instead of adding
    // 1/n for n scales, turning the summed logs into their mean.
    float scaleWeight = 1.0f;
    float windowMin = 0.0f;
    float windowScale = 0.0f;  // 65535 / range
    float* accumulator = nullptr;
    float* plane = nullptr;
    const uint16_t* chroma = nullptr;
    // True when per-pixel chroma weights replace the parameters' luminance weights.
    bool variant = false;
};

SRetinexJob s_job;
float s_scales[kMaxScales];
// The mix weight, indexed by a pixel's mean level, is filled by Mix_Lut and read by both mix
// workers.
float s_mix[65536];
float s_mixFactor = 0.0f;

inline float LogF(float x) { return float(std::log(double(x))); }

// Rows [begin, end) of the image as a sample range.
inline int64_t RowStart(int32_t y) { return int64_t(y) * s_job.width; }

void Extract_Rows(TaskFuncParams t)  // per-channel extraction
{
    const int32_t c = s_job.samples, ch = s_job.channel;
    for (int64_t i = RowStart(t.begin); i < RowStart(t.end); ++i)
        s_job.plane[i] = float(s_job.source[i * c + ch]) * (1.0f / 256.0f) + 1.0f;
}

void ExtractLum_Rows(TaskFuncParams t)  // luminance extraction
{
    const int32_t c = s_job.samples;
    const MP_Params* p = s_job.params;
    for (int64_t i = RowStart(t.begin); i < RowStart(t.end); ++i) {
        const uint16_t* px = s_job.source + i * c;
        const float R = px[0], G = px[1], B = px[2];
        float l;
        if (s_job.variant) {
            const uint16_t* k = s_job.chroma + i * 3;
            // Chroma weights are divided by 32767, so weights summing to 32767 keep the level.
            l = (R * float(k[0]) + G * float(k[1]) + B * float(k[2])) / 32767.0f;
        } else {
            l = p->lumr * R + p->lumg * G + p->lumb * B;
        }
        s_job.plane[i] = l * (1.0f / 256.0f) + 1.0f;
    }
}

void Log_Rows(TaskFuncParams t)  // set or add the scale's logarithm
{
    const int32_t c = s_job.samples, ch = s_job.channel;
    float* acc = s_job.accumulator;
    for (int64_t i = RowStart(t.begin); i < RowStart(t.end); ++i) {
        const float v = LogF(s_job.plane[i]);
        // Across the scales, each pixel's slot for this channel gathers the sum of the logs of the
        // successive blurs. The first scale overwrites whatever the scratch buffer held.
        acc[i * c + ch] = s_job.firstScale ? v : acc[i * c + ch] + v;
    }
}

// Colour restoration: each channel's log against the mean log of its blurs
// (Lum: of the luminance's, with values held at 7 and above), times the
// channel's log share of the pixel.
template <bool Lum>
void Saturate_Rows(TaskFuncParams t)
{
    const int32_t c = s_job.samples;
    const float k = s_job.scaleWeight;
    for (int64_t i = RowStart(t.begin); i < RowStart(t.end); ++i) {
        const uint16_t* px = s_job.source + i * c;
        float* acc = s_job.accumulator + i * c;
        // a is read before the loop because the Lum case uses slot 2, where the luminance core
        // puts its logs and which the loop overwrites at ch 2.
        const float a = acc[2] * k;
        // The factor log(128 v) - S equals log(128 v / (R + G + B + 3)). For a grey pixel of 1000:
        // v = 1001, giving log(128 x 1001 / 3003), about 3.75.
        const float S = LogF(float(int32_t(px[0]) + px[1] + px[2] + 3));
        for (int32_t ch = 0; ch < 3; ++ch) {
            float v = float(px[ch]) + 1.0f;
            if constexpr (Lum)
                v = std::max(v, 8.0f);
            // Lum compares each channel's log with the luminance mean a; otherwise each channel is
            // compared with its own mean.
            acc[ch] = (LogF(v) - (Lum ? a : acc[ch] * k)) * (LogF(v * 128.0f) - S);
        }
    }
}

void Finalize_Rows(TaskFuncParams t)
{
    const int32_t c = s_job.samples;
    // Covers every sample of the rows, c per pixel. The window [windowMin, windowMin + range] maps
    // onto 0..65535 before the clamp.
    for (int64_t i = RowStart(t.begin) * c; i < RowStart(t.end) * c; ++i) {
        const float v = (s_job.accumulator[i] - s_job.windowMin) * s_job.windowScale;
        s_job.destination[i] = uint16_t(MP_TMClampIndex(v));
    }
}

// Buffers of a core: accumulator (scratch), plane, temporary plane and the
// tasks' line buffers (heap, freed with the record).
struct SCoreBuffers {
    float* accumulator = nullptr;
    std::unique_ptr<float[]> plane, temp;
    std::vector<std::unique_ptr<float[]>> lines;
    float* forward[kMaxTasks] = {};
    float* backward[kMaxTasks] = {};
    int32_t tasks = 1;

    // Line buffers are sized for max(w, h), so the same ones serve the row pass (w samples) and
    // the column pass (h samples). Buffers already taken are freed with the record on failure.
    bool Take(int32_t w, int32_t h, int32_t c)
    {
        // Exactly this many tasks are queued, each using forward[k] and backward[k], so it must
        // stay within kMaxTasks.
        tasks = MP_ClampI(MP_GetThreadCount(), 1, kMaxTasks);
        const size_t n = MP_PixelCount(w, h);
        // Four bytes per float, c floats per pixel.
        accumulator = static_cast<float*>(MP_GetScratchBuffer(uint64_t(n) * uint64_t(c) * 4));
        plane.reset(new (std::nothrow) float[n]);
        temp.reset(new (std::nothrow) float[n]);
        const size_t line = MP_GaussIIRLineBufferFloats(std::max(w, h));
        for (int32_t k = 0; k < 2 * tasks; ++k) {
            lines.emplace_back(new (std::nothrow) float[line]);
            if (!lines.back())
                return false;
            (k < tasks ? forward[k] : backward[k - tasks]) = lines.back().get();
        }
        // A failed line buffer has already returned above; this checks the accumulator and the
        // planes.
        return accumulator && plane && temp;
    }

    // Frees the planes and line buffers (the accumulator stays the engine's).
    void Release()
    {
        plane.reset();
        temp.reset();
        lines.clear();
    }
};

void RunRows(MP_TaskFunc worker, int32_t h, int32_t tasks)
{
    TaskFuncParams t;
    t.context = &s_job;
    MP_RunSplitTasks(worker, t, h, tasks);
}

void StartJob(const uint16_t* source, uint16_t* processed, int32_t w, int32_t h, int32_t c,
              SCoreBuffers& b, int32_t n)
{
    // A fresh record resets firstScale, channel, window and chroma left from the previous run.
    s_job = SRetinexJob{};
    s_job.width = w;
    s_job.height = h;
    s_job.samples = c;
    s_job.source = const_cast<uint16_t*>(source);
    s_job.destination = processed;
    s_job.accumulator = b.accumulator;
    s_job.plane = b.plane.get();
    s_job.scaleWeight = 1.0f / float(n);
}

// The cascade of n scales on the plane, each followed by its log stage;
// progress(s) is reported after scale s.
template <class Report>
void RunScales(SCoreBuffers& b, int32_t n, Report&& report)
{
    SGaussIIRCoefficients coef;
    // The blur works in place, so scale s blurs the result of scale s - 1. The scales cascade, and
    // each one widens the total blur.
    for (int32_t s = 0; s < n; ++s) {
        MP_CalcGaussIIRCoefficients(&coef, s_scales[s]);
        MP_GaussIIRBlurPlane(b.plane.get(), b.temp.get(), s_job.width, s_job.height, &coef,
                             b.forward, b.backward, b.tasks);
        s_job.firstScale = s == 0;
        RunRows(Log_Rows, s_job.height, b.tasks);
        report(s);
    }
}

void SetWindow(float hw)
{
    // The window is centred on 20 with half-width 3 hw. For hw 2.5: lo 12.5, hi 27.5, range 15,
    // windowScale 4369. A zero range (hw 0) becomes 1, avoiding a division by zero.
    const float lo = 20.0f - hw * 3.0f, hi = hw * 3.0f + 20.0f;
    float range = hi - lo;
    if (range == 0.0f)
        range = 1.0f;
    s_job.windowMin = lo;
    s_job.windowScale = 65535.0f / range;
}

void Report(int32_t handle, float offset, float value)
{
    MP_ReportProgress(handle, offset + value);
}

// Final mix workers.
void Mix_Lut(TaskFuncParams t)
{
    const float* c = t.params->p[5];
    // Row 5 holds twelve values: the even entries go to the spline first, then the odd ones.
    MP_FillSplineLut(t.begin, t.end, s_mix, c[0], c[2], c[4], c[6], c[8], c[10], c[1], c[3], c[5],
                     c[7], c[9], c[11]);
    for (int32_t i = t.begin; i < t.end; ++i)
        s_mix[i] = s_mix[i] * s_mixFactor;
}

inline uint16_t MixSample(float l, uint16_t processed, uint16_t source)
{
    // l weights the processed sample against the source sample.
    const float v = l * float(processed) + float(source) * (1.0f - l);
    return uint16_t(MP_TMClampIndex(v));
}

void MixPlain_Rows(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int64_t i = int64_t(y) * c.width * 3, e = i + int64_t(c.width) * 3; i < e; i += 3) {
            const uint16_t* s = c.source + i;
            // The index is the truncated mean of the three samples. Three samples of 65535 give
            // 65534.
            const float l = s_mix[int32_t(float(int32_t(s[0]) + s[1] + s[2]) * 0.33333f) & 0xFFFF];
            uint16_t* d = c.destination + i;
            // third is the processed image the core wrote.
            const uint16_t* q = c.third + i;
            const uint16_t r = MixSample(l, q[0], s[0]), g = MixSample(l, q[1], s[1]),
                           b = MixSample(l, q[2], s[2]);
            // All three results are computed before any store.
            d[0] = r;
            d[1] = g;
            d[2] = b;
        }
}

void MixMasked_Rows(TaskFuncParams t)
{
    const SJobContext& c = *t.context;
    MP_BlendSetup bs = MP_GetBlendSetup(t.params, -1, c.width, c.height);
    bs.method = c.method;
    bs.opacity = c.opacity;
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const int64_t i = (int64_t(y) * c.width + x) * 3;
            const MP_RGB o = MP_LoadRGB(c.source + i);
            const float g = MP_BlendGeometry(bs, x, y);
            // Pixels outside the geometry keep their source colour.
            if (g <= 0.0f) {
                MP_StoreRGB(c.destination + i, o);
                continue;
            }
            const MP_RGB p = MP_LoadRGB(c.third + i);
            // The mean of the loaded colour is scaled by 65535 and passed through MP_TMWrapIndex
            // to stay inside the table.
            const float l = s_mix[MP_TMWrapIndex(float((o.r + o.g + o.b) * 0.33333f) * 65535.0f)];
            const MP_RGB e = {l * p.r + (1.0f - l) * o.r, l * p.g + (1.0f - l) * o.g,
                              l * p.b + (1.0f - l) * o.b};
            MP_BlendStore(bs, o, e, g, c.destination + i);
        }
}

// The entry frame of both kernels; core(processed, chroma) runs the core.
// The mix table, the core and the final mix; false when the core or the
// geometry tables cannot have their buffers.
template <class Core>
bool MixRetinex(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p, float mix,
                uint16_t* processed, uint16_t* chroma, Core&& core)
{
    // s_mixFactor must be set before Mix_Lut reads it.
    s_mixFactor = mix;
    TaskFuncParams t;
    t.params = p;
    // The table depends only on the parameters, so it is filled before the core runs.
    MP_RunTablePass(Mix_Lut, t);
    if (!core(processed, chroma) || MP_PrepareGeometry(w, h, MP_TM_GEOMETRY_ROW, p) != MP_SUCCESS)
        return false;
    MP_StartTMJob(w, h, src, dst, processed, p);
    // With no geometry, no blend method and full opacity, the plain worker writes the mix
    // directly.
    const bool masked = p->geometry_needed != 0 || g_tmJob.method > 0 || g_tmJob.opacity < 1.0f;
    MP_RunRowBands(masked ? MixMasked_Rows : MixPlain_Rows, g_tmTask, w, h, -1);
    return true;
}

// The entry frame of both kernels; core(processed, chroma) runs the core.
// Progress ends at offset + span in every case.
template <class Core>
int32_t RunRetinex(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                   MP_Params* p, float mix, bool luminance, Core&& core)
{
    const int32_t handle = MP_GetProgressHandle();
    const float end = MP_GetProgressOffset() + MP_GetProgressSpan();
    // Only pixels of three 16-bit samples (6 bytes) are accepted. A bad argument returns
    // MP_OUTOFMEMORY; an empty image returns MP_SUCCESS without touching dst.
    const bool valid = p && src && dst && sbpp == 6 && dbpp == 6;
    if (!valid || w <= 0 || h <= 0) {
        MP_ReportProgress(handle, end);
        return valid ? MP_SUCCESS : MP_OUTOFMEMORY;
    }
    const size_t bytes = MP_PixelCount(w, h) * 6;
    auto* processed = static_cast<uint16_t*>(std::malloc(bytes));
    auto* chroma = luminance ? static_cast<uint16_t*>(std::malloc(bytes)) : nullptr;
    bool ok = processed && (chroma || !luminance);
    // The chroma buffer is filled only when a variant is active.
    if (ok && luminance && MP_GetTMVariant() > 0)
        MP_CalcChromaMap(0.25f, src, chroma, w, h, sbpp, dbpp);
    ok = ok && MixRetinex(w, h, src, dst, p, mix, processed, chroma, core);
    // Reported on every path after the checks, so progress always reaches its end.
    MP_ReportProgress(handle, end);
    std::free(processed);
    std::free(chroma);
    return ok ? MP_SUCCESS : MP_OUTOFMEMORY;
}

}  // namespace

void MP_CalcRetinexScales(float* table, int32_t n, int32_t size)
{
    for (int32_t i = 0; i < n; ++i) {
        // For n 3 and size 100 the sigmas are 7.56, 24.2 and 52.
        const float f = float(std::pow(double(i + 1) / double(n), 2.0));
        table[i] = float(size) * 0.5f * f + 2.0f;
    }
}

namespace {

// The stages of the per-channel core with their timing lines.
void ChannelStages(SCoreBuffers& b, const uint16_t* source, uint16_t* processed, int32_t w,
                   int32_t h, int32_t c, float hw, int32_t n, int32_t K, int32_t handle,
                   float offset, float span)
{
    const double t0 = MP_GetPerfCounter();
    std::printf("memset: %f ms \r\n", MP_GetElapsedMs(t0));
    MP_CalcRetinexScales(s_scales, n, K);
    StartJob(source, processed, w, h, c, b, n);
    double timer = MP_GetPerfCounter();
    int32_t done = 0;
    // Each channel is extracted and run through every scale into its own slot. The colour
    // restoration needs all three slots, so it runs only after this loop.
    for (int32_t ch = 0; ch < 3; ++ch) {
        s_job.channel = ch;
        RunRows(Extract_Rows, h, b.tasks);
        RunScales(b, n, [&](int32_t) {
            ++done;
            // Each of the 3n scales advances progress by 70% of the span divided by 3n.
            Report(handle, offset, float(done) * (span * 0.7f) / float(3 * n));
        });
    }
    Report(handle, offset, span * 0.7f);
    std::printf("Smooth&Sum: %f ms \r\n", MP_GetElapsedMs(timer));
    timer = MP_GetPerfCounter();
    RunRows(Saturate_Rows<false>, h, b.tasks);
    Report(handle, offset, span * 0.8f);
    std::printf("Saturate: %f ms \r\n", MP_GetElapsedMs(timer));
    timer = MP_GetPerfCounter();
    SetWindow(hw);
    std::printf("Variance: %f ms \r\n", MP_GetElapsedMs(timer));
    timer = MP_GetPerfCounter();
    RunRows(Finalize_Rows, h, b.tasks);
    Report(handle, offset, span * 0.9f);
    std::printf("Finalize: %f ms \r\n", MP_GetElapsedMs(timer));
}

}  // namespace

bool MP_CalcRetinexCore(const uint16_t* source, uint16_t* processed, int32_t w, int32_t h,
                        int32_t c, float hw, int32_t scales, int32_t handle, float offset,
                        float span)
{
    const int32_t n = MP_ClampI(scales, 1, kMaxScales);
    // A 4000-pixel side gives K 200; sides under 400 pixels give 20.
    const int32_t K = MP_ClampI(MP_IMax(w, h) / 20, 20, 250);
    SCoreBuffers b;
    const bool ok = b.Take(w, h, c);
    if (ok)
        ChannelStages(b, source, processed, w, h, c, hw, n, K, handle, offset, span);
    const double t1 = MP_GetPerfCounter();
    // The buffers are freed whether or not Take succeeded.
    b.Release();
    std::printf("FreeMem: %f ms \r\n", MP_GetElapsedMs(t1));
    std::fflush(stdout);
    return ok;
}

bool MP_CalcLumRetinexCore(float a, const uint16_t* source, uint16_t* processed, int32_t w,
                           int32_t h, int32_t c, float hw, int32_t scales, int32_t handle,
                           float offset, float span, const MP_Params* params,
                           const uint16_t* chroma)
{
    const float size = float(MP_IMax(w, h)) * a / 20.0f;
    // Capping at 1e6 keeps the int conversion in range. A size of zero or below, or NaN, fails
    // size > 0 and gives 0, which the clamp raises to 20. For a 2 and a 4000-pixel side: 400, held
    // to 250.
    const int32_t K = MP_ClampI(size > 0.0f ? int32_t(std::min(size, 1.0e6f)) : 0, 20, 250);
    const int32_t n = MP_ClampI(scales, 1, kMaxScales);
    SCoreBuffers b;
    // Nothing is reported on failure; RunRetinex reports the end.
    if (!b.Take(w, h, c))
        return false;
    MP_CalcRetinexScales(s_scales, n, K);
    StartJob(source, processed, w, h, c, b, n);
    s_job.params = const_cast<MP_Params*>(params);
    s_job.chroma = chroma;
    s_job.variant = MP_TMChromaInUse(MP_GetTMVariant()) && chroma;
    // The luminance logs go to slot 2, which Saturate_Rows<true> reads for all three channels.
    s_job.channel = 2;
    RunRows(ExtractLum_Rows, h, b.tasks);
    RunScales(b, n,
              [&](int32_t s) { Report(handle, offset, float(s + 1) * (span * 0.7f) / float(n)); });
    Report(handle, offset, span * 0.7f);
    RunRows(Saturate_Rows<true>, h, b.tasks);
    Report(handle, offset, span * 0.8f);
    SetWindow(hw);
    RunRows(Finalize_Rows, h, b.tasks);
    Report(handle, offset, span * 0.9f);
    return true;
}

SRetinexControls MP_ReadRetinexControls(const MP_Params* params)
{
    return {params->p[0][0], params->p[1][0], params->p[2][0]};
}

int32_t MP_calcPixelRetinex(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                            int32_t dbpp, MP_Params* p)
{
    const SRetinexControls c = p ? MP_ReadRetinexControls(p) : SRetinexControls{};
    // A scales control of 0.5 gives 3; the core clamps the count again to 1..16.
    const float p0 = p ? MP_ClampF(c.scales * 4.0f + 1.0f, -1.0f, 64.0f) : 0.0f;
    // p0 == p0 is false only for NaN, which yields one scale.
    const int32_t scales = p0 == p0 ? int32_t(p0) : 1;
    const float mix = p ? c.mix : 0.0f;
    const float hw = p ? c.width * 1.5f + 1.0f : 0.0f;
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    return RunRetinex(w, h, src, dst, sbpp, dbpp, p, mix, false, [&](uint16_t* out, uint16_t*) {
        return MP_CalcRetinexCore(src, out, w, h, 3, hw, scales, handle, offset, span);
    });
}

int32_t MP_calcPixelLumRetinex(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* p)
{
    const SRetinexControls c = p ? MP_ReadRetinexControls(p) : SRetinexControls{};
    const float p0 = p ? c.scales : 0.0f;
    // A p0 of 0 gives a = 0.25; a p0 of 1 gives 2.
    const float a = 1.75f * float(std::pow(double(p0), 1.5)) + 0.25f;
    const float mix = p ? float(std::pow(double(c.mix), 0.8)) : 0.0f;
    const float hw = p ? c.width * 2.25f + 1.25f : 0.0f;
    const int32_t handle = MP_GetProgressHandle();
    const float offset = MP_GetProgressOffset(), span = MP_GetProgressSpan();
    return RunRetinex(w, h, src, dst, sbpp, dbpp, p, mix, true, [&](uint16_t* out, uint16_t* ch) {
        // This kernel always runs two scales.
        return MP_CalcLumRetinexCore(a, src, out, w, h, 3, hw, 2, handle, offset, span, p, ch);
    });
}
