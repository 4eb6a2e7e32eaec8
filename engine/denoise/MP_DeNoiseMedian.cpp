// Median denoise.
//
// Controls: row 0 strength, row 1 curve, row 2 layer combo, row 3 geometry
// sets.
//
// Reference kernel: the engine's documented example (see engine/README.md).
// It reads top to bottom as every kernel file should: its rows and job
// context, its row workers (the plain one in 16-bit units, the blending
// one through the core's blend-row helpers), its table and row workers
// under their dispatcher names, then the entry on the core's frame. Its
// device version is MP_calcPixelDeNoiseMedian in MP_denoise.cl.
#include "MP_DeNoiseMedian.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_State.h"
#include "common/MP_Window3.h"

#include <memory>
#include <new>

namespace {

constexpr int32_t kCurveRow = SMedianControls::kCurveRow;
constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SMedianControls::kGeometryRow;
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow, true};

struct SMedianJob : SJobContext {
    float strength = 0.5f;  // share of the median
    bool pano = false;
    bool unitCurve = false;  // every gradation entry is 1: the curve mix gives f
};

SMedianJob g_job;

// Without the final blend, in 16-bit units: one gathered chunk (centre row
// `centre`, medians `m`) into `out`. Each step is a loop of fixed length
// over contiguous arrays; samples past the chunk's n pixels are computed
// from defined data and not stored. With the weights and the strength held
// to 0..1 the luminance index converts without overflow, and every result
// is a convex mix of 16-bit values: no clamp is needed, and at v = 1 the
// curve mix gives f exactly.
MP_W3_CLONES void StorePlainChunk(const SMedianJob& c, const float* curve, const float* lum,
                                  const uint16_t* __restrict centre, const uint16_t* __restrict m,
                                  uint16_t* __restrict out)
{
    constexpr int32_t S = MP_W3_CHUNK * 3;
    const float s = c.strength, ks = 1.0f - s;
    if (c.unitCurve) {
        for (int32_t i = 0; i < S; ++i)
            out[i] = uint16_t(int32_t(s * float(m[i]) + ks * float(centre[i])));
        return;
    }
    alignas(16) float fo[S], share[S];
    alignas(16) int32_t index[MP_W3_CHUNK];
    for (int32_t i = 0; i < S; ++i)
        fo[i] = float(centre[i]);
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        index[k] =
            int32_t(lum[0] * fo[3 * k] + lum[1] * fo[3 * k + 1] + lum[2] * fo[3 * k + 2]) & 0xFFFF;
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        share[3 * k] = share[3 * k + 1] = share[3 * k + 2] = curve[index[k]];
    for (int32_t i = 0; i < S; ++i) {
        const float o = fo[i], v = share[i];
        const float f = s * float(m[i]) + ks * o;
        out[i] = uint16_t(int32_t(o * (1.0f - v) + v * f));
    }
}

// The effect colour of the blending worker, in 0..1 units: the median m
// mixed with the pixel o by the strength, then the gradation curve at the
// pixel's luminance.
MP_RGB MedianEffect(const SMedianJob& c, const float* curve, const float* lum, MP_RGB o,
                    const uint16_t* m)
{
    const float s = c.strength, ks = 1.0f - s;
    const float v = curve[MP_LowBits16(65535.0f * (lum[0] * o.r + lum[1] * o.g + lum[2] * o.b))];
    const MP_RGB mf = MP_LoadRGB(m);
    MP_RGB e = {s * mf.r + ks * o.r, s * mf.g + ks * o.g, s * mf.b + ks * o.b};
    if (v < 1.0f)
        e = MP_ApplyCurve(o, e, v);
    return e;
}

template <bool Blend>
MP_W3_CLONES void MedianRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SMedianJob*>(t.context);
    const MP_BlendSetup bs =
        Blend ? MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height) : MP_BlendSetup{};
    const float* curve = MP_GetGradationTable();
    const float lum[3] = {MP_ControlIn(t.params->lumr, 0.0f, 1.0f),
                          MP_ControlIn(t.params->lumg, 0.0f, 1.0f),
                          MP_ControlIn(t.params->lumb, 0.0f, 1.0f)};
    alignas(16) uint16_t win[3][MP_W3_RGB_SPAN] = {};
    alignas(16) uint16_t med[MP_W3_CHUNK * 3];
    alignas(16) uint16_t out[MP_W3_CHUNK * 3];
    for (int32_t y = t.begin; y < t.end; ++y) {
        uint16_t* drow = c.destination + size_t(y) * size_t(c.width) * 3;
        for (int32_t xa = 0; xa < c.width; xa += MP_W3_CHUNK) {
            const int32_t n = std::min(MP_W3_CHUNK, c.width - xa);
            const MP_W3Rows rows =
                MP_WindowRows<3>(c.source, y, xa, n, c.width, c.height, c.pano, win);
            MP_MedianWindowChunk<3>(rows, med);
            if constexpr (!Blend) {
                // The destination is never the source here (in place, the
                // entry hands the workers an intermediate image).
                const bool whole = n == MP_W3_CHUNK;
                StorePlainChunk(c, curve, lum, rows.r1 + 3, med,
                                whole ? drow + size_t(xa) * 3 : out);
                if (!whole)
                    MP_PutChunk(drow, xa, n, out);
                continue;
            }
            for (int32_t k = 0; k < n; ++k)
                MP_BlendPixel(
                    bs, xa + k, y, MP_LoadRGB(rows.r1 + 3 * (k + 1)), drow + size_t(xa + k) * 3,
                    [&](MP_RGB o) { return MedianEffect(c, curve, lum, o, med + 3 * k); });
        }
    }
}

}  // namespace

void MP_calcPixelDeNoiseMedian_Lut(TaskFuncParams t)
{
    const float* r = t.params->p[kCurveRow];
    MP_FillSplineLut(t.begin, t.end, MP_GetGradationTable(), r[0], r[2], r[4], r[6], r[8], r[10],
                     r[1], r[3], r[5], r[7], r[9], r[11]);
}

// Panorama or not is a field of the job context, read by the gather.
void MP_calcPixelDeNoiseMedian_Rows1(TaskFuncParams t) { MedianRows<true>(t); }
void MP_calcPixelDeNoiseMedian_Rows2(TaskFuncParams t) { MedianRows<true>(t); }
void MP_calcPixelDeNoiseMedian_Rows3(TaskFuncParams t) { MedianRows<false>(t); }
void MP_calcPixelDeNoiseMedian_Rows4(TaskFuncParams t) { MedianRows<false>(t); }

// Reference kernel, the entry: it follows the frame's order (MP_Frame.h).
SMedianControls MP_ReadMedianControls(const MP_Params* params)
{
    return {MP_ControlIn(params->p[0][0], 0.0f, 1.0f)};
}

int32_t MP_calcPixelDeNoiseMedian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    // 1. The frame's start: size and bytes-per-pixel checks (the workers
    //    write 6 bytes per pixel; any other size would under-size the
    //    intermediate image or over-run the destination in the final copy),
    //    geometry sets prepared, the context's head filled from the block.
    SMedianJob& c = g_job;
    c = SMedianJob{};
    const MP_FrameStart start =
        MP_BeginFrame(c, kFrameRows, w, h, src, dst, srcBpp, dstBpp, params);
    if (!start.run)
        return start.result;

    // 2. Buffers, before the first pass: the intermediate image is needed
    //    only in place; with separate buffers the workers write the
    //    destination directly (the same result).
    const size_t samples = MP_PixelCount(w, h) * 3;
    std::unique_ptr<uint16_t[]> work;
    if (MP_BuffersOverlap(src, dst, samples)) {
        work.reset(new (std::nothrow) uint16_t[samples]);
        if (!work)
            return MP_OUTOFMEMORY;
    }

    // 3. Table passes: the gradation curve.
    MP_FrameRunTable(MP_calcPixelDeNoiseMedian_Lut, c);

    // 4. The controls and values the workers read once per task.
    c.radius = 1;
    c.destination = work ? work.get() : dst;
    c.strength = MP_ReadMedianControls(params).strength;
    c.pano = MP_GetPanoramaMode() != 0;
    c.unitCurve = MP_IsUnitTable(MP_GetGradationTable());

    // 5. The main pass in bands with progress: the blending worker only when
    //    the layer combo or the geometry sets do anything.
    MP_FrameRunRows(c.pano ? MP_calcPixelDeNoiseMedian_Rows3 : MP_calcPixelDeNoiseMedian_Rows4,
                    c.pano ? MP_calcPixelDeNoiseMedian_Rows1 : MP_calcPixelDeNoiseMedian_Rows2, c,
                    8);

    // 6. The result into place.
    if (work)
        std::memcpy(dst, work.get(), samples * sizeof(uint16_t));
    return MP_SUCCESS;
}
