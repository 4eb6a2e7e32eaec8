// Filter row workers of the bilateral colour-noise kernels. Each kernel is a
// small policy: its footprint sums, the 16-bit result from them (workers
// without the final blend) and the float colour before the final blend; two
// row loops run the policies.
#include "MP_DeNoiseBilateral.h"

#include "MP_Blend.h"
#include "MP_Curves.h"
#include "common/MP_BilateralFootprint.h"
#include "denoise/MP_BilateralSums.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The sums are inlined into the row loops, which are built for the baseline
// vector unit and for AVX2 (the same IEEE operations in the same order, no
// fused multiply-add), the loader picking the one the processor runs.
#define MP_BIL_SUM [[gnu::always_inline]] inline
#define MP_BIL_CLONES __attribute__((target_clones("avx2", "default")))

inline const SBilateralJob& Job(const TaskFuncParams& t)
{
    return *static_cast<const SBilateralJob*>(t.context);
}

// ---------------------------------------------------------------------------
// Sums over the footprint
// ---------------------------------------------------------------------------

// The colour sums; d holds the weighted luminance distances to the centre
// where the weight rule gives them.
using SColourSums = SBilateralSums;

// Cloud and banding weight: Gauss x reciprocal of |C - L|.
template <int L>
MP_BIL_SUM void SumByDistance(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                              const int32_t* centre, SColourSums* out)
{
    const float* rcp = c.reciprocal;
    MP_BilateralSumColours<L, true>(
        c, x, y, rows, centre,
        [rcp](float gauss, int32_t l, int32_t C, float& dist) {
            const int32_t d = std::abs(C - l);  // branch-free on noisy data
            dist = float(d);
            return gauss * rcp[d];
        },
        out);
}

// Colour weight: Gauss x difference reciprocal of L - C (signed index).
template <int L>
MP_BIL_SUM void SumByDifference(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                                const int32_t* centre, SColourSums* out)
{
    const float* rcp = c.diffReciprocal;
    MP_BilateralSumColours<L, false>(
        c, x, y, rows, centre,
        [rcp](float gauss, int32_t l, int32_t C, float& dist) {
            dist = 0.0f;
            return gauss * rcp[l - C];
        },
        out);
}

// Flat-area sums: every sample once, integer sums of L and |C - L|.
struct SFlatSums {
    int64_t n = 0;
    int64_t l = 0;
    int64_t d = 0;
};

// Near a side edge: a sample outside a pixel's footprint (in false) adds
// nothing.
template <int L>
MP_BIL_SUM void SumFlatEdge(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                            const int32_t* centre, SFlatSums* out)
{
    const uint16_t* plane = c.luminance;
    int64_t sn[L] = {}, sl[L] = {}, sd[L] = {};
    auto visit = [&](float, const size_t* i, const bool* in) MP_LANE_INLINE {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            const int32_t n = in[j] ? 1 : 0;
            const int32_t l = n * int32_t(plane[i[j]]);
            sn[j] += n;
            sl[j] += l;
            sd[j] += n * std::abs(centre[j] - l);
        }
    };
    MP_BilateralWalkEdge<L>(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sn[j], sl[j], sd[j]};
}

template <int L>
MP_BIL_SUM void SumFlat(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                        const int32_t* centre, SFlatSums* out)
{
    if (L > 1 && !MP_BilateralInside(c, x, L)) {
        SumFlatEdge<L>(c, x, y, rows, centre, out);
        return;
    }
    const uint16_t* plane = c.luminance;
    int64_t sn[L] = {}, sl[L] = {}, sd[L] = {};
    auto visit = [&](float, size_t i) {
#pragma GCC unroll 8
        for (int j = 0; j < L; ++j) {
            const int32_t l = plane[i + size_t(j)];
            ++sn[j];
            sl[j] += l;
            sd[j] += std::abs(centre[j] - l);
        }
    };
    if constexpr (L == 1)
        MP_BilateralWalk(c, x, y, rows, visit);
    else
        MP_BilateralWalkInside(c, x, y, rows, visit);
    for (int j = 0; j < L; ++j)
        out[j] = {sn[j], sl[j], sd[j]};
}

// ---------------------------------------------------------------------------
// Small arithmetic helpers
// ---------------------------------------------------------------------------

inline MP_RGB Mean(const SColourSums& a) { return {a.r / a.w, a.g / a.w, a.b / a.w}; }

inline MP_RGB MeanUnit(const SColourSums& a)
{
    return {a.r / a.w * MP_INV65535, a.g / a.w * MP_INV65535, a.b / a.w * MP_INV65535};
}

inline float Lum(const SBilateralJob& c, MP_RGB v)
{
    return c.lumR * v.r + c.lumG * v.g + c.lumB * v.b;
}

// o P + m (1 - P)
inline MP_RGB Mix(MP_RGB o, MP_RGB m, float p)
{
    const float k = 1.0f - p;
    return {o.r * p + m.r * k, o.g * p + m.g * k, o.b * p + m.b * k};
}

inline MP_RGB Scale(MP_RGB v, float f) { return {v.r * f, v.g * f, v.b * f}; }

inline float Min1(float v) { return v > 1.0f ? 1.0f : v; }
inline MP_RGB Min1(MP_RGB v) { return {Min1(v.r), Min1(v.g), Min1(v.b)}; }

// Function table index of a mean distance; a NaN lands on the last entry.
inline int32_t TableIndex(float v) { return v >= 0.0f ? (v < 65535.0f ? int32_t(v) : 65535) : 0; }

// Centre luminance of the float workers: trunc(65535 l0), held to the table.
inline int32_t CentreIndex(float l0) { return TableIndex(65535.0f * l0); }

inline MP_RGB Raw(const uint16_t* px) { return {float(px[0]), float(px[1]), float(px[2])}; }

// 16-bit store: truncated, clamped to 0..65535 (a NaN stores 0).
inline uint16_t Store16(float v)
{
    if (!(v > 0.0f))
        return 0;
    return v < 65535.0f ? uint16_t(int32_t(v)) : uint16_t(65535);
}

inline void Store16(uint16_t* d, MP_RGB v)
{
    d[0] = Store16(v.r);
    d[1] = Store16(v.g);
    d[2] = Store16(v.b);
}

// c_m lum0 / (lum(c_m) + 0.001), per channel.
inline MP_RGB Relight(const SBilateralJob& c, MP_RGB m, float lum0)
{
    const float den = Lum(c, m) + MP_EPSILON;
    return {m.r * lum0 / den, m.g * lum0 / den, m.b * lum0 / den};
}

// a s lum0 / (lum(a) + 0.001) + c0 (1 - s), per channel.
inline MP_RGB ColourBlend(const SBilateralJob& c, MP_RGB o, MP_RGB a, float lum0)
{
    const float s = c.strength;
    const float k = 1.0f - s;
    const float den = Lum(c, a) + MP_EPSILON;
    return {a.r * s * lum0 / den + o.r * k, a.g * s * lum0 / den + o.g * k,
            a.b * s * lum0 / den + o.b * k};
}

// Flat-area factor 1 - v + v q of the pixel.
inline float FlatFactor(const SBilateralJob& c, const SFlatSums& a, float lum0, float v)
{
    float q = 1.0f;
    if (a.n > 0) {
        const float dev = float(1.0 / 65535.0 / double(a.n));
        const float k = c.function[TableIndex(float(a.d) * dev * 1048560.0f)];
        q = k + float(a.l) * dev / (lum0 + MP_EPSILON) * (1.0f - k);
    }
    return 1.0f - v + v * q;
}

inline float CloudPower(const SBilateralJob& c, const SColourSums& a)
{
    return c.function[TableIndex(a.d / a.w * 32.0f)];
}

// ---------------------------------------------------------------------------
// Kernel policies. A footprint without samples (possible only on images a
// row or a few columns high with a coarse step) keeps the source colour.
// ---------------------------------------------------------------------------

// Each policy names its sums and how they are taken for L pixels at once,
// the 16-bit result from them (Finish), and for the float form the centre
// luminance C of a source colour (Centre) and the colour before the final
// blend (Effect).

// Centre of the float form: the luminance of the source colour.
struct SLumCentre {
    static int32_t Centre(const SBilateralJob& c, MP_RGB o, int32_t)
    {
        return CentreIndex(Lum(c, o));
    }
};

// Colour clouds (kRelight) and banding: the source mixed with the weighted
// mean by the cloud power; the clouds then bring the mix back to the
// centre's luminance.
template <bool kRelight>
struct SCloudMix : SLumCentre {
    using Sums = SColourSums;

    // The mix brought back to luminance lum0 (clouds) or as it is (banding).
    static MP_RGB Relit(const SBilateralJob& c, MP_RGB m, float lum0)
    {
        if constexpr (kRelight)
            return Relight(c, m, lum0);
        else
            return m;
    }
    // The same on 0..1 colours, held to 1.
    static MP_RGB RelitUnit(const SBilateralJob& c, MP_RGB m, float lum0)
    {
        if constexpr (kRelight)
            return Min1(Relight(c, m, lum0));
        else
            return m;
    }

    template <int L>
    MP_BIL_SUM static void Sum(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                               const int32_t* C, Sums* out)
    {
        SumByDistance<L>(c, x, y, rows, C, out);
    }

    static void Finish(const SBilateralJob& c, int32_t C, const uint16_t* s, const Sums& a,
                       uint16_t* d)
    {
        const MP_RGB o = Raw(s);
        const MP_RGB r = a.w > 0.0f ? Relit(c, Mix(o, Mean(a), CloudPower(c, a)), float(C)) : o;
        Store16(d, MP_ApplyCurve(o, r, c.gradation[C]));
    }

    static MP_RGB Effect(const SBilateralJob& c, MP_RGB o, int32_t C, const Sums& a)
    {
        const MP_RGB r =
            a.w > 0.0f ? RelitUnit(c, Mix(o, MeanUnit(a), CloudPower(c, a)), Lum(c, o)) : o;
        return MP_ApplyCurve(o, r, c.gradation[C]);
    }
};

using SColorClouds = SCloudMix<true>;
using SBanding = SCloudMix<false>;

struct SColour {
    using Sums = SColourSums;
    template <int L>
    MP_BIL_SUM static void Sum(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                               const int32_t* C, Sums* out)
    {
        SumByDifference<L>(c, x, y, rows, C, out);
    }

    static void Finish(const SBilateralJob& c, int32_t C, const uint16_t* s, const Sums& a,
                       uint16_t* d)
    {
        const MP_RGB o = Raw(s);
        const MP_RGB r = a.w > 0.0f ? ColourBlend(c, o, Mean(a), float(C)) : o;
        Store16(d, MP_ApplyCurve(o, r, c.gradation[C]));
    }

    // The float form, too, takes its centre from the luminance plane.
    static int32_t Centre(const SBilateralJob&, MP_RGB, int32_t planeC) { return planeC; }

    static MP_RGB Effect(const SBilateralJob& c, MP_RGB o, int32_t C, const Sums& a)
    {
        const MP_RGB r =
            a.w > 0.0f ? Min1(ColourBlend(c, o, MeanUnit(a), MP_SampleToFloat(uint16_t(C)))) : o;
        const float v = c.gradation[C];
        return v >= 1.0f ? r : MP_ApplyCurve(o, r, v);
    }
};

struct SFlatten : SLumCentre {
    using Sums = SFlatSums;
    template <int L>
    MP_BIL_SUM static void Sum(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                               const int32_t* C, Sums* out)
    {
        SumFlat<L>(c, x, y, rows, C, out);
    }

    static void Finish(const SBilateralJob& c, int32_t C, const uint16_t* s, const Sums& a,
                       uint16_t* d)
    {
        const float f = FlatFactor(c, a, MP_SampleToFloat(uint16_t(C)), c.gradation[C]);
        Store16(d, Scale(Raw(s), f));
    }

    static MP_RGB Effect(const SBilateralJob& c, MP_RGB o, int32_t C, const Sums& a)
    {
        return Min1(Scale(o, FlatFactor(c, a, Lum(c, o), c.gradation[C])));
    }
};

// ---------------------------------------------------------------------------
// Row loops
// ---------------------------------------------------------------------------

constexpr int kLanes = MP_BILATERAL_LANES;

template <class K>
MP_BIL_SUM void SumGroup(const SBilateralJob& c, int32_t x, int32_t y, SFootprintRows rows,
                         int32_t count, const int32_t* C, typename K::Sums* a)
{
    if (count == kLanes)
        K::template Sum<kLanes>(c, x, y, rows, C, a);
    else
        K::template Sum<1>(c, x, y, rows, C, a);
}

template <class K>
MP_BIL_CLONES void PlainRows(const TaskFuncParams& t)
{
    const SBilateralJob& c = Job(t);
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
        const uint16_t* plane = c.luminance + size_t(y) * w;
        const uint16_t* s = c.source + size_t(y) * w * 3;
        uint16_t* d = c.destination + size_t(y) * w * 3;
        for (int32_t x = t.x0, count; x < t.x1; x += count) {
            count = MP_BilateralGroupSize(x, t.x1);
            int32_t C[kLanes];
            typename K::Sums a[kLanes];
            for (int32_t j = 0; j < count; ++j)
                C[j] = plane[x + j];
            SumGroup<K>(c, x, y, rows, count, C, a);
            for (int32_t j = 0; j < count; ++j)
                K::Finish(c, C[j], s + 3 * size_t(x + j), a[j], d + 3 * size_t(x + j));
        }
    }
}

// Float form with the final blend: a pixel outside the geometry sets
// (g <= 0) keeps its source colour unfiltered.
template <class K>
MP_BIL_CLONES void BlendRows(const TaskFuncParams& t)
{
    const SBilateralJob& c = Job(t);
    const MP_BlendSetup bs = MP_GetBlendSetup(t.params, MP_BILATERAL_LAYER_ROW, c.width, c.height);
    const size_t w = size_t(c.width);
    for (int32_t y = t.begin; y < t.end; ++y) {
        const SFootprintRows rows = MP_BilateralFootprintRows(c, y);
        const uint16_t* plane = c.luminance + size_t(y) * w;
        const uint16_t* s = c.source + size_t(y) * w * 3;
        uint16_t* d = c.destination + size_t(y) * w * 3;
        for (int32_t x = t.x0, count; x < t.x1; x += count) {
            count = MP_BilateralGroupSize(x, t.x1);
            MP_RGB o[kLanes];
            float g[kLanes];
            int32_t C[kLanes];
            bool any = false;
            for (int32_t j = 0; j < count; ++j) {
                o[j] = MP_LoadRGB(s + 3 * size_t(x + j));
                g[j] = MP_BlendGeometry(bs, x + j, y);
                C[j] = K::Centre(c, o[j], plane[x + j]);
                any = any || g[j] > 0.0f;
            }
            typename K::Sums a[kLanes];
            if (any)
                SumGroup<K>(c, x, y, rows, count, C, a);
            for (int32_t j = 0; j < count; ++j) {
                const uint16_t* sp = s + 3 * size_t(x + j);
                uint16_t* dp = d + 3 * size_t(x + j);
                if (g[j] <= 0.0f)
                    MP_CopyPixel(dp, sp);
                else
                    MP_BlendStore(bs, o[j], K::Effect(c, o[j], C[j], a[j]), g[j], dp);
            }
        }
    }
}

}  // namespace

void MP_calcPixelColorClouds_Rows1(TaskFuncParams t) { BlendRows<SColorClouds>(t); }
void MP_calcPixelColorClouds_Rows2(TaskFuncParams t) { PlainRows<SColorClouds>(t); }
void MP_calcPixelDeNoiseBanding_Rows1(TaskFuncParams t) { BlendRows<SBanding>(t); }
void MP_calcPixelDeNoiseBanding_Rows2(TaskFuncParams t) { PlainRows<SBanding>(t); }
void MP_calcPixelDeNoiseColor_Rows1(TaskFuncParams t) { BlendRows<SColour>(t); }
void MP_calcPixelDeNoiseColor_Rows2(TaskFuncParams t) { PlainRows<SColour>(t); }
void MP_calcPixelDeNoiseFlatten_Rows1(TaskFuncParams t) { BlendRows<SFlatten>(t); }
void MP_calcPixelDeNoiseFlatten_Rows2(TaskFuncParams t) { PlainRows<SFlatten>(t); }
