// Artistic kernels over a large window around each pixel:
//
// ArtworkEnhance scales a pixel's colour by the weighted mean of the signed
// powers of its neighbours' luminance differences to the window's
// bilaterally weighted mean luminance. Rows: 0 radius, 1 detail (power
// q = 0.5 - p / 2 + 0.001), 2 layer, 3 geometry.
//
// Oilpaint replaces a pixel that stands out from its window (at least three
// quarters of the window darker, or at most a quarter) by the window's plain
// mean colour. Rows: 0 radius, 1 layer, 2 geometry.
//
// Both walk the windows of the bilateral footprint (radius and step from the
// radius slider, rows cut at the image, columns cut or wrapped in panorama
// mode). ArtworkEnhance reads its neighbours from the luminance plane in the
// scratch buffer and writes the destination directly; Oilpaint reads the
// neighbours' colours from the source and writes into the scratch buffer,
// copied at the end. Both may therefore run in place.
#include "MP_ArtworkEnhance.h"

#include "MP_Kernels.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "MP_Geometry.h"
#include "MP_Runner.h"
#include "MP_State.h"
#include "common/MP_BilateralFootprint.h"
#include "denoise/MP_DeNoiseBilateral.h"
#include "denoise/MP_DifferenceTables.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#define MP_ARTWORK_LAYER_ROW 2
#define MP_ARTWORK_GEOMETRY_ROW SArtworkEnhanceControls::kGeometryRow
#define MP_OILPAINT_LAYER_ROW 1
#define MP_OILPAINT_GEOMETRY_ROW SOilpaintControls::kGeometryRow

namespace {

// Job context of both kernels: the footprint fields of the bilateral walk
// plus the response table and its power.
struct SArtworkJob : SBilateralJob {
    const float* response = nullptr;  // Rs by signed difference
    float power = 0.5f;               // q of the response
};

SArtworkJob g_job;

inline const SArtworkJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SArtworkJob*>(t.context);
}

TaskFuncParams Record(SArtworkJob& c)
{
    TaskFuncParams t;
    t.params = c.params;
    t.context = &c;
    return t;
}

// ---------------------------------------------------------------------------
// ArtworkEnhance
// ---------------------------------------------------------------------------

// Entries [begin, end) of the difference tables: Rs[i] = -(i c)^q,
// Rs[-1-i] = +(i c)^q, Wd[i] = Wd[-1-i] = 1 / (i c + 0.001).
void Artwork_Lut(TaskFuncParams t)
{
    const SArtworkJob& c = Job(t);
    const float q = c.power;
    float* rs = MP_GetDifferencePowerTable();
    float* wd = MP_GetDifferenceReciprocalTable();
    for (int32_t i = std::max(0, t.begin); i < std::min(MP_LUT_SIZE, t.end); ++i) {
        const float u = float(i) * MP_INV65535;
        const float r = std::pow(u, q);
        rs[i] = -r;
        rs[-1 - i] = r;
        MP_SetDifferenceEntry(wd, i, 1.0f / (u + 0.001f));
    }
}

// The factor 1 + S / sum of pixel (x, y): the bilateral mean luminance Ym
// of the window, then the weighted mean response to Ym.
inline float ArtworkFactor(const SArtworkJob& c, int32_t x, int32_t y)
{
    const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
    const uint16_t* plane = c.luminance;
    const float* wd = c.diffReciprocal;
    const float* rs = c.response;
    const int32_t y0 = plane[size_t(y) * size_t(c.width) + size_t(x)];
    // The weighted mean taken relative to the pixel's own luminance: a flat
    // window gives exactly y0 (summing y x w directly can land one unit
    // below, which the steep response of a small power would turn into a
    // large change of a flat area).
    float a = 0.0f, s1 = 0.0f;
    MP_BilateralWalk(c, x, y, rows, [&](float g, size_t i) {
        const int32_t d = int32_t(plane[i]) - y0;
        const float w = g * wd[d];
        a += float(d) * w;
        s1 += w;
    });
    const float mean = float(y0) + a / s1;
    // A weighted mean of plane values; held to the plane's range.
    const int32_t ym = mean > 0.0f ? (mean < 65535.0f ? int32_t(mean) : 65535) : 0;
    float s = 0.0f, s2 = 0.0f;
    MP_BilateralWalk(c, x, y, rows, [&](float g, size_t i) {
        const int32_t d = int32_t(plane[i]) - ym;
        const float w = g * wd[d];
        s += rs[d] * w;
        s2 += w;
    });
    return 1.0f + s / s2;
}

template <bool Blend>
void Artwork_Rows(TaskFuncParams t)
{
    const SArtworkJob& c = Job(t);
    const MP_BlendSetup bs =
        Blend ? MP_GetBlendSetup(t.params, MP_ARTWORK_LAYER_ROW, c.width, c.height)
              : MP_BlendSetup{};
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const MP_RGB o = MP_LoadRGB(s);
            const float g = Blend ? MP_BlendGeometry(bs, x, y) : 1.0f;
            if (g <= 0.0f) {
                MP_StoreRGB(d, o);
                continue;
            }
            const float f = ArtworkFactor(c, x, y);
            const MP_RGB e = {o.r * f, o.g * f, o.b * f};
            if constexpr (Blend)
                MP_BlendStore(bs, o, e, g, d);
            else
                MP_StoreRGB(d, e);
        }
    }
}

// ---------------------------------------------------------------------------
// Oilpaint
// ---------------------------------------------------------------------------

// Integer sums of a window: samples, channels and samples darker than sigma.
struct SPaintSums {
    int32_t n = 0;
    int32_t darker = 0;
    int64_t r = 0, g = 0, b = 0;  // 64 bits: a window may hold up to 1001 x 1001 samples
};

inline SPaintSums PaintSums(const SArtworkJob& c, int32_t x, int32_t y, int32_t sigma)
{
    SPaintSums s;
    const uint16_t* src = c.source;
    MP_BilateralWalk(c, x, y, MP_BilateralFootprintRows(c, y), [&](float, size_t i) {
        const uint16_t* px = src + 3 * i;
        const int32_t r = px[0], g = px[1], b = px[2];
        ++s.n;
        s.r += r;
        s.g += g;
        s.b += b;
        s.darker += r + g + b < sigma ? 1 : 0;
    });
    return s;
}

// The pixel stands out: a quarter of the window darker at most, or three
// quarters at least.
inline bool StandsOut(const SPaintSums& s)
{
    return !((s.n >> 2) < s.darker && s.darker < ((3 * s.n) >> 2));
}

// trunc(sum x f) with f the single-precision 1/n and the product exact (in
// double): a window of one value v gives v, or v - 1 where f lies below 1/n.
inline uint16_t MeanSample(int64_t sum, float f)
{
    const double v = double(sum) * double(f);
    return uint16_t(v < 65535.0 ? int32_t(v) : 65535);
}

void Oilpaint_Rows2(TaskFuncParams t)
{
    const SArtworkJob& c = Job(t);
    const size_t stride = size_t(c.width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c.source + size_t(y) * stride;
        uint16_t* d = c.destination + size_t(y) * stride;
        for (int32_t x = 0; x < c.width; ++x, s += 3, d += 3) {
            const SPaintSums w = PaintSums(c, x, y, int32_t(s[0]) + s[1] + s[2]);
            if (!StandsOut(w)) {
                MP_CopyPixel(d, s);
                continue;
            }
            const float f = 1.0f / float(w.n);
            d[0] = MeanSample(w.r, f);
            d[1] = MeanSample(w.g, f);
            d[2] = MeanSample(w.b, f);
        }
    }
}

void Oilpaint_Rows1(TaskFuncParams t)
{
    const SArtworkJob& c = Job(t);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, MP_OILPAINT_LAYER_ROW, c.width, c.height);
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
            const float sum = float(int32_t(s[0]) + s[1] + s[2]) * MP_INV65535;
            const SPaintSums w = PaintSums(c, x, y, int32_t(65535.0f * sum));
            MP_RGB e = o;
            if (StandsOut(w)) {
                const float f = MP_INV65535 / float(w.n);
                e = {float(w.r) * f, float(w.g) * f, float(w.b) * f};
            }
            MP_BlendStore(bs, o, e, g, d);
        }
    }
}

// ---------------------------------------------------------------------------
// Entry side
// ---------------------------------------------------------------------------

// Fills the job context and the footprint; panorama mode allocates the
// column wrap table into `wrap`. False when that table cannot be had.
bool BeginJob(SArtworkJob& c, int32_t w, int32_t h, uint16_t* src, uint16_t* dst, MP_Params* p,
              int32_t layerRow, std::unique_ptr<int32_t[]>& wrap)
{
    c = SArtworkJob{};
    const SBilateralSizeStep ks = MP_BilateralWideSizeStep(p);
    c.width = w;
    c.height = h;
    c.radius = ks.k;
    c.loopstep = ks.n;
    c.params = p;
    c.source = src;
    c.destination = dst;
    const MP_BlendSetup bs = MP_GetBlendSetup(p, layerRow, w, h);
    c.method = bs.method;
    c.opacity = bs.opacity;
    c.panorama = MP_GetPanoramaMode() != 0 ? 1 : 0;
    c.gauss = MP_GetGaussTable();
    c.diffReciprocal = MP_GetDifferenceReciprocalTable();
    c.response = MP_GetDifferencePowerTable();
    MP_BilateralSetFootprint(c, p);
    if (c.panorama) {
        wrap = MP_WindowWrapTable(w, c.reach);
        if (!wrap)
            return false;
        c.wrap = wrap.get() + c.reach;
    }
    return true;
}

// The detail slider held to 0..1 (a NaN counts as 0).
inline float Unit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

}  // namespace

void MP_calcPixelArtworkEnhance_Lut(TaskFuncParams t) { Artwork_Lut(t); }
void MP_calcPixelArtworkEnhance_Rows1(TaskFuncParams t) { Artwork_Rows<true>(t); }
void MP_calcPixelArtworkEnhance_Rows2(TaskFuncParams t) { Artwork_Rows<false>(t); }
void MP_calcPixelOilpaint_Rows1(TaskFuncParams t) { Oilpaint_Rows1(t); }
void MP_calcPixelOilpaint_Rows2(TaskFuncParams t) { Oilpaint_Rows2(t); }

int32_t MP_calcPixelArtworkEnhance(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                   int32_t dbpp, MP_Params* params)
{
    (void)sbpp;
    (void)dbpp;
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    auto* plane = static_cast<uint16_t*>(MP_GetScratchBuffer(uint64_t(MP_PixelCount(w, h)) * 2));
    if (!plane)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, MP_ARTWORK_GEOMETRY_ROW, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    std::unique_ptr<int32_t[]> wrap;
    SArtworkJob& c = g_job;
    if (!BeginJob(c, w, h, src, dst, params, MP_ARTWORK_LAYER_ROW, wrap))
        return MP_OUTOFMEMORY;
    c.luminance = plane;
    c.power = 0.5f - MP_ReadArtworkEnhanceControls(params).detail * 0.5f + 0.001f;

    MP_RunRowPass(MP_CalcLuminancePlane_Rows, Record(c), w, h);
    // The table covers every column a window row reaches (the block's widths
    // may be those of the radius before it was cut to the step).
    MP_FillGaussTable(std::max(c.radius, c.reach), 1.0f / float(c.radius * c.radius));
    MP_RunTablePass(MP_calcPixelArtworkEnhance_Lut, Record(c));
    const bool blend = MP_KernelBlends(params, MP_ARTWORK_LAYER_ROW, w, h);
    MP_RunRowBands(blend ? MP_calcPixelArtworkEnhance_Rows1 : MP_calcPixelArtworkEnhance_Rows2,
                   Record(c), w, h, 1);
    return MP_SUCCESS;
}

SArtworkEnhanceControls MP_ReadArtworkEnhanceControls(const MP_Params* params)
{
    return {Unit(params->p[1][0])};
}

int32_t MP_calcPixelOilpaint(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                             int32_t dbpp, MP_Params* params)
{
    (void)sbpp;
    (void)dbpp;
    if (!src || !dst || !params)
        return MP_ZEROPOINTER;
    if (w < 1 || h < 1)
        return MP_SUCCESS;
    // The workers write three 16-bit channels whatever the declared size.
    const uint64_t bytes = uint64_t(MP_PixelCount(w, h)) * 6;
    auto* work = static_cast<uint16_t*>(MP_GetScratchBuffer(bytes));
    if (!work)
        return MP_OUTOFMEMORY;
    if (MP_PrepareGeometry(w, h, MP_OILPAINT_GEOMETRY_ROW, params) != MP_SUCCESS)
        return MP_OUTOFMEMORY;
    std::unique_ptr<int32_t[]> wrap;
    SArtworkJob& c = g_job;
    if (!BeginJob(c, w, h, src, work, params, MP_OILPAINT_LAYER_ROW, wrap))
        return MP_OUTOFMEMORY;
    const bool blend = MP_KernelBlends(params, MP_OILPAINT_LAYER_ROW, w, h);
    MP_RunRowBands(blend ? MP_calcPixelOilpaint_Rows1 : MP_calcPixelOilpaint_Rows2, Record(c), w, h,
                   1);
    std::memcpy(dst, work, size_t(bytes));
    return MP_SUCCESS;
}
