// Median denoise.
//
// Controls: row 0 strength, row 1 curve, row 2 layer combo, row 3 geometry
// sets.
#include "MP_DeNoiseMedian.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_Window3.h"

#include <memory>
#include <new>

namespace
{

constexpr int32_t kCurveRow = 1;
constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = 3;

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

// With the final blend, in 0..1 units.
void StoreBlend(const SMedianJob& c, const MP_BlendSetup& bs, const float* curve, const float* lum,
                const uint16_t* c0, const uint16_t* m, float g, uint16_t* d)
{
    const MP_RGB o = MP_LoadRGB(c0);
    if (g <= 0.0f) {
        MP_StoreRGB(d, o);
        return;
    }
    const float s = c.strength, ks = 1.0f - s;
    const float v = curve[MP_LowBits16(65535.0f * (lum[0] * o.r + lum[1] * o.g + lum[2] * o.b))];
    const MP_RGB mf = MP_LoadRGB(m);
    MP_RGB e = {s * mf.r + ks * o.r, s * mf.g + ks * o.g, s * mf.b + ks * o.b};
    if (v < 1.0f)
        e = MP_ApplyCurve(o, e, v);
    MP_BlendStore(bs, o, e, g, d);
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
                StoreBlend(c, bs, curve, lum, rows.r1 + 3 * (k + 1), med + 3 * k,
                           MP_BlendGeometry(bs, xa + k, y), drow + size_t(xa + k) * 3);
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

int32_t MP_calcPixelDeNoiseMedian(int32_t w, int32_t h, uint16_t* src, uint16_t* dst,
                                  int32_t srcBpp, int32_t dstBpp, MP_Params* params)
{
    if (w <= 0 || h <= 0)
        return MP_SUCCESS;
    // The workers write 6 bytes per pixel; any other size would under-size
    // the intermediate image or over-run the destination in the final copy.
    if (srcBpp != 6 || dstBpp != 6)
        return MP_OUTOFMEMORY;
    // The intermediate image is needed only in place; with separate buffers
    // the workers write the destination directly (the same result).
    const size_t samples = MP_PixelCount(w, h) * 3;
    std::unique_ptr<uint16_t[]> work;
    if (MP_BuffersOverlap(src, dst, samples)) {
        work.reset(new (std::nothrow) uint16_t[samples]);
        if (!work)
            return MP_OUTOFMEMORY;
    }
    if (MP_PrepareGeometry(w, h, kGeometryRow, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;

    TaskFuncParams tfp;
    tfp.params = params;
    MP_RunTablePass(MP_calcPixelDeNoiseMedian_Lut, tfp);
    const bool unitCurve = MP_IsUnitTable(MP_GetGradationTable());

    SMedianJob& c = g_job;
    c = SMedianJob{};
    c.width = w;
    c.height = h;
    c.radius = 1;
    c.params = params;
    c.source = src;
    c.destination = work ? work.get() : dst;
    c.strength = MP_ControlIn(params->p[0][0], 0.0f, 1.0f);
    c.pano = MP_GetPanoramaMode() != 0;
    c.unitCurve = unitCurve;
    const bool blend = MP_KernelBlends(params, kLayerRow, w, h);
    c.opacity = params->p[kLayerRow][1] * 0.01f;
    tfp.context = &c;
    MP_TaskFunc worker =
        blend ? (c.pano ? MP_calcPixelDeNoiseMedian_Rows1 : MP_calcPixelDeNoiseMedian_Rows2)
              : (c.pano ? MP_calcPixelDeNoiseMedian_Rows3 : MP_calcPixelDeNoiseMedian_Rows4);
    MP_RunRowBands(worker, tfp, w, h, 8);

    if (work)
        std::memcpy(dst, work.get(), samples * sizeof(uint16_t));
    return MP_SUCCESS;
}
