// Bokeh: every pixel of a reduced copy of the picture gathers its
// neighbours through a shape mask from a texture, each weighted by the
// shape and by a power of its luminance, so bright points bloom into the
// shape; the result is scaled back, its saturation adjusted and blended
// with the source (BokehBlur) or laid over it as light (BokehLight).
//
// Rows (both): 0 shape type, 1 blur, 2 angle, 3 glow, 4 saturation,
// 5 precision, 6 layer, 7 geometry. Shapes: RGB48 textures of at most 255
// columns in slots 68..99 (BokehBlur) and 660..677 (BokehLight); the high
// byte of green is the mask.
#include "geometry/MP_Bokeh.h"

#include "MP_Kernels.h"

#include "MP_Runner.h"
#include "MP_State.h"
#include "MP_Textures.h"
#include "geometry/MP_GeometryFrame.h"
#include "image/MP_PolarTransform.h"
#include "image/MP_Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#define MP_BOKEH_GEOMETRY_ROW SBokehControls::kGeometryRow
#define MP_BOKEH_MAX_SHAPE_WIDTH 255

namespace {

struct SBokehJob : SColourJobContext {
    const float* records = nullptr;  // Fw x Fh x (red, green, blue, glow weight)
    const uint8_t* mask = nullptr;   // tw x th bytes, then first and last columns per row
    int32_t tw = 0, th = 0;
    float o = 0.0f;                     // disc factor D x A
    float t = 0.0f;                     // saturation
    float lambda = 0.0f;                // light strength
    const uint16_t* reduced = nullptr;  // the gathered reduced picture
    int32_t fw = 0, fh = 0;
};

SBokehJob g_job;

inline const SBokehJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SBokehJob*>(t.context);
}

// The reduced picture's records: colour on the 0..65535 scale and the glow
// weight at the pixel's 14-bit luminance.
void BokehRecords_Rows(TaskFuncParams t)
{
    const SBokehJob& c = Job(t);
    const int32_t wr = int32_t(t.params->lumr * 16384.0f), wg = int32_t(t.params->lumg * 16384.0f),
                  wb = int32_t(t.params->lumb * 16384.0f);
    const float* glow = MP_GetColourPowerTable();
    float* rec = const_cast<float*>(c.records);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = size_t(y) * size_t(c.width) + size_t(x);
            const uint16_t* s = c.source + i * 3;
            const int64_t Y = (int64_t(wb) * s[2] + int64_t(wg) * s[1] + int64_t(wr) * s[0]) >> 14;
            float* r = rec + i * 4;
            r[0] = float(s[0]);
            r[1] = float(s[1]);
            r[2] = float(s[2]);
            r[3] = glow[std::clamp<int64_t>(Y, 0, 65535)];
        }
}

// The gather of one reduced pixel through the disc of n pixels.
struct SGather {
    const SBokehJob& c;
    SGather(const SColourJobContext& j, const MP_Params&) : c(static_cast<const SBokehJob&>(j)) {}

    MP_RGB Disc(MP_RGB c0, int32_t x, int32_t y, float C) const
    {
        const float size = c.o * float(c.tw) * C * C;
        int64_t n = size > 0.0f ? int64_t(std::fmin(size, 2147483648.0f)) : 0;
        n &= ~int64_t(1);
        if (n < 2)
            return c0;
        // Discs wider than the reduced picture gather it whole.
        const int64_t R = n / 2, Fw = c.width, Fh = c.height;
        const int64_t j0 = std::max<int64_t>(0, R - x), j1 = Fw < x + R ? Fw - (x - R) : n;
        const int64_t i0 = std::max<int64_t>(0, R - y), i1 = Fh < y + R ? Fh - (y - R) : n;
        const float sx = float(c.tw) * (1.0f / float(n)), sy = float(c.th) * (1.0f / float(n));
        const int64_t M = std::max<int64_t>(1, int64_t(sx * 65536.0f));
        const int64_t N0 = int64_t(float(j0) * sx), P0 = int64_t(float(j1) * sx);
        const int64_t O = (int64_t(1) << 31) / M;
        const uint8_t* first = c.mask + size_t(c.tw) * size_t(c.th);
        const uint8_t* last = first + c.th;
        float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
        for (int64_t i = i0; i < i1; ++i) {
            const int32_t Q = std::min<int32_t>(c.th - 1, int32_t(float(i) * sy));
            const int32_t f = first[Q];
            if (f >= c.tw)
                continue;
            const int32_t l = last[Q];
            int64_t V = j0, U = N0;
            if (N0 < f) {
                V = j0 + (((f - N0) * O) >> 15);
                U = int64_t(float(V) * sx);
            }
            const int64_t e = l < P0 ? j1 - (((P0 - l) * O) >> 15) : j1;
            const uint8_t* row = c.mask + size_t(Q) * size_t(c.tw);
            const int64_t base = (y - R + i) * Fw + (x - R);
            for (int64_t j = V; j < e; ++j) {
                const int64_t col = std::min<int64_t>(c.tw - 1, ((U << 16) + (j - V) * M) >> 16);
                const float* r = c.records + (base + j) * 4;
                const float w = float(row[col]) * r[3];
                sw += w;
                sr += w * r[0];
                sg += w * r[1];
                sb += w * r[2];
            }
        }
        if (!(sw > 0.0f))
            return c0;
        const float k = (1.0f / 65535.0f) / sw;
        return {sr * k, sg * k, sb * k};
    }
};

void BokehGather_Rows(TaskFuncParams t)
{
    const SBokehJob& c = Job(t);
    const SGather gather(c, *t.params);
    const MP_BlendSetup bs = MP_FrameBlendSetup(c, t.params);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < c.width; ++x) {
            const size_t i = (size_t(y) * size_t(c.width) + size_t(x)) * 3;
            const MP_RGB c0 = MP_LoadRGB(c.source + i);
            const float C = MP_BlendGeometry(bs, x, y);
            MP_RGB e = gather.Disc(c0, x, y, C);
            if (C < 1.0f)
                e = {C * e.r + (1.0f - C) * c0.r, C * e.g + (1.0f - C) * c0.g,
                     C * e.b + (1.0f - C) * c0.b};
            MP_StoreRGB01(c.destination + i, e);
        }
}

// The final passes: the reduced result scaled back and saturation-adjusted,
// mixed in by the geometry opacity P (which the frame then applies again
// after the layer blend).
template <bool Light>
struct SBokehFinal {
    const SBokehJob& c;
    MP_BlendSetup bs;
    float kx, t, lambda;
    const float* light;

    SBokehFinal(const SColourJobContext& j, const MP_Params& p)
        : c(static_cast<const SBokehJob&>(j)), bs(MP_FrameBlendSetup(j, &p)),
          kx(float(c.fw) / float(j.width)), t(c.t), lambda(c.lambda), light(MP_GetColourBlueTable())
    {
    }

    MP_RGB operator()(MP_RGB o, int32_t x, int32_t y) const
    {
        const float P = MP_BlendGeometry(bs, x, y);
        MP_RGB b;
        MP_tex2D16intBilinear(float(x) * kx, float(y) * float(c.fh) / float(c.height), c.fw, c.fh,
                              c.reduced, &b.r, &b.g, &b.b);
        const float m = (b.r + b.g + b.b) * 0.3333f;
        const float c0[3] = {o.r, o.g, o.b}, bc[3] = {b.r, b.g, b.b};
        float out[3];
        for (int32_t k = 0; k < 3; ++k) {
            const float s = t * m + (1.0f - t) * bc[k];
            const float e = (1.0f - P) * c0[k] + P * s;
            if constexpr (Light) {
                const float q = light[MP_ColourIndex(c0[k])];
                const float g = e + (1.0f - e) * c0[k] + e * q;
                out[k] = std::fmin(lambda * g + (1.0f - lambda) * c0[k], 1.0f);
            } else {
                out[k] = e;
            }
        }
        return {out[0], out[1], out[2]};
    }
};

// Table entries (i / 65535)^x into `table`.
void PowerEntries(TaskFuncParams t, float* table, float x)
{
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i)
        table[i] = std::pow(float(i) * (1.0f / 65535.0f), x);
}

// Slots: f[0] glow exponent, f[1] light exponent.
void BokehBlur_Lut(TaskFuncParams t) { PowerEntries(t, MP_GetColourPowerTable(), Job(t).f[0]); }
void BokehLight_Lut(TaskFuncParams t)
{
    PowerEntries(t, MP_GetColourPowerTable(), Job(t).f[0]);
    PowerEntries(t, MP_GetColourBlueTable(), Job(t).f[1]);
}

// The work memory of one call; owns what it allocated.
struct SBokehBuffers {
    uint16_t* rotated = nullptr;
    uint8_t* mask = nullptr;
    uint16_t* reduced = nullptr;
    uint16_t* result = nullptr;
    float* records = nullptr;

    bool Take(int32_t tw, int32_t th, int32_t fw, int32_t fh)
    {
        const size_t shape = size_t(tw) * size_t(th), small = MP_PixelCount(fw, fh);
        rotated = static_cast<uint16_t*>(std::malloc(shape * 6));
        mask = static_cast<uint8_t*>(std::malloc(shape + 2 * size_t(th)));
        reduced = static_cast<uint16_t*>(std::malloc(small * 6));
        result = static_cast<uint16_t*>(std::malloc(small * 6));
        records = static_cast<float*>(MP_GetScratchBuffer(uint64_t(small) * 16));
        return rotated && mask && reduced && result && records;
    }
    ~SBokehBuffers()
    {
        std::free(rotated);
        std::free(mask);
        std::free(reduced);
        std::free(result);
    }
};

}  // namespace

int32_t MP_CalcBokehShapeExtents(const uint16_t* rotated, uint8_t* mask, int32_t tw, int32_t th)
{
    const size_t n = size_t(tw) * size_t(th);
    for (size_t k = 0; k < n; ++k)
        mask[n - 1 - k] = uint8_t(rotated[k * 3 + 1] >> 8);
    uint8_t* first = mask + n;
    uint8_t* last = first + th;
    for (int32_t r = 0; r < th; ++r) {
        const uint8_t* row = mask + size_t(r) * size_t(tw);
        int32_t f = tw, l = 0;
        for (int32_t x = 0; x < tw; ++x)
            if (row[x] > 8) {
                f = std::min(f, x);
                l = x;
            }
        first[r] = uint8_t(f);
        last[r] = uint8_t(l);
    }
    return tw;
}

void MP_calcPixelBokehBlur_Lut(TaskFuncParams t) { BokehBlur_Lut(t); }
void MP_calcPixelBokehLight_Lut(TaskFuncParams t) { BokehLight_Lut(t); }
void MP_calcPixelBokehBlur_Rows2(TaskFuncParams t) { BokehRecords_Rows(t); }
void MP_calcPixelBokehBlur_Rows1(TaskFuncParams t) { BokehGather_Rows(t); }
void MP_calcPixelBokehBlur_Rows3(TaskFuncParams t)
{
    MP_GeometryPixelRows<SBokehFinal<false>, true>(t);
}
void MP_calcPixelBokehLight_Rows1(TaskFuncParams t)
{
    MP_GeometryPixelRows<SBokehFinal<true>, true>(t);
}

namespace {

TaskFuncParams Record(SBokehJob& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// The shape of the call's slot: RGB48 data of 1..255 columns, or null.
const uint16_t* Shape(uint32_t slot, int32_t* tw, int32_t* th)
{
    *tw = MP_GetTextureWidth(slot);
    *th = MP_GetTextureHeight(slot);
    const uint8_t* data = MP_GetTextureData(slot);
    if (!data || *tw < 1 || *th < 1 || *tw > MP_BOKEH_MAX_SHAPE_WIDTH ||
        MP_GetTextureBytesPerPixel(slot) != 6)
        return nullptr;
    return reinterpret_cast<const uint16_t*>(data);
}

int32_t RunBokeh(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp, int32_t dbpp,
                 MP_Params* params, bool light)
{
    int32_t result;
    if (!MP_GeometryAccepts(w, h, src, dst, sbpp, dbpp, params, &result))
        return result;
    const SBokehControls k = MP_ReadBokehControls(params);
    // The type is held to its range before it names a slot; a slot without
    // an RGB48 shape of at most 255 columns counts as empty.
    const uint32_t slot =
        light ? 660 + uint32_t(k.type * 17.0f + 0.05f) : 68 + uint32_t(k.type * 31.0f + 0.05f);
    int32_t tw, th;
    const uint16_t* texture = Shape(slot, &tw, &th);
    const float A = k.reduction;
    const int32_t fw = std::max(1, MP_FloatToInt(float(w) * A)),
                  fh = std::max(1, MP_FloatToInt(float(h) * A));
    SBokehBuffers buf;
    if (!texture || !buf.Take(tw, th, fw, fh))
        return MP_OUTOFMEMORY;
    if (MP_PolarTransform(tw, th, texture, buf.rotated, (1.0f - k.angle) - 0.0166f, 0.0f, 0.0f,
                          0.5f, 0.5f, 0) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    MP_CalcBokehShapeExtents(buf.rotated, buf.mask, tw, th);
    float saved[MP_MAX_PARAMETERSETS];
    std::memcpy(saved, params->p[MP_BOKEH_GEOMETRY_ROW], sizeof(saved));
    SBokehJob& c = g_job;
    if (!MP_GeometryBeginJob(c, fw, fh, buf.reduced, buf.result, params, MP_BOKEH_GEOMETRY_ROW,
                             SBokehControls::kLayerRow))
        return MP_OUTOFMEMORY;
    MP_UI_zoomPreviewPictureMT(float(fw), float(fh), float(fw), float(w), float(h), 0.0f, 0.0f,
                               float(w), float(h), src, buf.reduced);
    c.records = buf.records;
    c.mask = buf.mask;
    c.tw = tw;
    c.th = th;
    // The blur is held to its range: it sizes the discs.
    c.o = k.blur * MP_PreviewScale(params) * 5.0f * A;
    c.t = (1.0f - k.saturation) * 2.0f - 1.0f;
    c.lambda = k.glow;
    c.f[0] = (light ? 4.0f : 2.0f) * k.glow;
    c.f[1] = 9.0f * k.glow + 1.0f;
    MP_ColourRunTable(light ? BokehLight_Lut : BokehBlur_Lut, c);
    MP_RunRowPass(MP_calcPixelBokehBlur_Rows2, Record(c), fw, fh);
    MP_RunRowBands(MP_calcPixelBokehBlur_Rows1, Record(c), fw, fh, 1);

    std::memcpy(params->p[MP_BOKEH_GEOMETRY_ROW], saved, sizeof(saved));
    if (!MP_GeometryBeginJob(c, w, h, src, dst, params, MP_BOKEH_GEOMETRY_ROW,
                             SBokehControls::kLayerRow))
        return MP_OUTOFMEMORY;
    c.reduced = buf.result;
    c.fw = fw;
    c.fh = fh;
    c.t = (1.0f - k.saturation) * 2.0f - 1.0f;
    c.lambda = k.glow;
    const MP_TaskFunc finish = light ? MP_calcPixelBokehLight_Rows1 : MP_calcPixelBokehBlur_Rows3;
    MP_RunRowBands(finish, Record(c), w, h, 1);
    return MP_SUCCESS;
}

}  // namespace

SBokehControls MP_ReadBokehControls(const MP_Params* params)
{
    const MP_Params& p = *params;
    return {MP_Clamp01(p.p[0][0]),
            MP_Clamp01(p.p[1][0]),
            p.p[2][0],
            p.p[3][0],
            p.p[4][0],
            std::clamp(0.2f * p.p[5][0] + 0.3f, 0.01f, 1.0f)};
}

int32_t MP_calcPixelBokehBlur(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                              int32_t dbpp, MP_Params* params)
{
    return RunBokeh(w, h, src, dst, sbpp, dbpp, params, false);
}

int32_t MP_calcPixelBokehLight(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                               int32_t dbpp, MP_Params* params)
{
    return RunBokeh(w, h, src, dst, sbpp, dbpp, params, true);
}
