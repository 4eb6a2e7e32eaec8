// Band rows of the chrominance non-local-means family and the float RGB
// record builder.
#include "MP_ChromaHDRows.h"

#include "MP_Blend.h"
#include "MP_BlendRows.h"
#include "MP_Curves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kMaxK = MP_CHROMAHD_MAX_RADIUS;
constexpr int32_t kSide = 2 * kMaxK + 1;
constexpr int32_t kMaxOffsets = 2 * kMaxK * kMaxK + 2 * kMaxK + 1;  // the diamond of radius 20

// Four lanes of single-precision arithmetic: R, G, B and an unused lane.
// Each lane computes exactly what the scalar expression of its channel
// computes.
typedef float MP_RGBLanes __attribute__((vector_size(16)));

inline MP_RGBLanes Lanes(const SChromaHDPixel& p) { return MP_RGBLanes{p.r, p.g, p.b, 0.0f}; }

// Function table index of a scaled distance, held inside the table.
inline int32_t TableIndex(float v) { return v < 65535.0f ? (v > 0.0f ? int32_t(v) : 0) : 65535; }

// The offsets of a diamond patch in order of rows then columns: record
// index delta and weight.
struct SChromaPatch {
    int32_t count = 0;
    ptrdiff_t delta[kMaxOffsets];
    float weight[kMaxOffsets];
    float sum = 0.0f;  // Sg, the sum of the plain weights
};

// The per-call constants of a band worker.
struct SChromaSetup {
    const SChromaHDJobContext* c;
    int32_t K, L, W, H;
    float g[kSide][kSide];  // g(kx, ky) at [ky + 20][kx + 20]
    SChromaPatch interior;  // full diamond, weights pre-normalised to g x 65535 / Sg
};

// The diamond |kx| + |ky| <= K cut to kx in [kxs, kxe], ky in [kys, kye].
void BuildPatch(const SChromaSetup& s, int32_t kxs, int32_t kxe, int32_t kys, int32_t kye,
                SChromaPatch& p)
{
    p.count = 0;
    p.sum = 0.0f;
    for (int32_t ky = kys; ky <= kye; ++ky) {
        const int32_t m = s.K - std::abs(ky);
        for (int32_t kx = std::max(kxs, -m); kx <= std::min(kxe, m); ++kx) {
            const float g = s.g[ky + kMaxK][kx + kMaxK];
            p.delta[p.count] = ptrdiff_t(ky) * s.W + kx;
            p.weight[p.count] = g;
            p.sum += g;
            ++p.count;
        }
    }
}

void Setup(const TaskFuncParams& t, SChromaSetup& s)
{
    s.c = static_cast<const SChromaHDJobContext*>(t.context);
    s.K = std::clamp(s.c->patchRadius, 0, kMaxK);
    s.L = std::clamp(s.c->searchRadius, 0, kMaxK);
    s.W = s.c->width;
    s.H = s.c->height;
    const float a = s.c->patchScale > 0.0f ? s.c->patchScale : 1.0f;
    const float a2 = a * a;
    for (int32_t ky = -s.K; ky <= s.K; ++ky)
        for (int32_t kx = -s.K; kx <= s.K; ++kx)
            s.g[ky + kMaxK][kx + kMaxK] = std::exp(-float(kx * kx + ky * ky) / a2);
    BuildPatch(s, -s.K, s.K, -s.K, s.K, s.interior);
    const float norm = 65535.0f / s.interior.sum;
    for (int32_t k = 0; k < s.interior.count; ++k)
        s.interior.weight[k] *= norm;
}

// The three channel weights of a candidate from its three scaled distances;
// the unused lane weighs 1 so that its division below stays defined.
inline MP_RGBLanes Weights(const float* fn, MP_RGBLanes d)
{
    return MP_RGBLanes{fn[TableIndex(d[0])], fn[TableIndex(d[1])], fn[TableIndex(d[2])], 1.0f};
}

// The estimate of a pixel whose patch and search window lie inside the
// image: N patch offsets (0: the count of the setup) with pre-normalised
// weights, so a candidate's distance sums are already 65535 x D per channel.
template <int32_t N>
MP_RGBLanes InteriorEstimate(const SChromaSetup& s, const SChromaHDPixel* self, const float* fn)
{
    const int32_t count = N > 0 ? N : s.interior.count;
    const ptrdiff_t* delta = s.interior.delta;
    const float* weight = s.interior.weight;
    MP_RGBLanes centre[N > 0 ? N : kMaxOffsets];
    for (int32_t k = 0; k < count; ++k)
        centre[k] = Lanes(self[delta[k]]);
    const int32_t L = s.L;
    MP_RGBLanes sw = {0.0f, 0.0f, 0.0f, 0.0f}, sa = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int32_t dy = -L; dy <= L; ++dy) {
        const int32_t l = L - std::abs(dy);
        const SChromaHDPixel* row = self + ptrdiff_t(dy) * s.W;
        for (int32_t dx = -l; dx <= l; ++dx) {
            const SChromaHDPixel* cand = row + dx;
            MP_RGBLanes d = {0.0f, 0.0f, 0.0f, 0.0f};
#pragma GCC unroll 16
            for (int32_t k = 0; k < count; ++k) {
                const MP_RGBLanes a = Lanes(cand[delta[k]]) - centre[k];
                d += weight[k] * (a * a);
            }
            const MP_RGBLanes w = Weights(fn, d);
            sw += w;
            sa += w * Lanes(*cand);
        }
    }
    return sa / sw;
}

// The estimate of a pixel near the border: the patch is cut to the image,
// the candidates to those whose cut patch lies inside it, and a channel's
// index is trunc(65535 / Sg x Sd).
MP_RGBLanes BorderEstimate(const SChromaSetup& s, SChromaPatch& patch, const float* fn, int32_t x,
                           int32_t y)
{
    const int32_t K = s.K, L = s.L, W = s.W, H = s.H;
    const int32_t kxs = -std::min(x, K), kxe = std::min(K, W - 1 - x);
    const int32_t kys = -std::min(y, K), kye = std::min(K, H - 1 - y);
    BuildPatch(s, kxs, kxe, kys, kye, patch);
    const SChromaHDPixel* records = s.c->records;
    const SChromaHDPixel* self = records + size_t(y) * size_t(W) + size_t(x);
    MP_RGBLanes centre[kMaxOffsets];
    for (int32_t k = 0; k < patch.count; ++k)
        centre[k] = Lanes(self[patch.delta[k]]);
    const float norm = 65535.0f / patch.sum;
    MP_RGBLanes sw = {0.0f, 0.0f, 0.0f, 0.0f}, sa = {0.0f, 0.0f, 0.0f, 0.0f};
    const int32_t cy0 = std::max(y - L, -kys), cy1 = std::min(y + L, H - 1 - kye);
    for (int32_t cy = cy0; cy <= cy1; ++cy) {
        const int32_t l = L - std::abs(cy - y);
        const int32_t cx0 = std::max(x - l, -kxs), cx1 = std::min(x + l, W - 1 - kxe);
        const SChromaHDPixel* row = records + size_t(cy) * size_t(W);
        for (int32_t cx = cx0; cx <= cx1; ++cx) {
            const SChromaHDPixel* cand = row + cx;
            MP_RGBLanes d = {0.0f, 0.0f, 0.0f, 0.0f};
            for (int32_t k = 0; k < patch.count; ++k) {
                const MP_RGBLanes a = Lanes(cand[patch.delta[k]]) - centre[k];
                d += patch.weight[k] * (a * a);
            }
            const MP_RGBLanes w = Weights(fn, norm * d);
            sw += w;
            sa += w * Lanes(*cand);
        }
    }
    return sa / sw;
}

MP_RGBLanes Estimate(const SChromaSetup& s, SChromaPatch& border, const float* fn, int32_t x,
                     int32_t y)
{
    const int32_t reach = s.L + s.K;
    const SChromaHDPixel* self = s.c->records + size_t(y) * size_t(s.W) + size_t(x);
    if (x < reach || x + reach >= s.W || y < reach || y + reach >= s.H)
        return BorderEstimate(s, border, fn, x, y);
    switch (s.interior.count) {
    case 5: return InteriorEstimate<5>(s, self, fn);    // K = 1
    case 13: return InteriorEstimate<13>(s, self, fn);  // K = 2
    default: return InteriorEstimate<0>(s, self, fn);
    }
}

template <EChromaHDOutput Output, bool Blend>
void BandRows(const TaskFuncParams& t)
{
    SChromaSetup s;
    Setup(t, s);
    SChromaPatch border;
    const SChromaHDJobContext* c = s.c;
    const MP_Params* p = t.params;
    const float* fn = MP_GetFunctionTable();
    const float* curve = MP_GetGradationTable();
    MP_BlendSetup bs;
    if constexpr (Blend)
        bs = MP_GetBlendSetup(p, c->layerRow, s.W, s.H);
    for (int32_t y = t.begin; y < t.end; ++y)
        for (int32_t x = 0; x < s.W; ++x) {
            const size_t i = size_t(y) * size_t(s.W) + size_t(x);
            const SChromaHDPixel& px = c->records[i];
            const MP_RGB o = {px.r, px.g, px.b};
            MP_StorePixel<Blend>(
                bs, x, y, o, c->destination + i * 3, [&](MP_RGB o) MP_INLINE_EFFECT {
                    const float lum = p->lumr * o.r + p->lumg * o.g + p->lumb * o.b;
                    const MP_RGBLanes m = Estimate(s, border, fn, x, y);
                    MP_RGB u = {m[0], m[1], m[2]};
                    if constexpr (Output == MP_CHROMAHD_SHARPEN)
                        u = {2.0f * o.r - u.r, 2.0f * o.g - u.g, 2.0f * o.b - u.b};
                    return MP_ApplyCurve(o, u, MP_CurveWeight(curve, lum));
                });
        }
}

}  // namespace

void MP_calcPixelHDSharpen_Rows3(TaskFuncParams t)
{
    const auto* c = static_cast<const SChromaHDJobContext*>(t.context);
    const size_t n = size_t(c->width) * 3;
    for (int32_t y = t.begin; y < t.end; ++y) {
        const uint16_t* s = c->source + size_t(y) * n;
        float* d = &c->records[size_t(y) * size_t(c->width)].r;
        for (size_t k = 0; k < n; ++k)
            d[k] = float(s[k]) * MP_INV65535;
    }
}

void MP_ChromaHDBandRows(const TaskFuncParams& t, EChromaHDOutput output, bool blend)
{
    if (output == MP_CHROMAHD_SHARPEN)
        blend ? BandRows<MP_CHROMAHD_SHARPEN, true>(t) : BandRows<MP_CHROMAHD_SHARPEN, false>(t);
    else
        blend ? BandRows<MP_CHROMAHD_DENOISE, true>(t) : BandRows<MP_CHROMAHD_DENOISE, false>(t);
}
