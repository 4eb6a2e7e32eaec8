// Sharpen and sub-sharpen.
#include "sharpen/MP_Sharpen.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Curves.h"
#include "MP_Frame.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_SharedRows.h"
#include "common/MP_Window3.h"
#include "denoise/MP_DeNoiseAverage.h"
#include "denoise/MP_DeNoiseMedian.h"

namespace {

constexpr int32_t kLayerRow = 2;
constexpr int32_t kGeometryRow = SMedianControls::kGeometryRow;
constexpr int32_t kSubGeometryRow = SSubPassControls::kGeometryRow;
constexpr MP_FrameRows kFrameRows = {kLayerRow, kGeometryRow};
constexpr MP_FrameRows kSubFrameRows = {-1, kSubGeometryRow};

struct SSharpenJob : SPostJobContext {
    float strength = 0.0f;  // s
    float mix = 0.0f;       // SubSharpen's mu
    bool pano = false;
};

SSharpenJob g_job;

// Sharpen's gain of centre luminance a in the range lo..hi, or 1 for a flat
// window and for a black centre (whose ratio would divide by zero). Both
// sides are computed and picked by mask, so a loop of these vectorises.
inline float SharpenGain(float s, int32_t a, int32_t lo, int32_t hi)
{
    const float mr = float(hi - lo) * (20.0f / 65535.0f);
    const float m = MP_SelectF(mr < 1.0f, mr, 1.0f);
    const double den =
        double(float((hi >> 1) - (lo >> 1) + 32768)) * double(a) * double(MP_INV65535);
    const float ratio = float(double(a - (lo >> 1)) / den);
    const float n =
        float(double(s) * (double(m) * double(ratio) + 1.0 - double(m)) + (1.0 - double(s)));
    return MP_SelectF(hi > lo && a > 0, n, 1.0f);
}

// SubSharpen's gain of centre luminance y in the range lo..hi, or 1 for a
// flat window. The integer terms stay below 2^31 and are exact in double.
inline float SubSharpenGain(float s, int32_t mu14, int32_t y, int32_t lo, int32_t hi)
{
    const double k2 = double(float(1.0 / (65535.0 * 32768.0)));
    const double x = double(16384 - mu14) * double(y);
    const float a = float((x + double(mu14) * double(lo)) * k2);
    const float b = float((x + double(mu14) * double(hi)) * k2 + 0.5);
    const float yn = float(y) * MP_INV65535;
    const float ratio = float((double(yn) - a) / ((double(yn) + 0.001) * (double(b) - a)));
    return MP_SelectF(hi != lo, float(s * ratio) + (1.0f - s), 1.0f);
}

// The gains of a chunk's pixels (centre luminance, window range).
template <typename GainFn>
inline void ChunkGains(const uint16_t* a, const uint16_t* lo, const uint16_t* hi, float* gain,
                       GainFn fn)
{
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        gain[k] = fn(a[k], lo[k], hi[k]);
}

// Sharpen without the final blend, one chunk: c' = c x gain, the curve mix
// of the centre luminance, the clamped store.
MP_W3_CLONES void SharpenChunk(const SSharpenJob& c, const float* curve, const uint16_t* a,
                               const uint16_t* lo, const uint16_t* hi, uint16_t* px)
{
    alignas(16) float gain[MP_W3_CHUNK], share[MP_W3_CHUNK];
    alignas(16) float gain3[MP_W3_CHUNK * 3], share3[MP_W3_CHUNK * 3];
    const float s = c.strength;
    ChunkGains(a, lo, hi, gain,
               [s](int32_t y, int32_t l, int32_t h) { return SharpenGain(s, y, l, h); });
    for (int32_t k = 0; k < MP_W3_CHUNK; ++k)
        share[k] = curve[a[k]];
    MP_ExpandRGB(gain, gain3);
    MP_ExpandRGB(share, share3);
    for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i) {
        const float o = float(px[i]) * MP_INV65535, v = share3[i];
        px[i] = MP_Unit16(v * (o * gain3[i]) + (1.0f - v) * o);
    }
}

// SubSharpen without geometry, one chunk: C' = C x gain, held to 0..65535.
MP_W3_CLONES void SubSharpenChunk(const SSharpenJob& c, const uint16_t* a, const uint16_t* lo,
                                  const uint16_t* hi, uint16_t* px)
{
    alignas(16) float gain[MP_W3_CHUNK], gain3[MP_W3_CHUNK * 3];
    const float s = c.strength;
    const int32_t mu14 = int32_t(c.mix * 16384.0f);
    ChunkGains(a, lo, hi, gain, [s, mu14](int32_t y, int32_t l, int32_t h) {
        return SubSharpenGain(s, mu14, y, l, h);
    });
    MP_ExpandRGB(gain, gain3);
    for (int32_t i = 0; i < MP_W3_CHUNK * 3; ++i)
        px[i] = MP_Store16(float(px[i]) * gain3[i]);
}

// Walks the rows of a task in chunks. Without a blend, chunk(a, lo, hi, px)
// turns the chunk's source pixels px in place into the result; with one,
// pixel(x, y, i, centre, lo, hi) handles pixel (x, y) at sample index i.
template <bool Blend, typename ChunkFn, typename PixelFn>
MP_W3_CLONES void ForEachWindow(const SSharpenJob& c, const TaskFuncParams& t, ChunkFn chunk,
                                PixelFn pixel)
{
    alignas(16) uint16_t win[3][MP_W3_PLANE_SPAN] = {};
    alignas(16) uint16_t mn[MP_W3_CHUNK], mx[MP_W3_CHUNK], px[MP_W3_CHUNK * 3] = {};
    for (int32_t y = t.begin; y < t.end; ++y) {
        const size_t row = size_t(y) * size_t(c.width) * 3;
        for (int32_t xa = 0; xa < c.width; xa += MP_W3_CHUNK) {
            const int32_t n = std::min(MP_W3_CHUNK, c.width - xa);
            const MP_W3Rows rows =
                MP_WindowRows<1>(c.luminance, y, xa, n, c.width, c.height, c.pano, win);
            MP_RangeWindowChunk(rows, mn, mx);
            if constexpr (!Blend) {
                MP_GetChunk(c.source + row, xa, n, px);
                chunk(rows.r1 + 1, mn, mx, px);
                MP_PutChunk(c.destination + row, xa, n, px);
                continue;
            }
            for (int32_t k = 0; k < n; ++k)
                pixel(xa + k, y, row + size_t(xa + k) * 3, rows.r1[k + 1], mn[k], mx[k]);
        }
    }
}

template <bool Blend>
MP_W3_CLONES void SharpenRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SSharpenJob*>(t.context);
    const MP_BlendSetup bs =
        Blend ? MP_GetBlendSetup(t.params, kLayerRow, c.width, c.height) : MP_BlendSetup{};
    const float* curve = MP_GetGradationTable();
    const float s = c.strength;
    auto chunk = [&](const uint16_t* a, const uint16_t* lo, const uint16_t* hi, uint16_t* px) {
        SharpenChunk(c, curve, a, lo, hi, px);
    };
    auto pixel = [&](int32_t x, int32_t y, size_t i, uint16_t a, uint16_t lo, uint16_t hi) {
        MP_BlendPixel(bs, x, y, MP_LoadRGB(c.source + i), c.destination + i, [&](MP_RGB o) {
            const float n = SharpenGain(s, a, lo, hi);
            return MP_ApplyCurve(o, {o.r * n, o.g * n, o.b * n}, curve[a]);
        });
    };
    ForEachWindow<Blend>(c, t, chunk, pixel);
}

template <bool Geometry>
MP_W3_CLONES void SubSharpenRows(TaskFuncParams t)
{
    const auto& c = *static_cast<const SSharpenJob*>(t.context);
    const MP_BlendSetup bs =
        Geometry ? MP_GetBlendSetup(t.params, -1, c.width, c.height) : MP_BlendSetup{};
    const float s = c.strength;
    const int32_t mu14 = int32_t(c.mix * 16384.0f);
    auto chunk = [&](const uint16_t* a, const uint16_t* lo, const uint16_t* hi, uint16_t* px) {
        SubSharpenChunk(c, a, lo, hi, px);
    };
    auto pixel = [&](int32_t x, int32_t y, size_t i, uint16_t a, uint16_t lo, uint16_t hi) {
        const uint16_t* sp = c.source + i;
        uint16_t* d = c.destination + i;
        const float g = MP_BlendGeometry(bs, x, y);
        if (g <= 0.0f) {  // outside the sets
            MP_CopyPixel(d, sp);
            return;
        }
        const float gain = SubSharpenGain(s, mu14, a, lo, hi);
        for (int32_t ch = 0; ch < 3; ++ch) {
            float v = std::min(float(sp[ch]) * gain, 65535.0f);
            if (g < 1.0f)
                v = g * v + (1.0f - g) * float(sp[ch]);
            d[ch] = MP_Store16(v);
        }
    };
    ForEachWindow<Geometry>(c, t, chunk, pixel);
}

// Common part of both entries: the plane from the scratch buffer and the
// plane pass. Returns false when the scratch buffer refuses the plane.
// Common start of both entries: the frame's checks, then the luminance
// plane the workers read.
MP_FrameStart BeginSharpen(SSharpenJob& c, const MP_FrameRows& rows, int32_t w, int32_t h,
                           uint16_t* src, uint16_t* dst, MP_Params* params)
{
    c = SSharpenJob{};
    const MP_FrameStart start = MP_BeginFrame(c, rows, w, h, src, dst, params);
    if (!start.run)
        return start;
    c.luminance =
        static_cast<uint16_t*>(MP_GetScratchBuffer(MP_PixelCount(w, h) * sizeof(uint16_t)));
    if (!c.luminance)
        return {false, MP_OUTOFMEMORY};
    c.pano = MP_GetPanoramaMode() != 0;
    return start;
}

void RunPlanePass(SSharpenJob& c)
{
    MP_RunRowPass(MP_CalcLuminancePlane_Rows, MP_FrameRecord(c), c.width, c.height);
}

}  // namespace

void MP_calcPixelSharpen_Rows1(TaskFuncParams t) { SharpenRows<true>(t); }
void MP_calcPixelSharpen_Rows2(TaskFuncParams t) { SharpenRows<false>(t); }
void MP_calcPixelSubSharpen_Rows1(TaskFuncParams t) { SubSharpenRows<true>(t); }
void MP_calcPixelSubSharpen_Rows2(TaskFuncParams t) { SubSharpenRows<false>(t); }

int32_t MP_calcPixelSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                            int32_t dstBpp, MP_Params* params)
{
    SSharpenJob& c = g_job;
    const MP_FrameStart start = BeginSharpen(c, kFrameRows, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    c.strength = MP_ReadMedianControls(params).strength;
    RunPlanePass(c);
    MP_FrameRunTable(MP_calcPixelDeNoiseMedian_Lut, c);
    MP_FrameRunRows(MP_calcPixelSharpen_Rows2, MP_calcPixelSharpen_Rows1, c, 8);
    return MP_SUCCESS;
}

int32_t MP_calcPixelSubSharpen(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t srcBpp,
                               int32_t dstBpp, MP_Params* params)
{
    SSharpenJob& c = g_job;
    const MP_FrameStart start = BeginSharpen(c, kSubFrameRows, w, h, src, dst, params);
    if (!start.run)
        return start.result;
    const SSubPassControls controls = MP_ReadSubPassControls(params);
    c.strength = controls.strength;
    c.mix = controls.mix;
    RunPlanePass(c);
    // Without a layer row the blending worker is picked by the geometry alone.
    MP_FrameRunRows(MP_calcPixelSubSharpen_Rows2, MP_calcPixelSubSharpen_Rows1, c, 8);
    return MP_SUCCESS;
}
