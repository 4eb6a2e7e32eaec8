// The three row workers of the windowed tone-mapping kernels, written once
// over a per-kernel mapping:
//
//   masked  - window walk, mapping, tail, layer method and geometry opacity;
//   plain   - window walk, mapping, tail, clamp;
//   radius1 - the fixed 3 x 3 neighbourhood (K = 1, not masked), plain tail.
//
// A mapping is a struct with the flags below and a static Map() that turns
// one pixel's window values into the colour ce that enters the tail:
//
//   struct SMyMap : STMMapDefaults {
//       static constexpr bool kMean = true;          // keeps sl
//       static MP_RGB Map(const STMPixel& px, ETMWorker kind);
//   };
//   void MyKernel_Rows1(TaskFuncParams t) { MP_TMRows<SMyMap,
//   ETMWorker::Masked>(t); }
#pragma once

#include "MP_Curves.h"
#include "MP_WindowShape.h"
#include "image/MP_CachedTables.h"
#include "tonemapping/MP_TMFramework.h"

#include <algorithm>
#include <cstdlib>

enum class ETMWorker { Masked, Plain, Radius1 };

// One pixel's inputs to a mapping.
struct STMPixel {
    MP_RGB c0;      // source colour 0..1
    MP_RGB cb;      // tone-compressed colour
    MP_RGB ca;      // colour mean (kColour)
    float lum0;     // centre luminance 0..1
    int32_t l0;     // centre luminance 0..65535
    float sw, sl;   // raw weight and luminance sums
    float m, dist;  // mean luminance and mean distance 0..1
    float g;        // mean signed difference (kSigned)
    float sq;       // signed root difference sum (kRoot)
    float s;        // strength
};

struct STMMapDefaults {
    static constexpr bool kMean = false;         // sum of w l1
    static constexpr bool kColour = false;       // colour sums (start 0.01, radius 1: 0)
    static constexpr bool kSigned = false;       // sum of w (l0 - l1)
    static constexpr bool kRoot = false;         // sum of w sign(d) S[|d|]
    static constexpr int kCentreFromColour = 0;  // 1: chroma / 32767, 2: chroma x (1/32767)
    static constexpr bool kLumCurveMasked =
        false;  // curve at trunc(lum0 65535) in the masked worker
    static constexpr bool kLumCurvePlain = false;  // ... and in the plain worker
    static constexpr bool kFixedRadius1 = false;   // constant 3 x 3 weights, 16-bit curve mix
};

// Window sums of one pixel.
struct STMSums {
    float sw = 0.0f, sl = 0.0f, sd = 0.0f, sg = 0.0f, sq = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f;
};

// The range and square-root tables, read once per worker call.
struct STMTables {
    const float* range = MP_TMRangeTable();
    const float* root = MP_TMSqrtTable();
    const float* gauss = MP_GetGaussTable();
};

template <class Map>
inline void MP_TMAddSample(STMSums& s, const STMTables& tb, const uint16_t* rgb, int32_t l0,
                           int32_t l1, float spatial)
{
    const int32_t d = l0 - l1;
    const int32_t ad = d < 0 ? -d : d;
    const float wt = spatial * tb.range[ad];
    s.sw += wt;
    if constexpr (Map::kMean)
        s.sl += wt * float(l1);
    s.sd += wt * float(ad);
    if constexpr (Map::kSigned)
        s.sg += wt * float(d);
    if constexpr (Map::kRoot) {
        const float q = wt * tb.root[ad];
        s.sq += d > 0 ? q : (d < 0 ? -q : 0.0f);
    }
    if constexpr (Map::kColour) {
        s.r += wt * float(rgb[0]);
        s.g += wt * float(rgb[1]);
        s.b += wt * float(rgb[2]);
    }
}

// The window of (x, y): rows on the step grid (held at row 0 in panorama
// mode), row ky spanning -lx..lx (lx may exceed K), columns clipped or
// wrapped; every sample weighs W(kx, ky) x R[|l0 - l1|].
template <class Map>
inline STMSums MP_TMWindowSums(const STMJobContext& c, const STMTables& tb, int32_t x, int32_t y,
                               int32_t l0)
{
    STMSums s;
    if constexpr (Map::kColour)
        s.r = s.g = s.b = 0.01f;
    const int32_t step = c.loopstep, w = c.width;
    const int16_t* lxRow = c.params->lx + MP_MAX_KERNEL_HEIGHT;
    const float* gauss = tb.gauss;
    const SFootprintRows rows = MP_WindowRows(c.radius, step, y, c.height, c.wrap != nullptr);
    for (int32_t ky = rows.y1; ky <= rows.y2; ky += step) {
        const int32_t lx = std::min<int32_t>(lxRow[ky], c.reach);
        const int64_t rowStart = int64_t(y + ky) * w;
        const uint16_t* lum = c.luminance + rowStart;
        const uint16_t* rgb = c.source + rowStart * 3;
        const float* g = gauss + ky * MP_GAUSS_TABLE_STRIDE;
        if (c.wrap) {
            for (int32_t kx = -lx; kx <= lx; kx += step) {
                const int32_t col = c.wrap[x + kx];
                MP_TMAddSample<Map>(s, tb, rgb + 3 * col, l0, lum[col], g[kx]);
            }
        } else {
            const int32_t x2 = std::min(lx, w - 1 - x);
            for (int32_t kx = MP_WindowFirstInside(lx, x, step); kx <= x2; kx += step)
                MP_TMAddSample<Map>(s, tb, rgb + 3 * (x + kx), l0, lum[x + kx], g[kx]);
        }
    }
    return s;
}

// The fixed 3 x 3 neighbourhood: edge rows counted again, columns clamped
// or wrapped; the centre weighs `centre`, edge neighbours `edge` x R[d],
// diagonal ones `diagonal` x R[d].
template <class Map>
inline STMSums MP_TMRadius1Sums(const STMJobContext& c, const STMTables& tb, int32_t x, int32_t y,
                                int32_t l0, float centre, float edge, float diagonal)
{
    STMSums s;
    const int64_t w = c.width;
    const int64_t rows[3] = {std::max(0, y - 1), y, std::min(c.height - 1, y + 1)};
    const int64_t cols[3] = {c.wrap ? c.wrap[x - 1] : std::max(0, x - 1), x,
                             c.wrap ? c.wrap[x + 1] : std::min(c.width - 1, x + 1)};
    for (int32_t j = 0; j < 3; ++j)
        for (int32_t i = 0; i < 3; ++i) {
            const int64_t k = rows[j] * w + cols[i];
            const uint16_t* rgb = c.source + 3 * k;
            if (i == 1 && j == 1) {
                s.sw += centre;
                if constexpr (Map::kMean)
                    s.sl += centre * float(l0);
                if constexpr (Map::kColour) {
                    s.r += centre * float(rgb[0]);
                    s.g += centre * float(rgb[1]);
                    s.b += centre * float(rgb[2]);
                }
                continue;
            }
            const float spatial = (i == 1 || j == 1) ? edge : diagonal;
            MP_TMAddSample<Map>(s, tb, rgb, l0, c.luminance[k], spatial);
        }
    return s;
}

// Centre luminance of the pixel: the plane value, or (for mappings that ask
// for it, outside the radius-1 worker) the luminance of its colour, held to
// 0..65535 before it indexes a table.
template <class Map, ETMWorker kind>
inline void MP_TMCentre(const STMJobContext& c, int64_t i, MP_RGB c0, float& lum0, int32_t& l0)
{
    if constexpr (Map::kCentreFromColour != 0 && kind != ETMWorker::Radius1) {
        const MP_Params* p = c.params;
        if (c.variant) {
            const uint16_t* ch = c.chroma + 3 * i;
            if constexpr (Map::kCentreFromColour == 1)
                lum0 = c0.r * float(ch[0]) / 32767.0f + c0.g * float(ch[1]) / 32767.0f +
                       c0.b * float(ch[2]) / 32767.0f;
            else
                lum0 = c0.r * (float(ch[0]) * (1.0f / 32767.0f)) +
                       c0.g * (float(ch[1]) * (1.0f / 32767.0f)) +
                       c0.b * (float(ch[2]) * (1.0f / 32767.0f));
        } else {
            lum0 = p->lumr * c0.r + p->lumg * c0.g + p->lumb * c0.b;
        }
        l0 = MP_TMClampIndex(lum0 * 65535.0f);
    } else {
        l0 = c.luminance[i];
        lum0 = float(l0) * MP_INV65535;
    }
}

// Damping, edge protection and curve mix of the tail.
inline MP_RGB MP_TMTail(const STMJobContext& c, MP_RGB c0, MP_RGB cb, MP_RGB ce, float lum0,
                        float dist, int32_t curveIndex)
{
    const MP_Params* p = c.params;
    ce = MP_calcTMdampdarkcompression(cb, ce, p->lumr, p->lumg, p->lumb, MP_TM_DAMPING, lum0);
    if (c.edgeProtect) {
        const float g = MP_PowerFalloffTable()[MP_TMWrapIndex(dist * c.strength * 65535.0f)];
        ce = MP_ApplyCurve(cb, ce, g);
    }
    return MP_ApplyCurve(c0, ce, MP_TMCurveTable()[curveIndex]);
}

// The 16-bit curve mix of the fixed radius-1 worker: q 65535 ce + (65535 -
// q 65535) c0, clamped to 0..65535 and truncated.
inline uint16_t MP_TMStore16(float q, float ce, float c0)
{
    const float k = q * 65535.0f;
    const float v = k * ce + (65535.0f - k) * c0;
    return uint16_t(v > 0.0f ? (v < 65535.0f ? int32_t(v) : 65535) : 0);
}

// Pixels of one block of the window walk: adjacent columns whose windows
// lie inside the image (or, in panorama mode, need no wrap), so every
// column takes the same samples at its own offset.
constexpr int32_t MP_TM_BLOCK = 8;

// The window sums of MP_TM_BLOCK adjacent pixels x.. of row y, each summed
// in the order of MP_TMWindowSums, side by side.
template <class Map>
inline void MP_TMWindowSumsBlock(const STMJobContext& c, const STMTables& tb, int32_t x, int32_t y,
                                 const int32_t* l0, STMSums* out)
{
    constexpr int32_t N = MP_TM_BLOCK;
    float sw[N] = {}, sl[N] = {}, sd[N] = {}, sg[N] = {}, sq[N] = {};
    float r[N], g[N], b[N];
    for (int32_t i = 0; i < N; ++i)
        r[i] = g[i] = b[i] = Map::kColour ? 0.01f : 0.0f;
    const int32_t step = c.loopstep;
    const int16_t* lxRow = c.params->lx + MP_MAX_KERNEL_HEIGHT;
    const SFootprintRows rows = MP_WindowRows(c.radius, step, y, c.height, c.wrap != nullptr);
    for (int32_t ky = rows.y1; ky <= rows.y2; ky += step) {
        const int32_t lx = std::min<int32_t>(lxRow[ky], c.reach);
        const int64_t rowStart = int64_t(y + ky) * c.width + x;
        const float* gr = tb.gauss + ky * MP_GAUSS_TABLE_STRIDE;
        for (int32_t kx = -lx; kx <= lx; kx += step) {
            const uint16_t* lum = c.luminance + rowStart + kx;
            const uint16_t* rgb = c.source + 3 * (rowStart + kx);
            const float spatial = gr[kx];
            for (int32_t i = 0; i < N; ++i) {
                const int32_t d = l0[i] - lum[i];
                const int32_t ad = d < 0 ? -d : d;
                const float wt = spatial * tb.range[ad];
                sw[i] += wt;
                if constexpr (Map::kMean)
                    sl[i] += wt * float(lum[i]);
                sd[i] += wt * float(ad);
                if constexpr (Map::kSigned)
                    sg[i] += wt * float(d);
                if constexpr (Map::kRoot) {
                    const float q = wt * tb.root[ad];
                    sq[i] += d > 0 ? q : (d < 0 ? -q : 0.0f);
                }
                if constexpr (Map::kColour) {
                    r[i] += wt * float(rgb[3 * i]);
                    g[i] += wt * float(rgb[3 * i + 1]);
                    b[i] += wt * float(rgb[3 * i + 2]);
                }
            }
        }
    }
    for (int32_t i = 0; i < N; ++i)
        out[i] = {sw[i], sl[i], sd[i], sg[i], sq[i], r[i], g[i], b[i]};
}

// Everything of one worker call the pixels read.
struct STMRowSetup {
    STMTables tb;
    MP_BlendSetup bs;
    float centre, edge, diagonal;  // radius-1 weights
};

template <class Map, ETMWorker kind>
inline STMRowSetup MP_TMRowSetup(const STMJobContext& c)
{
    STMRowSetup r;
    if constexpr (kind == ETMWorker::Masked) {
        r.bs = MP_GetBlendSetup(c.params, -1, c.width, c.height);
        r.bs.method = c.method;
        r.bs.opacity = c.opacity;
    }
    r.centre = r.tb.gauss[0] * r.tb.range[0];
    r.edge = r.tb.gauss[1];
    r.diagonal = r.tb.gauss[MP_GAUSS_TABLE_STRIDE + 1];
    if constexpr (Map::kFixedRadius1) {
        r.centre = 999.99994f;
        r.edge = 4194241.0f / 4194304.0f;
        r.diagonal = 2097087.0f / 2097152.0f;
    }
    return r;
}

// The fixed radius-1 worker's tail: damping, edge protection and the
// 16-bit curve mix.
inline void MP_TMStoreFixedRadius1(const STMJobContext& c, const STMPixel& px, MP_RGB ce,
                                   int32_t curveIndex, uint16_t* out)
{
    const MP_Params* p = c.params;
    MP_RGB e =
        MP_calcTMdampdarkcompression(px.cb, ce, p->lumr, p->lumg, p->lumb, MP_TM_DAMPING, px.lum0);
    if (c.edgeProtect) {
        const float g = MP_PowerFalloffTable()[MP_TMWrapIndex(px.dist * c.strength * 65535.0f)];
        e = MP_ApplyCurve(px.cb, e, g);
    }
    const float q = MP_TMCurveTable()[curveIndex];
    out[0] = MP_TMStore16(q, e.r, px.c0.r);
    out[1] = MP_TMStore16(q, e.g, px.c0.g);
    out[2] = MP_TMStore16(q, e.b, px.c0.b);
}

// One pixel from its window sums: normalisation, tone compression, the
// mapping, the tail and the store.
template <class Map, ETMWorker kind>
inline void MP_TMFinish(const STMJobContext& c, const STMRowSetup& rs, STMPixel& px,
                        const STMSums& s, float o, uint16_t* out)
{
    const float n = (1.0f / s.sw) / 65535.0f;
    px.sw = s.sw;
    px.sl = s.sl;
    px.m = s.sl * n;
    px.dist = s.sd * n;
    px.g = s.sg * n;
    px.sq = s.sq;
    px.ca = {s.r * n, s.g * n, s.b * n};
    px.s = c.strength;
    px.cb = MP_calcTMtonecompression(px.c0, px.lum0, c.compression);
    const MP_RGB ce = Map::Map(px, kind);
    constexpr bool lumCurve = kind == ETMWorker::Masked  ? Map::kLumCurveMasked
                              : kind == ETMWorker::Plain ? Map::kLumCurvePlain
                                                         : false;
    const int32_t curveIndex = lumCurve ? MP_TMWrapIndex(px.lum0 * 65535.0f) : px.l0;
    if constexpr (Map::kFixedRadius1 && kind == ETMWorker::Radius1) {
        MP_TMStoreFixedRadius1(c, px, ce, curveIndex, out);
        return;
    }
    const MP_RGB e = MP_TMTail(c, px.c0, px.cb, ce, px.lum0, px.dist, curveIndex);
    if constexpr (kind == ETMWorker::Masked)
        MP_BlendStore(rs.bs, px.c0, e, o, out);
    else
        MP_StoreRGB(out, e);
}

// The start of a pixel: geometry opacity (masked worker; false when the
// pixel keeps its source, which is then stored), colour and centre.
template <class Map, ETMWorker kind>
inline bool MP_TMStart(const STMJobContext& c, const STMRowSetup& rs, int32_t x, int32_t y,
                       STMPixel& px, float& o)
{
    const int64_t i = int64_t(y) * c.width + x;
    o = 1.0f;
    if constexpr (kind == ETMWorker::Masked) {
        o = MP_BlendGeometry(rs.bs, x, y);
        if (o <= 0.0f) {
            MP_StoreRGB(c.destination + 3 * i, MP_LoadRGB(c.source + 3 * i));
            return false;
        }
    }
    px.c0 = MP_LoadRGB(c.source + 3 * i);
    MP_TMCentre<Map, kind>(c, i, px.c0, px.lum0, px.l0);
    return true;
}

template <class Map, ETMWorker kind>
inline void MP_TMPixel(const STMJobContext& c, const STMRowSetup& rs, int32_t x, int32_t y)
{
    STMPixel px;
    float o;
    if (!MP_TMStart<Map, kind>(c, rs, x, y, px, o))
        return;
    const STMSums s =
        kind == ETMWorker::Radius1
            ? MP_TMRadius1Sums<Map>(c, rs.tb, x, y, px.l0, rs.centre, rs.edge, rs.diagonal)
            : MP_TMWindowSums<Map>(c, rs.tb, x, y, px.l0);
    MP_TMFinish<Map, kind>(c, rs, px, s, o, c.destination + 3 * (int64_t(y) * c.width + x));
}

template <class Map, ETMWorker kind>
inline void MP_TMBlock(const STMJobContext& c, const STMRowSetup& rs, int32_t x, int32_t y)
{
    STMPixel px[MP_TM_BLOCK];
    float o[MP_TM_BLOCK];
    bool live[MP_TM_BLOCK];
    int32_t l0[MP_TM_BLOCK];
    for (int32_t i = 0; i < MP_TM_BLOCK; ++i) {
        live[i] = MP_TMStart<Map, kind>(c, rs, x + i, y, px[i], o[i]);
        l0[i] = live[i] ? px[i].l0 : 0;
    }
    STMSums s[MP_TM_BLOCK];
    MP_TMWindowSumsBlock<Map>(c, rs.tb, x, y, l0, s);
    uint16_t* out = c.destination + 3 * (int64_t(y) * c.width + x);
    for (int32_t i = 0; i < MP_TM_BLOCK; ++i)
        if (live[i])
            MP_TMFinish<Map, kind>(c, rs, px[i], s[i], o[i], out + 3 * i);
}

// Rows [begin, end): the columns whose windows need no clipping or wrap in
// blocks, the others (and the radius-1 worker's) pixel by pixel.
template <class Map, ETMWorker kind>
void MP_TMRows(TaskFuncParams t)
{
    const STMJobContext& c = g_tmJob;
    const STMRowSetup rs = MP_TMRowSetup<Map, kind>(c);
    const int32_t w = c.width;
    const int32_t first = kind == ETMWorker::Radius1 ? w : std::min(c.reach, w);
    const int32_t end = w - c.reach;
    for (int32_t y = t.begin; y < t.end; ++y) {
        int32_t x = 0;
        for (; x < first; ++x)
            MP_TMPixel<Map, kind>(c, rs, x, y);
        for (; x + MP_TM_BLOCK <= end; x += MP_TM_BLOCK)
            MP_TMBlock<Map, kind>(c, rs, x, y);
        for (; x < w; ++x)
            MP_TMPixel<Map, kind>(c, rs, x, y);
    }
}

// The worker trio of a mapping.
template <class Map>
struct STMWorkers {
    static void Masked(TaskFuncParams t) { MP_TMRows<Map, ETMWorker::Masked>(t); }
    static void Plain(TaskFuncParams t) { MP_TMRows<Map, ETMWorker::Plain>(t); }
    static void Radius1(TaskFuncParams t) { MP_TMRows<Map, ETMWorker::Radius1>(t); }
};

// Kernel settings of a mapping with the given strength, weight factor and tables.
template <class Map>
inline STMKernelSettings MP_TMSettings(float strength, bool gaussian, bool planeInScratch,
                                       MP_TaskFunc table1, MP_TaskFunc table2 = nullptr)
{
    STMKernelSettings settings;
    settings.strength = strength;
    settings.gaussian = gaussian;
    settings.planeInScratch = planeInScratch;
    settings.tables[0] = table1;
    settings.tables[1] = table2;
    settings.masked = STMWorkers<Map>::Masked;
    settings.plain = STMWorkers<Map>::Plain;
    settings.radius1 = STMWorkers<Map>::Radius1;
    return settings;
}

// The entry of a kernel whose strength is p1 + 0.001.
template <class Map>
inline int32_t MP_RunTMKernelP1(int32_t w, int32_t h, uint16_t* src, uint16_t* dst, int32_t sbpp,
                                int32_t dbpp, MP_Params* p, bool gaussian, bool planeInScratch,
                                MP_TaskFunc table)
{
    const float s = p ? MP_ReadTMControls(p).strength + 0.001f : 0.0f;
    return MP_RunTMKernel(w, h, src, dst, sbpp, dbpp, p,
                          MP_TMSettings<Map>(s, gaussian, planeInScratch, table));
}
