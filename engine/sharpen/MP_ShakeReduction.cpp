// Shake reduction: the sharpening passes, the final blend and the entry.
#include "sharpen/MP_ShakeReduction.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SampleHelpers.h"
#include "image/MP_CachedTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t kMid = MP_SHAKE_MAX_RADIUS;
constexpr int32_t kLayerRow = 7;
constexpr int32_t kGeometryRow = SKernelSharpenControls::kGeometryRow;

// The single job record that every call of the entry refills; workers reach it through the task
// context.
SShakeJob g_job;

inline const SShakeJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SShakeJob*>(t.context);
}

// Kernel-weighted luminance sum and total weight around (x, y), the kernel
// cut to the image; integer per row, the rows summed as float. Interior
// pixels (the whole kernel inside the image) take the kernel's total weight.
template <bool Interior>
inline void KernelSums(const SShakeJob& c, int32_t x, int32_t y, float* sum, int32_t* weight)
{
    const int32_t W = c.width;
    // Kernel rows and columns are cut so y + dy and x + dx stay inside the image. colMin and
    // colMax already leave out each row's zero ends.
    const int32_t dy0 = std::max(c.rowFirst, -y), dy1 = std::min(c.rowLast, c.height - 1 - y);
    float s = 0.0f;
    int32_t wsum = 0;
    for (int32_t dy = dy0; dy <= dy1; ++dy) {
        const int32_t lo = std::max(c.colMin[dy + kMid], -x);
        const int32_t hi = std::min(c.colMax[dy + kMid], W - 1 - x);
        const int32_t* k = c.kernel + size_t(dy + kMid) * MP_SHAKE_SPAN + kMid;
        const uint16_t* l = c.luminance + size_t(y + dy) * size_t(W) + x;
        int32_t row = 0, rw = 0;
        for (int32_t dx = lo; dx <= hi; ++dx)
            row += k[dx] * int32_t(l[dx]);
        // Interior pixels skip this loop and take totalWeight, which equals the cut sum when
        // nothing is cut.
        if constexpr (!Interior)
            for (int32_t dx = lo; dx <= hi; ++dx)
                rw += k[dx];
        s += float(row);
        wsum += rw;
    }
    *sum = s;
    *weight = Interior ? c.totalWeight : wsum;
}

// Gain 1 + n s' (1 - ratio) of a pixel, in the form 1 - n + n (1 - s' (ratio - 1)).
inline float GainAt(const SShakeJob& c, const float* noise, int32_t x, int32_t y, int32_t l0)
{
    float sum;
    int32_t weight;
    const int32_t r = c.radius;
    // The kernel reaches at most r from the pixel, so this test picks the pixels where nothing is
    // cut.
    if (x >= r && y >= r && x < c.width - r && y < c.height - r)
        KernelSums<true>(c, x, y, &sum, &weight);
    else
        KernelSums<false>(c, x, y, &sum, &weight);
    // When no kernel weight falls inside the image, the pixel keeps gain 1.
    if (weight <= 0)
        return 1.0f;
    // The weighted mean is divided by l0 + 1 so a black pixel does not divide by 0. Example: l0
    // 1000, weighted mean 1201.2, strength 3 and n 1 give ratio 1.2 and gain 1 - 3 x 0.2 = 0.4; a
    // darker neighbourhood with ratio 0.8 gives 1.6.
    const float ratio = sum / (float(l0 + 1) * float(weight));
    const float n = noise[c.mask[size_t(y) * size_t(c.width) + size_t(x)]];
    return 1.0f - n + n * (1.0f - c.strength * (ratio - 1.0f));
}

// Artefact protection of a luminance change d: 1 - art + art (1 - |d|)^16.
inline float Protection(float art, float d)
{
    // Four squarings give the 16th power. With art 1, a change of 0.1 gives 0.9^16, about 0.185,
    // so the gain is pulled most of the way back to 1.
    float a = 1.0f - std::fabs(d);
    a = a * a;
    a = a * a;
    a = a * a;
    a = a * a;
    return 1.0f - art + art * a;
}

template <bool Geometry>
void SharpenColumns(const TaskFuncParams& t)
{
    const SShakeJob& c = Job(t);
    const MP_Params* p = t.params;
    const float* noise = MP_GetFunctionTable();
    const MP_BlendSetup bs =
        Geometry ? MP_GetBlendSetup(p, -1, c.width, c.height) : MP_BlendSetup{};
    // Each task starts at its own column x0 and steps by the task count, so the tasks of a band
    // cover interleaved columns and write disjoint pixels.
    const int32_t stride = std::max(1, t.spare0);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = t.x0; x < c.width; x += stride) {
            const size_t px = size_t(y) * size_t(c.width) + size_t(x);
            const uint16_t* s = c.source + px * 3;
            uint16_t* d = c.destination + px * 3;
            const int32_t l0 = c.luminance[px];
            if constexpr (!Geometry) {
                const float gain = GainAt(c, noise, x, y, l0);
                // The luminance change the gain would make, on the 0..1 scale. f is held at 0 or
                // above and each channel at 65535 or below before storing.
                const float a = Protection(c.artefacts, float(l0) * MP_INV65535 * (gain - 1.0f));
                const float f = std::max(gain * a + (1.0f - a), 0.0f);
                for (int32_t ch = 0; ch < 3; ++ch)
                    d[ch] = MP_Store16(std::min(65535.0f, f * float(s[ch])));
            } else {
                const MP_RGB o = MP_LoadRGB(s);
                const float g = MP_BlendGeometry(bs, x, y);
                if (g <= 0.0f) {
                    MP_StoreRGB(d, o);
                    continue;
                }
                const float gain = GainAt(c, noise, x, y, l0);
                // With geometry, the change is measured on the luminance of the gained colour
                // using the block's weights. Channels are clamped to 0..1, and where g is below 1
                // the result is mixed back toward the source by g.
                const float lum =
                    p->lumr * (o.r * gain) + p->lumg * (o.g * gain) + p->lumb * (o.b * gain);
                const float a = Protection(c.artefacts, lum - float(l0) * MP_INV65535);
                const float f = gain * a + (1.0f - a);
                MP_RGB e = {MP_Clamp01(f * o.r), MP_Clamp01(f * o.g), MP_Clamp01(f * o.b)};
                if (g < 1.0f) {
                    const float k = 1.0f - g;
                    e = {g * e.r + k * o.r, g * e.g + k * o.g, g * e.b + k * o.b};
                }
                MP_StoreRGB(d, e);
            }
        }
}

// One sharpening pass: row bands, each cut into T interleaved column sets;
// progress within pass k of P.
void SharpenPass(SShakeJob& c, MP_Params* params, int32_t k, int32_t passes)
{
    const int32_t n = std::max(1, MP_GetThreadCount());
    const int32_t W = c.width, H = c.height;
    // Twice the whole number of 64-row strips per thread, at least 1. For example, H 1000 with 4
    // threads gives 2 x 3 = 6 bands. Each band waits for its tasks and then reports (k - 1 + end /
    // H) / passes of the span.
    const int32_t bands = std::max(1, 2 * int32_t(H / (64 * n)));
    const bool geometry = MP_GetBlendSetup(params, -1, W, H).geometry;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &c;
    tfp.spare0 = n;
    tfp.x1 = W;
    for (int32_t b = 0; b < bands; ++b) {
        tfp.begin = std::min(H, int32_t(int64_t(H) * b / bands));
        tfp.end = std::min(H, int32_t(int64_t(H) * (b + 1) / bands));
        // At most W tasks start, since a task with x0 at or beyond the width would have no column.
        for (int32_t j = 0; j < n && j < W && tfp.begin < tfp.end; ++j) {
            tfp.x0 = j;
            tfp.index = j;
            MP_RunTask(geometry ? MP_calcPixelKernelSharpen_Rows1 : MP_calcPixelKernelSharpen_Rows2,
                       tfp);
        }
        MP_WaitForTasks();
        MP_ReportProgress(MP_GetProgressHandle(),
                          MP_GetProgressOffset() + MP_GetProgressSpan() *
                                                       (float(k - 1) + float(tfp.end) / float(H)) /
                                                       float(passes));
    }
}

}  // namespace

SKernelSharpenControls MP_ReadKernelSharpenControls(const MP_Params* p)
{
    SKernelSharpenControls s;
    // shake stays unclamped; it is only handed to the chrominance map.
    s.shake = p->p[0][0];
    const float pf = MP_ControlIn(p->previewscalingfactor, 0.0f, 1.0f);
    // r0 runs from 1 to 50, scaled by the preview factor. e runs from 3 at type 0 to 1.5 at type
    // 1. strength runs from 0 to 15 and is split over the passes later.
    s.r0 = 1.0f + 49.0f * MP_ControlIn(p->p[0][0], 0.0f, 1.0f) * pf;
    s.type = MP_ControlIn(p->p[1][0], 0.0f, 1.0f);
    s.e = 1.0f + 0.5f * (1.0f + 3.0f * (1.0f - s.type));
    s.strength = MP_ControlIn(p->p[2][0], 0.0f, 1.0f) * 15.0f;
    // f below 1 ends the radius schedule; q at most 0.25.
    s.f = 0.2f + 0.6f * MP_ControlIn(p->p[3][0], 0.0f, 1.0f);
    const float quality = MP_ControlIn(p->p[4][0], 0.0f, 1.0f);
    // q grows with the square of quality: quality 0.5 gives 0.1.
    s.q = 0.05f + 0.2f * quality * quality;
    s.art = MP_ControlIn(p->p[5][0], 0.0f, 1.0f);
    s.nr = MP_ControlIn(p->p[6][0], 0.0f, 1.0f);
    return s;
}

namespace {

// Heap buffers of one call.
struct SShakeBuffers {
    // Owned buffers, released on every return of the entry, the out-of-memory return included.
    std::unique_ptr<uint16_t[]> lum, grad, chroma, saved;
};

template <typename T>
T* NewArray(size_t n)
{
    // Returns null instead of throwing, so the entry can answer MP_OUTOFMEMORY.
    return new (std::nothrow) T[n];
}

// One pass at radius R: working image in, scratch buffer out.
void RunPass(SShakeJob& c, const SKernelSharpenControls& s, MP_Params* params,
             const MP_Params& block, int32_t k, int32_t passes)
{
    *params = block;
    // The control block has just been reset to the copy taken before the first pass, so every pass
    // prepares its geometry from the same controls.
    MP_PrepareGeometry(c.width, c.height, kGeometryRow, params);
    // original is set only when the TM variant is above 0.
    if (c.original)
        MP_CalcChromaMap(s.shake, c.source, c.original, c.width, c.height, 6, 6);
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &c;
    // Both planes are rebuilt from the current working image; luminance comes first because the
    // gradient step reads it.
    MP_RunRowPass(MP_CalcLuminancePlaneChroma2_Rows, tfp, c.width, c.height);
    MP_RunRowPass(MP_calcPixelKernelSharpen_Rows4, tfp, c.width, c.height);
    // Zeroing leaves no values of an earlier, larger radius outside the current -r..r range.
    std::fill(std::begin(c.similarity), std::end(c.similarity), 0.0f);
    // Sample spacing of the similarity grid: a 1000 x 800 image gives 800 / 53 = 15.
    c.step = std::max(1, std::min(c.width, c.height) / 53);
    MP_RunColumnPass(MP_calcPixelKernelSharpen_Rows5, tfp, 2 * c.radius + 1, -c.radius);
    if (MP_BuildShakeKernel(c, s.e, s.q)) {
        SharpenPass(c, params, k, passes);
    } else {  // no variation: the pass leaves the image as it is
        // Six bytes per pixel: three 16-bit channels.
        std::memcpy(c.destination, c.source, MP_PixelCount(c.width, c.height) * 6);
        MP_ReportProgress(MP_GetProgressHandle(),
                          MP_GetProgressOffset() + MP_GetProgressSpan() * float(k) / float(passes));
    }
}

}  // namespace

void MP_calcPixelKernelSharpen_Rows1(TaskFuncParams t) { SharpenColumns<true>(t); }
void MP_calcPixelKernelSharpen_Rows2(TaskFuncParams t) { SharpenColumns<false>(t); }

void MP_calcPixelKernelSharpen_Rows3(TaskFuncParams t)
{
    const SShakeJob& c = Job(t);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB a0 = MP_LoadRGB(c.saved + i);
            const float g = MP_BlendGeometry(bs, x, y);
            // Outside the layer geometry the pixel returns to the saved source.
            if (g <= 0.0f) {
                MP_StoreRGB(c.destination + i, a0);
                continue;
            }
            MP_BlendStore(bs, a0, MP_LoadRGB(c.destination + i), g, c.destination + i);
        }
}

int32_t MP_calcPixelKernelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    const size_t n = MP_PixelCount(w, h), bytes = n * 6;
    // Below 4, w / 4 or h / 4 would be 0, under the radius floor of 1.
    if (w < 4 || h < 4) {  // no kernel fits: the image stays as it is
        if (dst != src)
            std::memmove(dst, src, bytes);
        return MP_SUCCESS;
    }
    const SKernelSharpenControls s = MP_ReadKernelSharpenControls(params);
    int32_t radii[MP_SHAKE_MAX_PASSES];
    const int32_t passes = MP_ShakeRadii(s.r0, s.f, w, h, radii);
    const auto block = std::make_unique<MP_Params>(*params);

    SShakeBuffers buf;
    buf.lum.reset(NewArray<uint16_t>(n));
    buf.grad.reset(NewArray<uint16_t>(n));
    buf.saved.reset(NewArray<uint16_t>(n * 3));
    if (MP_GetTMVariant() > 0)
        buf.chroma.reset(NewArray<uint16_t>(n * 3));
    // Each pass writes its output here; the size is in bytes, at least six per pixel.
    auto* scratch = static_cast<uint16_t*>(MP_GetScratchBuffer(n * size_t(std::max(dstBpp, 6))));
    if (!buf.lum || !buf.grad || !buf.saved || !scratch || (MP_GetTMVariant() > 0 && !buf.chroma) ||
        MP_AllocGeometryTables(w, h) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    SShakeJob& c = g_job;
    c.width = w;
    c.height = h;
    c.params = params;
    // The total strength is split over the passes: 15 over 4 passes gives 3.75 per pass.
    c.strength = s.strength / float(passes);
    c.type = s.type;
    c.artefacts = s.art;
    c.noiseReduction = s.nr;
    c.luminance = buf.lum.get();
    c.mask = buf.grad.get();
    c.original = buf.chroma.get();
    c.saved = buf.saved.get();
    c.source = src;
    c.destination = scratch;
    TaskFuncParams tfp;
    tfp.params = params;
    tfp.context = &c;
    // The noise table depends only on nr, so it is filled once for all passes.
    MP_RunTablePass(MP_calcPixelKernelSharpen_Lut, tfp);

    std::memcpy(buf.saved.get(), src, bytes);
    for (int32_t k = 1; k <= passes; ++k) {
        // Passes chain: each pass reads src and writes scratch, so from the second pass on, the
        // previous result is copied into src.
        if (k > 1)
            std::memcpy(src, scratch, bytes);
        c.radius = radii[k - 1];
        RunPass(c, s, params, *block, k, passes);
    }
    std::memcpy(dst, scratch, bytes);
    // The caller's source is its own again (passes after the first worked in it).
    if (passes > 1 && src != dst)
        std::memcpy(src, buf.saved.get(), bytes);
    // The final blend mixes the saved source with the result now in dst, weighted by the layer row
    // 7 geometry.
    if (MP_KernelBlends(params, kLayerRow, w, h)) {
        c.destination = dst;
        MP_RunRowBands(MP_calcPixelKernelSharpen_Rows3, tfp, w, h, -1);
    }
    return MP_SUCCESS;
}
