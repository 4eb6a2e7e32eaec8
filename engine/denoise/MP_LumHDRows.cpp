// The non-local-means filter on luminance patches: every candidate of a
// diamond search window is weighted by the function table at its
// mean squared patch distance, and the candidates' colours are averaged.
// The sharpen workers push the pixel away from that average instead.
#include "MP_LumHDRows.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Curves.h"
#include "MP_Maths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kMaxOffsets = (2 * MP_LUMHD_MAX_PATCH + 1) * (2 * MP_LUMHD_MAX_PATCH + 1);
constexpr int32_t kMaxRow = 2 * MP_LUMHD_MAX_SEARCH + 1;

// Offsets of a diamond patch, in order of rows then columns: plane index
// delta and weight.
struct SPatch {
    int32_t count = 0;
    ptrdiff_t delta[kMaxOffsets];
    int32_t kx[kMaxOffsets], ky[kMaxOffsets];
    float weight[kMaxOffsets];
    float sum = 0.0f;  // sum of the plain weights g
};

// The per-call constants of a band worker.
struct SBandSetup {
    const SLumHDJobContext* c;
    int32_t d, L, W, H;
    float g[2 * MP_LUMHD_MAX_PATCH + 1]
           [2 * MP_LUMHD_MAX_PATCH + 1];  // g(kx, ky) at [ky + 5][kx + 5]
    SPatch interior;                      // full diamond, weights pre-normalised to g x 65535 / Sg
};

// The diamond |kx| + |ky| <= d cut to kx in [kxs, kxe], ky in [kys, kye],
// with the plain weights g.
void BuildPatch(const SBandSetup& s, int32_t kxs, int32_t kxe, int32_t kys, int32_t kye, SPatch& p)
{
    p.count = 0;
    p.sum = 0.0f;
    for (int32_t ky = kys; ky <= kye; ++ky) {
        const int32_t m = s.d - std::abs(ky);
        for (int32_t kx = std::max(kxs, -m); kx <= std::min(kxe, m); ++kx) {
            const float g = s.g[ky + MP_LUMHD_MAX_PATCH][kx + MP_LUMHD_MAX_PATCH];
            p.delta[p.count] = ptrdiff_t(ky) * s.W + kx;
            p.kx[p.count] = kx;
            p.ky[p.count] = ky;
            p.weight[p.count] = g;
            p.sum += g;
            ++p.count;
        }
    }
}

void Setup(const TaskFuncParams& t, int32_t d, SBandSetup& s)
{
    s.c = static_cast<const SLumHDJobContext*>(t.context);
    s.d = std::clamp(d, 0, MP_LUMHD_MAX_PATCH);
    s.L = std::clamp(s.c->searchRadius, 0, MP_LUMHD_MAX_SEARCH);
    s.W = s.c->width;
    s.H = s.c->height;
    const float a = s.c->patchScale > 0.0f ? s.c->patchScale : 1.0f;
    const float a2 = a * a;
    for (int32_t ky = -MP_LUMHD_MAX_PATCH; ky <= MP_LUMHD_MAX_PATCH; ++ky)
        for (int32_t kx = -MP_LUMHD_MAX_PATCH; kx <= MP_LUMHD_MAX_PATCH; ++kx)
            s.g[ky + MP_LUMHD_MAX_PATCH][kx + MP_LUMHD_MAX_PATCH] =
                std::exp(-float(kx * kx + ky * ky) / a2);
    BuildPatch(s, -s.d, s.d, -s.d, s.d, s.interior);
    const float norm = 65535.0f / s.interior.sum;
    for (int32_t k = 0; k < s.interior.count; ++k)
        s.interior.weight[k] *= norm;
}

// Distances of the candidates cx = 0..n-1 of one row (luminances at `cand`,
// stride 4 floats) to the centre patch `centre`:
// sum over the patch of weight x (L(candidate) - L(centre))².
inline void RowDistances(const SPatch& p, const float* cand, const float* centre, int32_t n,
                         float* dist)
{
    for (int32_t j = 0; j < n; ++j)
        dist[j] = 0.0f;
    for (int32_t k = 0; k < p.count; ++k) {
        const float* lk = cand + p.delta[k] * 4;
        const float wk = p.weight[k];
        const float lp = centre[k];
        for (int32_t j = 0; j < n; ++j) {
            const float diff = lk[4 * j] - lp;
            dist[j] += wk * (diff * diff);
        }
    }
}

inline int32_t TableIndex(float v) { return v < 65535.0f ? (v > 0.0f ? int32_t(v) : 0) : 65535; }

// Eight lanes of single-precision arithmetic; each lane computes exactly what
// the scalar expression computes.
constexpr int32_t kLanes = MP_LUMHD_COLUMN_GROUP;
typedef float MP_Lanes __attribute__((vector_size(4 * kLanes)));

[[gnu::always_inline]] inline void LoadLanes(MP_Lanes& v, const float* p)
{
    std::memcpy(&v, p, sizeof(v));
}

[[gnu::always_inline]] inline MP_Lanes Broadcast(float v)
{
    MP_Lanes lanes;
    for (int32_t lane = 0; lane < kLanes; ++lane)
        lanes[lane] = v;
    return lanes;
}

// The full diamond of K offsets with its pre-normalised weights and the
// centre patch's luminance at each offset, one value per lane.
template <int32_t K>
struct SInteriorPatch {
    ptrdiff_t offset[K];
    float weight[K];
    MP_Lanes centre[K];

    explicit SInteriorPatch(const SBandSetup& s)
    {
        for (int32_t k = 0; k < K; ++k) {
            offset[k] = s.interior.delta[k];
            weight[k] = s.interior.weight[k];
        }
    }

    // Sum over the patch of weight x (L(at + offset) - centre)², per lane, for
    // the kLanes candidates whose luminances start at `at`.
    [[gnu::always_inline]] MP_Lanes Distances(const float* at) const
    {
        MP_Lanes dist = {};
#pragma GCC unroll 16
        for (int32_t k = 0; k < K; ++k) {
            MP_Lanes a;
            LoadLanes(a, at + offset[k]);
            a -= centre[k];
            dist += weight[k] * (a * a);
        }
        return dist;
    }
};

// The filtered colour of a pixel whose patch and search window lie inside
// the image, before the curve: K patch offsets with pre-normalised weights,
// so the distance sum is already 65535 x D. Candidates are taken row by row,
// each row's distances kLanes at a time from the luminance plane (lanes past
// the row's last candidate read the next pixels or the plane's padding and
// are not used), and accumulated in order.
template <int32_t K>
[[gnu::always_inline]] inline MP_RGB InteriorPixel(const SBandSetup& s, const SLumHDPixel* self,
                                                   const float* fn, int32_t x, int32_t y)
{
    const int32_t L = s.L, W = s.W;
    const float* centreAt = s.c->luma + size_t(y) * size_t(W) + size_t(x);
    SInteriorPatch<K> patch(s);
    for (int32_t k = 0; k < K; ++k)
        patch.centre[k] = Broadcast(centreAt[patch.offset[k]]);
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    for (int32_t dy = -L; dy <= L; ++dy) {
        const int32_t l = L - std::abs(dy);
        const int32_t n = 2 * l + 1;
        const SLumHDPixel* q = self + ptrdiff_t(dy) * W - l;
        const float* row = centreAt + ptrdiff_t(dy) * W - l;
        for (int32_t j = 0; j < n; j += kLanes) {
            const MP_Lanes dist = patch.Distances(row + j);
            const int32_t m = std::min(kLanes, n - j);
            for (int32_t lane = 0; lane < m; ++lane) {
                const SLumHDPixel& c = q[j + lane];
                const float w = fn[TableIndex(dist[lane])];
                sw += w;
                sr += w * c.r;
                sg += w * c.g;
                sb += w * c.b;
            }
        }
    }
    return {sr / sw, sg / sw, sb / sw};
}

// Eight neighbouring pixels side by side, one lane each: the same candidates
// in the same order as InteriorPixel, every lane computing exactly what that
// pixel alone computes, but the patch distances, table lookups and colour
// sums of the eight run in one vector each. Pixels x..x+kLanes-1 of row y
// must all be interior.
typedef int32_t MP_LaneInts __attribute__((vector_size(4 * kLanes)));

// TableIndex of every lane.
[[gnu::always_inline]] inline MP_LaneInts TableIndices(MP_Lanes v)
{
    const MP_Lanes zero = {}, top = zero + 65535.0f;
    const MP_Lanes held = v < top ? (v > zero ? v : zero) : top;
    return __builtin_convertvector(held, MP_LaneInts);
}

// Red, green and blue of kLanes neighbouring records as three vectors.
[[gnu::always_inline]] inline void LoadColours(const SLumHDPixel* q, MP_Lanes& r, MP_Lanes& g,
                                               MP_Lanes& b)
{
    MP_Lanes v0, v1, v2, v3;  // two records each
    LoadLanes(v0, &q[0].r);
    LoadLanes(v1, &q[2].r);
    LoadLanes(v2, &q[4].r);
    LoadLanes(v3, &q[6].r);
    const MP_LaneInts lo = {0, 4, 8, 12, 1, 5, 9, 13}, hi = {2, 6, 10, 14, 3, 7, 11, 15};
    const MP_LaneInts first = {0, 1, 2, 3, 8, 9, 10, 11}, second = {4, 5, 6, 7, 12, 13, 14, 15};
    const MP_Lanes rg0 = __builtin_shuffle(v0, v1, lo), rg1 = __builtin_shuffle(v2, v3, lo);
    const MP_Lanes bl0 = __builtin_shuffle(v0, v1, hi), bl1 = __builtin_shuffle(v2, v3, hi);
    r = __builtin_shuffle(rg0, rg1, first);
    g = __builtin_shuffle(rg0, rg1, second);
    b = __builtin_shuffle(bl0, bl1, first);
}

template <int32_t K>
[[gnu::always_inline]] inline void InteriorGroup(const SBandSetup& s, const float* fn, int32_t x,
                                                 int32_t y, MP_RGB* out)
{
    const int32_t L = s.L, W = s.W;
    const float* centreAt = s.c->luma + size_t(y) * size_t(W) + size_t(x);
    const SLumHDPixel* self = s.c->planes + size_t(y) * size_t(W) + size_t(x);
    SInteriorPatch<K> patch(s);
    for (int32_t k = 0; k < K; ++k)
        LoadLanes(patch.centre[k], centreAt + patch.offset[k]);
    MP_Lanes sw = {}, sr = {}, sg = {}, sb = {};
    for (int32_t dy = -L; dy <= L; ++dy) {
        const int32_t l = L - std::abs(dy);
        for (int32_t dx = -l; dx <= l; ++dx) {
            const ptrdiff_t at = ptrdiff_t(dy) * W + dx;
            const MP_LaneInts index = TableIndices(patch.Distances(centreAt + at));
            MP_Lanes w;
            for (int32_t lane = 0; lane < kLanes; ++lane)
                w[lane] = fn[index[lane]];
            MP_Lanes r, g, b;
            LoadColours(self + at, r, g, b);
            sw += w;
            sr += w * r;
            sg += w * g;
            sb += w * b;
        }
    }
    const MP_Lanes mr = sr / sw, mg = sg / sw, mb = sb / sw;
    for (int32_t lane = 0; lane < kLanes; ++lane)
        out[lane] = {mr[lane], mg[lane], mb[lane]};
}

// The filtered colour of a pixel near the border, before the curve: the
// patch is cut to the image and the candidates to those whose cut patch lies
// inside it; the index is 65535 x Sd / Sg.
MP_RGB BorderPixel(const SBandSetup& s, SPatch& border, const float* fn, int32_t x, int32_t y)
{
    const int32_t d = s.d, L = s.L, W = s.W, H = s.H;
    const SLumHDPixel* planes = s.c->planes;
    const int32_t kxs = -std::min(x, d), kxe = std::min(d, W - 1 - x);
    const int32_t kys = -std::min(y, d), kye = std::min(d, H - 1 - y);
    BuildPatch(s, kxs, kxe, kys, kye, border);
    const float* self = &planes[size_t(y) * size_t(W) + size_t(x)].l;
    float centre[kMaxOffsets];
    for (int32_t k = 0; k < border.count; ++k)
        centre[k] = self[border.delta[k] * 4];

    float dist[kMaxRow];
    float sw = 0.0f, sr = 0.0f, sg = 0.0f, sb = 0.0f;
    const int32_t cy0 = std::max(y - L, -kys), cy1 = std::min(y + L, H - 1 - kye);
    for (int32_t cy = cy0; cy <= cy1; ++cy) {
        const int32_t l = L - std::abs(cy - y);
        const int32_t cx0 = std::max(x - l, -kxs), cx1 = std::min(x + l, W - 1 - kxe);
        const int32_t n = cx1 - cx0 + 1;
        const SLumHDPixel* row = planes + size_t(cy) * size_t(W) + size_t(cx0);
        RowDistances(border, &row->l, centre, n, dist);
        for (int32_t j = 0; j < n; ++j)
            dist[j] = 65535.0f * dist[j] / border.sum;
        for (int32_t j = 0; j < n; ++j) {
            const float w = fn[TableIndex(dist[j])];
            sw += w;
            sr += w * row[j].r;
            sg += w * row[j].g;
            sb += w * row[j].b;
        }
    }
    return {sr / sw, sg / sw, sb / sw};
}

// Sharpen: the pixel pushed away from its estimate m, per channel
// t = 2 c0 - m, then u = t + 0.2 (t - c0), that is c0 + 1.2 (c0 - m).
inline MP_RGB SharpenFromEstimate(MP_RGB c0, MP_RGB m)
{
    const float tr = 2.0f * c0.r - m.r, tg = 2.0f * c0.g - m.g, tb = 2.0f * c0.b - m.b;
    return {tr + 0.2f * (tr - c0.r), tg + 0.2f * (tg - c0.g), tb + 0.2f * (tb - c0.b)};
}

}  // namespace

// Built for the baseline vector unit and for AVX2 (the same IEEE operations
// in the same order, no fused multiply-add); the loader picks the one the
// processor runs.
template <int32_t D, bool Blend, ELumHDEffect Effect>
__attribute__((target_clones("avx2", "default"))) void MP_LumHDBandRows(const TaskFuncParams& t)
{
    constexpr int32_t K = 2 * D * D + 2 * D + 1;  // offsets of the diamond patch
    SBandSetup s;
    Setup(t, D, s);
    const int32_t reach = s.L + D;
    SPatch border;
    const SLumHDJobContext* c = s.c;
    const MP_Params* p = t.params;
    const float* fn = MP_GetFunctionTable();
    const float* curve = MP_GetGradationTable();
    MP_BlendSetup bs;
    if constexpr (Blend)
        bs = MP_GetBlendSetup(p, c->layerRow, s.W, s.H);
    // One pixel from its estimate: the sharpen push, the curve, the store.
    auto store = [&](int32_t x, int32_t y, auto&& estimate) MP_INLINE_EFFECT {
        const size_t i = size_t(y) * size_t(s.W) + size_t(x);
        const SLumHDPixel& px = c->planes[i];
        const MP_RGB o = {px.r, px.g, px.b};
        MP_StorePixel<Blend>(bs, x, y, o, c->destination + i * 3, [&](MP_RGB o) MP_INLINE_EFFECT {
            const float lum = p->lumr * o.r + p->lumg * o.g + p->lumb * o.b;
            MP_RGB e = estimate(px);
            if constexpr (Effect == MP_LUMHD_SHARPEN)
                e = SharpenFromEstimate(o, e);
            return MP_ApplyCurve(o, e, MP_CurveWeight(curve, lum));
        });
    };
    // Slices take groups of `group` neighbouring columns, every step-th group.
    const int32_t step = std::max(1, t.spare0);
    const int32_t group = std::max(1, t.spare1);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const bool rowInside = y >= reach && y + reach < s.H;
        for (int32_t gx = t.x0; gx < t.x1; gx += step * group) {
            const int32_t groupEnd = std::min(gx + group, t.x1);
            for (int32_t x = gx; x < groupEnd;) {
                if (rowInside && x >= reach && x + kLanes <= groupEnd &&
                    x + kLanes - 1 + reach < s.W) {
                    MP_RGB e[kLanes];
                    InteriorGroup<K>(s, fn, x, y, e);
                    for (int32_t j = 0; j < kLanes; ++j)
                        store(x + j, y, [&](const SLumHDPixel&) { return e[j]; });
                    x += kLanes;
                    continue;
                }
                const bool inside = rowInside && x >= reach && x + reach < s.W;
                store(x, y, [&](const SLumHDPixel& px) {
                    return inside ? InteriorPixel<K>(s, &px, fn, x, y)
                                  : BorderPixel(s, border, fn, x, y);
                });
                ++x;
            }
        }
    }
}

template void MP_LumHDBandRows<1, true, MP_LUMHD_DENOISE>(const TaskFuncParams&);
template void MP_LumHDBandRows<2, true, MP_LUMHD_DENOISE>(const TaskFuncParams&);
template void MP_LumHDBandRows<1, false, MP_LUMHD_DENOISE>(const TaskFuncParams&);
template void MP_LumHDBandRows<2, false, MP_LUMHD_DENOISE>(const TaskFuncParams&);
template void MP_LumHDBandRows<1, true, MP_LUMHD_SHARPEN>(const TaskFuncParams&);
template void MP_LumHDBandRows<2, true, MP_LUMHD_SHARPEN>(const TaskFuncParams&);
template void MP_LumHDBandRows<1, false, MP_LUMHD_SHARPEN>(const TaskFuncParams&);
template void MP_LumHDBandRows<2, false, MP_LUMHD_SHARPEN>(const TaskFuncParams&);

void MP_calcPixelDeNoiseLumHD_Rows1(TaskFuncParams t)
{
    MP_LumHDBandRows<1, true, MP_LUMHD_DENOISE>(t);
}
void MP_calcPixelDeNoiseLumHD_Rows2(TaskFuncParams t)
{
    MP_LumHDBandRows<2, true, MP_LUMHD_DENOISE>(t);
}
void MP_calcPixelDeNoiseLumHD_Rows4(TaskFuncParams t)
{
    MP_LumHDBandRows<1, false, MP_LUMHD_DENOISE>(t);
}
void MP_calcPixelDeNoiseLumHD_Rows5(TaskFuncParams t)
{
    MP_LumHDBandRows<2, false, MP_LUMHD_DENOISE>(t);
}
