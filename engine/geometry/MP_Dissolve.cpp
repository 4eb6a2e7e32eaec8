// Iterative neighbourhood kernels between two buffers of their own: each
// pixel takes (or mixes in) the colour of a random neighbour up to three
// pixels away, from sixteen seeded streams (Dissolve), or of its brightest
// direct neighbour on a smoothed lightness plane (Pointilize). Both end
// with the layer and geometry blend of their rows.
//
// Rows: Dissolve 0 radius, 1 randomness, 2 smoothing, 3 layer, 4 geometry.
// Pointilize 0 brush, 1 smoothing, 2 layer, 3 geometry.
#include "geometry/MP_Dissolve.h"

#include "MP_Kernels.h"

#include "MP_Progress.h"
#include "MP_Random.h"
#include "MP_Runner.h"
#include "geometry/MP_GeometryFrame.h"
#include "image/MP_BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define MP_DISSOLVE_TASKS 16

namespace {

// The iteration's source and destination are `source` and `destination`;
// the kernel's own ones are kept in `original` and `kernelOut`.
struct SIterJob : SColourJobContext {
    uint16_t* kernelOut = nullptr;
    uint32_t streams[MP_DISSOLVE_TASKS] = {};  // Dissolve: each task's start state
};

SIterJob g_job;

inline uint32_t Next(uint32_t s) { return s * 214013u + 2531011u; }

// Dissolve, one iteration. Slot n[0] the own weight a (0..64).
void Dissolve_Rows(TaskFuncParams t)
{
    static const int32_t kOffsets[8] = {-3, -2, -1, 0, 0, 1, 2, 3};
    const auto& c = *static_cast<const SIterJob*>(t.context);
    const int32_t w = c.width, h = c.height, a = c.n[0];
    uint32_t s = c.streams[t.index];
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* d = c.destination + size_t(y) * size_t(w) * 3;
        const uint16_t* own = c.source + size_t(y) * size_t(w) * 3;
        for (int32_t x = 0; x < w; ++x, d += 3, own += 3) {
            s = Next(s);
            const int32_t X = std::clamp(x + kOffsets[(s >> 16) & 7], 0, w - 1);
            s = Next(s);
            const int32_t Y = std::clamp(y + kOffsets[(s >> 16) & 7], 0, h - 1);
            const uint16_t* q = c.source + (size_t(Y) * size_t(w) + size_t(X)) * 3;
            for (int32_t ch = 0; ch < 3; ++ch)
                d[ch] = a == 0 ? q[ch]
                               : uint16_t((int32_t(q[ch]) * (256 - a) + int32_t(own[ch]) * a) >> 8);
        }
    }
}

// Pointilize's lightness plane: half the weighted luminance plus half the
// channel range.
void PointilizeLum_Rows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SIterJob*>(t.context);
    const int32_t wr = int32_t(t.params->lumr * 16384.0f), wg = int32_t(t.params->lumg * 16384.0f),
                  wb = int32_t(t.params->lumb * 16384.0f);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.original + size_t(y) * size_t(c.width) * 3;
        uint16_t* L = c.luminance + size_t(y) * size_t(c.width);
        for (int32_t x = 0; x < c.width; ++x, s += 3) {
            const int32_t R = s[0], G = s[1], B = s[2];
            const int64_t lum = (int64_t(R) * wr + int64_t(G) * wg + int64_t(B) * wb) >> 15;
            const int32_t range = (std::max({R, G, B}) - std::min({R, G, B})) >> 1;
            L[x] = uint16_t(std::clamp<int64_t>(lum + range, 0, 65535));
        }
    }
}

// Pointilize, one iteration. Slot n[0] the own weight a (0..250).
void Pointilize_Rows(TaskFuncParams t)
{
    static const int32_t kDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
    static const int32_t kDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
    const auto& c = *static_cast<const SIterJob*>(t.context);
    const int32_t w = c.width, h = c.height, a = c.n[0];
    for (int32_t y = t.begin; y < t.end; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = size_t(y) * size_t(w) + size_t(x);
            size_t best = i;
            if (x > 0 && x < w - 1 && y > 0 && y < h - 1) {
                int32_t top = c.luminance[i];
                for (int32_t k = 0; k < 8; ++k) {
                    const size_t j = size_t(int64_t(i) + int64_t(kDy[k]) * w + kDx[k]);
                    if (c.luminance[j] > top) {
                        top = c.luminance[j];
                        best = j;
                    }
                }
            }
            for (int32_t ch = 0; ch < 3; ++ch)
                c.destination[i * 3 + ch] =
                    uint16_t((int32_t(c.source[i * 3 + ch]) * a +
                              int32_t(c.source[best * 3 + ch]) * (256 - a)) >>
                             8);
        }
    }
}

TaskFuncParams Record(SIterJob& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// Sixteen row tasks, whatever the thread count: task k ends at
// trunc((k + 1) x height x 0.0625).
void RunSixteen(MP_TaskFunc worker, SIterJob& c)
{
    TaskFuncParams t = Record(c);
    int32_t begin = 0;
    for (int32_t k = 0; k < MP_DISSOLVE_TASKS; ++k) {
        const int32_t end = std::min(c.height, int32_t(double(k + 1) * double(c.height) * 0.0625));
        if (end > begin) {
            t.begin = begin;
            t.end = end;
            t.index = k;
            MP_RunTask(worker, t);
        }
        begin = std::max(begin, end);
    }
    MP_WaitForTasks();
}

// The start states of the sixteen streams of one iteration.
void Reseed(SIterJob& c, int32_t z)
{
    for (int32_t j = 0; j < MP_DISSOLVE_TASKS; ++j) {
        const int32_t r1 = MP_Random(), r2 = MP_Random();
        uint32_t state = (uint32_t(r1) << 16) + uint32_t(r2);
        MP_SetStreamSeed(j, int32_t(state));
        for (int32_t i = 0; i < z; ++i) {
            const int32_t h1 = MP_StreamRandom(j), h2 = MP_StreamRandom(j);
            state = (uint32_t(h1) << 16) + uint32_t(h2);
            MP_SetStreamSeed(j, int32_t(state));
        }
        c.streams[j] = state;
    }
}

// The two work buffers of w x h RGB48, or false (none kept) when either
// cannot be had.
bool TakeBuffers(int32_t w, int32_t h, uint16_t** A, uint16_t** B)
{
    const size_t bytes = MP_PixelCount(w, h) * 6;
    *A = static_cast<uint16_t*>(std::malloc(bytes));
    *B = static_cast<uint16_t*>(std::malloc(bytes));
    if (*A && *B)
        return true;
    std::free(*A);
    std::free(*B);
    return false;
}

// Iteration i of n between the kernel's source and the buffers: the source
// for i = 0, B for odd i, A for even i; the destination A for odd i, B for
// even i.
void Alternate(SIterJob& c, int32_t i, uint16_t* A, uint16_t* B)
{
    c.source = i == 0 ? c.original : (i % 2 ? B : A);
    c.destination = i % 2 ? A : B;
}

// The end of both: the final blend of the result with the kernel's source
// (or a copy), full progress.
void Finish(SIterJob& c, int32_t n, uint16_t* A, uint16_t* B)
{
    c.third = n % 2 ? B : A;
    c.source = c.original;
    c.destination = c.kernelOut;
    MP_ColourFinalBlend(c);
    MP_ReportKernelProgress(1, 1);
}

// Iterations held to 1..50.
int32_t Iterations(float v)
{
    return std::clamp(int32_t(std::fmin(std::fmax(v, 1.0f), 50.0f)), 1, 50);
}

// The job head; the geometry is prepared before the first iteration, so a
// failure leaves the destination untouched.
bool Begin(SIterJob& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* params,
           int32_t geometryRow, int32_t layerRow)
{
    if (!MP_GeometryBeginJob(c, w, h, src, dst, params, geometryRow, layerRow))
        return false;
    c.original = src;
    c.kernelOut = dst;
    return true;
}

}  // namespace

void MP_calcPixelDissolve_Rows(TaskFuncParams t) { Dissolve_Rows(t); }
void MP_calcPixelPointilize_LumRows(TaskFuncParams t) { PointilizeLum_Rows(t); }
void MP_calcPixelPointilize_Rows(TaskFuncParams t) { Pointilize_Rows(t); }

SDissolveControls MP_ReadDissolveControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Clamp01(p.p[0][0]), MP_Clamp01(p.p[1][0]), MP_Clamp01(p.p[2][0])};
}

SPointilizeControls MP_ReadPointilizeControls(const MP_Params* params)
{
    return {MP_Clamp01(params->p[0][0]), MP_Clamp01(params->p[1][0])};
}

int32_t MP_calcPixelDissolve(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    int32_t result;
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, &result))
        return result;
    uint16_t *A, *B;
    if (!TakeBuffers(w, h, &A, &B))
        return MP_OUTOFMEMORY;
    SIterJob& c = g_job;
    if (!Begin(c, w, h, src, dst, params, SDissolveControls::kGeometryRow,
               SDissolveControls::kLayerRow)) {
        std::free(A);
        std::free(B);
        return MP_OUTOFMEMORY;
    }
    const SDissolveControls k = MP_ReadDissolveControls(params);
    const int32_t n = Iterations(k.radius * 49.0f * MP_PreviewScale(params) + 1.0f);
    const int32_t z = int32_t(k.randomness * 100.0f);
    c.n[0] = int32_t(0.25f * k.smoothing * 256.0f);
    MP_SetRandomSeed(0x12345678);
    for (int32_t i = 0; i < n; ++i) {
        Reseed(c, z);
        Alternate(c, i, A, B);
        RunSixteen(MP_calcPixelDissolve_Rows, c);
        MP_ReportKernelProgress(int64_t(i + 1) * 9, int64_t(n) * 10);
    }
    Finish(c, n, A, B);
    std::free(A);
    std::free(B);
    return MP_SUCCESS;
}

int32_t MP_calcPixelPointilize(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    int32_t result;
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, &result))
        return result;
    auto* plane = static_cast<uint16_t*>(std::malloc(MP_PixelCount(w, h) * sizeof(uint16_t)));
    uint16_t *A = nullptr, *B = nullptr;
    if (!plane || !TakeBuffers(w, h, &A, &B)) {
        std::free(plane);
        return MP_OUTOFMEMORY;
    }
    SIterJob& c = g_job;
    if (!Begin(c, w, h, src, dst, params, SPointilizeControls::kGeometryRow,
               SPointilizeControls::kLayerRow)) {
        std::free(plane);
        std::free(A);
        std::free(B);
        return MP_OUTOFMEMORY;
    }
    const SPointilizeControls k = MP_ReadPointilizeControls(params);
    const float psf = MP_PreviewScale(params);
    const int32_t n = Iterations(psf * psf * k.brush * 49.0f + 1.0f);
    c.n[0] = int32_t(0.98f * std::pow(k.smoothing, 0.9f) * 256.0f);
    c.luminance = plane;
    MP_RunRowPass(MP_calcPixelPointilize_LumRows, Record(c), w, h);
    // Without memory for the smoothing the plane stays unsmoothed.
    MP_BoxBlurU16(2, 2, w, h, plane, plane, 2, 2);
    for (int32_t i = 0; i < n; ++i) {
        Alternate(c, i, A, B);
        MP_RunRowPass(MP_calcPixelPointilize_Rows, Record(c), w, h);
        if (i % 8 == 0 || i == n - 1)
            MP_ReportKernelProgress(int64_t(i + 1) * 9, int64_t(n) * 10);
    }
    c.luminance = nullptr;
    Finish(c, n, A, B);
    std::free(plane);
    std::free(A);
    std::free(B);
    return MP_SUCCESS;
}
