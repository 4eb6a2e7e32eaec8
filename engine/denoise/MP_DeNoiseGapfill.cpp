// Gap-fill denoise.
//
// Controls: row 0 threshold, row 1 pass count, row 2 smoothing (share of the
// mean), row 3 curve, row 4 layer combo, row 5 geometry sets.
#include "MP_DeNoiseGapfill.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Progress.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_Window3.h"

#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr int32_t kCurveRow = SGapfillControls::kCurveRow;
constexpr int32_t kLayerRow = 4;
constexpr int32_t kGeometryRow = SGapfillControls::kGeometryRow;
// The passes write 6 bytes per pixel: other sizes fail at the frame.
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow, true};

struct SGapfillJob : SJobContext {
    float threshold = 0.0f;  // t_k of the pass
    float smoothing = 0.0f;  // g_k of the pass
    bool pano = false;
};

SGapfillJob g_job;

// Luminance weights of one task: float weights and their 14-bit forms.
struct SLumWeights {
    float r, g, b;
    uint32_t r14, g14, b14;
};

uint32_t Weight14(float w) { return uint32_t(MP_ControlIn(w, 0.0f, 1.0f) * 16384.0f); }

SLumWeights ReadWeights(const MP_Params* p)
{
    return {p->lumr, p->lumg, p->lumb, Weight14(p->lumr), Weight14(p->lumg), Weight14(p->lumb)};
}

// Fixed-point luminance of one pixel.
inline int32_t PixelLuminance(const uint16_t* px, uint32_t wr, uint32_t wg, uint32_t wb)
{
    return int32_t((wr * uint32_t(px[0]) + wg * uint32_t(px[1]) + wb * uint32_t(px[2])) >> 14);
}

// Fixed-point luminance of one gathered window row (chunk + apron pixels):
// the chunk's pixels in a loop of constant length, then the two apron ones.
inline void RowLuminance(const uint16_t* __restrict px, int32_t* __restrict out, uint32_t wr,
                         uint32_t wg, uint32_t wb)
{
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        out[k] = PixelLuminance(px + 3 * k, wr, wg, wb);
    out[MP_W3_CHUNK] = PixelLuminance(px + 3 * MP_W3_CHUNK, wr, wg, wb);
    out[MP_W3_CHUNK + 1] = PixelLuminance(px + 3 * (MP_W3_CHUNK + 1), wr, wg, wb);
}

// Fixed-point luminance of the gathered pixels of the three window rows.
MP_W3_CLONES void ChunkLuminance(const MP_W3Rows& win, const SLumWeights& lw,
                                 int32_t (*out)[MP_W3_CHUNK + 2])
{
    const uint32_t wr = lw.r14, wg = lw.g14, wb = lw.b14;
    RowLuminance(win.r0, out[0], wr, wg, wb);
    RowLuminance(win.r1, out[1], wr, wg, wb);
    RowLuminance(win.r2, out[2], wr, wg, wb);
}

// The pass rule for a chunk's pixels: which pixels are filtered (1 or 0),
// and their curve values. A pixel is filtered when floor <= D < t_k, D the
// largest difference between its float luminance index and the fixed-point
// luminances of its window, and, with geometry, when it lies inside the sets.
MP_W3_CLONES void ChunkDecisions(const SGapfillJob& c, const MP_BlendSetup& bs,
                                 const SLumWeights& lw, const float* curve, const uint16_t* centre,
                                 const int32_t (*lum)[MP_W3_CHUNK + 2], int32_t xa, int32_t n,
                                 int32_t y, float* filtered, float* share)
{
    alignas(16) int32_t lc[MP_W3_CHUNK], spread[MP_W3_CHUNK];
    const float wr = lw.r, wg = lw.g, wb = lw.b;
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        const MP_RGB o = MP_LoadRGB(centre + 3 * k);
        const float lf = 65535.0f * (wr * o.r + wg * o.g + wb * o.b);
        lc[k] = int32_t(MP_ControlIn(lf, -1.0e9f, 1.0e9f));
    }
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        share[k] = curve[lc[k] & 0xFFFF];
    const int32_t* l0 = lum[0];
    const int32_t* l1 = lum[1];
    const int32_t* l2 = lum[2];
    auto dist = [](int32_t a, int32_t b) { return a < b ? b - a : a - b; };
    auto most = [](int32_t a, int32_t b) { return a < b ? b : a; };
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        const int32_t l = lc[k];
        const int32_t d0 = most(most(dist(l0[k], l), dist(l0[k + 1], l)), dist(l0[k + 2], l));
        const int32_t d1 = most(most(dist(l1[k], l), dist(l1[k + 1], l)), dist(l1[k + 2], l));
        const int32_t d2 = most(most(dist(l2[k], l), dist(l2[k + 1], l)), dist(l2[k + 2], l));
        spread[k] = most(most(d0, d1), d2);
    }
    const float tk = c.threshold;
    const float floor = std::min(0.25f * tk, 0.02f);
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k) {
        const float d = float(spread[k]) / 65535.0f;
        filtered[k] = MP_SelectF((floor <= d) & (d < tk), 1.0f, 0.0f);
    }
    if (bs.geometry)
        for (int32_t k = 0; k < n; ++k)
            if (MP_BlendGeometry(bs, xa + k, y) <= 0.0f)
                filtered[k] = 0.0f;
}

// The samples of one chunk: filtered samples take the curve mix of
// u = (1 - g_k) m + g_k S / 9 (in 0..1 units), the others pass through float.
MP_W3_CLONES void PassChunk(const uint16_t* __restrict centre, const uint16_t* __restrict med,
                            const int32_t* __restrict sum, const float* __restrict filtered,
                            const float* __restrict share, float km, float gk,
                            uint16_t* __restrict out)
{
    const float c9 = 1.0f / 9.0f;
    for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i) {
        const float o = float(centre[i]) * MP_INV65535, v = share[i];
        const float u = km * float(med[i]) / 65535.0f + gk * float(sum[i]) * c9 / 65535.0f;
        out[i] = MP_Unit16(MP_SelectF(filtered[i] != 0.0f, v * u + (1.0f - v) * o, o));
    }
}

// One pass over rows [begin, end): filtered pixels take the curve mix of
// u = (1 - g_k) median + g_k mean (in 0..1 units); all others pass through
// float unchanged.
template <bool Geometry>
MP_W3_CLONES void GapfillRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SGapfillJob*>(t.context);
    const MP_BlendSetup bs =
        Geometry ? MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height) : MP_BlendSetup{};
    const float* curve = MP_GetGradationTable();
    const SLumWeights lw = ReadWeights(t.params);
    const float gk = c.smoothing, km = 1.0f - gk;
    constexpr int32_t S = MP_W3_CHUNK * 3;
    alignas(16) uint16_t win[3][MP_W3_RGB_SPAN] = {};
    alignas(16) uint16_t med[S], out[S];
    alignas(16) int32_t sum[S];
    alignas(16) float filtered[MP_W3_CHUNK], share[MP_W3_CHUNK], filtered3[S], share3[S];
    int32_t lum[3][MP_W3_CHUNK + 2];
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* drow = c.destination + size_t(y) * size_t(c.width) * 3;
        for (int32_t xa = 0; xa < c.width; xa += MP_W3_CHUNK) {
            const int32_t n = std::min(MP_W3_CHUNK, c.width - xa);
            const MP_W3Rows rows =
                MP_WindowRows<3>(c.source, y, xa, n, c.width, c.height, c.pano, win);
            ChunkLuminance(rows, lw, lum);
            MP_MedianWindowChunk<3>(rows, med);
            MP_SumWindowChunk<3>(rows, sum);
            const uint16_t* centre = rows.r1 + 3;
            ChunkDecisions(c, bs, lw, curve, centre, lum, xa, n, y, filtered, share);
            MP_ExpandRGB(filtered, filtered3);
            MP_ExpandRGB(share, share3);
            PassChunk(centre, med, sum, filtered3, share3, km, gk, out);
            MP_PutChunk(drow, xa, n, out);
        }
    }
}

// The job context of pass k of n over the image `from` into `to`.
void SetPass(SGapfillJob& c, int32_t k, int32_t n, float t, float g, uint16_t* from, uint16_t* to)
{
    const float share = float(n - k) / float(n);
    c.threshold = share * t;
    c.smoothing = share * g;
    c.source = from;
    c.destination = to;
}

}  // namespace

void MP_calcPixelDeNoiseGapfill_Lut(TaskFuncParams t)
{
    const float* r = t.params->p[kCurveRow];
    MP_FillSplineLut(t.begin, t.end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10],
                     r[1], r[3], r[5], r[7], r[9], r[11]);
}

// Panorama or not is a field of the job context, read by the gather.
void MP_calcPixelDeNoiseGapfill_Rows1(TaskFuncParams t) { GapfillRows<true>(t); }
void MP_calcPixelDeNoiseGapfill_Rows2(TaskFuncParams t) { GapfillRows<true>(t); }
void MP_calcPixelDeNoiseGapfill_Rows3(TaskFuncParams t) { GapfillRows<false>(t); }
void MP_calcPixelDeNoiseGapfill_Rows4(TaskFuncParams t) { GapfillRows<false>(t); }

int32_t MP_GapfillPassCount(float control)
{
    return int32_t(MP_ControlIn(control, 0.0f, 1.0f) * 9.0f + 0.1f) + 1;
}

SGapfillControls MP_ReadGapfillControls(const MP_Params* params)
{
    // The smoothing slider is 0..1: the result then stays a mix of window
    // values.
    return {params->p[0][0], MP_GapfillPassCount(params->p[1][0]),
            MP_ControlIn(params->p[2][0], 0.0f, 1.0f)};
}

int32_t MP_calcPixelDeNoiseGapfill(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                   int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    SGapfillJob& c = g_job;
    c = SGapfillJob{};
    const MP_FrameStart start =
        MP_BeginFrame(c, kFrameRows, w, h, src, dst, srcBpp, dstBpp, params);
    if (!start.run)
        return start.result;
    const SGapfillControls controls = MP_ReadGapfillControls(params);
    const float threshold = controls.threshold;
    const int32_t passes = controls.passes;
    const float smoothing = controls.smoothing;
    const size_t samples = MP_PixelCount(w, h) * 3;
    auto* imageA = static_cast<uint16_t*>(MP_GetScratchBuffer(samples * sizeof(uint16_t)));
    std::unique_ptr<uint16_t[]> imageB(imageA ? new (std::nothrow) uint16_t[samples] : nullptr);
    if (!imageA || !imageB)
        return MP_OUTOFMEMORY;

    MP_FrameRunTable(MP_calcPixelDeNoiseGapfill_Lut, c);
    c.radius = 1;
    c.pano = MP_GetPanoramaMode() != 0;
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, params);
    MP_TaskFunc worker =
        bs.geometry
            ? (c.pano ? MP_calcPixelDeNoiseGapfill_Rows1 : MP_calcPixelDeNoiseGapfill_Rows2)
            : (c.pano ? MP_calcPixelDeNoiseGapfill_Rows3 : MP_calcPixelDeNoiseGapfill_Rows4);

    // Progress after each pass; the bands of a pass and the final blend
    // report nothing.
    uint16_t* images[2] = {imageA, imageB.get()};
    uint16_t* last = src;
    for (int32_t k = 0; k < passes; ++k) {
        SetPass(c, k, passes, threshold, smoothing, last, images[k & 1]);
        MP_RunRowBands(worker, MP_FrameRecord(c), w, h, -1);
        last = images[k & 1];
        MP_ReportKernelProgress(k + 1, passes);
    }

    c.source = src;
    c.third = last;
    c.destination = dst;
    MP_FrameFinalBlend(c);
    return MP_SUCCESS;
}
