/*
 * Runs three luminance-driven neighbourhood kernels on images of three 16-bit channels per pixel.
 * Erode and Dilate share RunMorphology. It copies src into a work image, and for each of 1..10
 * steps it builds a luminance plane, runs the row worker from work into the scratch buffer, and
 * copies scratch back before the next step. The result is then blended over the original by layer
 * method, opacity and geometry, or copied straight to dst. Doppler runs once from src into scratch
 * and blends inside its masked worker. MorphRows and DopplerRows read g_job through the task
 * context, so each entry resets and fills it before running them.
 */
#include "MP_Morphology.h"

#include "MP_Blend.h"
#include "MP_Controls.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t kCurveRow = SMorphologyControls::kCurveRow;
constexpr int32_t kLayerRow = 3;
constexpr int32_t kGeometryRow = SMorphologyControls::kGeometryRow;
constexpr int32_t kMaxRadius = 20;
// A table with this side holds every offset up to kMaxRadius: 2 x 20 + 1 = 41.
constexpr int32_t kTableSide = 2 * kMaxRadius + 1;
constexpr int32_t kBandRows = 16;

// Erode and Dilate use only the 3 x 3 centre of the weights table (radius 1). Doppler leaves the
// table unused and builds its own weights per task from falloff and floorShare.
struct SMorphJob : SPostJobContext {
    float weights[kTableSide * kTableSide] = {};  // indexed (dy + 20, dx + 20)
    float falloff = 0.0f;                         // Doppler: Z
    float floorShare = 0.0f;                      // Doppler: Q
    int32_t panorama = 0;
};

// Filled by each entry before its passes; g_task carries its address as the context that Job()
// casts back.
SMorphJob g_job;
TaskFuncParams g_task;

const SMorphJob& Job(const TaskFuncParams& t) { return *static_cast<const SMorphJob*>(t.context); }

// Iterations of Erode and Dilate, window radius of Doppler: 1..10.
int32_t Steps(const MP_Params* p)
{
    // Examples: p = 0 gives 1.01, so 1; p = 0.5 gives 5.51, so 5; p = 1 gives 10.01, so 10. A NaN
    // fails both tests and gives 1.
    const float q = p->p[0][0];
    const float n = 9.0f * q + 1.01f;
    return n >= 10.0f ? 10 : (n >= 1.0f ? int32_t(n) : 1);
}

// Column x + dx, clamped or wrapped around in panorama mode.
inline int32_t Column(int32_t x, int32_t dx, int32_t w, int32_t panorama)
{
    // With panorama the remainder is made non-negative, so w = 100 and c = -3 gives 97. The
    // callers skip out-of-range columns when panorama is off, so there the clamp leaves c as it
    // is.
    const int32_t c = x + dx;
    if (panorama)
        return ((c % w) + w) % w;
    return c < 0 ? 0 : (c >= w ? w - 1 : c);
}

// Keeps a luminance in 0..65535 for the curve lookup.
inline int32_t CurveIndex(int32_t i) { return i < 0 ? 0 : (i > 65535 ? 65535 : i); }

// Erode (darker = true) and Dilate: weighted mean of the window pixels whose
// plane luminance lies strictly below (above) the pixel's own luminance.
template <bool darker>
void MorphRows(const TaskFuncParams& t)
{
    const SMorphJob& c = Job(t);
    const int32_t w = c.width, h = c.height, r = c.radius;
    const float lr = t.params->lumr, lg = t.params->lumg, lb = t.params->lumb;
    const float* curve = MP_GetGradationTable();
    for (int32_t y = t.begin; y < t.end; ++y) {
        const int32_t y0 = std::max(0, y - r), y1 = std::min(h - 1, y + r);
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
            const float R = float(c.source[i]), G = float(c.source[i + 1]),
                        B = float(c.source[i + 2]);
            // The centre luminance comes from this pixel's RGB; the neighbours' luminances come
            // from the plane that the luminance pass built from the same image.
            const int32_t i0 = int32_t(lr * R + lg * G + lb * B);
            float W = 0.0f, SR = 0.0f, SG = 0.0f, SB = 0.0f;
            for (int32_t yy = y0; yy <= y1; ++yy) {
                const size_t row = size_t(yy) * size_t(w);
                // Row of the weights table for offset yy - y, positioned so that wt[dx] is the
                // weight of column offset dx. Rows beyond the image are cut by y0..y1, never
                // wrapped.
                const float* wt = c.weights + (yy - y + kMaxRadius) * kTableSide + kMaxRadius;
                for (int32_t dx = -r; dx <= r; ++dx) {
                    if (!c.panorama && (x + dx < 0 || x + dx >= w))
                        continue;
                    const size_t k = row + size_t(Column(x, dx, w, c.panorama));
                    const int32_t l = c.luminance[k];
                    // Only strictly darker (Erode) or brighter (Dilate) neighbours count, so a
                    // pixel with none, such as a local minimum for Erode, keeps its colour through
                    // the copy below.
                    if (darker ? l < i0 : l > i0) {
                        const float g = wt[dx];
                        const uint16_t* q = c.source + k * 3;
                        W += g;
                        SR += g * float(q[0]);
                        SG += g * float(q[1]);
                        SB += g * float(q[2]);
                    }
                }
            }
            uint16_t* out = c.destination + i;
            // The MP_INV65535 factor in the weights cancels in SR / W. The curve value D at the
            // pixel's luminance mixes the mean with the original: D = 0.25, mean red 20000 and R =
            // 40000 give 5000 + 30000 = 35000.
            if (W > 0.0f) {
                const float D = curve[CurveIndex(i0)];
                const float K = 1.0f - D;
                out[0] = uint16_t(std::min(65535.0f, SR * D / W + R * K));
                out[1] = uint16_t(std::min(65535.0f, SG * D / W + G * K));
                out[2] = uint16_t(std::min(65535.0f, SB * D / W + B * K));
            } else {
                MP_CopyPixel(out, c.source + i);
            }
        }
    }
}

// The Doppler effect colour of pixel (x, y): the window mean weighted by
// spatial weight times luminance difference, then the mask curve.
inline MP_RGB DopplerPixel(const SMorphJob& c, const MP_Params* p, const float* wts, int32_t d,
                           const float* curve, int32_t x, int32_t y, MP_RGB s)
{
    const int32_t w = c.width, h = c.height;
    const int32_t i0 = int32_t(65535.0f * (p->lumg * s.g + p->lumr * s.r + p->lumb * s.b));
    float W = 0.0f, SR = 0.0f, SG = 0.0f, SB = 0.0f;
    const int32_t y0 = std::max(0, y - d), y1 = std::min(h - 1, y + d);
    for (int32_t yy = y0; yy <= y1; ++yy) {
        const size_t row = size_t(yy) * size_t(w);
        const float* wt = wts + (yy - y + d) * (2 * d + 1) + d;
        for (int32_t dx = -d; dx <= d; ++dx) {
            if (!c.panorama && (x + dx < 0 || x + dx >= w))
                continue;
            const size_t k = row + size_t(Column(x, dx, w, c.panorama));
            const int32_t l = c.luminance[k];
            // A sample whose plane luminance equals the centre's would weigh zero, so it is
            // skipped. Larger differences weigh more: at equal spatial weight, a difference of
            // 1000 counts ten times one of 100.
            if (l != i0) {
                const float N = float(std::abs(l - i0)) * wt[dx];
                const uint16_t* q = c.source + k * 3;
                W += N;
                SR += N * float(q[0]);
                SG += N * float(q[1]);
                SB += N * float(q[2]);
            }
        }
    }
    MP_RGB m = s;
    if (W > 0.0f) {
        // The MP_INV65535 inside the weights cancels in the ratio; this extra factor brings the
        // mean of the 16-bit samples to 0..1. With no differing sample, the mean stays s.
        const float f = MP_INV65535 / W;
        m = {SR * f, SG * f, SB * f};
    }
    // The mask leaves any luminance in 0..65535 unchanged.
    const float M = curve[i0 & 0xFFFF];
    return MP_ApplyCurve(s, m, M);
}

// Per-task weights of Doppler's (2d + 1) x (2d + 1) window.
int32_t DopplerWeights(const SMorphJob& c, float* wts)
{
    // Holding d to 0..20 lets the (2d + 1)^2 weights fit the caller's 41 x 41 array; they are
    // stored with stride 2d + 1. Each weight is Q x e + (1 - Q): Q = 0 gives a flat window, Q = 1
    // a pure Gaussian. Example: n = 5 and spread 0.5 give Z = 3.75 and Q about 0.595; at offset
    // (3, 4), e = exp(-25 / 14.06), about 0.169, and the weight is about 0.506 / 65535.
    const int32_t d = std::clamp(c.radius, 0, kMaxRadius);
    const float invZ2 = 1.0f / (c.falloff * c.falloff);
    const float Q = c.floorShare;
    for (int32_t dy = -d; dy <= d; ++dy)
        for (int32_t dx = -d; dx <= d; ++dx) {
            const float e = std::exp(-float(dx * dx + dy * dy) * invZ2);
            wts[(dy + d) * (2 * d + 1) + dx + d] = (Q * e + (1.0f - Q)) * MP_INV65535;
        }
    return d;
}

template <bool masked>
void DopplerRows(const TaskFuncParams& t)
{
    const SMorphJob& c = Job(t);
    // Each task builds its own weights on its stack from the shared falloff and floorShare, so the
    // job is only read.
    float wts[kTableSide * kTableSide];
    const int32_t d = DopplerWeights(c, wts);
    const float* curve = MP_GetGradationTable();
    const MP_BlendSetup bs = masked ? MP_FrameBlendSetup(c, t.params) : MP_BlendSetup{};
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB s = MP_LoadRGB(c.source + i);
            uint16_t* out = c.destination + i;
            const float g = MP_BlendGeometry(bs, x, y);
            // A pixel outside the geometry keeps the source colour, and its window is not walked.
            if (g <= 0.0f) {
                MP_StoreRGB(out, s);
                continue;
            }
            const MP_RGB e = DopplerPixel(c, t.params, wts, d, curve, x, y, s);
            if (masked)
                MP_BlendStore(bs, s, e, g, out);
            else
                MP_StoreRGB(out, e);
        }
}

void ReadLayer(SMorphJob& c, const SMorphologyControls& k)
{
    c.method = k.method;
    c.opacity = k.opacity;
}

bool Blends(const SMorphJob& c, const MP_Params* p)
{
    // False only with method 0 or below, full opacity and no geometry; then the finished image is
    // copied without a blend pass.
    return c.method > 0 || c.opacity < 1.0f || p->geometry_needed != 0;
}

void LuminancePass(SMorphJob& c, uint16_t* image, int32_t w, int32_t h)
{
    // The luminance worker runs with the context's source set to image; the entries point
    // c.luminance at their plane beforehand.
    c.source = image;
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, g_task, w, h);
}

// Erode and Dilate share their entry; only the worker differs.
int32_t RunMorphology(MP_TaskFunc worker, int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                      MP_Params* p)
{
    // Null buffers or params are an error; an empty image does nothing and succeeds.
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const SMorphologyControls k = MP_ReadErodeControls(p);
    const int32_t n = k.steps;
    const float s = k.spread;
    // cw sets how fast the 3 x 3 weights fall off. Spread 0.5 gives 0.99, so side neighbours weigh
    // exp(-0.99), about 0.37, and corners exp(-1.98), about 0.14, against 1 at the centre.
    const float cw = (2.0f * 0.98f * s + 1.0f) * 0.5f;
    const size_t pixels = MP_PixelCount(w, h);
    // Keeps pixels x 6, the byte size of a three-channel 16-bit image, from overflowing in the
    // allocations and copies below.
    if (pixels > SIZE_MAX / 6)
        return MP_OUTOFMEMORY;
    std::unique_ptr<uint16_t[]> plane(new (std::nothrow) uint16_t[pixels]);
    std::unique_ptr<uint16_t[]> work(new (std::nothrow) uint16_t[pixels * 3]);
    // Scratch receives each step's result while work holds its input, so a band's worker never
    // reads rows that another band is writing.
    auto* scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6));
    if (!plane || !work || !scratch)
        return MP_OUTOFMEMORY;
    // A failed geometry setup is reported as out of memory.
    if (MP_PrepareGeometry(w, h, kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_FillGradationTable(p, kCurveRow);

    SMorphJob& c = g_job;
    // Resetting zeroes the weights outside the 3 x 3 centre filled below and clears Doppler
    // settings from an earlier run.
    c = SMorphJob{};
    c.width = w;
    c.height = h;
    c.params = p;
    c.radius = 1;
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    ReadLayer(c, k);
    for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx)
            c.weights[(dy + kMaxRadius) * kTableSide + dx + kMaxRadius] =
                std::exp(-float(dx * dx + dy * dy) * cw) * MP_INV65535;
    c.luminance = plane.get();
    c.destination = scratch;
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;

    // Each step reads work and writes scratch. The copy back happens only when another step
    // follows, so scratch holds the last step's result: 3 steps run three luminance and worker
    // passes but only two copies.
    std::memcpy(work.get(), src, pixels * 6);
    for (int32_t i = 0; i < n; ++i) {
        LuminancePass(c, work.get(), w, h);
        MP_RunRowBands(worker, g_task, w, h, -1, kBandRows);
        if (i + 1 < n)
            std::memcpy(work.get(), scratch, pixels * 6);
        MP_ReportKernelProgress(i + 1, n);
    }
    // The blend reads the original src as source and the morphology result as the third image, and
    // writes dst.
    if (Blends(c, p)) {
        c.source = src;
        c.destination = dst;
        c.third = scratch;
        MP_RunRowBands(MP_FrameFinalBlend_Rows, g_task, w, h, -1);
    } else {
        std::memcpy(dst, scratch, pixels * 6);
    }
    return MP_SUCCESS;
}

}  // namespace

SMorphologyControls MP_ReadErodeControls(const MP_Params* params)
{
    return {Steps(params), params->p[1][0], MP_LayerMethodOf(params->p[kLayerRow][0]),
            params->p[kLayerRow][1] * 0.01f};
}

SMorphologyControls MP_ReadDopplerControls(const MP_Params* params)
{
    SMorphologyControls c = MP_ReadErodeControls(params);
    // Doppler needs spread in 0..1 because it feeds pow(s, 0.75) and the falloff n x (0.5 s +
    // 0.5).
    c.spread = std::clamp(c.spread, 0.0f, 1.0f);
    return c;
}

void MP_calcPixelErode_Rows(TaskFuncParams t) { MorphRows<true>(t); }
void MP_calcPixelDilate_Rows(TaskFuncParams t) { MorphRows<false>(t); }
void MP_calcPixelDoppler_Rows1(TaskFuncParams t) { DopplerRows<true>(t); }
void MP_calcPixelDoppler_Rows2(TaskFuncParams t) { DopplerRows<false>(t); }

int32_t MP_calcPixelErode(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                          MP_Params* p)
{
    return RunMorphology(MP_calcPixelErode_Rows, w, h, src, dst, p);
}

int32_t MP_calcPixelDilate(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                           MP_Params* p)
{
    return RunMorphology(MP_calcPixelDilate_Rows, w, h, src, dst, p);
}

int32_t MP_calcPixelDoppler(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t, int32_t,
                            MP_Params* p)
{
    if (!src || !dst || !p)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    const SMorphologyControls k = MP_ReadDopplerControls(p);
    const int32_t n = k.steps;
    const float s = k.spread;
    const size_t pixels = MP_PixelCount(w, h);
    if (pixels > SIZE_MAX / 6)
        return MP_OUTOFMEMORY;
    std::unique_ptr<uint16_t[]> plane(new (std::nothrow) uint16_t[pixels]);
    auto* scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(pixels) * 6));
    if (!plane || !scratch)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, kGeometryRow, p) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    SMorphJob& c = g_job;
    c = SMorphJob{};
    c.width = w;
    c.height = h;
    c.params = p;
    c.radius = n;
    // Falloff grows with the radius and the spread: n = 4 gives Z = 2 at s = 0 and Z = 4 at s = 1.
    // At s = 0, Q is 0 and the weights are flat.
    c.falloff = float(n) * (0.5f * s + 0.5f);
    c.floorShare = float(std::pow(double(s), 0.75));
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    ReadLayer(c, k);
    c.luminance = plane.get();
    g_task = TaskFuncParams{};
    g_task.params = p;
    g_task.context = &c;
    // A single pass needs no work copy: the plane is built from src, and the worker reads src and
    // writes scratch.
    LuminancePass(c, src, w, h);
    MP_FillGradationTable(p, kCurveRow);
    c.destination = scratch;
    // Unlike Erode and Dilate, the layer and geometry blend happens inside the masked worker, so
    // only a copy to dst follows.
    const bool masked = Blends(c, p);
    MP_RunRowBands(masked ? MP_calcPixelDoppler_Rows1 : MP_calcPixelDoppler_Rows2, g_task, w, h,
                   n > 4 ? 4 : 8, kBandRows);
    std::memcpy(dst, scratch, pixels * 6);
    return MP_SUCCESS;
}
